#pragma once
// The main window's fade-out when the program ends: half a second of falling opacity, one step
// per timer tick, so the window thread keeps taking messages meanwhile. The window takes no
// input once the fade has started.
#include <windows.h>

class TCloseFade {
 public:
  TCloseFade() = default;
  TCloseFade(const TCloseFade&) = delete;
  TCloseFade& operator=(const TCloseFade&) = delete;
  ~TCloseFade() { Stop(); }

  void Start(HWND window);
  // One tick: the next opacity; true when the fade is over (the window is hidden then).
  bool Step();
  bool Running() const { return timer_ != 0; }
  bool Finished() const { return finished_; }
  bool IsItsTimer(WPARAM id) const { return timer_ != 0 && id == TimerId; }

 private:
  void Stop();

  static constexpr UINT_PTR TimerId = 0x5CF0;
  static constexpr DWORD DurationMs = 500;
  static constexpr UINT TickMs = 15;
  HWND window_ = nullptr;
  UINT_PTR timer_ = 0;
  ULONGLONG startTick_ = 0;
  bool finished_ = false;
};
