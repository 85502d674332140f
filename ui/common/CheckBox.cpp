#include "ui/common/CheckBox.h"

bool TCheckBox::Checked() const {
  return Handle() ? SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
}

void TCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  if (Handle()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::Created() { SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

// Our own answer stands in for the system's: the reader hears a check box named by its text.
TAccessibleItem TCheckBox::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_CHECKBUTTON;
  item.Name = Text();
  if (Checked()) item.State = STATE_SYSTEM_CHECKED;
  return item;
}
