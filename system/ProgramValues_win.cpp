/*
 * Finds this executable's path, doubling the buffer from MAX_PATH until it fits.
 */
#include <windows.h>

#include "system/ProgramValues.h"

std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A count equal to the size means the path was cut short.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}
