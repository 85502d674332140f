#pragma once
// A label's look in one value, so a window that builds many labels describes them in a table
// instead of a run of setters. Set before the label is created.
#include "ui/common/Fonts.h"
#include "ui/common/Label.h"

struct TLabelLook {
  TAlign Align = TAlign::None;
  TAlignment Alignment = TAlignment::LeftJustify;
  TTextLayout Layout = TTextLayout::Top;
  bool AutoSize = true;
  bool WordWrap = false;
  bool Transparent = false;
  int Cursor = 0;  // 0: the parent's
};

// The drop shadow of a label that has one.
struct TShadowLook {
  COLORREF Color;
  int Size = 1;
  TShadowPosition Position = TShadowPosition::LeftTop;
};

inline void SetLook(TLabel& label, const TLabelLook& look, const TFont& font) {
  label.SetAlign(look.Align);
  label.SetAlignment(look.Alignment);
  label.SetLayout(look.Layout);
  label.SetAutoSize(look.AutoSize);
  label.SetWordWrap(look.WordWrap);
  label.SetTransparent(look.Transparent);
  label.SetCursor(look.Cursor);
  label.SetFont(font);
}

inline void SetShadow(TRxLabel& label, const TShadowLook& shadow) {
  label.SetShadowColor(shadow.Color);
  label.SetShadowSize(shadow.Size);
  label.SetShadowPos(shadow.Position);
}
