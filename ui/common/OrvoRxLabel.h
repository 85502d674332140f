#pragma once
// TOrvoRxLabel: a shadow label with the hover look (HoverLook.h), whose shadow changes colour
// with it: white normally, black while the pointer is over it.
#include "ui/common/HoverLook.h"
#include "ui/common/Label.h"

class TOrvoRxLabel : public THoverLook<TRxLabel> {
 public:
  TOrvoRxLabel();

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
