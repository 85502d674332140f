#pragma once
// The hover look the hover controls share: while the mouse pointer is over the control it shows
// another font colour and style, and its normal look again when the pointer leaves. The control
// shows the hand cursor. The base window tracks the pointer (TrackMouseEvent, WM_MOUSELEAVE) and
// reports MouseEnter and MouseLeave; this adds the look on top of any control class.
#include "ui/common/Colors.h"
#include "ui/common/OrvoCursor.h"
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
