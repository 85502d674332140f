/*
 * Fills an edit field with its text trimmed of blanks and puts the caret at a chosen place. It
 * then measures the untrimmed text in the field's own font and sets or clears a tooltip, depending
 * on whether the text fits.
 */
#include "ui/common/EditHint.h"

#include <string>

#include "system/TextMeasure.h"
#include "ui/common/Window.h"

namespace {

// Blanks as the trimming counts them: every character up to the space.
bool IsBlank(wchar_t c) { return c <= L' '; }

std::wstring_view Trimmed(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void SetEditTextWithHint(HWND edit, std::wstring_view text, bool caretToEnd) {
  if (!edit) return;
  const std::wstring trimmed(Trimmed(text));
  SetWindowTextW(edit, trimmed.c_str());
  // The selection start and end are equal, so nothing is selected. For example, a trimmed "abc"
  // puts the caret at 3 with caretToEnd, and at 1 without it.
  const int caret = caretToEnd ? static_cast<int>(trimmed.size()) : 1;
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), static_cast<LPARAM>(caret));

  RECT bounds{};
  GetWindowRect(edit, &bounds);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  // The width is taken from the window rectangle, which includes the field's border.
  if (TTextMeasure().Width(text, font) > bounds.right - bounds.left)
    SetHint(edit, L" " + std::wstring(text) + L" |");
  else
    SetHint(edit, std::wstring());
}
