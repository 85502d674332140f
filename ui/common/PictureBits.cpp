/*
 * Turns one image of an image list into a 32-bit DIB with premultiplied alpha by drawing it once
 * on black and once on white, and makes plain 32-bit DIB sections for painting off screen. Both
 * build the same header: one plane, BI_RGB and a negative height, so rows run from the top.
 */
#include "ui/common/PictureBits.h"

#include <cstdint>

namespace {

// A 32-bit top-down DIB section filled with one colour; bits receives its pixels.
UniqueBitmap SolidDib(HDC dc, int width, int height, uint32_t fill, uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top, so pixel (x, y) sits at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  // When creation fails, bits is left untouched, so callers test the bitmap rather than the
  // pointer.
  if (!bitmap) return bitmap;
  *bits = static_cast<uint32_t*>(pixels);
  for (int i = 0; i < width * height; ++i) (*bits)[i] = fill;
  return bitmap;
}

}  // namespace

UniqueBitmap PremultipliedPicture(HIMAGELIST list, int index) {
  int width = 0, height = 0;
  // Rejects a null list, an index outside 0 to count - 1, and a list whose image size cannot be
  // read.
  if (!list || index < 0 || index >= ImageList_GetImageCount(list) || !ImageList_GetIconSize(list, &width, &height))
    return UniqueBitmap();
  UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc) return UniqueBitmap();
  // Drawn once on black and once on white: the difference gives each pixel's opacity, the
  // black one its premultiplied colour, whatever kind of image list it is.
  uint32_t* onBlack = nullptr;
  uint32_t* onWhite = nullptr;
  UniqueBitmap black = SolidDib(dc.Get(), width, height, 0x00000000u, &onBlack);
  UniqueBitmap white = SolidDib(dc.Get(), width, height, 0x00FFFFFFu, &onWhite);
  if (!black || !white) return UniqueBitmap();
  {
    SelectGuard select(dc.Get(), black.Get());
    ImageList_Draw(list, index, dc.Get(), 0, 0, ILD_NORMAL | ILD_TRANSPARENT);
  }
  {
    SelectGuard select(dc.Get(), white.Get());
    ImageList_Draw(list, index, dc.Get(), 0, 0, ILD_NORMAL | ILD_TRANSPARENT);
  }
  // GDI may batch drawing calls; flushing makes the pixels ImageList_Draw wrote readable through
  // the raw pointers.
  GdiFlush();
  for (int i = 0; i < width * height; ++i) {
    const uint32_t b = onBlack[i], w = onWhite[i];
    // Only green is compared. An opaque pixel looks the same on both backgrounds, so the
    // difference is 0 and alpha is 255. A fully transparent pixel differs by 255, so alpha is 0. A
    // pixel with green 0 on black and 128 on white gets alpha 127.
    const int difference = static_cast<int>((w >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);  // green
    const uint32_t alpha = static_cast<uint32_t>(255 - (difference < 0 ? 0 : difference > 255 ? 255 : difference));
    uint32_t red = (b >> 16) & 0xFF, green = (b >> 8) & 0xFF, blue = b & 0xFF;
    // A premultiplied channel may not exceed alpha, so values that rounded above it are clipped.
    if (red > alpha) red = alpha;
    if (green > alpha) green = alpha;
    if (blue > alpha) blue = alpha;
    onBlack[i] = (alpha << 24) | (red << 16) | (green << 8) | blue;
  }
  // The black bitmap, rewritten in place, is the result; the white one is freed on return.
  return black;
}

UniqueBitmap OffscreenBitmap(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // With DIB_RGB_COLORS no palette is needed, so no device context is passed.
  return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}
