#include "ui/main/CaptionMeasurer.h"

#include "system/TextMeasure.h"

namespace {
HFONT CopyOf(HFONT font) {
  LOGFONTW description{};
  if (!font || GetObjectW(font, sizeof description, &description) != sizeof description) return nullptr;
  return CreateFontIndirectW(&description);
}
}  // namespace

TCaptionMeasurer::TCaptionMeasurer(HFONT folderFont, HFONT fileFont)
    : folderFont_(CopyOf(folderFont)), fileFont_(CopyOf(fileFont)) {
  const HFONT fonts[] = {folderFont_.Get(), fileFont_.Get()};
  for (int i = 0; i < 2; ++i) {
    if (!fonts[i] || !TextMetricsIn(fonts[i], metrics_[i])) metrics_[i] = TEXTMETRICW{};
  }
}

int TCaptionMeasurer::TextWidth(std::wstring_view text, TCaptionFont font) {
  return TextWidthIn(text, font == TCaptionFont::FolderHeader ? folderFont_.Get() : fileFont_.Get());
}
