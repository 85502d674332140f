#pragma once
// The settings kept from one run to the next, in an INI file beside the executable (or in the
// user's application data when the program's folder cannot be written):
// section "Parameters", keys "Param__" (language), "Param_0" (attention notice), "Param_1".."Param_8" (masks),
// "AgeFilter" and "AgeFilterDays" (the age filter; files without them read as off, 7 days).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const wchar_t* SettingsSection = L"Parameters";
inline constexpr const wchar_t* LanguageKey = L"Param__";
inline constexpr const wchar_t* ShowAttentionKey = L"Param_0";
// The age filter: whether it is on, and its number of days (kept while it is off).
inline constexpr const wchar_t* AgeFilterKey = L"AgeFilter";
inline constexpr const wchar_t* AgeFilterDaysKey = L"AgeFilterDays";
inline constexpr uint32_t DefaultAgeFilterDays = 7;

// Full path of the settings file: the executable's path with the extension ".ini", or
// %APPDATA%\Scourly\Scourly.ini for a program in a folder the user cannot write (SettingsPlace.h).
extern std::wstring SettingsFileName;
// Whether the settings file existed, and was not empty, when the settings were loaded.
extern bool SettingsFileExisted;
// Whether the attention notice is shown before a deletion in Standard mode.
extern bool ShowAttention;
// Only files not changed for AgeFilterDays days are found, when AgeFilterOn. Off by default.
extern bool AgeFilterOn;
extern uint32_t AgeFilterDays;
// A stored number of days: 1..3650, anything else the fallback.
uint32_t ParseAgeFilterDays(std::wstring_view text, uint32_t fallback);
// The system code pages' class: 0 other, 1 Cyrillic, 2 Hebrew.
extern uint8_t CodePageClass;

// A value as an integer: decimal, or hexadecimal after "0x" or "$"; nothing else.
std::optional<int32_t> ParseIniInteger(std::wstring_view text);
// A stored boolean: non-zero integer true, zero false, anything else the fallback.
bool ParseIniBool(std::wstring_view text, bool fallback);
// The class of an ANSI and an OEM code page: 1251 → 1, 1255 → 2; else the OEM page decides
// (855, 866 → 1; 862 → 2); else 0.
uint8_t CodePageClassOf(unsigned ansiCodePage, unsigned oemCodePage);

#ifdef _WIN32
void DetectCodePageClass();
// Reads the settings once at start-up (language, attention notice, mask selection).
void LoadSettings();
// Writes all twelve keys (other keys of the file stay as they are); a key that cannot be written raises EIniWriteError "Unable to write to <file>".
void SaveSettings();
#endif
