#pragma once
// Font descriptions with their colour, created on demand as GDI fonts. Heights are 96-DPI design
// pixels; a font made for a window at another DPI is scaled to it.
#include <windows.h>

#include <cstdint>
#include <string>

#include "system/Handles.h"

// Font style set: one bit per style, as one byte.
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// The character set that shows both English and Russian texts.
inline constexpr BYTE CyrillicCharSet = RUSSIAN_CHARSET;  // 204

// Character height in design pixels for a size in points (8 pt gives 11 px).
int PointsToPixels(int points);

// A font as the windows describe it: face, character height in pixels, style, character set
// and text colour. Copying copies the description; each copy makes its own GDI font.
class TFont {
 public:
  TFont() = default;
  TFont(std::wstring name, int pixelHeight, TFontStyles style = 0, COLORREF color = RGB(0, 0, 0),
        BYTE charSet = DEFAULT_CHARSET);
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);
  TFont(TFont&&) noexcept = default;
  TFont& operator=(TFont&&) noexcept = default;

  const std::wstring& Name() const { return name_; }
  int Height() const { return height_; }  // character height in design pixels
  // The DPI the GDI font is made for (lfHeight = -Height scaled to it).
  int Dpi() const { return dpi_; }
  int PixelHeight() const;
  TFontStyles Style() const { return style_; }
  COLORREF Color() const { return color_; }
  BYTE CharSet() const { return charSet_; }

  void SetName(std::wstring name);
  void SetHeight(int pixels);
  void SetStyle(TFontStyles style);
  void SetColor(COLORREF color) { color_ = color; }
  void SetCharSet(BYTE charSet);
  void SetDpi(int dpi);

  // The GDI font for the description; made on first use and kept until the description changes.
  HFONT Handle() const;
  LOGFONTW LogFont() const;

  bool SameLook(const TFont& other) const;

 private:
  std::wstring name_ = L"MS Sans Serif";
  int height_ = 11;
  TFontStyles style_ = 0;
  COLORREF color_ = RGB(0, 0, 0);
  BYTE charSet_ = DEFAULT_CHARSET;
  int dpi_ = 96;
  mutable UniqueFont handle_;
};

// The toolkit's default control font: MS Sans Serif, 8 points (11 px), black.
TFont DefaultFont();

// A font of the program's windows: they all use the Cyrillic character set, which shows both
// languages.
TFont CyrillicFont(std::wstring name, int pixelHeight, TFontStyles style = 0, COLORREF color = RGB(0, 0, 0));
