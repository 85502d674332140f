#pragma once
// Measures the results list's captions with TextWidthIn in the two caption fonts.
#include <windows.h>

#include "engine/ScanReports.h"

class TCaptionMeasurer : public ICaptionMeasurer {
 public:
  // The fonts stay owned by the caller and must outlive the measurer.
  TCaptionMeasurer(HFONT folderFont = nullptr, HFONT fileFont = nullptr) : folderFont_(folderFont), fileFont_(fileFont) {}
  void SetFonts(HFONT folderFont, HFONT fileFont) {
    folderFont_ = folderFont;
    fileFont_ = fileFont;
  }
  int TextWidth(std::wstring_view text, TCaptionFont font) override;

 private:
  HFONT folderFont_;
  HFONT fileFont_;
};
