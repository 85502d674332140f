/*
 * Extends the hover look to the shadow: entering saves the shadow colour and applies the hover
 * one, leaving restores it, and each then runs the base hover step.
 */
#include "ui/common/OrvoRxLabel.h"

TOrvoRxLabel::TOrvoRxLabel() : shadowColorMove_(clBlack) { SetShadowColor(clWhite); }

void TOrvoRxLabel::SetShadowColorMove(COLORREF color) {
  shadowColorMove_ = color;
  Invalidate();
}

void TOrvoRxLabel::MouseEnter() {
  savedShadowColor_ = ShadowColor();
  SetShadowColor(shadowColorMove_);
  THoverLook::MouseEnter();
}

void TOrvoRxLabel::MouseLeave() {
  SetShadowColor(savedShadowColor_);
  THoverLook::MouseLeave();
}
