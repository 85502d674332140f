#pragma once
// The program's cursor set, registered under the application-defined numbers 1 to 6.
#include <windows.h>

#include <string>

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

// The short-lived file the animated cursors are loaded from: the temporary folder followed by
// "OrvoCur.ani". Set by InstallCursors.
extern std::wstring CursorFilePath;

// Saves the cursors registered under 1 to 6 and registers the program's own: the 3-D arrow and
// hand from the resources, the busy, sizing and move cursors from their animated-cursor files.
// An animated cursor whose file cannot be written leaves its number without a cursor (the
// default one shows). Runs once before any window exists; leaves no file behind.
void InstallCursors();
// Registers the saved cursors again under 1 to 6. Runs once when the program ends.
void RestoreCursors();
