#pragma once
// Test support: a window thread of its own with a message loop, and deadline-bounded waits.
// The test thread never owns windows; it runs code on the window thread (Run waits, Post does
// not) and polls for the state it expects.
#include <windows.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "tests/win/support/WindowQueries.h"
#include "tests/win/support/WinTestSupport.h"  // WaitFor

class UiThread {
 public:
  UiThread();
  ~UiThread();
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;

  // Runs f on the window thread and returns its result; also while that thread runs a modal
  // loop. A failure thrown there is thrown here.
  template <typename F>
  auto Run(F&& f) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
      RunVoid([&] { f(); });
    } else {
      R result{};
      RunVoid([&] { result = f(); });
      return result;
    }
  }
  // Starts f on the window thread and returns at once (for calls that open modal windows).
  void Post(std::function<void()> f);
  DWORD ThreadId() const { return threadId_; }

 private:
  void RunVoid(const std::function<void()>& f);
  static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::thread thread_;
  HWND host_ = nullptr;
  DWORD threadId_ = 0;
};

// Waits until the messages posted to the window thread so far have been handled (queued
// messages are handled in order, so a marker posted now runs after them).
bool Drain(UiThread& ui);
