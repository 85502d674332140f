#pragma once
// Finding the rows of the main window's results list from a test thread.
#include <windows.h>
#include <commctrl.h>

#include "tests/win/support/RealInput.h"

// A point on the caption of a row of the results list, on the screen.
inline POINT RowPoint(HWND list, int row) {
  RECT r{LVIR_BOUNDS};
  SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
  return ScreenPoint(list, r.left + 40, (r.top + r.bottom) / 2);
}
