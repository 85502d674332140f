#pragma once
// The worker's hand-off to the window thread: a sent message, so the worker waits, or a posted
// one, so it goes on.
#include <windows.h>

#include <atomic>

#include "engine/ScanReports.h"
#include "system/AppMessages.h"

class TWindowHandOff : public IWindowThread {
 public:
  explicit TWindowHandOff(HWND window = nullptr) : window_(window) {}
  void SetWindow(HWND window) { window_ = window; }
  // The window is going: from now on nothing more is handed to it (a worker still running
  // finishes with nobody to tell).
  void Detach() { window_ = nullptr; }
  void RunAndWait(const std::function<void()>& work) override;
  // Dropped when the window is gone or its queue is full.
  void Post(std::function<void()> work) override;

 private:
  std::atomic<HWND> window_;
};

// For the window procedure of the receiving window, on WM_APP_RUN_ON_WINDOW_THREAD: runs the
// work; a failure goes to the application's failure handler and never back into user32.
LRESULT RunHandedOffWork(LPARAM lParam) noexcept;
// The same on WM_APP_RUN_POSTED_WORK; the work is deleted afterwards.
LRESULT RunPostedWork(LPARAM lParam) noexcept;
