#pragma once
// Keeps the shell from showing anything on the calling thread while a removal runs.
#include <windows.h>

// While it lives, no window can be created on this thread: the shell's question before it
// destroys a file the Recycle Bin cannot take is refused, which the shell counts as a No, and so
// is any progress or error box. The removal never waits for an answer, and the shell never
// decides on its own to delete anything for good.
class TNoWindowsOnThisThread {
 public:
  TNoWindowsOnThisThread() : hook_(SetWindowsHookExW(WH_CBT, Refuse, nullptr, GetCurrentThreadId())) {}
  ~TNoWindowsOnThisThread() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  TNoWindowsOnThisThread(const TNoWindowsOnThisThread&) = delete;
  TNoWindowsOnThisThread& operator=(const TNoWindowsOnThisThread&) = delete;
  bool Active() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_;
};
