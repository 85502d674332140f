/*
 * Keeps two shared picture sets, each in four pixel sizes, loaded from bitmap strips on first use
 * through function-local statics. PicturesForDpi finds which set a list handle belongs to and maps
 * it to that set's list for a DPI. AppendToImageMenu adds an icon to all four menu lists, so one
 * index names the picture in every size.
 */
#include "ui/common/ImageMenu.h"

#include <array>

#include "resources/resource.h"
#include "system/Handles.h"

namespace {

// A list of size x size images cut from a 32-bit bitmap strip in the program's resources.
UniqueImageList LoadStrip(int resourceId, int size, int count) {
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR32, count, 4));
  UniqueBitmap strip(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  // A failed list or strip yields a null or empty list, not an error; ForDpi passes over null
  // lists.
  if (list && strip) ImageList_Add(list.Get(), strip.Get(), nullptr);
  return list;
}

// One set of pictures in the four sizes, smallest (the 96-DPI one) first.
struct PictureSizes {
  std::array<int, 4> sizes;
  std::array<UniqueImageList, 4> lists;

  PictureSizes(std::array<int, 4> resources, std::array<int, 4> pixelSizes, int count) : sizes(pixelSizes) {
    for (size_t i = 0; i < lists.size(); ++i) lists[i] = LoadStrip(resources[i], sizes[i], count);
  }

  bool Holds(HIMAGELIST list) const {
    for (const UniqueImageList& own : lists)
      if (own.Get() == list) return true;
    return false;
  }

  HIMAGELIST ForDpi(int dpi) const {
    // Keeps the last size that is not above the 96-DPI size scaled to dpi, skipping null lists,
    // and falls back to the first list. Example for the menu set: if 16 scales to 24, sizes 16, 20
    // and 24 pass and 24 is chosen; if it scales to 22, 20 is chosen.
    const int wanted = ScaleToDpi(sizes[0], dpi);
    size_t chosen = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i] <= wanted && lists[i]) chosen = i;
    return lists[chosen].Get();
  }
};

PictureSizes& MenuPictureSizes() {
  static PictureSizes sizes({IDB_IMAGEMENU, IDB_IMAGEMENU_20, IDB_IMAGEMENU_24, IDB_IMAGEMENU_32},
                            {ImageMenuSize, 20, 24, 32}, ImageMenuCount);
  return sizes;
}

PictureSizes& BallSizes() {
  static PictureSizes sizes({IDB_IMAGELIST32, IDB_IMAGELIST32_40, IDB_IMAGELIST32_48, IDB_IMAGELIST32_64},
                            {ImageList32Size, 40, 48, 64}, ImageList32Count);
  return sizes;
}

}  // namespace

HIMAGELIST ImageMenu(int dpi) { return MenuPictureSizes().ForDpi(dpi); }

HIMAGELIST ImageList32(int dpi) { return BallSizes().ForDpi(dpi); }

HIMAGELIST PicturesForDpi(HIMAGELIST list, int dpi) {
  if (MenuPictureSizes().Holds(list)) return MenuPictureSizes().ForDpi(dpi);
  if (BallSizes().Holds(list)) return BallSizes().ForDpi(dpi);
  return list;
}

int AppendToImageMenu(HICON icon) {
  if (!icon) return -1;
  int index = -1;
  for (const UniqueImageList& list : MenuPictureSizes().lists) {
    const int added = list ? ImageList_AddIcon(list.Get(), icon) : -1;
    // Keeps the first non-negative index any list gave, or -1 when every list was missing or
    // failed.
    if (index < 0) index = added;
  }
  return index;
}
