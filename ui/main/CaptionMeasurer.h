#pragma once
// Measures the results list's captions with TextWidthIn in the two caption fonts.
#include <windows.h>

#include "engine/ScanReports.h"
#include "system/Handles.h"

class TCaptionMeasurer : public ICaptionMeasurer {
 public:
  // Measures in copies of the given fonts: the listing threads go on measuring while the window
  // replaces its own fonts (a DPI change).
  TCaptionMeasurer(HFONT folderFont, HFONT fileFont);
  int TextWidth(std::wstring_view text, TCaptionFont font) override;
  int WidestCharacter(TCaptionFont font) override { return metrics_[int(font)].tmMaxCharWidth; }
  int Overhang(TCaptionFont font) override { return metrics_[int(font)].tmOverhang; }

 private:
  UniqueFont folderFont_;
  UniqueFont fileFont_;
  TEXTMETRICW metrics_[2]{};  // by TCaptionFont; zeros (no bound) where they could not be read
};
