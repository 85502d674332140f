#pragma once
// The hover controls: a picture button, a label and a shadow label that change their look while
// the mouse pointer is over them. Their registered class names are the ones outside tools know.
//
// The hover look they share: while the mouse pointer is over the control it shows
// another font colour and style, and its normal look again when the pointer leaves. The control
// shows the hand cursor. The base window tracks the pointer (TrackMouseEvent, WM_MOUSELEAVE) and
// reports MouseEnter and MouseLeave; this adds the look on top of any control class.
#include "ui/common/Buttons.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"
#include "ui/common/Label.h"
#include "ui/common/Window.h"

template <class Control>
class THoverLook : public Control {
 public:
  // Hover look white in the font style the control has now (the default font's, normally plain).
  THoverLook() : fontColorMove_(clWhite), fontStyleMove_(this->Font().Style()) {
    this->SetCursor(crHand3D);
    this->Invalidate();
  }

  COLORREF FontColorMove() const { return fontColorMove_; }
  void SetFontColorMove(COLORREF color) {
    fontColorMove_ = color;
    this->Invalidate();
  }
  TFontStyles FontStyleMove() const { return fontStyleMove_; }
  void SetFontStyleMove(TFontStyles style) {
    fontStyleMove_ = style;
    this->Invalidate();
  }

 protected:
  // Captures the normal look, then shows the hover look.
  void MouseEnter() override {
    savedFontColor_ = this->Font().Color();
    savedFontStyle_ = this->Font().Style();
    this->SetFontColor(fontColorMove_);
    this->SetFontStyle(fontStyleMove_);
  }
  // Writes back the look captured at enter.
  void MouseLeave() override {
    this->SetFontColor(savedFontColor_);
    this->SetFontStyle(savedFontStyle_);
  }

 private:
  COLORREF fontColorMove_;
  COLORREF savedFontColor_ = 0;
  TFontStyles fontStyleMove_;
  TFontStyles savedFontStyle_ = 0;
};

// A picture button with the hover look.
class THoverButton : public THoverLook<TBitBtn> {
 protected:
  const wchar_t* ClassName() const override { return L"TOrvoBitBtn"; }
};

// A label with the hover look; its colour is taken from the parent.
class THoverLabel : public THoverLook<TLabel> {
 protected:
  const wchar_t* ClassName() const override { return L"TOrvoLabel"; }
};

// A shadow label with the hover look, whose shadow changes colour with it: white normally,
// black while the pointer is over it.
class THoverShadowLabel : public THoverLook<TRxLabel> {
 public:
  THoverShadowLabel();

  COLORREF ShadowColorMove() const { return shadowColorMove_; }
  void SetShadowColorMove(COLORREF color);

 protected:
  const wchar_t* ClassName() const override { return L"TOrvoRxLabel"; }
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  COLORREF shadowColorMove_;
  COLORREF savedShadowColor_ = 0;
};
