#pragma once
// The program's cursor set, registered under the application-defined numbers 1 to 6.
#include <windows.h>

enum TCursorNumber : int {
  crArrow3D = 1,   // windows and panels
  crHand3D = 2,    // buttons, links, menus
  crBusy3D = 3,    // splash, scanning panel
  crSizeNS3D = 4,  // vertical sizing
  crSizeWE3D = 5,  // horizontal sizing
  crMove3D = 6,    // dragging a border-less window
};

// The cursor registered under the number; the system arrow when nothing is registered.
HCURSOR AppCursor(int number);
// Registers a cursor under the number (null leaves the number without a cursor of its own).
void SetAppCursor(int number, HCURSOR cursor);
// The raw registration (null when nothing is registered), for saving and restoring.
HCURSOR RegisteredCursor(int number);
