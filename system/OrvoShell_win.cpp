/*
 * Wraps shell calls the program uses: opening folders, documents, the Open With dialog and mail
 * links through ShellExecuteW, fetching small icon indices, and turning system error codes into
 * text.
 */
#include "system/OrvoShell.h"

#include <shellapi.h>

#include "app/SharedState.h"
#include "system/FileOpRules.h"

INT_PTR ExploreFolder(const std::wstring& target, int showMode) {
  // ShellExecuteW's handle carries a status number, where values above 32 mean success.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"explore", target.c_str(), nullptr, nullptr, showMode));
}

void OpenWithDialog(const std::wstring& path) {
  const std::wstring parameters = L"shell32.dll,OpenAs_RunDLL " + path;
  ShellExecuteW(GetActiveWindow(), L"open", L"rundll32.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

INT_PTR OpenDocument(const std::wstring& target) {
  const INT_PTR result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), L"", L"", SW_SHOWNORMAL));
  // When the open fails, the caller gets the message box's button result instead of the shell's
  // error value.
  if (result > 32) return result;
  return MessageBoxW(GetActiveWindow(), LoadPageFailureText, LoadPageFailureCaption, MB_OK | MB_ICONINFORMATION);
}

void SendMailTo(const std::wstring& address) {
  // An empty address opens nothing at all.
  if (address.empty()) return;
  OpenDocument(MailToLink(address, ProgramTitle));
}

int GetSmallIconIndex(const std::wstring& path) {
  SHFILEINFOW info{};
  // Preset so that any failure yields -1.
  info.iIcon = -1;
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) return -1;
  return info.iIcon;
}

std::wstring SystemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When FormatMessageW fails, it returns 0 and leaves the buffer null, giving an empty string.
  std::wstring text(buffer ? buffer : L"", length);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  // Trailing CR, LF and blanks have been trimmed here.
  return text;
}
