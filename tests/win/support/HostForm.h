#pragma once
// Test support: a plain top-level form to put controls on.
#include <memory>

#include "ui/common/Form.h"

class THostForm : public TForm {
 protected:
  const wchar_t* ClassName() const override { return L"TTestHostForm"; }
};

// Creates and shows a host form with its client area of w x h at (x, y); call on the window thread.
inline std::unique_ptr<THostForm> MakeHostForm(int x = 100, int y = 100, int w = 400, int h = 300) {
  auto form = std::make_unique<THostForm>();
  form->CreateForm(nullptr, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, w, h, x, y);
  form->Show();
  return form;
}
