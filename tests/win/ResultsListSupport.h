#pragma once
// Finding the main window's controls and the rows of its results list from a test thread.
#include <windows.h>
#include <commctrl.h>

#include "RealInput.h"

// The control with the id among the window's children at any depth, or null.
inline HWND FindById(HWND parent, int id) {
  if (HWND direct = GetDlgItem(parent, id)) return direct;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND found = FindById(child, id)) return found;
  return nullptr;
}

// A point on the caption of a row of the results list, on the screen.
inline POINT RowPoint(HWND list, int row) {
  RECT r{LVIR_BOUNDS};
  SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
  return ScreenPoint(list, r.left + 40, (r.top + r.bottom) / 2);
}
