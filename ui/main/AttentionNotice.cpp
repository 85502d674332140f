#include "ui/main/AttentionNotice.h"

#include <memory>

#include "app/Catalogue.h"
#include "engine/MaskSet.h"
#include "system/WindowOps.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/LabelLook.h"

namespace {

// The shown size differs from the designed one: wider, and lower in English, whose text needs
// fewer lines.
constexpr int ExtraWidth = 43;
constexpr int LessHeight = 34;
constexpr int LessHeightEnglish = 44;

constexpr int TitleHeight = 77;
constexpr int SpacerHeight = 13;
constexpr int BottomRowHeight = 25;
constexpr int ClosePanelWidth = 96;
constexpr POINT MarkImageAt{0, 9};
constexpr POINT MarkLabelAt{20, 9};
constexpr int MarkImageSize = 16;

// After the modal run, whatever ended it (also a failure): release the notice, restore the
// screen cursor and give the main window the focus.
class NoticeEnding {
 public:
  NoticeEnding(std::unique_ptr<TAttentionNotice>& notice, HWND mainWindow, HCURSOR screenCursor)
      : notice_(notice), mainWindow_(mainWindow), screenCursor_(screenCursor) {}
  NoticeEnding(const NoticeEnding&) = delete;
  NoticeEnding& operator=(const NoticeEnding&) = delete;
  ~NoticeEnding() {
    notice_.reset();
    ::SetCursor(screenCursor_);
    if (mainWindow_ && IsWindow(mainWindow_)) SetFocus(mainWindow_);
  }

 private:
  std::unique_ptr<TAttentionNotice>& notice_;
  HWND mainWindow_;
  HCURSOR screenCursor_;
};

}  // namespace

void TAttentionNotice::CreateAttention(HWND owner) {
  // Owned, so it shares the owner's taskbar button and stays in front of it.
  SetDialogBehaviour(true);  // F1 opens the About window here too
  // Enter and Escape close it, as its button does, wherever the focus is.
  SetKeyPreview(true);
  CreateForm(owner, WS_POPUP, 0, DesignedWidth, DesignedHeight);
}

void TAttentionNotice::FormCreate() { CreateControls(); }

void TAttentionNotice::CreateControls() {
  pnlGeneralPanel.SetColor(clFuchsia);
  pnlGeneralPanel.SetBevelOuter(TBevelCut::Raised);
  pnlGeneralPanel.SetBevelWidth(8);
  pnlGeneralPanel.SetBorderWidth(5);
  pnlGeneralPanel.SetAlign(TAlign::Client);
  pnlGeneralPanel.Create(Handle(), 0, 0, ClientWidth(), ClientHeight(), idGeneralPanel);
  const RECT general = pnlGeneralPanel.AlignRect();

  pnlWorkingPanel.SetColor(clYellow);
  pnlWorkingPanel.SetBorderWidth(5);
  pnlWorkingPanel.CreatePlain(pnlGeneralPanel.Handle(), TAlign::Client, general.left, general.top,
                              general.right - general.left, general.bottom - general.top, idWorkingPanel);
  const HWND working = pnlWorkingPanel.Handle();
  const RECT inside = pnlWorkingPanel.AlignRect();
  const int width = inside.right - inside.left;

  // The title, a gap and the text, from the top.
  SetLook(lblTitle, {.Align = TAlign::Top, .Alignment = TAlignment::Center, .AutoSize = false, .Transparent = true},
          CyrillicFont(L"Tahoma", 64, fsBold, clRed));
  SetShadow(lblTitle, {clAqua, 1, TShadowPosition::RightTop});
  lblTitle.Create(working, inside.left, inside.top, width, TitleHeight, idTitle);
  SetLook(lblSpacer, {.Align = TAlign::Top, .AutoSize = false, .Transparent = true}, lblSpacer.Font());
  lblSpacer.Create(working, inside.left, inside.top + TitleHeight, width, SpacerHeight, idSpacer);
  SetLook(lblText, {.Align = TAlign::Top, .Alignment = TAlignment::Center, .WordWrap = true, .Transparent = true},
          CyrillicFont(L"Times New Roman", 35, fsBold, clBlue));
  lblText.Create(working, inside.left, inside.top + TitleHeight + SpacerHeight, width, 40, idText);

  CreateBottomRow(inside);

  drag_.Attach(*this, {this, &pnlGeneralPanel, &pnlWorkingPanel, &pnlBottom, &pnlAgain, &pnlClose, &lblTitle,
                      &lblSpacer, &lblText});
  drag_.OnCursor = [this](int number) { SetPanelCursors(number); };
}

void TAttentionNotice::CreateBottomRow(const RECT& inside) {
  const int width = inside.right - inside.left;
  pnlBottom.SetParentColor(true);
  pnlBottom.CreatePlain(pnlWorkingPanel.Handle(), TAlign::Bottom, inside.left, inside.bottom - BottomRowHeight, width,
                        BottomRowHeight, idBottomPanel);

  pnlClose.SetParentColor(true);
  pnlClose.CreatePlain(pnlBottom.Handle(), TAlign::Right, width - ClosePanelWidth, 0, ClosePanelWidth, BottomRowHeight,
                       idClosePanel);
  btnClose.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clRed));
  btnClose.OnClick = [this](TWindow&) { btnCloseClick(); };
  btnClose.Create(pnlClose.Handle(), 0, 0, ClosePanelWidth, BottomRowHeight, idClose);

  pnlAgain.SetParentColor(true);
  pnlAgain.CreatePlain(pnlBottom.Handle(), TAlign::Client, 0, 0, width - ClosePanelWidth, BottomRowHeight,
                       idAgainPanel);
  imgShowAgain.SetTransparent(true);
  imgShowAgain.OnClick = [this](TWindow&) { ShowAgainClick(); };
  imgShowAgain.Create(pnlAgain.Handle(), MarkImageAt.x, MarkImageAt.y, MarkImageSize, MarkImageSize, idShowAgainImage);

  lblShowAgain.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clMaroon));
  lblShowAgain.SetTransparent(true);
  // The keyboard reaches the mark through its label: Tab, then Space.
  lblShowAgain.SetTabStop(true);
  lblShowAgain.OnClick = [this](TWindow&) { ShowAgainClick(); };
  lblShowAgain.OnAccessible = [this](TAccessibleItem& item) {
    item.Role = ROLE_SYSTEM_CHECKBUTTON;
    if (Mark()) item.State |= STATE_SYSTEM_CHECKED;
    item.DefaultAction = Tr(Mark() ? msgAccUncheck : msgAccCheck);
  };
  imgShowAgain.OnAccessible = [this](TAccessibleItem& item) { item.Name = lblShowAgain.Text(); };
  lblShowAgain.Create(pnlAgain.Handle(), MarkLabelAt.x, MarkLabelAt.y, 0, 0, idShowAgainLabel);
}

void TAttentionNotice::ShowModalWindow() {
  // Size by language.
  int height = DesignedHeight - LessHeight;
  if (Language() == LangEnglish) height -= LessHeightEnglish;
  SetSize(Scale(DesignedWidth + ExtraWidth), Scale(height));

  // Centred by its client size.
  const tWindowPos at = CentreInWorkArea(ClientWidth(), ClientHeight());
  SetPosition(at.Left, at.Top);

  // Grows from its centre.
  AnimateWindow(Handle(), AnimationTime, AW_CENTER);

  // Filled once it is there.
  SetPanelCursors(crArrow3D);
  pnlAgain.SetVisible(preferences_.Masks.Mode == TSearchMode::Standard);
  imgShowAgain.SetCursor(crHand3D);
  imgShowAgain.SetImage(ImageMenu(), imRedCross);
  btnClose.SetCursor(crHand3D);
  btnClose.SetText(Tr(msgClose));
  btnClose.SetHint(Tr(msgCloseWindowHint));
  btnClose.SetGlyph(ImageMenu(), imRedCross);
  lblTitle.SetText(Tr(msgAttention));
  lblText.SetText(Tr(msgNotResponsible));
  lblShowAgain.SetCursor(crHand3D);
  lblShowAgain.SetText(Tr(msgDoNotShowAgain));

  // Shown in front and active, the focus on Close.
  SetActiveControl(btnClose.Handle());
  Show();
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TAttentionNotice::HideModalWindow() {
  if (IsWindowVisible(Handle())) AnimateWindow(Handle(), AnimationTime, AW_BLEND | AW_HIDE);
}

void TAttentionNotice::FormClose() { preferences_.ShowAttention = Mark() == 0; }

bool TAttentionNotice::EscapePressed() {
  Close();
  return true;
}

void TAttentionNotice::FormKeyDown(WORD& key, TShiftState shift) {
  if (key != VK_RETURN || shift) return;
  key = 0;
  Close();
}

TAccessibleItem TAttentionNotice::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_ALERT;
  item.Name = lblTitle.Text();
  item.Description = lblText.Text();
  return item;
}

void TAttentionNotice::ShowAgainClick() {
  showAgainMarked_ = !showAgainMarked_;
  const bool mark = showAgainMarked_;
  imgShowAgain.Clear();
  imgShowAgain.SetImage(ImageMenu(), mark ? imGreenTick : imRedCross);
  NotifyAccessible(EVENT_OBJECT_STATECHANGE, lblShowAgain.Handle());
}

void TAttentionNotice::btnCloseClick() { Close(); }

void TAttentionNotice::SetPanelCursors(int number) {
  for (TWindow* panel : std::initializer_list<TWindow*>{this, &pnlGeneralPanel, &pnlWorkingPanel, &pnlBottom,
                                                         &pnlAgain, &pnlClose})
    panel->SetCursor(number);
}

void ShowAttentionNotice(TPreferences& preferences, HWND mainWindow) {
  // Created before the guard, which needs it; a failure here leaves nothing to undo.
  std::unique_ptr<TAttentionNotice> notice = std::make_unique<TAttentionNotice>(preferences);
  notice->CreateAttention(mainWindow);
  NoticeEnding ending(notice, mainWindow, GetCursor());
  // Other windows go on painting meanwhile; the disabled main window takes no input.
  notice->ShowModalOver(mainWindow);
}
