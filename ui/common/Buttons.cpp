/*
 * Draws the program's owner-drawn push buttons. TButtonBase turns BN_CLICKED into OnClick plus an
 * optional modal result for the root form, and answers WM_DRAWITEM by painting off-screen through
 * the subclass's DrawButton. TBitBtn fills its colour and adds a focus outline and a raised or
 * sunken edge. TSpeedButton is flat by default, shows an edge only while pressed or hovered, and
 * may have a separate disabled picture. Both centre the glyph and caption through
 * DrawGlyphAndCaption, which picks the image list for the window's DPI and greys what is disabled,
 * using DrawGreyed for pictures.
 */
#include "ui/common/Buttons.h"

#include <algorithm>

#include "app/Catalogue.h"
#include "system/Handles.h"
#include "ui/common/Cursors.h"
#include "ui/common/Form.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/PaintCanvas.h"
#include "ui/common/PictureBits.h"

namespace {

// The gap between glyph and caption, in design pixels; Scale converts it before use.
constexpr int GlyphSpacing = 4;

// Draws the image as a greyed picture: its own shape in light greys, half transparent. The
// system's disabled drawing (DrawState) fills 32-bit pictures with alpha as flat grey squares.
void DrawGreyed(HDC dc, HIMAGELIST list, int index, int x, int y) {
  // The pixels of the bitmap PremultipliedPicture returns are rewritten in place; this function
  // owns that bitmap and frees it.
  UniqueBitmap picture = PremultipliedPicture(list, index);
  DIBSECTION dib{};
  if (!picture || GetObjectW(picture.Get(), sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return;
  UniqueMemoryDC memory(CreateCompatibleDC(dc));
  if (!memory) return;
  const int width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight;
  auto* pixels = static_cast<RGBQUAD*>(dib.dsBm.bmBits);
  for (size_t i = 0, count = size_t(width) * size_t(height); i < count; ++i) {
    const RGBQUAD p = pixels[i];  // premultiplied
    const int alpha = p.rgbReserved;
    // Luminance with 30/59/11 weights, still premultiplied by alpha.
    const int grey = (p.rgbRed * 30 + p.rgbGreen * 59 + p.rgbBlue * 11) / 100;
    // Lighter greys, at half coverage; premultiplied for AlphaBlend.
    const int shownAlpha = alpha / 2;
    // The grey is un-premultiplied, halved and raised by 110. An opaque white pixel gives grey
    // 255, lightened min(255, 127 + 110) = 237, alpha 127 and value 118. Opaque black gives
    // lightened 110 and value 54. Fully transparent pixels stay 0.
    const int lightened = alpha > 0 ? std::min(255, grey * 255 / alpha / 2 + 110) : 0;
    const BYTE value = static_cast<BYTE>(lightened * shownAlpha / 255);
    pixels[i] = RGBQUAD{value, value, value, static_cast<BYTE>(shownAlpha)};
  }
  SelectGuard select(memory.Get(), picture.Get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // AC_SRC_ALPHA blends each pixel by its own alpha, which needs the premultiplied values written
  // above.
  AlphaBlend(dc, x, y, width, height, memory.Get(), 0, 0, width, height, blend);
}

}  // namespace

void DrawGlyph(HDC dc, HIMAGELIST list, int index, int x, int y, bool enabled) {
  if (!list || index < 0) return;
  if (enabled)
    ImageList_Draw(list, index, dc, x, y, ILD_TRANSPARENT);
  else
    DrawGreyed(dc, list, index, x, y);
}

void TButtonBase::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  if (!Handle()) return;
  const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
  // The live style changes too, so the Tab key follows at once. Before creation, CreateStyle picks
  // up tabStop_ instead.
  SetWindowLongW(Handle(), GWL_STYLE, tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

DWORD TButtonBase::CreateStyle() const {
  return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW | (tabStop_ ? WS_TABSTOP : 0);
}

bool TButtonBase::Pressed() const {
  return Handle() && (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
}

bool TButtonBase::CommandNotify(WORD code) {
  if (code != BN_CLICKED) return false;
  // ModalResult is read before OnClick, so a handler that changes it affects only later clicks.
  const int result = ModalResult;
  if (OnClick) OnClick(*this);
  if (result != mrNone && Handle())
    if (auto* form = dynamic_cast<TForm*>(FromHandle(GetAncestor(Handle(), GA_ROOT)))) form->SetModalResult(result);
  return true;
}

TAccessibleItem TButtonBase::Accessible() const {
  TAccessibleItem item = TWindow::Accessible();
  item.Role = ROLE_SYSTEM_PUSHBUTTON;
  item.DefaultAction = Tr(msgAccPress);
  if (Pressed()) item.State |= STATE_SYSTEM_PRESSED;
  return item;
}

bool TButtonBase::DrawItem(const DRAWITEMSTRUCT& item) {
  const RECT rect = item.rcItem;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // The button is drawn off-screen at (0, 0) and copied to the item's place, so DrawButton always
  // gets a rectangle starting at the origin.
  PaintOffscreen(FormPaintCanvas(), item.hDC, rect.left, rect.top, width, height,
                 [&](HDC dc) { DrawButton(dc, RECT{0, 0, width, height}, item.itemState); });
  return true;
}

void TButtonBase::DrawGlyphAndCaption(HDC dc, RECT rect, const TGlyph& designGlyph, bool greyGlyph, bool greyCaption) {
  int glyphWidth = 0, glyphHeight = 0;
  // The design list is swapped for one that matches the window's DPI before its icon size is read.
  const TGlyph glyph{PicturesForDpi(designGlyph.List, Dpi()), designGlyph.Index};
  if (!glyph.Empty()) ImageList_GetIconSize(glyph.List, &glyphWidth, &glyphHeight);
  const std::wstring caption = Text();
  SelectGuard font(dc, Font().Handle());
  RECT textRect{0, 0, 0, 0};
  if (!caption.empty())
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, DT_SINGLELINE | DT_CALCRECT);
  const int textWidth = textRect.right - textRect.left;
  // The gap only separates two things: a glyph alone or a caption alone gets none.
  const int spacing = glyphWidth > 0 && textWidth > 0 ? Scale(GlyphSpacing) : 0;
  const int total = glyphWidth + spacing + textWidth;
  // Centres the pair. In a 100-pixel rect, a 16-pixel glyph, a 4-pixel gap and a 40-pixel caption
  // total 60, so x starts 20 pixels in.
  int x = rect.left + ((rect.right - rect.left) - total) / 2;
  if (glyphWidth > 0) {
    DrawGlyph(dc, glyph.List, glyph.Index, x, rect.top + ((rect.bottom - rect.top) - glyphHeight) / 2, !greyGlyph);
    x += glyphWidth + spacing;
  }
  if (textWidth > 0) {
    // The letters from the capitals' tops to the descenders' bottoms are centred, and may reach
    // over the edge when the font is about as tall as the button: the leading above the
    // capitals must not push "p" and "g" out at the bottom.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int inked = metrics.tmHeight - metrics.tmInternalLeading;
    // With tmHeight 16, internal leading 3 and a 20-pixel rect, inked is 13 and top is (20 - 13) /
    // 2 - 3 = 0.
    const int top = rect.top + ((rect.bottom - rect.top) - inked) / 2 - metrics.tmInternalLeading;
    RECT place{x, top, x + textWidth, top + metrics.tmHeight};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, greyCaption ? GetSysColor(COLOR_GRAYTEXT) : Font().Color());
    // DT_NOCLIP lets letters that pass the edge of place still show.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &place, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
  }
}

void TBitBtn::SetGlyph(HIMAGELIST list, int index) {
  glyph_ = TGlyph{list, index};
  Invalidate();
}

void TBitBtn::DrawButton(HDC dc, const RECT& rect, UINT state) {
  const bool pressed = state & ODS_SELECTED;
  const bool enabled = !(state & ODS_DISABLED);
  RECT face = rect;
  UniqueBrush brush(CreateSolidBrush(Color()));
  FillRect(dc, &face, brush.Get());
  if (state & ODS_FOCUS) {
    // The button with the focus has a dark outline, as the system's default button.
    FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&face, -1, -1);
  }
  DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT content = face;
  InflateRect(&content, -2, -2);
  // Shifting the content one pixel down and right makes it look pushed in.
  if (pressed) OffsetRect(&content, 1, 1);
  DrawGlyphAndCaption(dc, content, glyph_, !enabled, !enabled);
  if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT)) {
    RECT focus = face;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

TSpeedButton::TSpeedButton() {
  SetCursor(crHand3D);
  SetParentColor(true);
}

void TSpeedButton::SetGlyph(HIMAGELIST list, int index, int disabledIndex) {
  glyph_ = TGlyph{list, index};
  disabledIndex_ = disabledIndex;
  Invalidate();
}

void TSpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  Invalidate();
}

void TSpeedButton::DrawButton(HDC dc, const RECT& rect, UINT state) {
  const bool pressed = state & ODS_SELECTED;
  const bool enabled = !(state & ODS_DISABLED);
  RECT face = rect;
  if (flat_) {
    // A flat button shows what lies behind it instead of its own colour.
    PaintParentBackground(dc);
  } else {
    UniqueBrush brush(CreateSolidBrush(Color()));
    FillRect(dc, &face, brush.Get());
  }
  // A flat button shows its edge only under the mouse or while pressed.
  if (pressed)
    DrawEdge(dc, &face, flat_ ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  else if (!flat_ || (enabled && MouseInside()))
    DrawEdge(dc, &face, flat_ ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
  RECT content = face;
  if (pressed) OffsetRect(&content, 1, 1);
  TGlyph shown = glyph_;
  bool grey = !enabled;
  // A separate disabled picture is drawn as it is, without greying, while the caption still turns
  // grey.
  if (!enabled && disabledIndex_ >= 0) {
    shown.Index = disabledIndex_;
    grey = false;
  }
  DrawGlyphAndCaption(dc, content, shown, grey, !enabled);
  if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT)) {
    RECT focus = face;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}
