#pragma once
// The message window of ShowMessageWindow (OrvoMessages.h), a form of the control layer.
#include <windows.h>

#include <string>

#include "app/OrvoMessages.h"
#include "ui/common/Form.h"
#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/OrvoBitBtn.h"
#include "ui/common/Panel.h"

// The message window. Each message creates one, shows it modally and destroys it.
class TfrmOrvoMsg : public TForm {
 public:
  TfrmOrvoMsg();

  TPanel pnlGeneralPanel;
  TImage imgIcon;
  TLabel lblTitle;
  TPanel pnlButton;
  TOrvoBitBtn btnOk;
  TOrvoBitBtn btnClose;

  // Gives the window the look of the kind (sound, buttons, font, icon) and the text.
  void Prepare(const std::wstring& text, TMessageKind kind);
  // Whether the user pressed Yes.
  bool AnsweredYes() const { return answeredYes_; }

 protected:
  const wchar_t* ClassName() const override { return L"TfrmOrvoMsg"; }
  void FormCreate() override;
  void FormActivate() override;
  bool EscapePressed() override;
  void FormDpiChanged() override;

 private:
  void SizeToText();
  void btnOkClick();
  void btnCloseClick();

  bool answeredYes_ = false;  // the Yes button was pressed
  bool activated_ = false;    // the first-activation steps have run
};
