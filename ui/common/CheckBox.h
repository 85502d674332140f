#pragma once
// TCheckBox: the system's check box. Its text is its accessible name, Space toggles it and
// OnClick follows every change the user makes.
#include <windows.h>
#include <commctrl.h>

#include "ui/common/Window.h"

class TCheckBox : public TWindow {
 public:
  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  const wchar_t* ClassName() const override { return L"TCheckBox"; }
  const wchar_t* BaseClassName() const override { return WC_BUTTONW; }
  DWORD CreateStyle() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX; }
  void Created() override;
  TAccessibleItem Accessible() const override;

 private:
  bool checked_ = false;  // until the window exists
};
