/*
 * Two text rules for backslash paths: WithSeparator makes the text end with exactly one added
 * backslash, and DriveOf returns the drive letter or the "\\server\share" part.
 */
#include "system/SystemFolderRules.h"

std::wstring WithSeparator(const std::wstring& text) {
  if (!text.empty() && text.back() == L'\\') return text;
  return text + L'\\';
}

std::wstring DriveOf(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
  if (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\') {
    const size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos || serverEnd == 2) return {};
    const size_t shareEnd = path.find(L'\\', serverEnd + 1);
    // For example, "\\srv\share\dir" has serverEnd 5 and shareEnd 11, giving "\\srv\share". A
    // share with no backslash after it gives the whole path.
    return path.substr(0, shareEnd);
  }
  return {};
}
