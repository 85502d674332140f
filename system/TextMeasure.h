#pragma once
// TextWidthIn: the pixel width of a text in a font, measured on the shared MeasureCanvas.
// The window thread and the scanner's worker both call it; setting the font and measuring
// form one step that never interleaves with another caller's.
#include <windows.h>

#include <string_view>

// The desktop window's device context, used only to measure text. Created once by the
// start-up's PrepareProgramValues (and on first use, so tests need no start-up).
extern HDC MeasureCanvas;
void CreateMeasureCanvas();

int TextWidthIn(std::wstring_view text, HFONT font);
// The font's metrics on the same canvas; false when they cannot be read.
bool TextMetricsIn(HFONT font, TEXTMETRICW& metrics);
