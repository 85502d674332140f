#pragma once
// TOrvoRxLabel: a shadow label that shows another font colour, shadow colour and font style
// while the mouse pointer is over it, and its normal look again when the pointer leaves.
#include "ui/common/Label.h"

class TOrvoRxLabel : public TRxLabel {
 public:
  // Hand cursor; colour taken from the parent; white shadow; hover look white text, black
  // shadow, in the font style the label has now (the default font's, normally plain).
  TOrvoRxLabel();

  COLORREF FontColorMove() const { return fontColorMove_; }
  void SetFontColorMove(COLORREF color);
  COLORREF ShadowColorMove() const { return shadowColorMove_; }
  void SetShadowColorMove(COLORREF color);
  TFontStyles FontStyleMove() const { return fontStyleMove_; }
  void SetFontStyleMove(TFontStyles style);

 protected:
  const wchar_t* ClassName() const override { return L"TOrvoRxLabel"; }
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  COLORREF fontColorMove_;
  COLORREF savedFontColor_ = 0;
  COLORREF shadowColorMove_;
  COLORREF savedShadowColor_ = 0;
  TFontStyles fontStyleMove_;
  TFontStyles savedFontStyle_ = 0;
};
