/*
 * Fills the shared values from the system metrics and the executable's own path.
 */
#include <windows.h>

#include "app/SharedState.h"
#include "system/TextMeasure.h"

std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call repeats.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void InitSharedState() {
  CaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  EdgeHeight = GetSystemMetrics(SM_CYEDGE);
  const std::wstring exe = ExecutablePath();
  const std::wstring name = FileNameOf(exe);
  // Drops the last four characters, whatever they are: "App.exe" gives "App".
  ProgramTitle = name.size() > 4 ? name.substr(0, name.size() - 4) : std::wstring();
  LogFileName = ReplaceExtension(exe, L".log");
  CreateMeasureCanvas();
}
