/*
 * Looks up cursors by number. Only 1 to 6 reach the table, and CursorOf falls back to the system
 * arrow for anything missing.
 */
#include "ui/common/Cursors.h"

HCURSOR TCursorSet::Registered(int number) const {
  return number >= 1 && number <= 6 ? cursors_[size_t(number)] : nullptr;
}

HCURSOR CursorOf(const TCursorSet* cursors, int number) {
  const HCURSOR cursor = cursors ? cursors->Registered(number) : nullptr;
  return cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
}
