#pragma once
// The program's message window: every message and yes/no question of the program is shown in it.
#include <windows.h>

#include <string>

#include "app/MessageKinds.h"
#include "app/Preferences.h"
#include "ui/common/Form.h"
#include "ui/common/HoverControls.h"
#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/Panel.h"

// The message window. Each message creates one, shows it modally and destroys it.
class TMessageWindow : public TForm {
 public:
  explicit TMessageWindow(const TPreferences& preferences);

  TPanel pnlGeneralPanel;
  TImage imgIcon;
  TLabel lblTitle;
  TPanel pnlButton;
  THoverButton btnOk;
  THoverButton btnClose;

  // Gives the window the look of the kind (sound, buttons, font, icon) and the text. The focus
  // starts on Yes when yesFirst and the kind has it, else on the other button.
  void Prepare(const std::wstring& text, TMessageKind kind, bool yesFirst = false);
  // Whether the user pressed Yes.
  bool AnsweredYes() const { return answeredYes_; }

 protected:
  const wchar_t* ClassName() const override { return L"TfrmOrvoMsg"; }
  void FormCreate() override;
  void FormActivate() override;
  bool EscapePressed() override;
  void FormDpiChanged() override;
  TAccessibleItem Accessible() const override;

 private:
  void SizeToText();
  void btnOkClick();
  void btnCloseClick();

  bool answeredYes_ = false;  // the Yes button was pressed
  bool activated_ = false;    // the first-activation steps have run
};

// Shows text in a new modal message window of the kind, its buttons in the preferences' language;
// true exactly when the user pressed Yes. The first focus is on the answer a careful user gives:
// the other button (Close, Cancel, No), or Yes when yesFirst (a step that can be undone).
bool ShowMessageWindow(const TPreferences& preferences, const std::wstring& text, TMessageKind kind,
                       bool yesFirst = false);
// "Exit the program?" (mkExitQuestion).
bool ConfirmExit(const TPreferences& preferences);
// "Stop the scan?" (mkStopQuestion).
bool ConfirmStop(const TPreferences& preferences);
// The hint that a running scan must be stopped first (mkStopHint).
void ShowStopHint(const TPreferences& preferences, const std::wstring& buttonName = {});
// The shell's properties sheet of a file (or of a folder, the path ending with a backslash), or
// "not found" in the message window when it is not there.
void ShowPropertiesOrNotFound(const TPreferences& preferences, const std::wstring& path);
