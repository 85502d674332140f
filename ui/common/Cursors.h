#pragma once
// The program's cursor set, under the application-defined numbers 1 to 6.
#include <windows.h>

#include <array>

#include "system/Handles.h"

enum TCursorNumber : int {
  crArrow3D = 1,   // windows and panels
  crHand3D = 2,    // buttons, links, menus
  crBusy3D = 3,    // splash, scanning panel
  crSizeNS3D = 4,  // vertical sizing
  crSizeWE3D = 5,  // horizontal sizing
  crMove3D = 6,    // dragging a border-less window
};

// The cursors the program shows under the numbers 1 to 6: the 3-D arrow and hand from the
// resources, the busy, sizing and move cursors from their animated-cursor files. The program's
// start makes the set before any window and hands it to its first forms (TForm::SetCursors);
// it outlives every window.
class TCursorSet {
 public:
  // Loads the set. The animated cursors pass one by one through a short-lived file, the
  // temporary folder followed by "OrvoCur.ani" (an earlier file of that name is replaced), and
  // no file is left behind. An animated cursor whose file cannot be written leaves its number
  // without a cursor (the default one shows).
  TCursorSet();
  TCursorSet(const TCursorSet&) = delete;
  TCursorSet& operator=(const TCursorSet&) = delete;

  // The cursor loaded under the number; null when there is none.
  HCURSOR Registered(int number) const;

 private:
  std::array<HCURSOR, 7> cursors_{};      // by number; 0 unused
  std::array<UniqueCursor, 7> fromFile_;  // the animated ones, ours to destroy
};

// The cursor of the number in the set; the system arrow when there is no set or the set has
// none under that number.
HCURSOR CursorOf(const TCursorSet* cursors, int number);
