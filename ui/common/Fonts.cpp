/*
 * Font descriptions build their GDI font lazily in Handle. Every setter that changes a LOGFONT
 * input resets the cached handle, so the next Handle builds a new font. Colour is kept apart
 * because a GDI font does not carry it.
 */
#include "ui/common/Fonts.h"

#include <cwchar>
#include <utility>

#include "ui/common/Dpi.h"

// MulDiv rounds to the nearest pixel instead of truncating.
int PointsToPixels(int points) { return MulDiv(points, DesignDpi, 72); }

TFont::TFont(std::wstring name, int pixelHeight, TFontStyles style, COLORREF color, BYTE charSet)
    : name_(std::move(name)), height_(pixelHeight), style_(style), color_(color), charSet_(charSet) {}

// handle_ is left empty here, so the copy builds its own GDI font on its first Handle call.
TFont::TFont(const TFont& other)
    : name_(other.name_),
      height_(other.height_),
      style_(other.style_),
      color_(other.color_),
      charSet_(other.charSet_),
      dpi_(other.dpi_) {}

TFont& TFont::operator=(const TFont& other) {
  if (this != &other) {
    // Colour is left out of this test: when only the colour differs, the cached GDI font stays
    // valid and is kept.
    const bool sameGdiFont = name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
                             charSet_ == other.charSet_ && dpi_ == other.dpi_;
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    charSet_ = other.charSet_;
    dpi_ = other.dpi_;
    if (!sameGdiFont) handle_.Reset();
  }
  return *this;
}

void TFont::SetName(std::wstring name) {
  if (name == name_) return;
  name_ = std::move(name);
  handle_.Reset();
}

void TFont::SetHeight(int pixels) {
  if (pixels == height_) return;
  height_ = pixels;
  handle_.Reset();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  handle_.Reset();
}

void TFont::SetCharSet(BYTE charSet) {
  if (charSet == charSet_) return;
  charSet_ = charSet;
  handle_.Reset();
}

void TFont::SetDpi(int dpi) {
  // A DPI of zero or less is ignored and the previous DPI stays.
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  handle_.Reset();
}

int TFont::PixelHeight() const { return ScaleToDpi(height_, dpi_); }

LOGFONTW TFont::LogFont() const {
  LOGFONTW lf{};
  // A negative lfHeight asks GDI to match the character height rather than the cell height.
  lf.lfHeight = -PixelHeight();
  lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = charSet_;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // lf starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name always
  // ends in a null; longer names are cut short.
  wcsncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
  return lf;
}

HFONT TFont::Handle() const {
  if (!handle_) {
    const LOGFONTW lf = LogFont();
    handle_.Reset(CreateFontIndirectW(&lf));
  }
  return handle_.Get();
}

// Unlike assignment's test, this compares colour and ignores the DPI, so two fonts made for
// different DPIs still count as the same look.
bool TFont::SameLook(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ && color_ == other.color_ &&
         charSet_ == other.charSet_;
}

TFont DefaultFont() { return TFont(L"MS Sans Serif", 11); }

TFont CyrillicFont(std::wstring name, int pixelHeight, TFontStyles style, COLORREF color) {
  return TFont(std::move(name), pixelHeight, style, color, CyrillicCharSet);
}
