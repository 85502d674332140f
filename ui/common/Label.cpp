/*
 * Draws and sizes text labels. Setters store a field and repaint, and the ones that change the
 * text's size also call AdjustBounds. AdjustBounds asks TextExtent for the size DrawTextW measures
 * with DrawFlags' flags, then resizes only along the axes Align leaves free. PaintSurface fills
 * the background and moves the text down for centre or bottom layout. It then hands the placed
 * rectangle to the virtual DrawLabelText, which TRxLabel overrides to draw a shadow first;
 * ShadowExtent reserves the shadow's room both when measuring and when painting.
 */
#include "ui/common/Label.h"

#include "system/Handles.h"

namespace {
// An empty label still measures one blank, so it keeps a line's height.
std::wstring MeasuredText(const std::wstring& text) { return text.empty() ? std::wstring(L" ") : text; }
}  // namespace

TLabel::TLabel() { SetParentColor(true); }

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TLabel::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

UINT TLabel::DrawFlags() const {
  UINT flags = DT_EXPANDTABS | DT_NOPREFIX;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (alignment_ == TAlignment::Center) flags |= DT_CENTER;
  if (alignment_ == TAlignment::RightJustify) flags |= DT_RIGHT;
  return flags;
}

SIZE TLabel::TextExtent() const {
  SIZE size{0, 0};
  if (!Handle()) return size;
  const int shadow = ShadowExtent();
  WindowDC dc(Handle());
  SelectGuard font(dc.Get(), Font().Handle());
  // When wrapping, the measuring width is the client width minus the shadow, so DT_CALCRECT grows
  // only the height; width 0 lets it extend to the widest line.
  RECT rect{0, 0, wordWrap_ ? ClientWidth() - shadow : 0, 0};
  const std::wstring text = MeasuredText(Text());
  DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect, DrawFlags() | DT_CALCRECT);
  size.cx = rect.right - rect.left + shadow;
  size.cy = rect.bottom - rect.top + shadow;
  return size;
}

void TLabel::AdjustBounds() {
  if (!autoSize_ || !Handle()) return;
  const SIZE extent = TextExtent();
  const RECT bounds = Bounds();
  const TAlign align = Align();
  // Wrapping or top, bottom and client alignment fix the width; left, right and client alignment
  // fix the height; a fixed axis keeps its current size.
  const bool alignedWidth = wordWrap_ || align == TAlign::Top || align == TAlign::Bottom || align == TAlign::Client;
  const bool alignedHeight = align == TAlign::Left || align == TAlign::Right || align == TAlign::Client;
  const int width = alignedWidth ? bounds.right - bounds.left : extent.cx;
  const int height = alignedHeight ? bounds.bottom - bounds.top : extent.cy;
  int left = bounds.left;
  // A right-justified label grows or shrinks leftward: with its right edge at 200 and a new width
  // of 50, left becomes 150.
  if (alignment_ == TAlignment::RightJustify && !alignedWidth) left = bounds.right - width;
  // Skips SetBounds when nothing changed, so repeated calls cause no extra resize.
  if (width != bounds.right - bounds.left || height != bounds.bottom - bounds.top || left != bounds.left)
    SetBounds(left, bounds.top, width, height);
}

void TLabel::PaintSurface(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  if (transparent_) {
    PaintParentBackground(dc);
  } else {
    UniqueBrush brush(CreateSolidBrush(Color()));
    FillRect(dc, &client, brush.Get());
  }
  const std::wstring text = Text();
  if (text.empty()) return;
  SelectGuard font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  const int shadow = ShadowExtent();
  RECT area{client.left, client.top, client.right - shadow, client.bottom - shadow};
  const UINT flags = DrawFlags();
  if (layout_ != TTextLayout::Top) {
    RECT measured = area;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
    // Example: an area 100 high and text 20 high leave 80 spare; centre layout moves the top down
    // 40, bottom layout 80.
    const int spare = (area.bottom - area.top) - (measured.bottom - measured.top);
    area.top += layout_ == TTextLayout::Center ? spare / 2 : spare;
  }
  DrawLabelText(dc, area, flags, text);
  // The focus cue, unless the window hides it until the keyboard is used. (Only a label that
  // takes the focus asks: the question costs a trip to the system on every paint.)
  if (tabStop_ && GetFocus() == Handle() && !(SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &client);
  }
}

LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Focus and UI-state changes repaint, because PaintSurface draws the focus rectangle from
    // them.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      Invalidate();
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS;
    case WM_KEYDOWN:
      // Space clicks only a label that takes the focus; every other key or label goes on to
      // TWindow.
      if (wParam == VK_SPACE && tabStop_) {
        Click();
        return 0;
      }
      break;
    default:
      break;
  }
  return TWindow::HandleMessage(message, wParam, lParam);
}

void TLabel::DrawLabelText(HDC dc, RECT rect, UINT flags, const std::wstring& text) {
  SetTextColor(dc, Enabled() ? Font().Color() : GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

TRxLabel::TRxLabel() : shadowColor_(GetSysColor(COLOR_BTNHIGHLIGHT)) {}

void TRxLabel::SetShadowColor(COLORREF color) {
  shadowColor_ = color;
  Invalidate();
}

void TRxLabel::SetShadowSize(int size) {
  // Negative sizes are stored as 0; the size changes the label's extent, hence AdjustBounds.
  shadowSize_ = size < 0 ? 0 : size;
  AdjustBounds();
  Invalidate();
}

void TRxLabel::SetShadowPos(TShadowPosition position) {
  shadowPos_ = position;
  Invalidate();
}

void TRxLabel::DrawLabelText(HDC dc, RECT rect, UINT flags, const std::wstring& text) {
  const int size = Scale(shadowSize_);
  const bool left = shadowPos_ == TShadowPosition::LeftTop || shadowPos_ == TShadowPosition::LeftBottom;
  const bool top = shadowPos_ == TShadowPosition::LeftTop || shadowPos_ == TShadowPosition::RightTop;
  // The text leaves room on the shadow's side; the shadow is the text moved by its size.
  RECT textRect = rect;
  // Example: size 2 at LeftTop moves the text 2 right and 2 down, and the shadow, moved 2 back up
  // and left, lands on the original rectangle.
  OffsetRect(&textRect, left ? size : 0, top ? size : 0);
  // A disabled label or a zero size draws no shadow, only the text.
  if (size > 0 && Enabled()) {
    RECT shadowRect = textRect;
    OffsetRect(&shadowRect, left ? -size : size, top ? -size : size);
    SetTextColor(dc, shadowColor_);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadowRect, flags);
  }
  TLabel::DrawLabelText(dc, textRect, flags, text);
}

TAccessibleItem TLabel::Accessible() const {
  TAccessibleItem item = TWindow::Accessible();
  item.Role = ROLE_SYSTEM_STATICTEXT;
  return item;
}
