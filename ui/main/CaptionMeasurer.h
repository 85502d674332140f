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

 private:
  UniqueFont folderFont_;
  UniqueFont fileFont_;
};
