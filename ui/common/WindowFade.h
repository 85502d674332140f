#pragma once
// A window's fading out, one step per timer tick, so the window thread keeps taking messages
// meanwhile (the system's own animation holds the thread for its whole length). The window hands
// its WM_TIMER to Step while the fade runs; the window is hidden at the end.
#include <windows.h>

class TWindowFade {
 public:
  // timerId: the fade's timer among the window's others.
  explicit TWindowFade(UINT_PTR timerId) : timerId_(timerId) {}
  TWindowFade(const TWindowFade&) = delete;
  TWindowFade& operator=(const TWindowFade&) = delete;
  ~TWindowFade() { Stop(); }

  void Start(HWND window, DWORD durationMs);
  // One tick: the next opacity; true when the fade is over.
  bool Step();
  bool Running() const { return timer_ != 0; }
  bool Finished() const { return finished_; }
  bool IsItsTimer(WPARAM id) const { return timer_ != 0 && id == timerId_; }

 private:
  void Show(ULONGLONG elapsed);
  void Stop();

  static constexpr UINT TickMs = 15;
  const UINT_PTR timerId_;
  HWND window_ = nullptr;
  DWORD durationMs_ = 0;
  UINT_PTR timer_ = 0;
  ULONGLONG startTick_ = 0;
  bool finished_ = false;
};
