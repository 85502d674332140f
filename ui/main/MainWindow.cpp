// The main window: its frame, its modes and which commands each one offers, focus, resizing and
// closing.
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
#include "ui/main/MainWindowLayout.h"
#include "ScourlyVersion.h"  // made by the build from the VERSION file

using namespace main_window_layout;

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

void TMainWindow::FormShow() { ShowPage(TWorkPage::Messages); }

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
    ShowMessageState(TMessageState::FolderPrompt);
    PaintNow();
    btnOpenClick();
  } else {
    // This one text has no Russian twin.
    lblMessages.SetText(L"Please set mask to search temporary files");
    PaintNow();
    btnMaskClick();
    ShowMessageState(TMessageState::FolderPrompt);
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

void TMainWindow::ShowPage(TWorkPage page, bool paintNow) {
  shownPage_ = page;
  const int busy = crBusy3D, arrow = crArrow3D;
  int cursor = Cursor();
  switch (page) {
    case TWorkPage::Messages:
      cursor = busy;
      Notebook.SetPageIndex(CommandPage());
      pnlMessages.BringToFront();
      pnlMessages.SetVisible(true);
      pnlScanning.SetVisible(false);
      pnlViewer.SetVisible(false);
      break;
    case TWorkPage::Results:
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
    case TWorkPage::Scanning:
      cursor = busy;
      Notebook.SetPageIndex(cbStop);
      nbScanMode.SetPageIndex(smPath);
      pnlScanning.BringToFront();
      pnlScanning.SetVisible(true);
      pnlMessages.SetVisible(false);
      pnlViewer.SetVisible(false);
      break;
    case TWorkPage::Sorting:
      Notebook.SetPageIndex(cbProgress);
      lblScanMsg.SetText(Tr(msgSorting));
      nbScanMode.SetPageIndex(smMsg);
      break;
    case TWorkPage::Forming:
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
  switch (shownPage_) {
    case TWorkPage::Messages:
      SetActiveControl(commandPages_[size_t(CommandPage())].btnOpen.Handle());
      break;
    case TWorkPage::Scanning:
      SetActiveControl(btnStop.Handle());
      break;
    case TWorkPage::Results:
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

void TMainWindow::ShowMessageState(TMessageState state) {
  messageState_ = state;
  switch (state) {
    case TMessageState::FolderPrompt:
      lblMessages.SetFontColor(clAqua);
      lblMessages.SetShadowColor(clNavy);
      lblMessages.SetText(Tr(msgSelectSourceFolder));
      break;
    case TMessageState::NothingFound:
      lblMessages.SetFontColor(clRed);
      lblMessages.SetShadowColor(clYellow);
      lblMessages.SetText(Tr(msgNothingFound));
      break;
    case TMessageState::None:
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
  // The window fades out before it goes; the fade runs on timer ticks, so the thread never
  // waits for it. Closing again when it is over closes for real.
  if (!closeFade_.Finished() && !closeFade_.Running()) {
    // Input during the fade would act on a window that is going away.
    EnableWindow(Handle(), FALSE);
    closeFade_.Start(Handle(), 500);
  }
  return closeFade_.Finished();
}

void TMainWindow::FormClose() {
  // A settings file that cannot be written is reported, but never keeps the user from leaving.
  try {
    SaveSettings(preferences_);
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  PostQuitMessage(0);
}

LRESULT TMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APP_RUN_ON_WINDOW_THREAD:
      return RunHandedOffWork(lParam);
    case WM_APP_RUN_POSTED_WORK:
      return RunPostedWork(lParam);
    case WM_TIMER:
      if (closeFade_.IsItsTimer(wParam)) {
        if (closeFade_.Step()) Close();
        return 0;
      }
      break;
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

void TMainWindow::SetMode(TWindowMode mode) {
  mode_ = mode;
  ApplyCommandStates();
  ShowMarkedTotal();  // the total belongs to the Results mode
}

// Which commands exist in the window's mode. A removal takes every command away (the menu bar's
// menus greyed, the command bar hidden); Open and Mask wait for a scan's last hand-off; marks and
// Delete belong to the results before a removal.
void TMainWindow::ApplyCommandStates() {
  const bool removing = mode_ == TWindowMode::Removing;
  const HMENU bar = mainMenu_.Get();
  bool barChanged = false;
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
    const UINT was = EnableMenuItem(bar, UINT(i), MF_BYPOSITION | (removing ? MF_GRAYED : MF_ENABLED));
    barChanged = barChanged || was == UINT(-1) || ((was & MF_GRAYED) != 0) != removing;
  }
  // Redrawing the menu bar redraws the window's frame: only when a menu changed.
  if (barChanged) DrawMenuBar(Handle());
  const bool idle = mode_ == TWindowMode::Idle || mode_ == TWindowMode::Results || mode_ == TWindowMode::Done;
  for (TCommandPage& page : commandPages_) {
    page.btnOpen.SetEnabled(idle);
    page.btnMask.SetEnabled(idle);
    page.btnExit.SetEnabled(!removing);
  }
  btnDelete.SetEnabled(mode_ == TWindowMode::Results && foundList_.MarkedCount() > 0);
  RefreshForgetItem();
}
