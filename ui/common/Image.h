#pragma once
// TImage: a picture control showing an icon, an image of an image list or a bitmap, at its
// top-left corner or stretched, on the parent's background when transparent.
#include <windows.h>
#include <commctrl.h>

#include "system/Handles.h"
#include "ui/common/Window.h"

class TImage : public TWindow {
 public:
  TImage();

  // An icon the caller keeps alive (system icons, the application's icon).
  void SetIcon(HICON icon);
  // An icon the image owns from now on.
  void SetOwnedIcon(UniqueIcon icon);
  // Image index of a list the caller keeps alive.
  void SetImage(HIMAGELIST list, int index);
  // A bitmap the image owns from now on.
  void SetBitmap(UniqueBitmap bitmap);
  // The system's size-grip picture: its bitmap at 96 DPI (LoadSystemBitmap), drawn at the image's
  // size at any other (DrawSystemSizeGrip); made again when the image is taken to another DPI.
  void ShowSizeGrip();
  // Shows nothing.
  void Clear();

  HICON Icon() const { return icon_; }
  HIMAGELIST ImageList() const { return list_; }
  int ImageIndex() const { return index_; }
  HBITMAP Bitmap() const { return bitmap_.Get(); }
  bool Empty() const { return !icon_ && !(list_ && index_ >= 0) && !bitmap_; }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  void PaintSurface(HDC dc) override;

 protected:
  const wchar_t* ClassName() const override { return L"TImage"; }
  // A picture named by its tooltip; the size grip is a grip.
  TAccessibleItem Accessible() const override;
  void DpiChanged(int oldDpi) override;

 private:
  void Reset();

  HICON icon_ = nullptr;
  UniqueIcon ownedIcon_;
  HIMAGELIST list_ = nullptr;
  int index_ = -1;
  UniqueBitmap bitmap_;
  bool stretch_ = false;
  bool transparent_ = true;
  bool sizeGrip_ = false;
};
