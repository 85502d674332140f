#pragma once
// Where the settings file (and the error log beside it) lives: beside the program for portable
// use, or in the user's roaming application data when the program sits in a folder the user
// cannot write (Program Files).
#include <string>

enum class TSettingsPlace { BesideProgram, AppData };

// What the start-up finds on disk before it reads the settings.
struct TSettingsProbe {
  bool BesideFileExists = false;       // <program>.ini beside the program
  bool BesideFileWritable = false;
  bool AppDataFileExists = false;      // %APPDATA%\Scourly\Scourly.ini
  bool ProgramFolderWritable = false;
  bool AppDataKnown = true;            // the system named a roaming application-data folder
};

// A writable file beside the program keeps portable use as it was; otherwise an existing file
// in the application data comes first; otherwise a new file goes beside the program when its
// folder can be written, else into the application data.
TSettingsPlace ChooseSettingsPlace(const TSettingsProbe& probe);

// The folder and file name used in the application data.
inline constexpr const wchar_t* AppDataFolderName = L"Scourly";
inline constexpr const wchar_t* AppDataSettingsName = L"Scourly.ini";

#ifdef _WIN32
// The full path of the settings file for this run, chosen by ChooseSettingsPlace. When the
// application data is chosen its folder is made, so the first save and the log can be written.
std::wstring SettingsFilePath();
#endif
