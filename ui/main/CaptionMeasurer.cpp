#include "ui/main/CaptionMeasurer.h"

#include "system/TextMeasure.h"

int TCaptionMeasurer::TextWidth(std::wstring_view text, TCaptionFont font) {
  return TextWidthIn(text, font == TCaptionFont::FolderHeader ? folderFont_ : fileFont_);
}
