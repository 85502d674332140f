/*
 * Measures text by selecting the font into the object's own memory canvas and then restoring the
 * previous font; the width is 0 without a canvas.
 */
#include "system/TextMeasure.h"

TTextMeasure::TTextMeasure() : canvas_(CreateCompatibleDC(nullptr)) {}

int TTextMeasure::Width(std::wstring_view text, HFONT font) const {
  if (!canvas_) return 0;
  const HGDIOBJ previous = SelectObject(canvas_.Get(), font);
  SIZE size{};
  GetTextExtentPoint32W(canvas_.Get(), text.data(), static_cast<int>(text.size()), &size);
  SelectObject(canvas_.Get(), previous);
  return size.cx;
}
