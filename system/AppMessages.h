#pragma once
// The program's private window messages, in one place, starting at WM_APP.
#include <windows.h>

enum TAppMessage : UINT {
  // wParam 0, lParam: const std::function<void()>* to run on the window thread; sent, so the
  // sender waits until it has run (the scanner's worker hands its reports over this way).
  WM_APP_RUN_ON_WINDOW_THREAD = WM_APP + 1,
};
