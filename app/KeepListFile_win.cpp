#include <windows.h>

#include "app/ExceptionLog.h"
#include "app/KeepListFile.h"
#include "app/Settings.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"

namespace {

// A keep-list larger than this is not a list of paths someone made by hand or by clicking.
constexpr LONGLONG LargestKeepList = 64ll << 20;

}  // namespace

std::wstring KeepListFileName() { return ReplaceExtension(SettingsFileName, L".keep.txt"); }

TKeepList LoadKeepList(const std::wstring& fileName) {
  TKeepList list;
  UniqueHandle file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return list;  // missing or unreadable: nothing is kept
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > LargestKeepList) {
    LogNote(L"Keep-list not read: " + fileName);
    return list;
  }
  std::string text(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!text.empty() && (!ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) || read != text.size())) {
    LogNote(L"Keep-list not read: " + fileName);
    return list;
  }
  ParseKeepList(text, list, [&](size_t number, const std::wstring& line) {
    LogNote(L"Keep-list line " + std::to_wstring(number) + L" skipped, not a full path: " + line);
  });
  return list;
}

void SaveKeepList(const std::wstring& fileName, const TKeepList& list) {
  const std::string text = KeepListText(list);
  const std::wstring temporary = fileName + L".new";
  {
    UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!file) throw EKeepListWriteError(L"Unable to write to " + fileName);
    DWORD written = 0;
    const bool ok = (text.empty() || WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written,
                                               nullptr)) &&
                    written == text.size() && FlushFileBuffers(file.Get());
    if (!ok) {
      file.Reset();
      DeleteFileW(temporary.c_str());
      throw EKeepListWriteError(L"Unable to write to " + fileName);
    }
  }
  if (!MoveFileExW(temporary.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    throw EKeepListWriteError(L"Unable to write to " + fileName);
  }
}
