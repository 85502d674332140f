#pragma once
// Measures the results list's captions in the two caption fonts, for the scanner's listing
// threads.
#include <windows.h>

#include <mutex>

#include "engine/ScanReports.h"
#include "system/Handles.h"

class TCaptionMeasurer : public ICaptionMeasurer {
 public:
  // Measures in copies of the given fonts: the listing threads go on measuring while the window
  // replaces its own fonts (a DPI change).
  TCaptionMeasurer(HFONT folderFont, HFONT fileFont);
  int TextWidth(std::wstring_view text, TCaptionFont font) override;
  int WidestCharacter(TCaptionFont font) override { return canvases_[int(font)].Metrics.tmMaxCharWidth; }
  int Overhang(TCaptionFont font) override { return canvases_[int(font)].Metrics.tmOverhang; }

 private:
  // A font on a memory canvas of its own, selected once for the whole scan: selecting a font
  // costs far more than measuring a caption with it (under Wine each selection reads the X
  // resources again), and a scan measures thousands of captions.
  struct TCanvas {
    UniqueFont Font;      // declared before the canvas: the canvas goes first, the font after it
    UniqueMemoryDC Dc;
    TEXTMETRICW Metrics{};  // zeros (no bound) where they could not be read
  };
  TCanvas canvases_[2];  // by TCaptionFont
  std::mutex lock_;      // the listing threads share the canvases
};
