/*
 * Wraps the system edit control. Styles are chosen before creation, the length limit is kept in
 * maxLength_ and re-sent on creation, and a brush in the background colour is cached for colour
 * requests. EN_CHANGE becomes OnChange, and typed characters pass through OnKeyPress before the
 * control sees them.
 */
#include "ui/common/Edit.h"

#include <commctrl.h>

TEdit::TEdit() { SetColor(GetSysColor(COLOR_WINDOW)); }

DWORD TEdit::CreateStyle() const {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL;
  if (upperCase_) style |= ES_UPPERCASE;
  return style;
}

void TEdit::Created() {
  // A limit set before the window existed takes effect here. A limit of 0 is not sent, which
  // leaves the system's own.
  if (maxLength_ > 0) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TEdit::SetMaxLength(int length) {
  // Negative lengths become 0, which EM_LIMITTEXT reads as the system's largest limit.
  maxLength_ = length < 0 ? 0 : length;
  if (Handle()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

int TEdit::SelStart() const {
  DWORD start = 0;
  // EM_GETSEL writes the start through wParam; the end is not asked for.
  if (Handle()) SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TEdit::SetSelStart(int position) {
  if (Handle()) SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(position), static_cast<LPARAM>(position));
}

void TEdit::ColorChanged() {
  // The brush is dropped so the next ControlColor makes one in the new colour.
  brush_.Reset();
  Invalidate();
}

HBRUSH TEdit::ControlColor(HDC dc) {
  if (!brush_) brush_.Reset(CreateSolidBrush(Color()));
  SetTextColor(dc, Font().Color());
  SetBkColor(dc, Color());
  return brush_.Get();
}

bool TEdit::CommandNotify(WORD code) {
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange(*this);
  return true;
}

LRESULT TEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (OnKeyPress) {
        wchar_t key = static_cast<wchar_t>(wParam);
        OnKeyPress(*this, key);
        // Key 0 ends the message here, so the edit never sees the character.
        if (key == 0) return 0;
        // A changed key replaces the typed one, for example a handler turning 'a' into 'A'.
        wParam = key;
      }
      break;
    case WM_CONTEXTMENU:
      if (noContextMenu_) return 0;
      break;
    default:
      break;
  }
  return TWindow::HandleMessage(message, wParam, lParam);
}

TAccessibleItem TEdit::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_TEXT;
  item.Value = Text();
  return item;
}
