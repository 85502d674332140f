/*
 * Computes placement and key screening from plain numbers and characters only; the Win32 wrappers
 * feed in the live work area and caret.
 */
#include "system/WindowRules.h"

#include <cwchar>

namespace {
// The whole-axis rule of centring: half the free room, 0 when there is none.
int CentreAxis(int extent, int size) {
  // For a 1920-wide area and an 800-wide window, (1920-800)/2 = 560; a 2000-wide window gives -60,
  // which becomes 0.
  const int position = (extent - size) / 2;
  return position < 0 || position > extent ? 0 : position;
}
}  // namespace

tWindowPos CentreInArea(const tWorkArea& area, int width, int height) {
  return {CentreAxis(area.Width(), width), CentreAxis(area.Height(), height)};
}

tWindowPos KeepInArea(const tWorkArea& area, int left, int top, int width, int height) {
  tWindowPos result{left, top};
  if (left < area.Left + WorkAreaMargin) result.Left = area.Left;
  if (top < area.Top + WorkAreaMargin) result.Top = area.Top;
  // With an area of 0..1920 and a margin of 1, a 400-wide window at left 1600 ends at 2000, past
  // 1919, so it moves to 1520.
  if (area.Width() - WorkAreaMargin < left + width) result.Left = area.Width() - width;
  if (area.Height() - WorkAreaMargin < top + height) result.Top = area.Height() - height;
  if (result.Left < 0) result.Left = 0;
  if (result.Top < 0) result.Top = 0;
  return result;
}

bool FileNameKeyRejected(wchar_t typed, bool caretAtStart) {
  switch (typed) {
    case 3: case 22: case 24: case 26: case 13: case 8:  // copy, paste, cut, undo, Enter, Backspace
      return false;
    case L' ':
      return caretAtStart;
    default:
      // A NUL is let through here, since wcschr would otherwise match the string's terminator.
      return typed != 0 && std::wcschr(L"\"*/:<>?\\", typed) != nullptr;
  }
}
