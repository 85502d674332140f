#pragma once
// The shell's dialogs (#32770) on a thread that runs a removal: what they say and how a user
// answers them.
#include <windows.h>

#include <string>

#include "tests/win/support/SystemTestSupport.h"

namespace removaltest {

// The dialog's caption and the texts its static controls hold (the shell's questions under Wine
// paint theirs without one).
inline std::wstring DialogText(HWND dialog) {
  std::wstring text = WindowText(dialog);
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM out) -> BOOL {
        auto& all = *reinterpret_cast<std::wstring*>(out);
        const std::wstring shown = WindowText(child);
        if (ClassNameOf(child) == L"Static" && !shown.empty()) all += L": " + shown;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// A question: the dialog has a Yes button.
inline bool IsQuestion(HWND dialog) { return GetDlgItem(dialog, IDYES) != nullptr; }

// Presses the button as a click would reach the dialog, and waits until the dialog goes.
inline void Answer(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(GetDlgItem(dialog, button)));
  systest::WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000);
}

}  // namespace removaltest
