/*
 * Wraps the shared window operations in Win32 calls. Placement passes the live work area to the
 * portable rules in WindowRules. Menu changes edit each window's system menu. Key screening pairs
 * the edit's selection with FileNameKeyRejected.
 */
#include "system/WindowOps.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <iterator>

tWorkArea GetWorkArea() {
  RECT rect{};
  // When the query fails, the whole primary screen from 0,0 is used instead.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0))
    rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return {rect.left, rect.top, rect.right, rect.bottom};
}

tWindowPos CentreInWorkArea(int width, int height) { return CentreInArea(GetWorkArea(), width, height); }

tWindowPos KeepInWorkArea(int left, int top, int width, int height) {
  return KeepInArea(GetWorkArea(), left, top, width, height);
}

// The program has no separate taskbar-button window whose menu could be changed as well: the
// taskbar button shows the main window's own system menu, so only that menu gets the entry.
void AddAboutToSystemMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, AboutCommandId, L"&About...");
}

void AddAboutToDialogMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  // Restore, then Size, Minimize, Maximize and the separator: each position after the removal.
  for (UINT position : {0u, 1u, 1u, 1u, 1u}) RemoveMenu(menu, position, MF_BYPOSITION);
  AddAboutToSystemMenu(window);
}

void BeepKind(tBeepKind kind) {
  static constexpr UINT Sounds[] = {0xFFFFFFFF, MB_ICONINFORMATION, MB_ICONWARNING,
                                    MB_ICONERROR, MB_ICONQUESTION, MB_OK};
  // A kind outside the table falls back to entry 0, 0xFFFFFFFF, which MessageBeep plays as the
  // simple beep.
  MessageBeep(kind < std::size(Sounds) ? Sounds[kind] : Sounds[0]);
}

void ClearListViewFast(HWND listView) {
  SendMessageW(listView, WM_SETREDRAW, FALSE, 0);
  const LONG_PTR style = GetWindowLongPtrW(listView, GWL_STYLE);
  // Only the view-type bits become LVS_LIST, and only during the deletion; the saved style goes
  // back unchanged afterwards.
  SetWindowLongPtrW(listView, GWL_STYLE, (style & ~LONG_PTR(LVS_TYPEMASK)) | LVS_LIST);
  SendMessageW(listView, LVM_DELETEALLITEMS, 0, 0);
  SetWindowLongPtrW(listView, GWL_STYLE, style);
  SendMessageW(listView, WM_SETREDRAW, TRUE, 0);
  // Redraw was off during the changes, so the whole control is invalidated once to repaint it.
  InvalidateRect(listView, nullptr, TRUE);
}

void SetOpenDialogLabels(HWND dialog, const wchar_t* okText, const wchar_t* cancelText,
                         const wchar_t* fileTypeLabel, const wchar_t* fileNameLabel,
                         const wchar_t* lookInLabel) {
  // CDM_SETCONTROLTEXT goes to the open dialog itself, which is the hook dialog's parent.
  const HWND openDialog = GetParent(dialog);
  const struct {
    int control;
    const wchar_t* text;
  } labels[] = {{IDOK, okText}, {IDCANCEL, cancelText}, {stc2, fileTypeLabel},
                {stc3, fileNameLabel}, {stc4, lookInLabel}};
  for (const auto& label : labels)
    if (label.text && *label.text)
      SendMessageW(openDialog, CDM_SETCONTROLTEXT, label.control, reinterpret_cast<LPARAM>(label.text));
}

void PressKey(BYTE virtualKey) {
  keybd_event(virtualKey, 0, 0, 0);
  keybd_event(virtualKey, 0, KEYEVENTF_KEYUP, 0);
}

void FilterFileNameKey(HWND edit, wchar_t& typed) {
  DWORD selectionStart = 0;
  // EM_GETSEL writes the selection start through wParam; a start of 0 means a blank would become
  // the first character of the name.
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), 0);
  if (!FileNameKeyRejected(typed, selectionStart == 0)) return;
  typed = 0;
  BeepKind(bkSimple);
}
