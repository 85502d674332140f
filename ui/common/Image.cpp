/*
 * Shows one picture source at a time. Every setter first calls Reset, which drops the icon, the
 * list entry, the owned bitmap and the size-grip flag, then stores its new source and invalidates.
 * Painting lays down the parent's background or the window's own surface first. It then draws the
 * first source it finds, in the order icon, list image, bitmap, at the top-left corner or
 * stretched over the client area.
 */
#include "ui/common/Image.h"

#include "app/Catalogue.h"

#include "system/WindowOps.h"
#include "ui/common/ImageMenu.h"

TImage::TImage() { SetParentColor(true); }

void TImage::Reset() {
  icon_ = nullptr;
  ownedIcon_.Reset();
  list_ = nullptr;
  index_ = -1;
  bitmap_.Reset();
  sizeGrip_ = false;
}

void TImage::SetIcon(HICON icon) {
  Reset();
  icon_ = icon;
  Invalidate();
}

void TImage::SetOwnedIcon(UniqueIcon icon) {
  Reset();
  ownedIcon_ = std::move(icon);
  icon_ = ownedIcon_.Get();
  Invalidate();
}

void TImage::SetImage(HIMAGELIST list, int index) {
  Reset();
  list_ = list;
  index_ = index;
  Invalidate();
}

void TImage::SetBitmap(UniqueBitmap bitmap) {
  Reset();
  bitmap_ = std::move(bitmap);
  Invalidate();
}

void TImage::ShowSizeGrip() {
  SetBitmap(Dpi() == DesignDpi ? LoadSystemBitmap(Handle()) : DrawSystemSizeGrip(Handle()));
  // Set after SetBitmap, because SetBitmap's Reset clears the flag; DpiChanged relies on this flag
  // to build the grip again.
  sizeGrip_ = true;
}

void TImage::DpiChanged(int) {
  if (sizeGrip_) ShowSizeGrip();
}

void TImage::Clear() {
  Reset();
  Invalidate();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TImage::PaintSurface(HDC dc) {
  if (transparent_)
    PaintParentBackground(dc);
  else
    TWindow::PaintSurface(dc);
  const int w = ClientWidth(), h = ClientHeight();
  if (icon_) {
    // A width and height of 0 make DrawIconEx draw the icon at its own size.
    DrawIconEx(dc, 0, 0, icon_, stretch_ ? w : 0, stretch_ ? h : 0, 0, nullptr, DI_NORMAL);
  } else if (list_ && index_ >= 0) {
    // The list is swapped for the set of the same pictures made for the window's DPI; a list
    // outside the shared sets comes back unchanged.
    const HIMAGELIST list = PicturesForDpi(list_, Dpi());
    if (stretch_)
      ImageList_DrawEx(list, index_, dc, 0, 0, w, h, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    else
      ImageList_Draw(list, index_, dc, 0, 0, ILD_TRANSPARENT);
  } else if (bitmap_) {
    BITMAP info{};
    GetObjectW(bitmap_.Get(), sizeof(info), &info);
    UniqueMemoryDC source(CreateCompatibleDC(dc));
    SelectGuard select(source.Get(), bitmap_.Get());
    if (stretch_)
      StretchBlt(dc, 0, 0, w, h, source.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    else
      BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
  }
}

TAccessibleItem TImage::Accessible() const {
  TAccessibleItem item = TWindow::Accessible();
  item.Role = ROLE_SYSTEM_GRAPHIC;
  if (sizeGrip_) {
    item.Role = ROLE_SYSTEM_GRIP;
    item.Name = Tr(msgAccSizeGrip);
  }
  return item;
}
