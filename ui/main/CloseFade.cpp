#include "ui/main/CloseFade.h"

void TCloseFade::Start(HWND window) {
  window_ = window;
  startTick_ = GetTickCount64();
  // Input during the fade would act on a window that is going away.
  EnableWindow(window_, FALSE);
  SetWindowLongPtrW(window_, GWL_EXSTYLE, GetWindowLongPtrW(window_, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
  timer_ = SetTimer(window_, TimerId, TickMs, nullptr);
  // Without a timer there is no fade: the window closes at once.
  if (timer_ == 0) finished_ = true;
}

bool TCloseFade::Step() {
  const ULONGLONG elapsed = GetTickCount64() - startTick_;
  if (elapsed >= DurationMs) {
    Stop();
    ShowWindow(window_, SW_HIDE);
    finished_ = true;
    return true;
  }
  const BYTE alpha = static_cast<BYTE>(255 - elapsed * 255 / DurationMs);
  SetLayeredWindowAttributes(window_, 0, alpha, LWA_ALPHA);
  return false;
}

void TCloseFade::Stop() {
  if (timer_ != 0 && window_ && IsWindow(window_)) KillTimer(window_, TimerId);
  timer_ = 0;
}
