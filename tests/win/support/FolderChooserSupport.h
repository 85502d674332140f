#pragma once
// Driving the system's folder chooser from a test thread.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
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

// The thread's folder chooser once it is up and shows its tree; null after 20 s (the shell's
// first dialog of a run may take long on a cold machine).
inline HWND WaitForChooser(DWORD thread) {
  struct Search {
    HWND found = nullptr;
  } search;
  const ULONGLONG start = GetTickCount64();
  while (!search.found && GetTickCount64() - start < 20000) {
    EnumThreadWindows(
        thread,
        [](HWND w, LPARAM p) -> BOOL {
          wchar_t name[16] = L"";
          GetClassNameW(w, name, 16);
          if (std::wstring(name) == L"#32770" && IsWindowVisible(w) && chooser_detail::FindTree(w))
            reinterpret_cast<Search*>(p)->found = w;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(50);
  }
  return search.found;
}

// Selects path in an open chooser and presses OK (unless pressOk is false: the caller answers). The chooser fills its tree after it appears
// and a selection made before that is lost, so select (again every 300 ms) until the tree shows
// the folder selected on two polls in a row (its shell display name is the item's text). A tree
// still empty after 3 s is sent the selection all the same, and a selection the tree never
// confirms still ends in OK after a few tries; the caller's check of the chosen folder then
// tells, and a line on the output says what the tree showed.
inline void SelectInChooser(HWND chooser, const std::wstring& path, bool pressOk = true) {
  const HWND tree = chooser_detail::FindTree(chooser);
  SHFILEINFOW info{};
  SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME);
  const std::wstring expected = info.szDisplayName;
  const ULONGLONG start = GetTickCount64();
  ULONGLONG lastSelection = 0;
  int selections = 0;
  bool held = false, confirmed = false;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const bool filled = tree && TreeView_GetCount(tree) > 0;
    const bool selected = filled && !expected.empty() && chooser_detail::SelectedText(tree) == expected;
    if (selected && held) {
      confirmed = true;
      break;
    }
    held = selected;
    if (now - start > 20000 || (selections >= 5 && now - start > 6000)) break;
    if (!selected && (filled || now - start > 3000) && now - lastSelection >= 300) {
      SendMessageW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
      lastSelection = now;
      ++selections;
    }
    Sleep(50);
  }
  if (!confirmed)
    std::printf("folder chooser: selection of \"%ls\" not confirmed (tree %p, %d items, selected \"%ls\", "
                "expected \"%ls\", %d selections)\n",
                path.c_str(), static_cast<void*>(tree), tree ? static_cast<int>(TreeView_GetCount(tree)) : -1,
                tree ? chooser_detail::SelectedText(tree).c_str() : L"", expected.c_str(), selections);
  if (pressOk) PostMessageW(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
}
