#pragma once
// Driving the system's folder chooser from a test thread.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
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

// The text of the tree's selected item, or empty.
inline std::wstring SelectedText(HWND tree) {
  const HTREEITEM item = TreeView_GetSelection(tree);
  if (!item) return {};
  wchar_t text[MAX_PATH] = L"";
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = MAX_PATH;
  return TreeView_GetItem(tree, &data) ? text : L"";
}
}  // namespace chooser_detail

// Selects path in an open chooser and presses OK. The chooser fills its tree after it appears
// and a selection made before that is lost, so select until the tree shows the folder selected
// for a whole poll (its shell display name is the item's text), then press OK. A selection that
// never holds still ends in OK: the caller's check of the chosen folder then fails.
inline void SelectInChooser(HWND chooser, const std::wstring& path) {
  const HWND tree = chooser_detail::FindTree(chooser);
  SHFILEINFOW info{};
  SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME);
  const std::wstring expected = info.szDisplayName;
  const ULONGLONG deadline = GetTickCount64() + 20000;
  bool held = false;
  while (tree && !expected.empty() && GetTickCount64() < deadline) {
    if (TreeView_GetCount(tree) > 0) {
      const bool selected = chooser_detail::SelectedText(tree) == expected;
      if (selected && held) break;
      held = selected;
      if (!selected) SendMessageW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
    }
    Sleep(50);
  }
  PostMessageW(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
}
