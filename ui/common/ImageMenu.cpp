#include "ui/common/ImageMenu.h"

#include "resources/resource.h"
#include "system/Handles.h"

namespace {

// A list of size x size images cut from a 32-bit bitmap strip in the program's resources.
UniqueImageList LoadStrip(int resourceId, int size, int count) {
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR32, count, 4));
  UniqueBitmap strip(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (list && strip) ImageList_Add(list.Get(), strip.Get(), nullptr);
  return list;
}

}  // namespace

HIMAGELIST ImageMenu() {
  static UniqueImageList list = LoadStrip(IDB_IMAGEMENU, ImageMenuSize, ImageMenuCount);
  return list.Get();
}

HIMAGELIST ImageList32() {
  static UniqueImageList list = LoadStrip(IDB_IMAGELIST32, ImageList32Size, ImageList32Count);
  return list.Get();
}
