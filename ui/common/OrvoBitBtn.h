#pragma once
// TOrvoBitBtn: a picture button with the hover look (HoverLook.h).
#include "ui/common/Buttons.h"
#include "ui/common/HoverLook.h"

class TOrvoBitBtn : public THoverLook<TBitBtn> {
 protected:
  const wchar_t* ClassName() const override { return L"TOrvoBitBtn"; }
};
