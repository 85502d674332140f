// The properties sheet of a file or a folder.
#include <windows.h>
#include <shellapi.h>

#include "system/RemovalPathRules.h"
#include "system/Shell.h"

namespace {

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

// Whether the item exists is checked before the shell is called, so a missing item gets its own
// result. The trailing backslash decides what is expected: "C:\a\" naming a file gives
// PathNotFound, and "C:\a" naming a folder gives FileNotFound.
TPropertiesResult ShowProperties(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
  if (!path.empty() && path.back() == L'\\') {
    if (!IsFolder(attributes)) return TPropertiesResult::PathNotFound;
  } else if (!IsFile(attributes)) {
    return TPropertiesResult::FileNotFound;
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The "properties" verb is carried out through the item's ID list, so this mask is required.
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.lpVerb = L"properties";
  const std::wstring reachable = ShellPathOf(path);
  info.lpFile = reachable.c_str();  // a folder keeps its trailing backslash
  info.nShow = SW_HIDE;
  return ShellExecuteExW(&info) ? TPropertiesResult::Shown : TPropertiesResult::ShellFailed;
}
