#pragma once
// An edit field filled with a text that may be wider than the field.
#include <windows.h>

#include <string_view>

// Fills an edit field with text trimmed of surrounding blanks. The caret goes after the first
// character, or with caretToEnd after the last. When the untrimmed text is wider than the field
// in the field's font, the whole text becomes the field's tooltip (" text |"); otherwise the
// field has no tooltip.
void SetEditTextWithHint(HWND edit, std::wstring_view text, bool caretToEnd);
