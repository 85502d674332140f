#pragma once
// Menu items with pictures: an item keeps its text as a real menu string and shows a 16 x 16
// picture beside it, made from an image of an image list as a 32-bit premultiplied bitmap.
// The owner keeps the bitmaps alive as long as the menu shows them.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <tuple>

#include "system/Handles.h"

// A 32-bit top-down bitmap of the image with premultiplied alpha (transparent where the image
// is), as menus draw them.
UniqueBitmap MenuBitmapFromImageList(HIMAGELIST list, int index);

class TMenuPictures {
 public:
  TMenuPictures() = default;
  TMenuPictures(const TMenuPictures&) = delete;
  TMenuPictures& operator=(const TMenuPictures&) = delete;

  // Gives the item (a command identifier, or a position when byPosition) the image; the
  // item's earlier picture from here is released.
  bool SetPicture(HMENU menu, UINT item, bool byPosition, HIMAGELIST list, int index);
  // Takes the item's picture away.
  void ClearPicture(HMENU menu, UINT item, bool byPosition);

 private:
  std::map<std::tuple<HMENU, UINT, bool>, UniqueBitmap> pictures_;
};

// Opens a popup menu at a screen point, unrolling from left to right; returns the command
// chosen when flags hold TPM_RETURNCMD.
UINT PopupMenuAt(HMENU menu, int x, int y, HWND owner, UINT flags = 0);
