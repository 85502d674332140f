/*
 * Extends the hover look to the shadow: entering saves the current shadow colour and shows the
 * hover one, and leaving restores the saved colour.
 */
#include "ui/common/HoverControls.h"

THoverShadowLabel::THoverShadowLabel() : shadowColorMove_(clBlack) { SetShadowColor(clWhite); }

void THoverShadowLabel::SetShadowColorMove(COLORREF color) {
  shadowColorMove_ = color;
  Invalidate();
}

void THoverShadowLabel::MouseEnter() {
  savedShadowColor_ = ShadowColor();
  SetShadowColor(shadowColorMove_);
  THoverLook::MouseEnter();
}

void THoverShadowLabel::MouseLeave() {
  SetShadowColor(savedShadowColor_);
  THoverLook::MouseLeave();
}
