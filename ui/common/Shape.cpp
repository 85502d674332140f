/*
 * Paints TShape as an ellipse or a rectangle over a copy of its parent's background. Each setter
 * stores its value and invalidates the window, so the next paint uses it.
 */
#include "ui/common/Shape.h"

#include "system/Handles.h"

void TShape::SetShapeType(TShapeType type) {
  shapeType_ = type;
  Invalidate();
}

void TShape::SetBrushColor(COLORREF color) {
  brushColor_ = color;
  Invalidate();
}

void TShape::SetPenColor(COLORREF color) {
  penColor_ = color;
  Invalidate();
}

void TShape::PaintSurface(HDC dc) {
  PaintParentBackground(dc);
  RECT client{};
  GetClientRect(Handle(), &client);
  UniqueBrush brush(CreateSolidBrush(brushColor_));
  // PS_INSIDEFRAME keeps the one-pixel outline inside the client rectangle, where it is not
  // clipped at the right and bottom edges.
  UniquePen pen(CreatePen(PS_INSIDEFRAME, 1, penColor_));
  // The guards are declared after the brush and pen, so the old objects are selected back before
  // the brush and pen are deleted.
  SelectGuard selectBrush(dc, brush.Get());
  SelectGuard selectPen(dc, pen.Get());
  if (shapeType_ == TShapeType::Ellipse)
    Ellipse(dc, client.left, client.top, client.right, client.bottom);
  else
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
}
