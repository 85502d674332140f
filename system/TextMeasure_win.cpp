#include "system/TextMeasure.h"

#include <mutex>

HDC MeasureCanvas = nullptr;

namespace {
std::mutex& CanvasLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

void CreateMeasureCanvas() {
  std::lock_guard<std::mutex> guard(CanvasLock());
  // Kept for the whole run; the system releases it with the process.
  if (!MeasureCanvas) MeasureCanvas = GetWindowDC(GetDesktopWindow());
}

bool TextMetricsIn(HFONT font, TEXTMETRICW& metrics) {
  if (!MeasureCanvas) CreateMeasureCanvas();
  std::lock_guard<std::mutex> guard(CanvasLock());
  HGDIOBJ previous = SelectObject(MeasureCanvas, font);
  const bool read = GetTextMetricsW(MeasureCanvas, &metrics) != FALSE;
  SelectObject(MeasureCanvas, previous);
  return read;
}

int TextWidthIn(std::wstring_view text, HFONT font) {
  if (!MeasureCanvas) CreateMeasureCanvas();
  std::lock_guard<std::mutex> guard(CanvasLock());
  HGDIOBJ previous = SelectObject(MeasureCanvas, font);
  SIZE size{};
  GetTextExtentPoint32W(MeasureCanvas, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(MeasureCanvas, previous);
  return size.cx;
}
