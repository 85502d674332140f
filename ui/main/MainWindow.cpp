// The main window: construction of its components and its window-level behaviour.
#include "ui/main/MainWindow.h"

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"
#include "system/TextFormat.h"
#include "system/TextMeasure.h"
#include "system/WindowOps.h"
#include "ui/common/AboutWindow.h"
#include "ui/common/Hints.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MessageWindow.h"
#include "ui/common/PathStatusLine.h"
#include "ScourlyVersion.h"  // made by the build from the VERSION file

namespace {
constexpr int FormWidth = 666;
constexpr int FormHeight = 444;
constexpr int CommandBarHeight = 26;
}  // namespace

TMainWindow::TMainWindow(TPreferences& preferences) : TForm(preferences), preferences_(preferences) {}

TMainWindow::~TMainWindow() {
  // A worker still running hands nothing more to a window half gone.
  handOff_->Detach();
  // The menu bar is ours (mainMenu_), not the window's: destroyed once, below.
  if (Handle()) SetMenu(Handle(), nullptr);
}

void TMainWindow::CreateMainWindow() {
  SetFont(CyrillicFont(L"MS Sans Serif", 11));
  SetKeyPreview(true);
  CreateForm(nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, FormWidth, FormHeight);
  handOff_->SetWindow(Handle());
  // The outer size is the designed one, centred at the window's DPI.
  const int width = Scale(FormWidth), height = Scale(FormHeight);
  const tWindowPos pos = CentreInWorkArea(width, height);
  SetBounds(pos.Left, pos.Top, width, height);
}

void TMainWindow::FormCreate() {
  // About entry points, the handle for other windows, application events.
  SetAboutAction([&preferences = preferences_] { ShowAbout(preferences, SCOURLY_VERSION_WIDE, L"2011-2012"); });
  // The title bar's double click, the "&About..." system command (from either system menu) and
  // the pull-back after a move are the form's, as in every window of the program.
  SetDialogBehaviour(true);
  // Taskbar text, size limits.
  windowTitle_ = ProgramTitle;
  SetMinSize(301, 0);
  SetProgramIcon();
  GradientCaption().SetActive(true);
  GradientCaption().SetFont(CyrillicFont(L"Trebuchet MS", 19, fsBold, clWhite));

  BuildFrame();
  BuildMenus();
  // The About item in the system menu, the size grip picture.
  AddAboutToSystemMenu(Handle());
  imgResize.ShowSizeGrip();
  Initialise();
}

void TMainWindow::BuildFrame() {
  const HWND form = Handle();
  BevelMainMenu.SetAlign(TAlign::Top);
  BevelMainMenu.SetShape(TBevelShape::TopLine);
  BevelMainMenu.Create(form, 0, 0, FormWidth, 2);
  pnlPageControl.CreatePlain(form, TAlign::Client, 0, 2, FormWidth, 300);
  pnlWorking.CreatePlain(pnlPageControl.Handle(), TAlign::Client, 0, 0, FormWidth, 300);
  BuildCommandBar();
  BevelNotebook.SetAlign(TAlign::Top);
  BevelNotebook.SetShape(TBevelShape::TopLine);
  BevelNotebook.SetStyle(TBevelCut::Raised);
  BevelNotebook.Create(pnlWorking.Handle(), 0, CommandBarHeight, FormWidth, 2);
  BuildStatusLine();
  pnlPageControlWork.SetBorderWidth(5);
  pnlPageControlWork.CreatePlain(pnlWorking.Handle(), TAlign::Client, 0, 28, FormWidth, 250);
  BuildMessagesPanel();
  BuildScanningPanel();
  BuildViewerPanel();
  ScaleCaptionFonts();
  Realign();
}

void TMainWindow::BuildCommandBar() {
  Notebook.SetAlign(TAlign::Top);
  Notebook.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clBlack));
  Notebook.Create(pnlWorking.Handle(), 0, 0, FormWidth, CommandBarHeight, idNotebook);
  BuildCommandPage(Notebook.AddPage(L"English"), LangEnglish, {58, 68, 63});
  BuildCommandPage(Notebook.AddPage(L"Russian"), LangRussian, {73, 83, 73});

  TPage& stop = Notebook.AddPage(L"Stop");
  btnStop.SetFont(CyrillicFont(L"Tahoma", 21, fsBold, clRed));
  btnStop.SetFontColorMove(clTeal);
  btnStop.SetFontStyleMove(fsBold);
  btnStop.SetCursor(crHand3D);
  btnStop.Create(stop.Handle(), 10, 0, FormWidth - 20, CommandBarHeight, idBtnStop);
  btnStop.OnClick = [this](TWindow&) { btnStopClick(); };

  TPage& progress = Notebook.AddPage(L"Progres");
  ProgressBar.SetAlign(TAlign::Client);
  ProgressBar.Create(progress.Handle(), 0, 0, FormWidth, CommandBarHeight, idProgressBar);
  ProgressBar.SetRange(0, 100);

  TPage& gauge = Notebook.AddPage(L"Gauge");
  Gauge.SetAlign(TAlign::Client);
  Gauge.SetColor(clRed);
  Gauge.SetForeColor(clLime);
  Gauge.SetFont(CyrillicFont(L"MS Sans Serif", 32, fsBold, clBlack));
  Gauge.Create(gauge.Handle(), 0, 0, FormWidth, CommandBarHeight, idGauge);
}

void TMainWindow::BuildCommandPage(TPage& page, int language, const std::array<int, 3>& widths) {
  TCommandPage& c = commandPages_[size_t(language)];
  const int base = language == LangEnglish ? idBtnExitE : idBtnExitR;
  struct Item {
    TSpeedButton& button;
    const LangPair& caption;
    const LangPair& hint;
    COLORREF color;
    int picture;
  } items[] = {
      {c.btnExit, msgExit, msgExitHint, clRed, imDoorExit},
      {c.btnOpen, msgOpen, msgSelectDirectoryHint, clBlue, imOpenFolder},
      {c.btnMask, msgMask, msgMaskHint, clNavy, imPageMarks},
  };
  int x = 0;
  for (int i = 0; i < 3; ++i) {
    Item& item = items[i];
    // Each page is captioned once, in its own language.
    item.button.SetText(item.caption.Text[language]);
    item.button.SetHint(item.hint.Text[language]);
    item.button.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, item.color));
    item.button.SetGlyph(ImageMenu(), item.picture);
    item.button.SetCursor(crHand3D);
    item.button.Create(page.Handle(), x, 0, widths[size_t(i)], CommandBarHeight, base + i);
    x += widths[size_t(i)];
    c.bevels[i].SetShape(TBevelShape::LeftLine);
    c.bevels[i].Create(page.Handle(), x, 1, 2, CommandBarHeight - 2);
    x += 2;
  }
  // The picture buttons are named by their hints also while disabled (when they show none).
  c.btnInfo.OnAccessible = [language](TAccessibleItem& item) { item.Name = HintName(msgScanResultsHint.Text[language]); };
  c.btnFirstAid.OnAccessible = [language](TAccessibleItem& item) { item.Name = HintName(msgMoreInfoHint.Text[language]); };
  c.btnExit.OnClick = [this](TWindow&) { ExitClick(); };
  c.btnOpen.OnClick = [this](TWindow&) { btnOpenClick(); };
  c.btnMask.OnClick = [this](TWindow&) { btnMaskClick(); };

  c.pnlInfoHelp.CreatePlain(page.Handle(), TAlign::Right, FormWidth - 50, 0, 50, CommandBarHeight);
  c.btnInfo.SetGlyph(ImageMenu(), imAboutLines);
  c.btnInfo.SetCursor(crHand3D);
  c.btnInfo.Create(c.pnlInfoHelp.Handle(), 2, 1, 23, 23, base + 3);
  c.btnInfo.OnClick = [this](TWindow&) { btnInfoClick(); };
  c.btnFirstAid.SetGlyph(ImageMenu(), imFirstAid);
  c.btnFirstAid.SetCursor(crHand3D);
  c.btnFirstAid.Create(c.pnlInfoHelp.Handle(), 25, 1, 23, 23, base + 4);
  c.btnFirstAid.OnClick = [this](TWindow&) { btnFirstAidClick(); };
  page.Realign();
}

void TMainWindow::BuildMessagesPanel() {
  pnlMessages.CreatePlain(pnlPageControlWork.Handle(), TAlign::Client, 0, 0, 600, 300, idPnlMessages);
  lblMessages.SetAlign(TAlign::Client);
  lblMessages.SetAutoSize(false);
  lblMessages.SetWordWrap(true);
  lblMessages.SetAlignment(TAlignment::Center);
  lblMessages.SetLayout(TTextLayout::Center);
  lblMessages.SetShadowSize(2);
  lblMessages.SetShadowPos(TShadowPosition::RightTop);
  lblMessages.SetFont(CyrillicFont(L"Times New Roman", 48, fsBold, clAqua));
  lblMessages.Tag = -1;
  lblMessages.Create(pnlMessages.Handle(), 0, 0, 600, 300, idLblMessages);
}

void TMainWindow::BuildScanningPanel() {
  pnlScanning.SetAlign(TAlign::Client);
  pnlScanning.SetColor(GetSysColor(COLOR_INFOBK));
  pnlScanning.SetBevelOuter(TBevelCut::Lowered);
  pnlScanning.SetCursor(crBusy3D);
  pnlScanning.Create(pnlPageControlWork.Handle(), 0, 0, 600, 300, idPnlScanning);

  pnlScanInformation.SetParentColor(true);
  pnlScanInformation.SetCursor(crBusy3D);
  pnlScanInformation.CreatePlain(pnlScanning.Handle(), TAlign::Bottom, 0, 220, 600, 78);

  lblScanning.SetAlign(TAlign::Client);
  lblScanning.SetAutoSize(false);
  lblScanning.SetWordWrap(true);
  lblScanning.SetTransparent(true);
  lblScanning.SetAlignment(TAlignment::Center);
  lblScanning.SetLayout(TTextLayout::Center);
  lblScanning.SetFont(CyrillicFont(L"Times New Roman", 48, fsBold, clAqua));
  lblScanning.SetShadowColor(clNavy);
  lblScanning.SetShadowSize(2);
  lblScanning.SetShadowPos(TShadowPosition::RightTop);
  lblScanning.SetCursor(crBusy3D);
  lblScanning.Create(pnlScanning.Handle(), 0, 0, 600, 200, idLblScanning);

  const HWND info = pnlScanInformation.Handle();
  nbScanMode.SetAlign(TAlign::Top);
  nbScanMode.SetParentColor(true);
  nbScanMode.Create(info, 0, 0, 600, 26);
  TPage& path = nbScanMode.AddPage(L"Path");
  TPage& msg = nbScanMode.AddPage(L"Msg");
  lblFileName.SetAlign(TAlign::Right);
  // A fixed share of its row (FormResize): the name changes several times a second during a scan
  // and must not re-lay out the row each time.
  lblFileName.SetAutoSize(false);
  lblFileName.SetAlignment(TAlignment::RightJustify);
  lblFileName.SetLayout(TTextLayout::Center);
  lblFileName.SetTransparent(true);
  lblFileName.SetFont(CyrillicFont(L"MS Sans Serif", 13, 0, clBlue));
  lblFileName.SetCursor(crBusy3D);
  lblFileName.Create(path.Handle(), 400, 0, 10, 26, idLblFileName);
  lblDirName.SetAlign(TAlign::Client);
  lblDirName.SetAutoSize(false);
  lblDirName.SetLayout(TTextLayout::Center);
  lblDirName.SetTransparent(true);
  lblDirName.SetFont(CyrillicFont(L"MS Sans Serif", 13, 0, clNavy));
  lblDirName.SetCursor(crBusy3D);
  lblDirName.Create(path.Handle(), 0, 0, 400, 26, idLblDirName);
  lblScanMsg.SetAlign(TAlign::Client);
  lblScanMsg.SetAutoSize(false);
  lblScanMsg.SetAlignment(TAlignment::Center);
  lblScanMsg.SetLayout(TTextLayout::Center);
  lblScanMsg.SetTransparent(true);
  lblScanMsg.SetFont(CyrillicFont(L"Tahoma", 21, fsBold, clOlive));
  lblScanMsg.SetShadowColor(clAqua);
  lblScanMsg.SetCursor(crBusy3D);
  lblScanMsg.Create(msg.Handle(), 0, 0, 600, 26, idLblScanMsg);
  path.Realign();
  msg.Realign();

  auto row = [&](TPanel& panel) {
    panel.SetParentColor(true);
    panel.SetCursor(crBusy3D);
    panel.CreatePlain(info, TAlign::Top, 0, 26, 600, 26);
  };
  auto label = [&](TLabel& l, TPanel& parent, TAlign align, const TFont& font, int id) {
    l.SetAlign(align);
    l.SetLayout(TTextLayout::Center);
    l.SetTransparent(true);
    l.SetFont(font);
    l.SetCursor(crBusy3D);
    l.Create(parent.Handle(), 0, 0, 10, 26, id);
  };
  const TFont maroon = CyrillicFont(L"MS Sans Serif", 13, 0, clMaroon);
  row(pnlScannedInfo);
  label(lblScannedTitle, pnlScannedInfo, TAlign::Left, CyrillicFont(L"MS Sans Serif", 13, fsBold, clPurple),
        idLblScannedTitle);
  label(lblFolderTitle, pnlScannedInfo, TAlign::Left, maroon, idLblFolderTitle);
  label(lblFolder, pnlScannedInfo, TAlign::Left, CyrillicFont(L"Tahoma", 19, fsBold, clNavy), idLblFolder);
  label(lblFileTitle, pnlScannedInfo, TAlign::Left, maroon, idLblFileTitle);
  label(lblFile, pnlScannedInfo, TAlign::Left, CyrillicFont(L"Tahoma", 19, fsBold, clBlue), idLblFile);
  row(pnlResultInfo);
  label(lblFoundTitle, pnlResultInfo, TAlign::Left, maroon, idLblFoundTitle);
  label(lblFound, pnlResultInfo, TAlign::Left, CyrillicFont(L"Tahoma", 19, fsBold, clFuchsia), idLblFound);
  label(lblTime, pnlResultInfo, TAlign::Right, CyrillicFont(L"Tahoma", 19, fsBold, clBlack), idLblTime);
  label(lblTimeTitle, pnlResultInfo, TAlign::Right, maroon, idLblTimeTitle);
  pnlScanInformation.Realign();
}

void TMainWindow::BuildViewerPanel() {
  pnlViewer.CreatePlain(pnlPageControlWork.Handle(), TAlign::Client, 0, 0, 600, 300, idPnlViewer);
  pnlDelBtn.CreatePlain(pnlViewer.Handle(), TAlign::Bottom, 0, 268, 600, 32);
  listView_.SetAlign(TAlign::Client);
  listView_.SetCursor(crArrow3D);
  listView_.SetEntries(&foundList_);
  listView_.Create(pnlViewer.Handle(), 0, 0, 600, 268, idListView);
  // Tab reaches the list before the delete area below it.
  SetWindowPos(listView_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetControlCursor(listView_.Handle(), crArrow3D);
  listView_.OnDblClick = [this] { ListViewDblClick(); };
  listView_.OnRightClick = [this] { ListViewMouseDown(); };
  listView_.OnSelectionChanged = [this] { ShowEntryReason(); };
  listView_.OnPointedRowChanged = [this] { ShowEntryReason(); };
  listView_.OnToggleKey = [this] { ListViewDblClick(); };
  listView_.OnContextKey = [this] { ListViewContextKey(); };
  listView_.OnDeleteKey = [this] { ListViewDeleteKey(); };

  nbDelBtn.SetAlign(TAlign::Client);
  nbDelBtn.Create(pnlDelBtn.Handle(), 0, 0, 600, 32, idNbDelBtn);
  TPage& button = nbDelBtn.AddPage(L"Button");
  TPage& text = nbDelBtn.AddPage(L"Text");
  TPage& ok = nbDelBtn.AddPage(L"DeleteOK");
  TPage& error = nbDelBtn.AddPage(L"DeleteError");

  pnlDelete.CreatePlain(button.Handle(), TAlign::Client, 0, 0, 600, 32);
  btnDelete.SetAlign(TAlign::Bottom);
  btnDelete.SetFont(CyrillicFont(L"Tahoma", 19, fsBold, clRed));
  btnDelete.SetFontColorMove(clTeal);
  btnDelete.SetFontStyleMove(fsBold);
  btnDelete.SetCursor(crHand3D);
  btnDelete.SetGlyph(ImageMenu(), imDeleteThumbDown);
  btnDelete.Create(pnlDelete.Handle(), 0, 7, 600, 25, idBtnDelete);
  btnDelete.OnClick = [this](TWindow&) { btnDeleteClick(); };
  pnlDelete.Realign();

  auto centred = [](TLabel& l, TPage& page, const TFont& font, TTextLayout layout, int id) {
    l.SetAlign(TAlign::Client);
    l.SetAutoSize(false);
    l.SetAlignment(TAlignment::Center);
    l.SetLayout(layout);
    l.SetFont(font);
    l.Create(page.Handle(), 0, 0, 600, 32, id);
    page.Realign();
  };
  lblDelete.SetShadowColor(clYellow);
  centred(lblDelete, text, CyrillicFont(L"Tahoma", 29, fsBold, clRed), TTextLayout::Center, idLblDelete);
  centred(lblDeleteOk, ok, CyrillicFont(L"Times New Roman", 19, fsBold, clBlue), TTextLayout::Bottom, idLblDeleteOk);
  lblDeleteError.SetShadowColor(clYellow);
  centred(lblDeleteError, error, CyrillicFont(L"Times New Roman", 19, fsBold, clRed), TTextLayout::Bottom,
          idLblDeleteError);
}

void TMainWindow::BuildStatusLine() {
  ::BuildStatusLine({pnlStatus, lblPathNull, imgResize, pnlPath, lblPath}, pnlWorking.Handle(), 280, FormWidth, idLblPath,
                  idImgResize);
  // Right of the path, left of the size grip: it takes the width its text needs.
  lblTotal.SetAlign(TAlign::Right);
  lblTotal.SetAutoSize(true);
  lblTotal.SetLayout(TTextLayout::Center);
  lblTotal.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clNavy));
  lblTotal.Create(pnlStatus.Handle(), FormWidth - 20, 0, 0, 16, idLblTotal);
  pnlStatus.Realign();
}

void TMainWindow::InitialiseState() {
  windowVisible_ = true;
  GetSpecialFolder(3, recycleBin_);  // CSIDL_BITBUCKET's row
  tempFolder_ = GetSystemPath(spTempDir, true);
  cacheFolder_ = GetShellFolder(1, true);  // "Cache"
  removeToRecycleBin_ = true;
  for (auto& page : commandPages_) page.pnlInfoHelp.SetVisible(false);
  SetInfoEnabled(true);
  for (TWindow* w : {static_cast<TWindow*>(&pnlScanning), static_cast<TWindow*>(&lblScanning),
                     static_cast<TWindow*>(&ProgressBar), static_cast<TWindow*>(&Gauge)})
    w->SetCursor(crBusy3D);
  for (TWindow* w : {static_cast<TWindow*>(&pnlViewer), static_cast<TWindow*>(&pnlDelBtn)}) w->SetCursor(crArrow3D);
  ApplyLanguage();
}

void TMainWindow::FormShow() { SetViewMode(vmMessages); }

void TMainWindow::FormActivate() {
  if (activated_) return;
  activated_ = true;
  FormResize();
  if (releaseSplash_) {
    releaseSplash_();
    releaseSplash_ = nullptr;
  }
  ShowWindowTitle();
  PaintNow();
  if (preferences_.SettingsFileExisted) {
    ShowMessageState(0);
    PaintNow();
    btnOpenClick();
  } else {
    // This one text has no Russian twin.
    lblMessages.SetText(L"Please set mask to search temporary files");
    PaintNow();
    btnMaskClick();
    ShowMessageState(0);
  }
}

// The title shows the window title in the language in force only on Cyrillic systems at first;
// after the first switch it follows the language (ApplyLanguage).
void TMainWindow::ShowWindowTitle() {
  const wchar_t* title =
      (preferences_.CodePageClass == 1 || languageSwitched_) ? Tr(msgTitle) : msgTitle.Text[LangEnglish];
  if (!IsIconic(Handle())) SetText(title);
  RepaintCaption();
}

void TMainWindow::SetViewMode(TViewMode mode, bool paintNow) {
  ViewMode = mode;
  const int busy = crBusy3D, arrow = crArrow3D;
  int cursor = Cursor();
  switch (mode) {
    case vmMessages:
      cursor = busy;
      Notebook.SetPageIndex(CommandPage());
      pnlMessages.BringToFront();
      pnlMessages.SetVisible(true);
      pnlScanning.SetVisible(false);
      pnlViewer.SetVisible(false);
      break;
    case vmResults:
      cursor = arrow;
      Notebook.SetPageIndex(CommandPage());
      // Raised while still hidden: a hidden window changes its place among its siblings
      // without the system working out what becomes visible.
      pnlViewer.BringToFront();
      pnlViewer.SetVisible(true);
      pnlMessages.SetVisible(false);
      pnlScanning.SetVisible(false);
      for (auto& page : commandPages_) page.pnlInfoHelp.SetVisible(true);
      nbDelBtn.SetPageIndex(daButton);
      pnlViewer.Realign();
      break;
    case vmScanning:
      cursor = busy;
      Notebook.SetPageIndex(cbStop);
      nbScanMode.SetPageIndex(smPath);
      pnlScanning.BringToFront();
      pnlScanning.SetVisible(true);
      pnlMessages.SetVisible(false);
      pnlViewer.SetVisible(false);
      break;
    case vmSorting:
      Notebook.SetPageIndex(cbProgress);
      lblScanMsg.SetText(Tr(msgSorting));
      nbScanMode.SetPageIndex(smMsg);
      break;
    case vmForming:
      Notebook.SetPageIndex(cbGauge);
      lblScanMsg.SetText(Tr(msgForming));
      nbScanMode.SetPageIndex(smMsg);
      break;
  }
  SetCursor(cursor);
  FocusForMode();
  pnlWorking.BringToFront();
  for (TWindow* w : {static_cast<TWindow*>(&pnlPageControl), static_cast<TWindow*>(&pnlWorking),
                     static_cast<TWindow*>(&BevelMainMenu), static_cast<TWindow*>(&Notebook),
                     static_cast<TWindow*>(&BevelNotebook), static_cast<TWindow*>(&pnlPageControlWork),
                     static_cast<TWindow*>(&pnlStatus), static_cast<TWindow*>(&pnlPath)})
    w->SetCursor(cursor);
  if (paintNow) PaintNow();
}

void TMainWindow::PaintNow() { RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

int TMainWindow::CommandPage() const { return Language() == LangRussian ? cbRussian : cbEnglish; }

void TMainWindow::FocusForMode() {
  switch (ViewMode) {
    case vmMessages:
      SetActiveControl(commandPages_[size_t(CommandPage())].btnOpen.Handle());
      break;
    case vmScanning:
      SetActiveControl(btnStop.Handle());
      break;
    case vmResults:
      SetActiveControl(listView_.Handle());
      break;
    default:
      // Sorting and forming take no command: the keys go to the window (Escape).
      SetActiveControl(nullptr);
      if (GetActiveWindow() == Handle()) SetFocus(Handle());
      break;
  }
}

void TMainWindow::FocusOnCommandPage() {
  auto buttons = [](TCommandPage& page) {
    return std::array<TSpeedButton*, 5>{&page.btnExit, &page.btnOpen, &page.btnMask, &page.btnInfo, &page.btnFirstAid};
  };
  const size_t shown = size_t(CommandPage());
  const auto from = buttons(commandPages_[1 - shown]), to = buttons(commandPages_[shown]);
  for (size_t i = 0; i < from.size(); ++i)
    if (ActiveControl() == from[i]->Handle() || GetFocus() == from[i]->Handle()) SetActiveControl(to[i]->Handle());
}

void TMainWindow::ShowMessageState(int state) {
  lblMessages.Tag = state;
  switch (state) {
    case 0:
      lblMessages.SetFontColor(clAqua);
      lblMessages.SetShadowColor(clNavy);
      lblMessages.SetText(Tr(msgSelectSourceFolder));
      break;
    case 1:
      lblMessages.SetFontColor(clRed);
      lblMessages.SetShadowColor(clYellow);
      lblMessages.SetText(Tr(msgNothingFound));
      break;
    default:
      lblMessages.SetText(L"");
      break;
  }
}

void TMainWindow::SetInfoEnabled(bool enabled) {
  for (int language : {0, 1}) {
    TSpeedButton& b = commandPages_[size_t(language)].btnInfo;
    b.SetEnabled(enabled);
    b.SetHint(enabled ? msgScanResultsHint.Text[language] : L"");
  }
}

void TMainWindow::SetFirstAidEnabled(bool enabled) {
  for (int language : {0, 1}) {
    TSpeedButton& b = commandPages_[size_t(language)].btnFirstAid;
    b.SetEnabled(enabled);
    b.SetHint(enabled ? msgMoreInfoHint.Text[language] : L"");
  }
}

void TMainWindow::Resized() {
  TForm::Resized();
  FormResize();
}

// Resize rules: the status line's path, the Stop button and the delete button follow the width.
void TMainWindow::FormResize() {
  if (!Handle()) return;
  if (shownReason_.empty()) {
    ShowShortenedPath(lblPath, pnlPath, scan_->RootFolder);
  } else {
    // A failed entry's reason takes the place of the folder.
    lblPath.SetText(shownReason_);
    lblPath.SetHint(L" " + shownReason_ + L" |");
  }
  btnStop.SetSize(std::max(0, Notebook.ClientWidth() - Scale(20)), Scale(CommandBarHeight));
  const RECT nameBounds = lblFileName.Bounds();
  lblFileName.SetSize(nbScanMode.ClientWidth() * 2 / 5, nameBounds.bottom - nameBounds.top);
  nbScanMode.Page(0).Realign();
  btnDelete.SetSize(pnlDelete.ClientWidth(), Scale(25));
}

void TMainWindow::FormDpiChanged() {
  ScaleCaptionFonts();
  FormResize();
}

void TMainWindow::ScaleCaptionFonts() {
  folderCaptionFont_.SetDpi(Dpi());
  fileCaptionFont_.SetDpi(Dpi());
  listView_.SetCaptionFonts(folderCaptionFont_.Handle(), fileCaptionFont_.Handle());
}

void TMainWindow::SetApplicationTitle(const std::wstring& title) {
  // The taskbar shows the window's own text: it carries the counts only while minimised.
  windowTitle_ = title;
  if (IsIconic(Handle())) SetText(title);
}

bool TMainWindow::EscapePressed() {
  // During a removal the program does not end: the key is taken and does nothing.
  if (mode_ != TWindowMode::Removing && ConfirmExit(preferences_)) Close();
  return true;
}

bool TMainWindow::FormCloseQuery() {
  // The program never ends in the middle of a removal. No notice here: a modal one would hold
  // the removal up until it is closed.
  if (mode_ == TWindowMode::Removing) {
    MessageBeep(MB_ICONWARNING);
    return false;
  }
  if (mode_ == TWindowMode::Scanning) {
    ShowStopHint(preferences_);
    return false;
  }
  return true;
}

void TMainWindow::FormClose() {
  // A settings file that cannot be written is reported, but never keeps the user from leaving.
  try {
    SaveSettings(preferences_);
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  AnimateWindow(Handle(), 500, AW_BLEND | AW_HIDE);
  PostQuitMessage(0);
}

LRESULT TMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APP_RUN_ON_WINDOW_THREAD:
      return RunHandedOffWork(lParam);
    case WM_APP_RUN_POSTED_WORK:
      return RunPostedWork(lParam);
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      if (menuPictures_.OwnerMessage(message, lParam, Dpi())) return TRUE;
      break;
    case WM_DESTROY:
      // A destroyed window destroys its menu bar; mainMenu_ does that when this object goes.
      SetMenu(Handle(), nullptr);
      break;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0) {
        MenuCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_QUERYENDSESSION:
      // Not even the end of the session ends the program in the middle of a removal.
      if (mode_ == TWindowMode::Removing) return FALSE;
      break;
    case WM_SETCURSOR:
      // The hand over the menu bar, as over every other command.
      if (reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTMENU) {
        ::SetCursor(AppCursor(crHand3D));
        return TRUE;
      }
      break;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        windowVisible_ = false;
      } else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
        if (!windowVisible_) {
          windowVisible_ = true;
          ShowWindowTitle();
        }
      }
      break;
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam);
}
