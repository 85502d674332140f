#include <array>

#include "ui/common/Cursors.h"

namespace {
std::array<HCURSOR, 7> cursorTable{};  // index = cursor number; 0 unused
}

HCURSOR RegisteredCursor(int number) { return number >= 1 && number <= 6 ? cursorTable[number] : nullptr; }

void SetAppCursor(int number, HCURSOR cursor) {
  if (number >= 1 && number <= 6) cursorTable[number] = cursor;
}

HCURSOR AppCursor(int number) {
  HCURSOR cursor = RegisteredCursor(number);
  return cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
}
