#pragma once
// TOrvoLabel: a label that shows another font colour and style while the mouse pointer is over
// it, and its normal look again when the pointer leaves.
#include "ui/common/Label.h"

class TOrvoLabel : public TLabel {
 public:
  // Hand cursor; colour taken from the parent; hover look white in the font style the label
  // has now (the default font's, normally plain).
  TOrvoLabel();

  COLORREF FontColorMove() const { return fontColorMove_; }
  void SetFontColorMove(COLORREF color);
  TFontStyles FontStyleMove() const { return fontStyleMove_; }
  void SetFontStyleMove(TFontStyles style);

 protected:
  const wchar_t* ClassName() const override { return L"TOrvoLabel"; }
  // Captures the normal look, then shows the hover look.
  void MouseEnter() override;
  // Writes back the look captured at enter.
  void MouseLeave() override;

 private:
  COLORREF fontColorMove_;
  COLORREF savedFontColor_ = 0;
  TFontStyles fontStyleMove_;
  TFontStyles savedFontStyle_ = 0;
};
