#pragma once
// One way for tests, benchmarks and screenshot drivers to find a control: by its identifier,
// at any depth below a window (also a window of another process).
#include <windows.h>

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
