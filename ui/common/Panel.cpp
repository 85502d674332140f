/*
 * Paints panels and bevels. A panel is drawn from the outside in: outer bevel, border, inner
 * bevel, then the fill, with the caption centred in what remains, and AlignRect insets the
 * children by the same widths. Frame3D draws each ring and shrinks the rectangle it is given,
 * which is how the layers nest. A bevel has no fill of its own and draws its lines over the
 * parent's background.
 */
#include "ui/common/Panel.h"

#include <algorithm>

#include "system/Handles.h"

namespace {

// Each call makes and frees its own pen; the guard, destroyed first, selects the old pen back
// before the pen is deleted.
void Line(HDC dc, COLORREF color, int x1, int y1, int x2, int y2) {
  UniquePen pen(CreatePen(PS_SOLID, 1, color));
  SelectGuard select(dc, pen.Get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// FillRect takes the brush directly, so nothing is selected into the DC.
void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.Get());
}

}  // namespace

// Draws width rings one pixel wide, shrinking rect by one on each side per ring, so rect leaves as
// the area inside the frame; an empty rect ends the loop early. Example: rect 0,0,10,10 with width
// 2 leaves 2,2,8,8.
void Frame3D(HDC dc, RECT& rect, COLORREF topColor, COLORREF bottomColor, int width) {
  for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
    const int right = rect.right - 1, bottom = rect.bottom - 1;
    Line(dc, topColor, rect.left, bottom, rect.left, rect.top);
    Line(dc, topColor, rect.left, rect.top, right, rect.top);
    Line(dc, bottomColor, right, rect.top, right, bottom);
    // LineTo leaves out its end point, so ending at left - 1 draws the bottom-left pixel too.
    Line(dc, bottomColor, right, bottom, rect.left - 1, bottom);
    InflateRect(&rect, -1, -1);
  }
}

void TPanel::Changed() {
  Realign();
  Invalidate();
}

void TPanel::CreatePlain(HWND parent, TAlign align, int x, int y, int width, int height, int id) {
  SetBevelOuter(TBevelCut::None);
  SetAlign(align);
  Create(parent, x, y, width, height, id);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  Changed();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  Changed();
}

void TPanel::SetBevelWidth(int width) {
  // The bevel width is kept at least 1 and the border width at least 0.
  bevelWidth_ = width < 1 ? 1 : width;
  Changed();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = width < 0 ? 0 : width;
  Changed();
}

// Children are laid out inside the border and every bevel that is drawn, each scaled for the DPI;
// a border of 2 with both bevels of width 1 insets Scale(2) + 2 × Scale(1) on each side.
RECT TPanel::AlignRect() const {
  RECT rect = TWindow::AlignRect();
  int inset = Scale(borderWidth_);
  if (bevelOuter_ != TBevelCut::None) inset += Scale(bevelWidth_);
  if (bevelInner_ != TBevelCut::None) inset += Scale(bevelWidth_);
  InflateRect(&rect, -inset, -inset);
  return rect;
}

void TPanel::PaintSurface(HDC dc) {
  RECT rect{};
  GetClientRect(Handle(), &rect);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::None) return;
    // Raised puts the highlight on the top and left and the shadow on the bottom and right; any
    // other drawn cut swaps them.
    Frame3D(dc, rect, cut == TBevelCut::Raised ? highlight : shadow, cut == TBevelCut::Raised ? shadow : highlight,
            Scale(bevelWidth_));
  };
  bevel(bevelOuter_);
  // The border is drawn in the panel's own colour, so it shows as plain space between the two
  // bevels.
  Frame3D(dc, rect, Color(), Color(), Scale(borderWidth_));
  bevel(bevelInner_);
  // rect is now the area inside every frame, and the caption is centred in it.
  FillSolid(dc, rect, Color());
  const std::wstring caption = Text();
  if (caption.empty()) return;
  SelectGuard font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Font().Color());
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect,
            DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
}

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelCut style) {
  style_ = style;
  Invalidate();
}

void TBevel::PaintSurface(HDC dc) {
  // The parent's background goes first because the bevel only draws lines.
  PaintParentBackground(dc);
  const int w = ClientWidth(), h = ClientHeight();
  // Each of the two lines of the bevel is one design pixel thick.
  const int t = std::max(1, Scale(1));
  COLORREF first = GetSysColor(COLOR_BTNSHADOW), second = GetSysColor(COLOR_BTNHIGHLIGHT);
  // By default the first line is the shadow and the second the highlight; Raised swaps them.
  if (style_ == TBevelCut::Raised) std::swap(first, second);
  auto fill = [&](COLORREF color, int left, int top, int right, int bottom) {
    FillSolid(dc, RECT{left, top, right, bottom}, color);
  };
  // An outline of thickness t inside rect: top and left in one colour, bottom and right in the other.
  auto box = [&](RECT rect, COLORREF topLeft, COLORREF bottomRight) {
    // Bottom and right run the full length; top and left stop t short of the far ends, so the
    // bottom-right colour owns the top-right and bottom-left corners.
    fill(bottomRight, rect.left, rect.bottom - t, rect.right, rect.bottom);
    fill(bottomRight, rect.right - t, rect.top, rect.right, rect.bottom);
    fill(topLeft, rect.left, rect.top, rect.right - t, rect.top + t);
    fill(topLeft, rect.left, rect.top, rect.left + t, rect.bottom - t);
  };
  switch (shape_) {
    case TBevelShape::Box:
      box(RECT{0, 0, w, h}, first, second);
      break;
    case TBevelShape::Frame:
      // A second-colour outline shifted t down and right, with a first-colour outline over it at
      // the top left, gives an etched double line; with w = h = 10 and t = 1 the outlines cover
      // 1..10 and 0..9.
      box(RECT{t, t, w, h}, second, second);
      box(RECT{0, 0, w - t, h - t}, first, first);
      break;
    case TBevelShape::TopLine:
      // The first colour takes the top t rows and the second the t rows below.
      fill(first, 0, 0, w, t);
      fill(second, 0, t, w, 2 * t);
      break;
    case TBevelShape::BottomLine:
      fill(first, 0, h - 2 * t, w, h - t);
      fill(second, 0, h - t, w, h);
      break;
    case TBevelShape::LeftLine:
      fill(first, 0, 0, t, h);
      fill(second, t, 0, 2 * t, h);
      break;
    case TBevelShape::RightLine:
      fill(first, w - 2 * t, 0, w - t, h);
      fill(second, w - t, 0, w, h);
      break;
    case TBevelShape::Spacer:
      // Nothing is drawn beyond the parent's background.
      break;
  }
}

TAccessibleItem TPanel::Accessible() const {
  TAccessibleItem item = TWindow::Accessible();
  item.Role = ROLE_SYSTEM_PANE;
  return item;
}

TAccessibleItem TBevel::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_SEPARATOR;
  return item;
}
