// The properties sheet: kept apart because it alone shows the program's message window.
#include <windows.h>
#include <shellapi.h>

#include "app/OrvoLanguage.h"
#include "app/OrvoMessages.h"
#include "system/OrvoShell.h"
#include "system/RemovalPathRules.h"

namespace {

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

bool ShowProperties(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
  if (!path.empty() && path.back() == L'\\') {
    if (!IsFolder(attributes)) {
      ShowMessageWindow(TrShared(msgPathNotFound), mkError);
      return false;
    }
  } else if (!IsFile(attributes)) {
    ShowMessageWindow(TrShared(msgFileNotFound), mkError);
    return false;
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.lpVerb = L"properties";
  const std::wstring reachable = ShellPathOf(path);
  info.lpFile = reachable.c_str();  // a folder keeps its trailing backslash
  info.nShow = SW_HIDE;
  return ShellExecuteExW(&info) != FALSE;
}
