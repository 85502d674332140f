#pragma once
// Containers and lines: TPanel (outer and inner bevel, border, colour, children laid out by
// their alignment inside the bevels and border) and TBevel (a box, frame or 3-D line).
#include "ui/common/Window.h"

enum class TBevelCut : uint8_t { None, Lowered, Raised };

class TPanel : public TWindow {
 public:
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  // Creates the panel the windows lay their controls out in: no bevel, aligned by align (or
  // placed, with TAlign::None), at design bounds in parent. Colour, border and cursor are
  // whatever was set before.
  void CreatePlain(HWND parent, TAlign align, int x, int y, int width, int height, int id = 0);

  void PaintSurface(HDC dc) override;
  // Inside the bevels and the border.
  RECT AlignRect() const override;

 protected:
  const wchar_t* ClassName() const override { return L"TPanel"; }
  TAccessibleItem Accessible() const override;
  DWORD CreateStyle() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS; }
  DWORD CreateExStyle() const override { return WS_EX_CONTROLPARENT; }

 private:
  void Changed();

  TBevelCut bevelOuter_ = TBevelCut::Raised;
  TBevelCut bevelInner_ = TBevelCut::None;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
};

enum class TBevelShape : uint8_t { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };

class TBevel : public TWindow {
 public:
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape);
  TBevelCut Style() const { return style_; }
  void SetStyle(TBevelCut style);

  void PaintSurface(HDC dc) override;

 protected:
  const wchar_t* ClassName() const override { return L"TBevel"; }
  TAccessibleItem Accessible() const override;

 private:
  TBevelShape shape_ = TBevelShape::Box;
  TBevelCut style_ = TBevelCut::Lowered;
};

// Draws width nested rectangle outlines, top and left in one colour, bottom and right in the
// other, and shrinks rect by width.
void Frame3D(HDC dc, RECT& rect, COLORREF topColor, COLORREF bottomColor, int width);
