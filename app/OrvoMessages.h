#pragma once
// The message window and its confirmation routines, with their catalogue entries.
#include <cstdint>
#include <string>

#include "app/OrvoLanguage.h"

// Asked when the user presses Escape in the main window.
extern const LangPair msgConfirmExit;
// Asked when the user stops a running scan.
extern const LangPair msgConfirmStop;
// The Stop button's name, used in the stop hint when no other name is given.
extern const LangPair msgStop;
// The stop hint is this prefix, the button's name and a closing "»".
extern const LangPair msgStopHintPrefix;

// The program's message window: every message and yes/no question of the program is shown in
// it. A message kind (0 to 7) fixes its sound, icon, buttons and text font.

using TMessageKind = uint8_t;

enum class TMessageSound : uint8_t {
  Warning,      // the system's warning sound
  Information,  // the system's information sound
  Program,      // the program's own sound "OrvoIncorrec"
};

struct TMessageKindStyle {
  TMessageSound Sound;
  uint16_t IconId;              // the system icon: 32516 information, 32513 error, 32515 warning, 32514 question
  bool ShowYes;                 // the Yes button is shown
  const LangPair* OtherButton;  // caption of the other button
  bool OwnFont;                 // false: the design font (regular blue Times New Roman, 16 px)
  uint32_t FontColor;           // 0x00BBGGRR, with OwnFont
  int FontPoints;               // with OwnFont
};

// The style of a kind; a kind above 7 is shown as kind 0.
const TMessageKindStyle& MessageKindStyle(TMessageKind kind);

// The stop hint: msgStopHintPrefix, the button's name (msgStop when empty) and "»", in the
// current language.
std::wstring StopHintText(const std::wstring& buttonName = {});

#ifdef _WIN32
#include <windows.h>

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

 protected:
  const wchar_t* ClassName() const override { return L"TfrmOrvoMsg"; }
  void FormCreate() override;
  void FormActivate() override;
  void FormKeyDown(WORD& key, TShiftState shift) override;
  void FormDpiChanged() override;

 private:
  void SizeToText();
  void btnOkClick();
  void btnCloseClick();
};

// Shows text in a new modal message window of the kind; true exactly when the user pressed Yes.
bool ShowMessageWindow(const std::wstring& text, TMessageKind kind);
// "Exit the program?" (kind 4).
bool ConfirmExit();
// "Stop the scan?" (kind 6).
bool ConfirmStop();
// The hint that a running scan must be stopped first (kind 7).
void ShowStopHint(const std::wstring& buttonName = {});
#endif
