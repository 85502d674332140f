#pragma once
// The viewer's calculator command: the system calculator comes to the front (started when none
// runs) and then gets the keys that switch it to its scientific view, half a second apart and
// only while it stays in front. The steps run on a timer of the viewer's window, so its thread
// never waits for the calculator to start or to take a key.
#include <windows.h>

#include <cstddef>
#include <string>

#include "system/Handles.h"

class TCalculatorKeys {
 public:
  // The owner's WM_TIMER with this id is Step's.
  static constexpr UINT_PTR TimerId = 0xCA1C;

  // Brings the calculator to the front or starts it; the keys follow on the owner's timer. A
  // start while the keys of an earlier one are still on their way does nothing.
  void Start(HWND owner);
  // One step: the started calculator's window is looked for, or the next key is pressed.
  void Step();
  bool Running() const { return owner_ != nullptr; }
  // What is started when no calculator runs: "Calc" as the shell finds it (tests start a
  // stand-in of their own).
  void SetProgram(std::wstring file, std::wstring parameters);

 private:
  void Stop();

  std::wstring file_ = L"Calc";
  std::wstring parameters_;
  HWND owner_ = nullptr;
  UniqueHandle process_;  // the calculator started, until its window takes input
  HWND calculator_ = nullptr;
  size_t nextKey_ = 0;
  ULONGLONG giveUpAt_ = 0;
};
