#pragma once
// TTextMeasure: the pixel width of a text in a font, measured on a canvas of the measuring
// object's own. Each caller makes its own, so no two threads ever share one.
#include <windows.h>

#include <string_view>

#include "system/Handles.h"

class TTextMeasure {
 public:
  // A memory canvas compatible with the screen: the resolution the windows paint their texts at.
  TTextMeasure();

  int Width(std::wstring_view text, HFONT font) const;

 private:
  UniqueMemoryDC canvas_;
};
