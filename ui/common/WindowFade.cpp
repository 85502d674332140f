/*
 * Fades a window out on a timer: Start makes it layered, fully opaque and sets the timer, each
 * Step lowers opacity by elapsed time, and the last step stops the timer and hides the window.
 */
#include "ui/common/WindowFade.h"

#include <algorithm>

void TWindowFade::Start(HWND window, DWORD durationMs) {
  window_ = window;
  // At least 1, so Show never divides by zero.
  durationMs_ = std::max<DWORD>(durationMs, 1);
  finished_ = false;
  startTick_ = GetTickCount64();
  SetWindowLongPtrW(window_, GWL_EXSTYLE, GetWindowLongPtrW(window_, GWL_EXSTYLE) | WS_EX_LAYERED);
  Show(0);
  timer_ = SetTimer(window_, timerId_, TickMs, nullptr);
  // Without a timer there is no fade: it is over at once.
  if (timer_ == 0) {
    Show(durationMs_);
    finished_ = true;
  }
}

bool TWindowFade::Step() {
  const ULONGLONG elapsed = GetTickCount64() - startTick_;
  if (elapsed < durationMs_) {
    Show(elapsed);
    return false;
  }
  Stop();
  Show(durationMs_);
  finished_ = true;
  return true;
}

// The window as it looks after elapsed milliseconds.
void TWindowFade::Show(ULONGLONG elapsed) {
  if (elapsed >= durationMs_) {
    ShowWindow(window_, SW_HIDE);
    return;
  }
  // Opacity falls linearly: with 300 ms, 150 ms elapsed gives 255 - 127 = 128.
  SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(255 - elapsed * 255 / durationMs_), LWA_ALPHA);
}

void TWindowFade::Stop() {
  if (timer_ != 0 && window_ && IsWindow(window_)) KillTimer(window_, timerId_);
  timer_ = 0;
}
