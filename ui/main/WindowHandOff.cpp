/*
 * Runs work on the thread that owns a window. RunAndWait sends a pointer to the caller's function
 * and blocks until it has run; Post moves the work to the heap and posts it. On that thread,
 * RunHandedOffWork and RunPostedWork run the work and report any exception instead of letting it
 * escape.
 */
#include "ui/main/WindowHandOff.h"

#include <memory>

#include "system/Failure.h"

void TWindowHandOff::RunAndWait(const std::function<void()>& work) {
  if (const HWND window = window_) SendMessageW(window, WM_APP_RUN_ON_WINDOW_THREAD, 0, reinterpret_cast<LPARAM>(&work));
}

void TWindowHandOff::Post(std::function<void()> work) {
  const HWND window = window_;
  if (!window) return;
  auto owned = std::make_unique<std::function<void()>>(std::move(work));
  // The message takes ownership only when posting succeeds; otherwise unique_ptr frees the work.
  if (PostMessageW(window, WM_APP_RUN_POSTED_WORK, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

LRESULT RunPostedWork(LPARAM lParam) noexcept {
  // Ownership returns here, so the posted function is freed after it runs.
  const std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
  return RunHandedOffWork(reinterpret_cast<LPARAM>(work.get()));
}

LRESULT RunHandedOffWork(LPARAM lParam) noexcept {
  try {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  return 0;
}
