#pragma once
// Test support for the program's dialogs: controls found by id anywhere inside a window, and
// mouse clicks and typed characters posted to real controls.
#include <windows.h>

#include <string>

#include "tests/win/support/FindControl.h"

// A left click at (x, y) of the control's client area, as two posted mouse messages.
inline void PostClick(HWND control, int x = 2, int y = 2) {
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Each character as a posted WM_CHAR, as typing sends them.
inline void PostTyping(HWND control, const std::wstring& text) {
  for (wchar_t c : text) PostMessageW(control, WM_CHAR, c, 1);
}

inline void PostKey(HWND window, WORD key) { PostMessageW(window, WM_KEYDOWN, key, 1); }
