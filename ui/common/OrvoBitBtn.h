#pragma once
// TOrvoBitBtn: a picture button that shows another font colour and style while the mouse
// pointer is over it, and its normal look again when the pointer leaves.
#include "ui/common/Buttons.h"

class TOrvoBitBtn : public TBitBtn {
 public:
  // Hand cursor; hover look white in the font style the button has now (the default font's,
  // normally plain).
  TOrvoBitBtn();

  COLORREF FontColorMove() const { return fontColorMove_; }
  void SetFontColorMove(COLORREF color);
  TFontStyles FontStyleMove() const { return fontStyleMove_; }
  void SetFontStyleMove(TFontStyles style);

 protected:
  const wchar_t* ClassName() const override { return L"TOrvoBitBtn"; }
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  COLORREF fontColorMove_;
  COLORREF savedFontColor_ = 0;
  TFontStyles fontStyleMove_;
  TFontStyles savedFontStyle_ = 0;
};
