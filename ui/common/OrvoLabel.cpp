/*
 * Hover look for a label: entering saves the font's colour and style and applies the hover ones;
 * leaving puts the saved pair back.
 */
#include "ui/common/OrvoLabel.h"

#include "ui/common/Colors.h"
#include "ui/common/OrvoCursor.h"

// The hover style starts as the font's own style, so only the colour changes until
// SetFontStyleMove is called.
TOrvoLabel::TOrvoLabel() : fontColorMove_(clWhite), fontStyleMove_(Font().Style()) {
  SetCursor(crHand3D);
  Invalidate();
}

void TOrvoLabel::SetFontColorMove(COLORREF color) {
  fontColorMove_ = color;
  Invalidate();
}

void TOrvoLabel::SetFontStyleMove(TFontStyles style) {
  fontStyleMove_ = style;
  Invalidate();
}

void TOrvoLabel::MouseEnter() {
  savedFontColor_ = Font().Color();
  SetFontColor(fontColorMove_);
  savedFontStyle_ = Font().Style();
  SetFontStyle(fontStyleMove_);
}

void TOrvoLabel::MouseLeave() {
  SetFontColor(savedFontColor_);
  SetFontStyle(savedFontStyle_);
}
