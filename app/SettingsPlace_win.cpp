#include <windows.h>
#include <shlobj.h>

#include "app/SettingsPlace.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Opening for writing changes nothing in the file; a read-only file or a read-only drive refuses.
bool FileWritable(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
  return bool(file);
}

// Only a real attempt tells: permissions, a read-only drive and folder redirection all say no
// the same way. The probe file is gone the moment it is closed.
bool FolderWritable(const std::wstring& folder) {
  const std::wstring probe = folder + L"Scourly-write-check-" + std::to_wstring(GetCurrentProcessId());
  UniqueHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return bool(file);
}

// %APPDATA%\Scourly\, or empty when the system names no such folder.
std::wstring AppDataFolder() {
  wchar_t path[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)) || !path[0]) return {};
  std::wstring folder = path;
  if (folder.back() != L'\\') folder += L'\\';
  return folder + AppDataFolderName + L'\\';
}

}  // namespace

std::wstring SettingsFilePath() {
  const std::wstring beside = ReplaceExtension(ExecutablePath(), L".ini");
  const std::wstring programFolder = beside.substr(0, beside.find_last_of(L'\\') + 1);
  const std::wstring appData = AppDataFolder();
  TSettingsProbe probe;
  probe.AppDataKnown = !appData.empty();
  probe.BesideFileExists = Exists(beside);
  probe.BesideFileWritable = probe.BesideFileExists && FileWritable(beside);
  probe.AppDataFileExists = probe.AppDataKnown && Exists(appData + AppDataSettingsName);
  // Asked only when it decides, so a portable start writes no probe file.
  if (!(probe.BesideFileExists && probe.BesideFileWritable) && !probe.AppDataFileExists)
    probe.ProgramFolderWritable = FolderWritable(programFolder);
  if (ChooseSettingsPlace(probe) == TSettingsPlace::BesideProgram) return beside;
  CreateDirectoryW(appData.c_str(), nullptr);
  return appData + AppDataSettingsName;
}
