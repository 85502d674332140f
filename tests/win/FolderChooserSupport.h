#pragma once
// Driving the system's folder chooser from a test thread.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <string>

namespace chooser_detail {
inline HWND FindTree(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = L"";
    GetClassNameW(child, name, 32);
    if (std::wstring(name) == WC_TREEVIEWW) return child;
    if (HWND nested = FindTree(child)) return nested;
  }
  return nullptr;
}
}  // namespace chooser_detail

// Selects path in an open chooser and presses OK. The chooser fills its tree after it appears
// and a selection made before that is lost, so wait for the tree and select once more.
inline void SelectInChooser(HWND chooser, const std::wstring& path) {
  const HWND tree = chooser_detail::FindTree(chooser);
  for (int i = 0; i < 300 && tree && TreeView_GetCount(tree) == 0; ++i) Sleep(10);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SendMessageW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
    Sleep(150);
  }
  PostMessageW(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
}
