#pragma once
// Menu items with pictures: an item keeps its text as a real menu string, and the menu asks its
// owner window to draw the picture beside it (HBMMENU_CALLBACK), so the picture is transparent,
// leaves a gap before the text, stays as it is when the item is highlighted and is greyed when
// the item is disabled. Nothing is kept per menu: menus made and destroyed at every right click
// leave nothing behind.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <utility>
#include <string>

#include "system/Handles.h"

// The picture's side and the gap between picture and text, in pixels at 96 DPI: the one place
// where the menu pictures' sizes are chosen. A menu shows them scaled to its window's DPI, from
// the picture set of that DPI.
inline constexpr int MenuPictureSize = 16;
inline constexpr int MenuPictureGap = 4;

class TMenuPictures {
 public:
  TMenuPictures() = default;
  TMenuPictures(const TMenuPictures&) = delete;
  TMenuPictures& operator=(const TMenuPictures&) = delete;

  // Gives the item (a command identifier, or a position when byPosition) image index of list
  // (one list for all the items of this object; a 96-DPI set stands for all its sizes).
  bool SetPicture(HMENU menu, UINT item, bool byPosition, HIMAGELIST list, int index);
  // Takes the item's picture away.
  void ClearPicture(HMENU menu, UINT item, bool byPosition);

  // The owner window's WM_MEASUREITEM and WM_DRAWITEM, for a menu shown at dpi (the owner's):
  // true when the item was a picture of this object's list (then the message is answered with
  // TRUE).
  bool MeasureItem(MEASUREITEMSTRUCT& item, int dpi) const;
  bool DrawItem(const DRAWITEMSTRUCT& item, int dpi) const;
  // Either message (else false): what an owner window's procedure hands on.
  bool OwnerMessage(UINT message, LPARAM lParam, int dpi) const;

 private:
  // The premultiplied picture of the list's set for dpi, made once per size, image and state
  // (bounded by the sets' sizes).
  HBITMAP Picture(HIMAGELIST list, int index, bool greyed) const;

  HIMAGELIST list_ = nullptr;
  mutable std::map<std::pair<HIMAGELIST, int>, UniqueBitmap> pictures_;  // key: list, index * 2 + greyed
};

// Gives a menu item new text, keeping its picture and state.
void SetMenuText(HMENU menu, UINT item, bool byPosition, const std::wstring& text);

// Opens a popup menu at a screen point, unrolling from left to right; returns the command
// chosen when flags hold TPM_RETURNCMD.
UINT PopupMenuAt(HMENU menu, int x, int y, HWND owner, UINT flags = 0);
