#pragma once
// An image list's picture as pixels of our own, for drawing it in ways the list cannot
// (transparent in menus, greyed on buttons).
#include <windows.h>
#include <commctrl.h>

#include "system/Handles.h"

// A 32-bit top-down bitmap of the image with premultiplied alpha (transparent where the image
// is), as AlphaBlend draws them; empty when the list has no such image.
UniqueBitmap PremultipliedPicture(HIMAGELIST list, int index);

// An off-screen surface for painting a window before it is copied to the screen: a 32-bit
// top-down bitmap of our own. (A bitmap compatible with a window's DC costs Wine a look at the
// display configuration every time, and a window is painted this way many times a second.)
UniqueBitmap OffscreenBitmap(int width, int height);
