#include "ui/common/OrvoRxLabel.h"

#include "ui/common/Colors.h"
#include "ui/common/OrvoCursor.h"

TOrvoRxLabel::TOrvoRxLabel()
    : fontColorMove_(clWhite), shadowColorMove_(clBlack), fontStyleMove_(Font().Style()) {
  SetCursor(crHand3D);
  SetShadowColor(clWhite);
  Invalidate();
}

void TOrvoRxLabel::SetFontColorMove(COLORREF color) {
  fontColorMove_ = color;
  Invalidate();
}

void TOrvoRxLabel::SetShadowColorMove(COLORREF color) {
  shadowColorMove_ = color;
  Invalidate();
}

void TOrvoRxLabel::SetFontStyleMove(TFontStyles style) {
  fontStyleMove_ = style;
  Invalidate();
}

void TOrvoRxLabel::MouseEnter() {
  savedFontColor_ = Font().Color();
  savedShadowColor_ = ShadowColor();
  SetFontColor(fontColorMove_);
  SetShadowColor(shadowColorMove_);
  savedFontStyle_ = Font().Style();
  SetFontStyle(fontStyleMove_);
}

void TOrvoRxLabel::MouseLeave() {
  SetFontColor(savedFontColor_);
  SetShadowColor(savedShadowColor_);
  SetFontStyle(savedFontStyle_);
}
