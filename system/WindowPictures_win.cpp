// The picture and sound parts of the shared window operations.
#define OEMRESOURCE  // OBM_SIZE
#include <windows.h>
#include <mmsystem.h>

#include <cmath>

#include "system/WindowOps.h"

namespace {
// Shows the bitmap in a static control as its picture (the control does not own it).
void ShowBitmap(HWND imageControl, HBITMAP bitmap) {
  // Only the static-type bits are replaced, so the control's other style bits stay as they were.
  const LONG_PTR style = GetWindowLongPtrW(imageControl, GWL_STYLE);
  SetWindowLongPtrW(imageControl, GWL_STYLE, (style & ~LONG_PTR(SS_TYPEMASK)) | SS_BITMAP);
  SendMessageW(imageControl, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  // On failure the size is 0 by 0, which DrawIconScaled treats as nothing to draw.
  if (!GetIconInfo(icon, &info)) return {0, 0};
  // GetIconInfo hands back its own mask and colour bitmaps, with no colour bitmap for a monochrome
  // icon; both are wrapped here.
  UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
  BITMAP bm{};
  // The width always comes from the mask; for a monochrome icon, a 32 by 64 mask reads as 32 by
  // 32.
  GetObjectW(mask.Get(), sizeof bm, &bm);
  // A monochrome icon keeps its AND and XOR masks one above the other in the mask bitmap.
  return {bm.bmWidth, colour ? bm.bmHeight : bm.bmHeight / 2};
}

// The brush the control's parent paints static controls with, or the dialog face colour.
HBRUSH BackgroundOf(HWND imageControl, HDC dc) {
  const HWND parent = GetParent(imageControl);
  // WM_CTLCOLORSTATIC asks the parent for the brush it paints this control with; a result of 0
  // means it gave none.
  LRESULT brush = parent ? SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(imageControl))
                         : 0;
  return brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_BTNFACE);
}
}  // namespace

UniqueBitmap LoadSystemBitmap(HWND imageControl) {
  UniqueBitmap bitmap(LoadBitmapW(nullptr, MAKEINTRESOURCEW(OBM_SIZE)));
  if (bitmap) ShowBitmap(imageControl, bitmap.Get());
  return bitmap;
}

UniqueBitmap DrawSystemSizeGrip(HWND imageControl) {
  RECT client{};
  GetClientRect(imageControl, &client);
  if (client.right <= 0 || client.bottom <= 0) return {};
  WindowDC screen(nullptr);
  // The bitmap takes the screen's format, since a fresh memory DC holds only a one-pixel
  // monochrome bitmap.
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
  UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
  if (!bitmap || !dc) return {};
  {
    // The drawing runs in its own scope, so the guard's selection ends before the bitmap goes to
    // the control.
    SelectGuard select(dc.Get(), bitmap.Get());
    DrawFrameControl(dc.Get(), &client, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
  ShowBitmap(imageControl, bitmap.Get());
  return bitmap;
}

UniqueBitmap DrawIconScaled(HICON icon, HWND imageControl, bool transparent) {
  const SIZE iconSize = IconSize(icon);
  RECT client{};
  GetClientRect(imageControl, &client);
  if (iconSize.cx <= 0 || iconSize.cy <= 0 || client.bottom <= 0) return {};
  // The scale follows the client height only: a 32 by 32 icon in a 48-pixel-high control gives a
  // ratio of 1.5 and a 48 by 48 bitmap, whatever the width.
  const double ratio = double(client.bottom) / iconSize.cy;
  const int width = int(std::lround(iconSize.cx * ratio));
  const int height = int(std::lround(iconSize.cy * ratio));

  WindowDC screen(nullptr);
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
  if (!bitmap || !dc) return {};
  {
    SelectGuard select(dc.Get(), bitmap.Get());
    RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, transparent ? BackgroundOf(imageControl, dc.Get())
                                         : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  }
  ShowBitmap(imageControl, bitmap.Get());
  return bitmap;
}

bool PlayResourceSound(const wchar_t* name) {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(module, name, RT_RCDATA);
  if (!found) return false;
  const HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return false;
  const void* data = LockResource(loaded);
  if (!data) return false;
  // SND_MEMORY reads the pointer as the WAV image even though the parameter is typed as a name;
  // SND_NODEFAULT keeps silence when the data cannot play.
  return PlaySoundW(static_cast<LPCWSTR>(data), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
}
