#include "viewer/CalculatorKeys.h"

#include <shellapi.h>

#include <iterator>
#include <utility>

#include "system/WindowOps.h"

namespace {

// The calculator whose menus the keys are made for: Alt, then the menu bar's second menu (View),
// and in it the item below the first (Scientific). Another calculator's menus differ, and it
// gets no key.
constexpr wchar_t CalculatorClass[] = L"SciCalc";
constexpr BYTE Keys[] = {VK_MENU, VK_RIGHT, VK_RETURN, VK_DOWN, VK_RETURN};
// Between two keys: the menu a key opens is up before the next key comes.
constexpr UINT KeyPauseMs = 500;
// How often a calculator that is starting is looked at, and for how long at most.
constexpr UINT LookPauseMs = 100;
constexpr ULONGLONG StartDeadlineMs = 10000;

// The process's visible calculator window, or null.
HWND CalculatorWindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[16] = {};
        if (owner == s->process && IsWindowVisible(window) && GetClassNameW(window, name, 16) &&
            lstrcmpW(name, CalculatorClass) == 0)
          s->found = window;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool StillRunning(HANDLE process) {
  DWORD code = 0;
  return GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
}

}  // namespace

void TCalculatorKeys::SetProgram(std::wstring file, std::wstring parameters) {
  file_ = std::move(file);
  parameters_ = std::move(parameters);
}

void TCalculatorKeys::Start(HWND owner) {
  if (Running()) return;
  calculator_ = FindWindowW(CalculatorClass, L"Calculator");
  if (calculator_) {
    SetForegroundWindow(calculator_);
  } else {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = file_.c_str();
    info.lpParameters = parameters_.empty() ? nullptr : parameters_.c_str();
    info.nShow = SW_RESTORE;
    // A failure the shell reports in a box of its own; a start that made no process of its
    // own (handed to one running) has no window to wait for.
    if (!ShellExecuteExW(&info) || !info.hProcess) return;
    process_.Reset(info.hProcess);
  }
  owner_ = owner;
  nextKey_ = 0;
  giveUpAt_ = GetTickCount64() + StartDeadlineMs;
  SetTimer(owner_, TimerId, calculator_ ? KeyPauseMs : LookPauseMs, nullptr);
}

void TCalculatorKeys::Step() {
  if (!Running()) return;
  if (!calculator_) {
    // The started calculator's window, once it takes input and has come to the front (0: a
    // look, not a wait).
    const DWORD idle = WaitForInputIdle(process_.Get(), 0);
    const HWND window = idle == WAIT_TIMEOUT ? nullptr : CalculatorWindowOf(GetProcessId(process_.Get()));
    if (!window || GetForegroundWindow() != window) {
      if (GetTickCount64() >= giveUpAt_ || !StillRunning(process_.Get())) Stop();
      return;
    }
    calculator_ = window;
    process_.Reset();
    SetTimer(owner_, TimerId, KeyPauseMs, nullptr);
  }
  // The keys go only to the calculator: with anything else in front (or with it gone) the rest
  // is not sent.
  if (!IsWindow(calculator_) || GetForegroundWindow() != calculator_) {
    Stop();
    return;
  }
  PressKey(Keys[nextKey_++]);
  if (nextKey_ == std::size(Keys)) Stop();
}

void TCalculatorKeys::Stop() {
  if (owner_) KillTimer(owner_, TimerId);
  owner_ = nullptr;
  process_.Reset();
  calculator_ = nullptr;
}
