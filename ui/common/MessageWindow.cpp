/*
 * Builds and runs the program's modal message window. ShowMessageWindow creates the form below the
 * screen, Prepare fills it for a message kind from MessageKindStyle, and ShowModal runs it.
 * FormCreate lays out the panel, the icon, the title label and the two buttons. The first
 * activation sets the caption, sizes the window to the title text and centres it in the work area,
 * and a DPI change sizes it again. The Yes button sets answeredYes_ before closing; the other
 * button and Escape just close. The helpers at the end wrap common questions and notices.
 */
#include <windows.h>

#include "ui/common/MessageWindow.h"

#include "resources/resource.h"
#include "system/ProgramValues.h"
#include "system/Shell.h"
#include "system/WindowOps.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"
#include "ui/common/ImageMenu.h"

namespace {

void PlayKindSound(TMessageSound sound) {
  switch (sound) {
    case TMessageSound::Warning:
      MessageBeep(MB_ICONEXCLAMATION);
      break;
    case TMessageSound::Information:
      MessageBeep(MB_ICONASTERISK);
      break;
    case TMessageSound::Program:
      // A missing sound resource only means that nothing is played.
      PlayResourceSound(L"OrvoIncorrec");
      break;
  }
}

}  // namespace

TMessageWindow::TMessageWindow(const TPreferences& preferences) : TForm(preferences) {
  SetKeyPreview(true);
  SetDialogBehaviour(true);
}

void TMessageWindow::FormCreate() {
  SetMinSize(218, 114);
  // Off the screen until the first activation has sized and placed it.
  SetPosition(Left(), GetSystemMetrics(SM_CYSCREEN) + 1);
  SetProgramIcon();
  AddAboutToDialogMenu(Handle());

  SetCursor(crArrow3D);
  pnlGeneralPanel.SetCursor(crArrow3D);
  pnlGeneralPanel.CreatePlain(Handle(), TAlign::Client, 0, 0, ClientWidth(), ClientHeight());

  imgIcon.Create(pnlGeneralPanel.Handle(), 8, 8, 32, 32);

  lblTitle.SetFont(CyrillicFont(L"Times New Roman", 16, 0, clBlue));
  lblTitle.Create(pnlGeneralPanel.Handle(), 48, 10, 0, 0);

  pnlButton.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clBlack));
  pnlButton.SetCursor(crArrow3D);
  // Placed in the panel's bottom-right corner at creation; SizeToText moves it again after every
  // resize.
  pnlButton.CreatePlain(pnlGeneralPanel.Handle(), TAlign::None, ClientWidth() - 175, ClientHeight() - 30, 175, 30);

  btnOk.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clGreen));
  btnOk.SetFontColorMove(clTeal);
  btnOk.SetFontStyleMove(fsBold);
  btnOk.SetGlyph(ImageMenu(), imGreenTick);
  btnOk.SetCursor(crHand3D);
  btnOk.OnClick = [this](TWindow&) { btnOkClick(); };
  // Both buttons serve every message: Prepare sets their texts and whether Yes is shown.
  btnOk.Create(pnlButton.Handle(), 0, 0, 75, 25, IDOK);

  btnClose.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clRed));
  btnClose.SetFontColorMove(clTeal);
  btnClose.SetFontStyleMove(fsBold);
  btnClose.SetGlyph(ImageMenu(), imRedCross);
  btnClose.SetCursor(crHand3D);
  btnClose.OnClick = [this](TWindow&) { btnCloseClick(); };
  btnClose.Create(pnlButton.Handle(), 80, 0, 90, 25, IDCANCEL);
}

namespace {
// The name a reader hears for the kind's icon.
const LangPair& IconName(uint16_t iconId) {
  // Any icon id other than the three listed is read out as information.
  switch (iconId) {
    case 32513: return msgAccError;
    case 32514: return msgAccQuestion;
    case 32515: return msgAccWarning;
    default: return msgAccInformation;
  }
}
}  // namespace

void TMessageWindow::Prepare(const std::wstring& text, TMessageKind kind, bool yesFirst) {
  const TMessageKindStyle& style = MessageKindStyle(kind);
  PlayKindSound(style.Sound);
  btnOk.SetText(Tr(msgYes));
  btnOk.SetVisible(style.ShowYes);
  btnClose.SetText(Tr(*style.OtherButton));
  TFont font = CyrillicFont(L"Times New Roman", 16, 0, clBlue);
  if (style.OwnFont) {
    font.SetColor(style.FontColor);
    // Only kinds with their own font change colour, height and weight; the others keep the blue
    // Times New Roman title font.
    font.SetHeight(PointsToPixels(style.FontPoints));
    font.SetStyle(fsBold);
  }
  lblTitle.SetFont(font);
  lblTitle.SetText(text);
  imgIcon.SetIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(style.IconId)));
  const LangPair& iconName = IconName(style.IconId);
  // The icon's accessible name follows the kind and is read from the language table each time it
  // is asked for.
  imgIcon.OnAccessible = [this, &iconName](TAccessibleItem& item) { item.Name = Tr(iconName); };
  // Yes takes the focus only when it is shown and yesFirst is set; otherwise the other button
  // does.
  SetActiveControl(style.ShowYes && yesFirst ? btnOk.Handle() : btnClose.Handle());
}

TAccessibleItem TMessageWindow::Accessible() const {
  TAccessibleItem item = TForm::Accessible();
  item.Role = ROLE_SYSTEM_DIALOG;
  item.Description = lblTitle.Text();
  return item;
}

void TMessageWindow::FormActivate() {
  // The guard keeps later activations, such as returning from another window, from resizing and
  // recentring the window.
  if (activated_) return;
  activated_ = true;
  SetText(ProgramTitle);
  SizeToText();
  const tWindowPos at = CentreInWorkArea(Width(), Height());
  SetPosition(at.Left, at.Top);
}

// The window grows with its text; the buttons stay in the bottom-right corner.
void TMessageWindow::SizeToText() {
  const int edge = SystemMetricForDpi(SM_CYEDGE, Dpi());
  // Height: the label's bottom, plus 40 scaled pixels for the button row, the caption and four
  // edge widths for the frame.
  const int height = lblTitle.Top() + lblTitle.Height() + Scale(40) + SystemMetricForDpi(SM_CYCAPTION, Dpi()) + 4 * edge;
  // The edge height also serves for the width.
  const int width = lblTitle.Left() + lblTitle.Width() + Scale(8) + 4 * edge;
  SetSize(width, height);
  // The window is resized first, so the client-aligned panel's size already follows it when the
  // buttons are placed.
  pnlButton.SetPosition(pnlGeneralPanel.ClientWidth() - pnlButton.Width(),
                        pnlGeneralPanel.ClientHeight() - pnlButton.Height());
}

void TMessageWindow::FormDpiChanged() { SizeToText(); }

bool TMessageWindow::EscapePressed() {
  Close();
  return true;
}

void TMessageWindow::btnOkClick() {
  answeredYes_ = true;
  Close();
}

void TMessageWindow::btnCloseClick() { Close(); }

bool ShowMessageWindow(const TPreferences& preferences, const std::wstring& text, TMessageKind kind, bool yesFirst) {
  TMessageWindow form(preferences);
  // Owned by the active window and started just below the screen until FormActivate centres it.
  form.CreateForm(GetActiveWindow(), WS_CAPTION | WS_SYSMENU, 0, 210, 80, 0, GetSystemMetrics(SM_CYSCREEN) + 1);
  form.Prepare(text, kind, yesFirst);
  form.ShowModal();
  // Read after ShowModal returns, so it tells whether Yes closed the window.
  return form.AnsweredYes();
}

bool ConfirmExit(const TPreferences& preferences) {
  return ShowMessageWindow(preferences, Tr(msgConfirmExit, preferences.Language), mkExitQuestion);
}

bool ConfirmStop(const TPreferences& preferences) {
  return ShowMessageWindow(preferences, Tr(msgConfirmStop, preferences.Language), mkStopQuestion);
}

void ShowStopHint(const TPreferences& preferences, const std::wstring& buttonName) {
  ShowMessageWindow(preferences, StopHintText(preferences.Language, buttonName), mkStopHint);
}

void ShowPropertiesOrNotFound(const TPreferences& preferences, const std::wstring& path) {
  const TLanguage language = preferences.Language;
  switch (ShowProperties(path)) {
    case TPropertiesResult::FileNotFound: ShowMessageWindow(preferences, Tr(msgFileNotFound, language), mkError); break;
    case TPropertiesResult::PathNotFound: ShowMessageWindow(preferences, Tr(msgPathNotFound, language), mkError); break;
    case TPropertiesResult::Shown:
    // Nothing more is needed once shown, and a shell failure shows no message.
    case TPropertiesResult::ShellFailed: break;
  }
}
