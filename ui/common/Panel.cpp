#include "ui/common/Panel.h"

#include "system/Handles.h"

namespace {

void Line(HDC dc, COLORREF color, int x1, int y1, int x2, int y2) {
  UniquePen pen(CreatePen(PS_SOLID, 1, color));
  SelectGuard select(dc, pen.Get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.Get());
}

}  // namespace

void Frame3D(HDC dc, RECT& rect, COLORREF topColor, COLORREF bottomColor, int width) {
  for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
    const int right = rect.right - 1, bottom = rect.bottom - 1;
    Line(dc, topColor, rect.left, bottom, rect.left, rect.top);
    Line(dc, topColor, rect.left, rect.top, right, rect.top);
    Line(dc, bottomColor, right, rect.top, right, bottom);
    Line(dc, bottomColor, right, bottom, rect.left - 1, bottom);
    InflateRect(&rect, -1, -1);
  }
}

void TPanel::Changed() {
  Realign();
  Invalidate();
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
  bevelWidth_ = width < 1 ? 1 : width;
  Changed();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = width < 0 ? 0 : width;
  Changed();
}

RECT TPanel::AlignRect() const {
  RECT rect = TWindow::AlignRect();
  int inset = borderWidth_;
  if (bevelOuter_ != TBevelCut::None) inset += bevelWidth_;
  if (bevelInner_ != TBevelCut::None) inset += bevelWidth_;
  InflateRect(&rect, -inset, -inset);
  return rect;
}

void TPanel::PaintSurface(HDC dc) {
  RECT rect{};
  GetClientRect(Handle(), &rect);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::None) return;
    Frame3D(dc, rect, cut == TBevelCut::Raised ? highlight : shadow, cut == TBevelCut::Raised ? shadow : highlight,
            bevelWidth_);
  };
  bevel(bevelOuter_);
  Frame3D(dc, rect, Color(), Color(), borderWidth_);
  bevel(bevelInner_);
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
  PaintParentBackground(dc);
  const int w = ClientWidth(), h = ClientHeight();
  COLORREF first = GetSysColor(COLOR_BTNSHADOW), second = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (style_ == TBevelCut::Raised) std::swap(first, second);
  auto box = [&](RECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Line(dc, topLeft, rect.left, rect.bottom, rect.left, rect.top);
    Line(dc, topLeft, rect.left, rect.top, rect.right, rect.top);
    Line(dc, bottomRight, rect.right, rect.top, rect.right, rect.bottom);
    Line(dc, bottomRight, rect.right, rect.bottom, rect.left - 1, rect.bottom);
  };
  switch (shape_) {
    case TBevelShape::Box:
      box(RECT{0, 0, w - 1, h - 1}, first, second);
      break;
    case TBevelShape::Frame:
      box(RECT{1, 1, w - 1, h - 1}, second, second);
      box(RECT{0, 0, w - 2, h - 2}, first, first);
      break;
    case TBevelShape::TopLine:
      Line(dc, first, 0, 0, w, 0);
      Line(dc, second, 0, 1, w, 1);
      break;
    case TBevelShape::BottomLine:
      Line(dc, first, 0, h - 2, w, h - 2);
      Line(dc, second, 0, h - 1, w, h - 1);
      break;
    case TBevelShape::LeftLine:
      Line(dc, first, 0, 0, 0, h);
      Line(dc, second, 1, 0, 1, h);
      break;
    case TBevelShape::RightLine:
      Line(dc, first, w - 2, 0, w - 2, h);
      Line(dc, second, w - 1, 0, w - 1, h);
      break;
    case TBevelShape::Spacer:
      break;
  }
}
