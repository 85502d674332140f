/*
 * Measures caption widths on one memory canvas per caption font, each holding a copy of that font.
 * The constructor selects each font once and reads its metrics, and TextWidth measures under one
 * lock.
 */
#include "ui/main/CaptionMeasurer.h"

namespace {
// Returns a new font with the same description, which the caller owns, or null when font is null
// or unreadable.
HFONT CopyOf(HFONT font) {
  LOGFONTW description{};
  if (!font || GetObjectW(font, sizeof description, &description) != sizeof description) return nullptr;
  return CreateFontIndirectW(&description);
}
}  // namespace

TCaptionMeasurer::TCaptionMeasurer(HFONT folderFont, HFONT fileFont) {
  const HFONT fonts[] = {folderFont, fileFont};
  for (int i = 0; i < 2; ++i) {
    TCanvas& canvas = canvases_[i];
    canvas.Font.Reset(CopyOf(fonts[i]));
    // Compatible with the screen: the same resolution the list paints the captions at.
    canvas.Dc.Reset(CreateCompatibleDC(nullptr));
    // Any failed step leaves that font's metrics at zero.
    if (!canvas.Font || !canvas.Dc || !SelectObject(canvas.Dc.Get(), canvas.Font.Get()) ||
        !GetTextMetricsW(canvas.Dc.Get(), &canvas.Metrics))
      canvas.Metrics = TEXTMETRICW{};
  }
}

int TCaptionMeasurer::TextWidth(std::wstring_view text, TCaptionFont font) {
  const TCanvas& canvas = canvases_[int(font)];
  if (!canvas.Dc) return 0;
  SIZE size{};
  // Listing threads share these canvases, so measurements run one at a time.
  std::lock_guard<std::mutex> guard(lock_);
  GetTextExtentPoint32W(canvas.Dc.Get(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}
