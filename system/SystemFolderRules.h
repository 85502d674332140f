#pragma once
// Portable parts of the system-folder look-ups: the kinds, the tables and the path rules.
#include <array>
#include <cstdint>
#include <string>

// The folders GetSystemPath reports.
enum tSystemPath : uint8_t {
  spCurrentDir = 0,    // the process's current folder
  spWindowsDir = 1,    // the Windows folder
  spSystemDir = 2,     // the Windows system folder
  spProgramFiles = 3,  // the Windows folder's drive + "\Program Files" (a fixed name)
  spTempDir = 4,       // the temporary folder
  spInfDir = 5,        // the Windows folder + "\Inf"
  spFontsDir = 6,      // the Windows folder + "\Fonts"
};

// The value names under the per-user "Shell Folders" key, by index.
inline constexpr int ShellFolderCount = 15;
inline constexpr std::array<const wchar_t*, ShellFolderCount> ShellFolderNames{
    L"AppData", L"Cache",   L"Cookies",  L"Desktop", L"Favorites",  L"Fonts",   L"History",  L"NetHood",
    L"Personal", L"Programs", L"Recent", L"SendTo",  L"Start Menu", L"Startup", L"Templates"};

// One row of the special-folder table: its row number and the shell's folder identifier (CSIDL).
struct tBrowseFolderValue {
  int32_t Row;
  int32_t Id;
};

inline constexpr int SpecialFolderCount = 30;
inline constexpr int RecycleBinRow = 3;
inline constexpr std::array<tBrowseFolderValue, SpecialFolderCount> SpecialFolders{{
    {0, 29},   // CSIDL_ALTSTARTUP
    {1, 30},   // CSIDL_COMMON_ALTSTARTUP
    {2, 26},   // CSIDL_APPDATA
    {3, 10},   // CSIDL_BITBUCKET
    {4, 3},    // CSIDL_CONTROLS
    {5, 33},   // CSIDL_COOKIES
    {6, 0},    // CSIDL_DESKTOP
    {7, 16},   // CSIDL_DESKTOPDIRECTORY
    {8, 25},   // CSIDL_COMMON_DESKTOPDIRECTORY
    {9, 17},   // CSIDL_DRIVES
    {10, 6},   // CSIDL_FAVORITES
    {11, 31},  // CSIDL_COMMON_FAVORITES
    {12, 20},  // CSIDL_FONTS
    {13, 34},  // CSIDL_HISTORY
    {14, 1},   // CSIDL_INTERNET
    {15, 32},  // CSIDL_INTERNET_CACHE
    {16, 19},  // CSIDL_NETHOOD
    {17, 18},  // CSIDL_NETWORK
    {18, 5},   // CSIDL_PERSONAL
    {19, 4},   // CSIDL_PRINTERS
    {20, 27},  // CSIDL_PRINTHOOD
    {21, 2},   // CSIDL_PROGRAMS
    {22, 23},  // CSIDL_COMMON_PROGRAMS
    {23, 8},   // CSIDL_RECENT
    {24, 9},   // CSIDL_SENDTO
    {25, 11},  // CSIDL_STARTMENU
    {26, 22},  // CSIDL_COMMON_STARTMENU
    {27, 7},   // CSIDL_STARTUP
    {28, 24},  // CSIDL_COMMON_STARTUP
    {29, 21},  // CSIDL_TEMPLATES
}};

// The with-separator rule: a backslash appended unless the text already ends with one; an
// empty text becomes a lone backslash.
std::wstring WithSeparator(const std::wstring& text);

// The drive part of a path: "C:" of "C:\Windows", "\\server\share" of a network path, empty
// when the path has neither.
std::wstring DriveOf(const std::wstring& path);
