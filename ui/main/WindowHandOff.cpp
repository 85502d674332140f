#include "ui/main/WindowHandOff.h"

#include "system/Failure.h"

void TWindowHandOff::RunAndWait(const std::function<void()>& work) {
  if (const HWND window = window_) SendMessageW(window, WM_APP_RUN_ON_WINDOW_THREAD, 0, reinterpret_cast<LPARAM>(&work));
}

LRESULT RunHandedOffWork(LPARAM lParam) noexcept {
  try {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  return 0;
}
