#include "ui/common/PaintCanvas.h"

#include <algorithm>

#include "ui/common/PictureBits.h"

TPaintCanvas::~TPaintCanvas() {
  if (dc_ && firstBitmap_) SelectObject(dc_.Get(), firstBitmap_);
}

bool TPaintCanvas::Reserve(int width, int height) {
  if (!dc_) dc_.Reset(CreateCompatibleDC(nullptr));
  if (!dc_) return false;
  if (width <= width_ && height <= height_) return true;
  // Grown to the largest window painted so far: after the first paints it stays as it is.
  const int newWidth = std::max(width, width_), newHeight = std::max(height, height_);
  UniqueBitmap larger = OffscreenBitmap(newWidth, newHeight);
  if (!larger) return false;
  const HGDIOBJ previous = SelectObject(dc_.Get(), larger.Get());
  if (!previous) return false;
  if (!firstBitmap_) firstBitmap_ = previous;
  bitmap_ = std::move(larger);  // the smaller one, no longer selected, goes here
  width_ = newWidth;
  height_ = newHeight;
  return true;
}

bool TPaintCanvas::PaintOnto(HDC target, int x, int y, int width, int height,
                             const std::function<void(HDC)>& paint) {
  if (inUse_ || width <= 0 || height <= 0 || !Reserve(width, height)) return false;
  // Each paint starts from a new DC's state (fonts, colours, origin, clipping), whatever the
  // paint before it left behind.
  const HDC dc = dc_.Get();
  const int saved = SaveDC(dc);
  inUse_ = true;
  try {
    paint(dc);
  } catch (...) {
    RestoreDC(dc, saved);
    inUse_ = false;
    throw;
  }
  RestoreDC(dc, saved);
  inUse_ = false;
  BitBlt(target, x, y, width, height, dc, 0, 0, SRCCOPY);
  return true;
}

void PaintOffscreen(TPaintCanvas* canvas, HDC target, int x, int y, int width, int height,
                    const std::function<void(HDC)>& paint) {
  if (width <= 0 || height <= 0) return;
  if (canvas && canvas->PaintOnto(target, x, y, width, height, paint)) return;
  UniqueMemoryDC memory(CreateCompatibleDC(target));
  UniqueBitmap bitmap = OffscreenBitmap(width, height);
  if (!memory || !bitmap) {
    POINT previous{};
    OffsetViewportOrgEx(target, x, y, &previous);
    paint(target);
    SetViewportOrgEx(target, previous.x, previous.y, nullptr);
    return;
  }
  SelectGuard select(memory.Get(), bitmap.Get());
  paint(memory.Get());
  BitBlt(target, x, y, width, height, memory.Get(), 0, 0, SRCCOPY);
}
