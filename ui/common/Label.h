#pragma once
// Text labels: TLabel (font colour, solid or transparent background, alignment, vertical layout,
// word wrap, auto-size) and TRxLabel (the same with a drop shadow).
//
// The label's text is its window text. A carriage return starts a new line and tabs go to the
// font's standard tab stops. With auto-size on, the label takes the size of its text (only its
// height when it wraps words); a right-aligned label keeps its right edge.
#include "ui/common/Window.h"

enum class TAlignment : uint8_t { LeftJustify, RightJustify, Center };
enum class TTextLayout : uint8_t { Top, Center, Bottom };

class TLabel : public TWindow {
 public:
  TLabel();

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // A label that acts on a click can take the focus (before creation): Tab reaches it, it shows
  // the focus rectangle, and Space clicks it.
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

  // Sizes the label to its text now (what auto-size does after every change).
  void AdjustBounds();
  // The size the text needs in the label's font, shadow included.
  SIZE TextExtent() const;

  void PaintSurface(HDC dc) override;

 protected:
  const wchar_t* ClassName() const override { return L"TLabel"; }
  DWORD CreateStyle() const override { return TWindow::CreateStyle() | (tabStop_ ? WS_TABSTOP : 0); }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Created() override { AdjustBounds(); }
  TAccessibleItem Accessible() const override;
  void TextChanged() override;
  void FontChanged() override;

  UINT DrawFlags() const;
  // Room the shadow takes on each axis.
  virtual int ShadowExtent() const { return 0; }
  // Draws the text into rect (already placed); the shadow label adds its shadow.
  virtual void DrawLabelText(HDC dc, RECT rect, UINT flags, const std::wstring& text);

 private:
  TAlignment alignment_ = TAlignment::LeftJustify;
  TTextLayout layout_ = TTextLayout::Top;
  bool wordWrap_ = false;
  bool autoSize_ = true;
  bool transparent_ = false;
  bool tabStop_ = false;
};

enum class TShadowPosition : uint8_t { LeftTop, LeftBottom, RightBottom, RightTop };

class TRxLabel : public TLabel {
 public:
  TRxLabel();

  COLORREF ShadowColor() const { return shadowColor_; }
  void SetShadowColor(COLORREF color);
  int ShadowSize() const { return shadowSize_; }
  void SetShadowSize(int size);
  TShadowPosition ShadowPos() const { return shadowPos_; }
  void SetShadowPos(TShadowPosition position);

 protected:
  const wchar_t* ClassName() const override { return L"TRxLabel"; }
  int ShadowExtent() const override { return Scale(shadowSize_); }
  void DrawLabelText(HDC dc, RECT rect, UINT flags, const std::wstring& text) override;

 private:
  COLORREF shadowColor_;
  int shadowSize_ = 1;
  TShadowPosition shadowPos_ = TShadowPosition::LeftTop;
};
