/*
 * Splits paths on either slash kind to get a file name or swap an extension.
 */
#include "system/ProgramValues.h"

std::wstring FileNameOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& newExtension) {
  const auto slash = path.find_last_of(L"\\/");
  const auto dot = path.rfind(L'.');
  // A dot before the last slash belongs to a folder. For example, "C:\a.b\c" with ".log" becomes
  // "C:\a.b\c.log".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path + newExtension;
  return path.substr(0, dot) + newExtension;
}
