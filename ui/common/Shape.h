#pragma once
// TShape: a filled figure (ellipse or rectangle) with a one-pixel outline, drawn over its
// parent's background. Other controls may sit on it and show it through their transparency.
#include "ui/common/Window.h"

enum class TShapeType : uint8_t { Rectangle, Ellipse };

class TShape : public TWindow {
 public:
  TShapeType ShapeType() const { return shapeType_; }
  void SetShapeType(TShapeType type);
  COLORREF BrushColor() const { return brushColor_; }
  void SetBrushColor(COLORREF color);
  COLORREF PenColor() const { return penColor_; }
  void SetPenColor(COLORREF color);

  void PaintSurface(HDC dc) override;

 protected:
  const wchar_t* ClassName() const override { return L"TShape"; }
  DWORD CreateStyle() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS; }
  DWORD CreateExStyle() const override { return WS_EX_CONTROLPARENT; }

 private:
  TShapeType shapeType_ = TShapeType::Rectangle;
  COLORREF brushColor_ = RGB(255, 255, 255);
  COLORREF penColor_ = RGB(0, 0, 0);
};
