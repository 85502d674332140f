#include "system/RemovalPathRules.h"

#include <cwchar>

namespace {
bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Characters that never belong to a file name, or that the shell reads as wildcards.
bool IsForbidden(wchar_t c) { return c < 32 || std::wcschr(L"*?<>|\"/:", c) != nullptr; }

// Checks the components of rest ("a\b\c.tmp"): each non-empty, no forbidden character, none
// ending in a dot or a blank.
bool ComponentsArePlain(const std::wstring& rest) {
  if (rest.empty()) return false;
  size_t start = 0;
  for (;;) {
    const size_t end = rest.find(L'\\', start);
    const size_t stop = end == std::wstring::npos ? rest.size() : end;
    if (stop == start) return false;
    for (size_t i = start; i < stop; ++i)
      if (IsForbidden(rest[i])) return false;
    const wchar_t last = rest[stop - 1];
    if (last == L'.' || last == L' ') return false;
    if (end == std::wstring::npos) return true;
    start = end + 1;
  }
}
}  // namespace

bool IsPlainFilePath(const std::wstring& path) {
  if (path.size() > 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\')
    return ComponentsArePlain(path.substr(3));
  // A network path needs a server, a share and a file below it.
  if (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\') {
    const std::wstring rest = path.substr(2);
    const size_t serverEnd = rest.find(L'\\');
    if (serverEnd == std::wstring::npos) return false;
    const size_t shareEnd = rest.find(L'\\', serverEnd + 1);
    if (shareEnd == std::wstring::npos) return false;
    return ComponentsArePlain(rest);
  }
  return false;
}

std::wstring WithoutLongPathPrefix(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

std::wstring ExtendedLengthPath(const std::wstring& path) {
  // Already a device or extended-length path ("\\?\..." or "\\.\..."): taken as it is.
  if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) return path;
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
  // Any other name after two backslashes is a server's, even one starting with a dot or a mark.
  if (path.starts_with(L"\\\\") && path.size() > 2) return L"\\\\?\\UNC\\" + path.substr(2);
  return path;  // not absolute: leave it to the usual rules
}
