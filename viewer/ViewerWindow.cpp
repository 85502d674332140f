// The file viewer: its construction, texts, stages, path line and window-level behaviour.
#include "viewer/ViewerWindow.h"

#include <memory>
#include <utility>

#include "app/Catalogue.h"
#include "resources/resource.h"
#include "system/AppMessages.h"
#include "system/ProgramValues.h"
#include "system/TextFormat.h"
#include "system/TextMeasure.h"
#include "system/WindowOps.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MessageWindow.h"
#include "ui/common/PathStatusLine.h"

namespace {

// The toolbar panel's height: the 2-pixel bevel under it starts at 26, and the view panel below
// that starts at ToolbarHeight + 2 = 28.
constexpr int ToolbarHeight = 26;
// The path status line's height at the bottom of the client area; the page control and both stage
// panels get the client height minus this, e.g. 300 - 18 = 282.
constexpr int StatusHeight = 18;
// Buttons sit 2 pixels down and are 22 high, which leaves 2 of the toolbar's 26 pixels free below
// them.
constexpr int ButtonTop = 2;
constexpr int ButtonHeight = 22;
// The height half of the limit ApplyTexts passes to SetMinSize.
constexpr int MinimumHeight = 121;
// Minimum widths by language, with and without the Open button.
constexpr int MinWidthWithOpen[2] = {372, 496};
// Index 1 is taken only when the language in force is Russian; any other language uses index 0.
constexpr int MinWidthWithoutOpen[2] = {302, 411};

// Per language page: widths of the Close, Open, Search and Tools buttons and the About panel.
struct TPageWidths {
  // Field order matches the columns of the PageWidths rows below; the panels hold their buttons
  // plus 2-pixel separators.
  int closePanel, closeButton, openPanel, openButton, searchButton, toolsButton, aboutPanel, aboutButton;
};
// Indexed by the language value that BuildToolbarPage gets, the same value that picks the pages_
// entry and offsets the button ids. For example, the English Search/Tools panel is 78 + 68 + 4 =
// 150 wide: two buttons and two separators.
constexpr TPageWidths PageWidths[2] = {
    {70, 68, 70, 68, 78, 68, 66, 62},
    {85, 83, 85, 83, 78, 113, 115, 111},
};

}  // namespace

// The window is built, then run modally; when ShowModal returns, the unique_ptr destroys it, and
// its destructor takes down a find dialog still open.
void ShowFileDump(const TPreferences& preferences, const std::wstring& path, bool showOpenButton) {
  auto form = std::make_unique<TViewerWindow>(preferences, path, showOpenButton);
  form->CreateViewer();
  form->ShowModal();
}

// Only stores its arguments: no window exists until CreateViewer.
TViewerWindow::TViewerWindow(const TPreferences& preferences, std::wstring path, bool showOpenButton)
    : TForm(preferences), preferences_(preferences), viewedPath_(std::move(path)), showOpenButton_(showOpenButton) {}

// A find dialog left open is taken off the modeless list before it is destroyed, so the list keeps
// no handle of a destroyed window.
TViewerWindow::~TViewerWindow() {
  if (findDialog_) {
    RemoveModelessDialog(findDialog_);
    DestroyWindow(findDialog_);
  }
}

void TViewerWindow::CreateViewer() {
  SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clBlack));
  SetKeyPreview(true);
  SetDialogBehaviour(true);
  GradientCaption().SetActive(true);
  GradientCaption().SetStartColor(GetSysColor(COLOR_ACTIVECAPTION));
  GradientCaption().SetFont(CyrillicFont(L"Trebuchet MS", 19, fsBold, clAqua));
  // The common find dialog notifies its owner with this registered message; HandleMessage matches
  // it only when registration gave a nonzero number.
  findMessage_ = RegisterWindowMessageW(FINDMSGSTRINGW);
  // FormCreate and the building steps it calls run inside this call, so the fonts and caption
  // settings above must already be in place.
  CreateForm(GetActiveWindow(), WS_OVERLAPPEDWINDOW, 0, DesignWidth, DesignHeight);
  // Centred again at the size of the window's DPI.
  CentreInsideWorkArea();
}

void TViewerWindow::FormCreate() {
  // The designed outer size, centred in the work area.
  SetSize(DesignWidth, DesignHeight);
  const tWindowPos at = CentreInWorkArea(Width(), Height());
  SetPosition(at.Left, at.Top);

  SetProgramIcon();
  AddAboutToSystemMenu(Handle());

  // Frame and menus come before ApplyTexts, which writes captions, hints and menu texts into the
  // pages and items built here.
  BuildFrame();
  BuildMenus();
  imgResize.ShowSizeGrip();
  ApplyTexts();
  // The Starting stage until the first activation loads the file (no messages run here yet).
  pnlViewer.SetVisible(false);
  pnlStarting.BringToFront();
}

void TViewerWindow::BuildFrame() {
  const HWND form = Handle();
  RECT client{};
  GetClientRect(form, &client);
  const int width = client.right, height = client.bottom;

  ::BuildStatusLine({pnlStatus, lblPathNull, imgResize, pnlPath, lblPath}, form, height - StatusHeight, width, idPath,
                  idResize);

  // The page control takes the space above the status line; the Starting and Viewer panels are
  // both full-size children of it, and ShowStage shows one and hides the other.
  pnlPageControl.CreatePlain(form, TAlign::Client, 0, 0, width, height - StatusHeight);
  const HWND pages = pnlPageControl.Handle();

  pnlStarting.CreatePlain(pages, TAlign::Client, 0, 0, width, height - StatusHeight, idStarting);
  lblStarting.SetAlign(TAlign::Client);
  lblStarting.SetAutoSize(false);
  lblStarting.SetAlignment(TAlignment::Center);
  lblStarting.SetLayout(TTextLayout::Center);
  lblStarting.SetFont(CyrillicFont(L"Times New Roman", 64, fsBold, clAqua));
  lblStarting.SetShadowColor(clNavy);
  lblStarting.SetShadowSize(2);
  lblStarting.SetShadowPos(TShadowPosition::RightTop);
  lblStarting.Create(pnlStarting.Handle(), 0, 0, width, height - StatusHeight);
  pnlStarting.Realign();

  pnlViewer.CreatePlain(pages, TAlign::Client, 0, 0, width, height - StatusHeight, idViewer);
  const HWND viewer = pnlViewer.Handle();
  pnlToolbar.CreatePlain(viewer, TAlign::Top, 0, 0, width, ToolbarHeight);
  BuildToolbar();
  bvlToolbar.SetAlign(TAlign::Top);
  bvlToolbar.SetShape(TBevelShape::TopLine);
  bvlToolbar.SetStyle(TBevelCut::Raised);
  bvlToolbar.Create(viewer, 0, ToolbarHeight, width, 2);
  pnlView.SetBorderWidth(5);
  pnlView.CreatePlain(viewer, TAlign::Client, 0, ToolbarHeight + 2, width, 200);
  byteView.SetAlign(TAlign::Client);
  byteView.Create(pnlView.Handle(), 5, 5, 100, 100, idByteView);
  // Both callbacks capture this, so they rely on the byte view not outliving the window that owns
  // it.
  byteView.OnCopyRefused = [this] { ShowMessageWindow(preferences_, Tr(msgSelectionTooLarge), mkError); };
  byteView.OnSearchEnded = [this](int64_t found) { SearchEnded(found); };
  pnlView.Realign();
  // Realigned from the innermost panel out to the form, so each parent lays out children that
  // already have their sizes.
  pnlViewer.Realign();
  pnlPageControl.Realign();
  Realign();
}

void TViewerWindow::BuildToolbar() {
  const HWND bar = pnlToolbar.Handle();
  pnlBevel.CreatePlain(bar, TAlign::Left, 0, 0, 10, ToolbarHeight);
  bvlGrip.SetShape(TBevelShape::Box);
  bvlGrip.SetStyle(TBevelCut::Raised);
  bvlGrip.Create(pnlBevel.Handle(), 3, 1, 4, 24);
  toolbarNotebook.SetAlign(TAlign::Client);
  toolbarNotebook.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clBlack));
  toolbarNotebook.Create(bar, 10, 0, 600, ToolbarHeight, idNotebook);
  BuildToolbarPage(toolbarNotebook.AddPage(L"English"), LangEnglish);
  BuildToolbarPage(toolbarNotebook.AddPage(L"Russian"), LangRussian);
  pnlToolbar.Realign();
}

void TViewerWindow::BuildToolbarPage(TPage& page, int language) {
  TToolbarPage& p = pages_[static_cast<size_t>(language)];
  const TPageWidths& w = PageWidths[language];
  // Each page's five button ids start at base: Close, Open, Search, Tools, About. For language 1
  // that is idClose + pageIdStep up to idClose + pageIdStep + 4, so the two pages never share an
  // id.
  const int base = idClose + language * pageIdStep;
  const HWND host = page.Handle();
  auto panel = [&](TPanel& panel, TAlign align, int x, int width) {
    panel.CreatePlain(host, align, x, 0, width, ToolbarHeight);
  };
  auto button = [&](TSpeedButton& b, TPanel& in, int x, int width, int id, size_t separator) {
    b.Create(in.Handle(), x, ButtonTop, width, ButtonHeight, id);
    // Each button is followed by its 2-pixel separator (the About button's stands before it).
    const int sx = &b == &p.btnAbout ? 0 : x + width;
    p.separators[separator].SetShape(TBevelShape::LeftLine);
    p.separators[separator].Create(in.Handle(), sx, 1, 2, ToolbarHeight - 2);
  };
  panel(p.pnlClose, TAlign::Left, 0, w.closePanel);
  panel(p.pnlOpen, TAlign::Left, w.closePanel, w.openPanel);
  panel(p.pnlButton, TAlign::Left, w.closePanel + w.openPanel, w.searchButton + w.toolsButton + 4);
  panel(p.pnlAbout, TAlign::Right, 400, w.aboutPanel);
  button(p.btnClose, p.pnlClose, 0, w.closeButton, base, 0);
  button(p.btnOpen, p.pnlOpen, 0, w.openButton, base + 1, 1);
  button(p.btnSearch, p.pnlButton, 0, w.searchButton, base + 2, 2);
  button(p.btnTools, p.pnlButton, w.searchButton + 2, w.toolsButton, base + 3, 3);
  button(p.btnAbout, p.pnlAbout, w.aboutPanel - w.aboutButton - 2, w.aboutButton, base + 4, 4);
  p.btnClose.OnClick = [this](TWindow&) { CloseClick(); };
  p.btnOpen.OnClick = [this](TWindow&) { btnOpenClick(); };
  p.btnSearch.OnClick = [this](TWindow& sender) { btnSearchClick(sender); };
  p.btnTools.OnClick = [this](TWindow& sender) { btnToolsClick(sender); };
  p.btnAbout.OnClick = [this](TWindow&) { btnAboutClick(); };
  page.Realign();
}

// Items are added with empty texts, which ApplyTexts fills in. Search again starts greyed, and
// only pmFindClick enables it.
void TViewerWindow::BuildMenus() {
  pmSearch_.Reset(CreatePopupMenu());
  AppendMenuW(pmSearch_.Get(), MF_STRING, cmFind, L"");
  AppendMenuW(pmSearch_.Get(), MF_STRING | MF_GRAYED, cmAgain, L"");
  pmTools_.Reset(CreatePopupMenu());
  pmReview_ = CreatePopupMenu();
  AppendMenuW(pmReview_, MF_STRING, cmHex, L"");
  AppendMenuW(pmReview_, MF_STRING, cmBin, L"");
  AppendMenuW(pmTools_.Get(), MF_STRING, cmCopy, L"");
  // The Review submenu is inserted by its handle, so it has no command id and is addressed below
  // by position 1 (with true): the second item of the Tools menu, after Copy.
  AppendMenuW(pmTools_.Get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(pmReview_), L"");
  AppendMenuW(pmTools_.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(pmTools_.Get(), MF_STRING, cmProperties, L"");
  AppendMenuW(pmTools_.Get(), MF_STRING, cmCalculator, L"");

  const HIMAGELIST pictures = ImageMenu();
  menuPictures_.SetPicture(pmSearch_.Get(), cmFind, false, pictures, imFolderMagnifier);
  menuPictures_.SetPicture(pmSearch_.Get(), cmAgain, false, pictures, imPageMarks);
  menuPictures_.SetPicture(pmTools_.Get(), cmCopy, false, pictures, imFolderDocument);
  menuPictures_.SetPicture(pmTools_.Get(), 1, true, pictures, imAboutLines);
  menuPictures_.SetPicture(pmReview_, cmHex, false, pictures, imPageGrid);
  menuPictures_.SetPicture(pmReview_, cmBin, false, pictures, imRedFlag);
  menuPictures_.SetPicture(pmTools_.Get(), cmProperties, false, pictures, imSheetTable);
  menuPictures_.SetPicture(pmTools_.Get(), cmCalculator, false, pictures, imFirstAid);
}

void TViewerWindow::ApplyTexts() {
  // The Open button and the size limits that go with it.
  for (TToolbarPage& p : pages_) p.pnlOpen.SetVisible(showOpenButton_);
  for (TPage* page : {&toolbarNotebook.Page(0), &toolbarNotebook.Page(1)}) page->Realign();
  // For example, Russian with the Open button gives a minimum of 496 by 121; English without it
  // gives 302 by 121.
  const int language = Language() == LangRussian ? 1 : 0;
  SetMinSize(showOpenButton_ ? MinWidthWithOpen[language] : MinWidthWithoutOpen[language], MinimumHeight);

  // Menu captions.
  SetMenuText(pmSearch_.Get(), cmFind, false, std::wstring(Tr(msgFind)) + L"\tCtrl+F");
  SetMenuText(pmSearch_.Get(), cmAgain, false, std::wstring(Tr(msgSearchAgain)) + L"   \tF3");
  SetMenuText(pmTools_.Get(), cmCopy, false, std::wstring(Tr(msgCopySelectedText)) + L"   \tCtrl+C");
  SetMenuText(pmTools_.Get(), 1, true, std::wstring(Tr(msgReviewMode)) + L":");
  SetMenuText(pmReview_, cmHex, false, Tr(msgHexMode));
  SetMenuText(pmReview_, cmBin, false, Tr(msgBinaryMode));
  SetMenuText(pmTools_.Get(), cmProperties, false, Tr(msgProperties));
  SetMenuText(pmTools_.Get(), cmCalculator, false, Tr(msgCalculator));

  // The page of the language in force.
  toolbarNotebook.SetPageIndex(language);

  // Buttons: captions, hints, colours and pictures (the Russian page takes the English one's).
  struct Look {
    COLORREF color;
    int picture;
  };
  // Both pages receive captions and hints in the language in force; they differ only in the widths
  // set when they were built.
  for (TToolbarPage& p : pages_) {
    const std::pair<TSpeedButton*, Look> buttons[] = {
        {&p.btnClose, {clRed, imRedCross}},       {&p.btnOpen, {clNavy, imOpenFolder}},
        {&p.btnSearch, {clBlue, imFolderMagnifier}}, {&p.btnTools, {clMaroon, imSheetTable}},
        {&p.btnAbout, {clOlive, imAboutLines}},
    };
    for (const auto& [button, look] : buttons) {
      button->SetFontColor(look.color);
      button->SetGlyph(ImageMenu(), look.picture);
      button->SetCursor(crHand3D);
    }
    p.btnClose.SetText(Tr(msgClose));
    p.btnClose.SetHint(Tr(msgCloseHint));
    p.btnOpen.SetText(Tr(msgOpen));
    p.btnOpen.SetHint(Tr(msgSelectFileHint));
    for (TSpeedButton* b : {&p.btnSearch, &p.btnTools, &p.btnAbout}) b->SetHint(Tr(msgMoreInfoHint));
    p.btnSearch.SetText(Tr(msgSearch));
    p.btnTools.SetText(Tr(msgTools));
    p.btnAbout.SetText(Tr(msgAbout));
  }

  // Cursors.
  for (TWindow* w : std::initializer_list<TWindow*>{&pnlToolbar, &pnlBevel, &toolbarNotebook, &pnlView, &byteView})
    w->SetCursor(crArrow3D);
  for (TToolbarPage& p : pages_)
    for (TWindow* w : std::initializer_list<TWindow*>{&p.pnlClose, &p.pnlOpen, &p.pnlButton, &p.pnlAbout})
      w->SetCursor(crArrow3D);

  // The Starting stage's text.
  lblStarting.SetText(Tr(msgDuplicating));
}

// The first activation shows the window's caption and loads the file. Later ones only refresh the
// file size, since the file may have grown or shrunk while another window was active.
void TViewerWindow::FormActivate() {
  // Every activation: the file may have changed meanwhile.
  if (activated_) {
    byteView.RefreshFileSize();
    return;
  }
  activated_ = true;
  // The path line is shortened to the window's current width before the slow load starts.
  FormResize();
  SetText(Tr(msgViewerCaption));
  RepaintCaption();
  LoadFile();
}

// The Starting stage is painted before byteView.Open, which may take long on a large file. The
// view then opens in hex mode, with the Hex item greyed and Binary enabled, matching what
// pmHexBinClick would set.
void TViewerWindow::LoadFile() {
  ShowStage(stStarting);
  byteView.Open(viewedPath_);
  byteView.SetMode(vbmodeHex);
  EnableMenuItem(pmReview_, cmHex, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(pmReview_, cmBin, MF_BYCOMMAND | MF_ENABLED);
  ShowStage(stViewer);
}

// Gives every visible part the busy cursor while Starting and the arrow otherwise, and brings the
// stage's panel to the front.
void TViewerWindow::ShowStage(TStage stage) {
  stage_ = stage;
  const int cursor = stage == stStarting ? crBusy3D : crArrow3D;
  SetCursor(cursor);
  pnlPageControl.SetCursor(cursor);
  TPanel& front = stage == stStarting ? pnlStarting : pnlViewer;
  TPanel& back = stage == stStarting ? pnlViewer : pnlStarting;
  front.SetCursor(cursor);
  lblStarting.SetCursor(cursor);
  front.SetVisible(true);
  front.BringToFront();
  back.SetVisible(false);
  pnlStatus.SetCursor(cursor);
  pnlPath.SetCursor(cursor);
  lblPath.SetCursor(cursor);
  POINT pointer{};
  GetCursorPos(&pointer);
  // The pointer is changed at once only while it lies over one of this window's own windows;
  // elsewhere it is left to the window under it.
  if (Handle() && WindowFromPoint(pointer) && GetAncestor(WindowFromPoint(pointer), GA_ROOT) == Handle())
    ::SetCursor(AppCursor(cursor));
  if (stage == stViewer) SetFocus(byteView.Handle());
  // The stage is on screen before the slow step that may follow (opening a large file).
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TViewerWindow::Resized() {
  TForm::Resized();
  FormResize();
}

// The path line is shortened again at each size, so the full path is recomputed from viewedPath_
// every time.
void TViewerWindow::FormResize() {
  ShowShortenedPath(lblPath, pnlPath, viewedPath_);
}

bool TViewerWindow::EscapePressed() {
  // Escape ends a running search first, and only then the window.
  if (byteView.Searching())
    byteView.CancelSearch();
  else
    CloseClick();
  // Escape is always reported as handled, whether it cancelled a search or closed the window.
  return true;
}

// Key preview is switched on in CreateViewer, so these keys reach the form before the byte view
// handles them.
void TViewerWindow::FormKeyDown(WORD& key, TShiftState shift) {
  const bool ctrl = (shift & ssCtrl) != 0;
  switch (key) {
    case VK_F3:
      // pmAgainClick does its own check, so F3 does nothing while Search again is disabled or a
      // search runs.
      pmAgainClick();
      break;
    case 'F':
      if (ctrl) pmFindClick();
      break;
    case 'C':
      // The control would copy once more; one copy (and at most one refusal) is enough.
      if (ctrl && copyEnabled_) {
        pmCopyClick();
        key = 0;
      }
      break;
    default:
      break;
  }
}

void TViewerWindow::FormClose() {
  // The worker stops at its next block; its message to a window that is gone then fails without
  // effect.
  byteView.CancelSearch();
  if (findDialog_) {
    RemoveModelessDialog(findDialog_);
    DestroyWindow(findDialog_);
    // Cleared so the destructor does not remove and destroy the same dialog a second time.
    findDialog_ = nullptr;
  }
}

LRESULT TViewerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (findMessage_ && message == findMessage_) {
    const auto* find = reinterpret_cast<const FINDREPLACEW*>(lParam);
    if (find->Flags & FR_DIALOGTERM)
      FindDialogClose();
    else if (find->Flags & FR_FINDNEXT) {
      // The dialog closes first: a question shown from inside its button would lose the
      // activation to the closing dialog's owner.
      if (findDialog_) PostMessageW(findDialog_, WM_COMMAND, IDCANCEL, 0);
      // Queued behind the dialog's cancel in this thread's queue, so FindDialogFind runs after the
      // dialog has begun to close.
      PostMessageW(Handle(), WM_APP_VIEWER_FIND, 0, 0);
    }
    return 0;
  }
  if (message == WM_APP_VIEWER_FIND) {
    FindDialogFind();
    return 0;
  }
  // Each tick of the calculator timer moves the calculator keys on by one step: a look for the
  // started window, or one key.
  if (message == WM_TIMER && wParam == TCalculatorKeys::TimerId) {
    calculatorKeys.Step();
    return 0;
  }
  // Windows sends this to the menu's owner while a popup menu waits for input, so the hand cursor
  // is set again on each of these messages.
  if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
    // The hand over the open popup menus, as over every other command.
    ::SetCursor(AppCursor(crHand3D));
    return 0;
  }
  // Menu choices arrive with lParam 0 and notification code 0, which sets them apart from control
  // notifications and accelerators.
  if (message == WM_COMMAND && lParam == 0 && HIWORD(wParam) == 0) {
    MenuCommand(LOWORD(wParam));
    return 0;
  }
  // Owner-draw messages for the menu pictures return TRUE only when menuPictures_ claims them; any
  // other message goes on to TForm.
  if ((message == WM_MEASUREITEM || message == WM_DRAWITEM) && menuPictures_.OwnerMessage(message, lParam, Dpi()))
    return TRUE;
  return TForm::HandleMessage(message, wParam, lParam);
}
