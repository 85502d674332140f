#pragma once
// Test support for the program's dialogs: controls found by id anywhere inside a window, and
// mouse clicks and typed characters posted to real controls.
#include <windows.h>

#include <string>

// The first descendant of root with that control id, or null.
inline HWND FindControl(HWND root, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      root,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(window) != s->id) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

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
