#pragma once
// The program's shared picture lists, loaded from its resources on first use and kept for the
// whole run. Never destroy them: a list view that shows one needs LVS_SHAREIMAGELISTS.
#include <windows.h>
#include <commctrl.h>

#include "ui/common/Dpi.h"

// Indexes of ImageMenu, named by what each picture shows.
enum TImageMenuIndex : int {
  imNoEntryDisc = 0,       // red no-entry disc: removal for good
  imCheckDisc = 1,         // green check disc: removal into the Recycle Bin
  imThumbDown = 2,         // red thumb down: "Remove"
  imThumbUp = 3,           // green thumb up: "Do not remove", the keep state
  imDoorExit = 4,          // door with an arrow: "Exit"
  imAboutLines = 5,        // cyan lines with yellow dots: "About..."
  imFirstAid = 6,          // red cross beside a small figure
  imRedFlag = 7,           // "Language"
  imBritishFlag = 8,       // "English"
  imRussianFlag = 9,       // "Russian"
  imRedCross = 10,         // close pictures
  imGreenTick = 11,        // the removed state, a ticked box
  imRedBall = 12,          // the failed state
  imRecycleBin = 13,       // the Recycle Bin when the shell gives no icon
  imOpenFolder = 14,       // "Open", "Open folder"
  imFolderDocument = 15,   // "Open With..."
  imSheetTable = 16,       // "Properties"
  imPageGrid = 17,         // "View"
  imFolderMagnifier = 18,  // the folders submenu
  imPageMarks = 19,        // "Mask"
  imDeleteThumbDown = 20,  // the delete button
};
inline constexpr int ImageMenuCount = 21;
inline constexpr int ImageMenuSize = 16;

// Indexes of ImageList32.
enum TMaskBallIndex : int {
  imMaskOff = 0,  // red ball
  imMaskOn = 1,   // green ball
};
inline constexpr int ImageList32Count = 2;
inline constexpr int ImageList32Size = 32;

// Each list comes in four sizes, drawn for 100, 125, 150 and 200 %: the lists without an
// argument are the 96-DPI ones, and they also name the pictures for controls that choose the
// size by their DPI (PicturesForDpi).

// The 21 menu pictures, 16 x 16, 32-bit with alpha.
HIMAGELIST ImageMenu(int dpi = DesignDpi);
// The mask dialog's two 32 x 32 balls.
HIMAGELIST ImageList32(int dpi = DesignDpi);
// The same pictures as list (one of the sizes above) in the size for dpi: the largest size
// that is not larger than the 96-DPI size scaled to dpi. Any other list is returned as it is.
HIMAGELIST PicturesForDpi(HIMAGELIST list, int dpi);
// Appends an icon to every size of ImageMenu (the main window adds the shell icons of three
// system folders after index 20); returns its index, or -1.
int AppendToImageMenu(HICON icon);
