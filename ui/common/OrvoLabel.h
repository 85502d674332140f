#pragma once
// TOrvoLabel: a label with the hover look (HoverLook.h); its colour is taken from the parent.
#include "ui/common/HoverLook.h"
#include "ui/common/Label.h"

class TOrvoLabel : public THoverLook<TLabel> {
 protected:
  const wchar_t* ClassName() const override { return L"TOrvoLabel"; }
};
