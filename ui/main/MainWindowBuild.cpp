// The main window's controls: the frame, the command bar, the three work-area panels and the
// status line, made once at creation.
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
#include "ui/common/LabelLook.h"
#include "ui/common/MessageWindow.h"
#include "ui/common/PathStatusLine.h"
#include "ui/main/MainWindowLayout.h"
#include "ScourlyVersion.h"  // made by the build from the VERSION file

using namespace main_window_layout;

// Builds the main window's whole control tree once. BuildFrame nests pnlPageControl, then
// pnlWorking, then the command-bar notebook, a raised bevel, the status line and
// pnlPageControlWork. That last panel holds the messages, scanning and viewer panels, all three
// Client-aligned in the same parent. Each child is created with its parent's Handle(), so every
// parent is built before its children. Positions and sizes come from main_window_layout and are
// starting rectangles that alignment and Realign then settle. Caption fonts are scaled and the
// frame realigned only after every control exists.
void TMainWindow::BuildFrame() {
  const HWND form = Handle();
  BevelMainMenu.SetAlign(TAlign::Top);
  BevelMainMenu.SetShape(TBevelShape::TopLine);
  // The bevel is 2 pixels tall at y 0, so pnlPageControl below it starts at y 2.
  BevelMainMenu.Create(form, 0, 0, FormWidth, 2);
  // The height of 300 is only a starting value: Client alignment gives the panel whatever the
  // frame leaves.
  pnlPageControl.CreatePlain(form, TAlign::Client, 0, 2, FormWidth, 300);
  pnlWorking.CreatePlain(pnlPageControl.Handle(), TAlign::Client, 0, 0, FormWidth, 300);
  // The command bar is created before BevelNotebook so that the bevel, placed at y
  // CommandBarHeight, sits directly under it.
  BuildCommandBar();
  BevelNotebook.SetAlign(TAlign::Top);
  BevelNotebook.SetShape(TBevelShape::TopLine);
  BevelNotebook.SetStyle(TBevelCut::Raised);
  // The bevel runs from y 26 to 28, so the work area created below starts at y 28 (26 for the bar
  // plus 2).
  BevelNotebook.Create(pnlWorking.Handle(), 0, CommandBarHeight, FormWidth, 2);
  // The status line is built inside pnlWorking at y 280, before the work area that fills the space
  // above it.
  BuildStatusLine();
  // The 5-pixel border keeps the three work panels off the edges of the area they share.
  pnlPageControlWork.SetBorderWidth(5);
  pnlPageControlWork.CreatePlain(pnlWorking.Handle(), TAlign::Client, 0, 28, FormWidth, 250);
  // The messages, scanning and viewer panels all fill pnlPageControlWork; another part of the
  // window decides which one is visible.
  BuildMessagesPanel();
  BuildScanningPanel();
  BuildViewerPanel();
  // This runs last, so that every label built above gets its scaled font.
  ScaleCaptionFonts();
  Realign();
}

void TMainWindow::BuildCommandBar() {
  Notebook.SetAlign(TAlign::Top);
  Notebook.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clBlack));
  Notebook.Create(pnlWorking.Handle(), 0, 0, FormWidth, CommandBarHeight, idNotebook);
  // The widths are for the Exit, Open and Mask buttons. Each button is followed by a 2-pixel
  // bevel, so the English row spans 58+2+68+2+63+2 = 195 pixels.
  BuildCommandPage(Notebook.AddPage(L"English"), LangEnglish, {58, 68, 63});
  BuildCommandPage(Notebook.AddPage(L"Russian"), LangRussian, {73, 83, 73});

  TPage& stop = Notebook.AddPage(L"Stop");
  btnStop.SetFont(CyrillicFont(L"Tahoma", 21, fsBold, clRed));
  btnStop.SetFontColorMove(clTeal);
  btnStop.SetFontStyleMove(fsBold);
  btnStop.SetCursor(crHand3D);
  // The x of 10 and the width of FormWidth - 20 (646) leave a 10-pixel margin on each side of the
  // single Stop button.
  btnStop.Create(stop.Handle(), 10, 0, FormWidth - 20, CommandBarHeight, idBtnStop);
  btnStop.OnClick = [this](TWindow&) { btnStopClick(); };

  TPage& progress = Notebook.AddPage(L"Progres");
  ProgressBar.SetAlign(TAlign::Client);
  ProgressBar.Create(progress.Handle(), 0, 0, FormWidth, CommandBarHeight, idProgressBar);
  // The progress bar counts in percent, unlike Gauge, whose range StartRemoval sets to the number
  // of files.
  ProgressBar.SetRange(0, 100);

  TPage& gauge = Notebook.AddPage(L"Gauge");
  Gauge.SetAlign(TAlign::Client);
  Gauge.SetColor(clRed);
  Gauge.SetForeColor(clLime);
  Gauge.SetFont(CyrillicFont(L"MS Sans Serif", 32, fsBold, clBlack));
  Gauge.Create(gauge.Handle(), 0, 0, FormWidth, CommandBarHeight, idGauge);
}

// Fills the command page of one language, stored at commandPages_[language]. Its five buttons get
// ids from base to base+4: Exit, Open and Mask, then Info and FirstAid.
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
  // x moves right by each button's width plus its 2-pixel bevel. For English: Exit at 0, bevel at
  // 58, Open at 60, bevel at 128, Mask at 130, bevel at 193.
  int x = 0;
  for (int i = 0; i < 3; ++i) {
    Item& item = items[i];
    // Each page is captioned once, in its own language.
    item.button.SetText(item.caption.Text[language]);
    item.button.SetHint(item.hint.Text[language]);
    item.button.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, item.color));
    item.button.SetGlyph(ImageMenu(), item.picture);
    item.button.SetCursor(crHand3D);
    // The button's id is base + i, so both language pages keep the same order of ids.
    item.button.Create(page.Handle(), x, 0, widths[size_t(i)], CommandBarHeight, base + i);
    x += widths[size_t(i)];
    c.bevels[i].SetShape(TBevelShape::LeftLine);
    c.bevels[i].Create(page.Handle(), x, 1, 2, CommandBarHeight - 2);
    x += 2;
  }
  // The picture buttons are named by their hints also while disabled (when they show none).
  c.btnInfo.OnAccessible = [language](TAccessibleItem& item) { item.Name = HintName(msgScanResultsHint.Text[language]); };
  c.btnFirstAid.OnAccessible = [language](TAccessibleItem& item) { item.Name = HintName(msgMoreInfoHint.Text[language]); };
  // Both language pages send their clicks to the same handlers; only the captions differ.
  c.btnExit.OnClick = [this](TWindow&) { ExitClick(); };
  c.btnOpen.OnClick = [this](TWindow&) { btnOpenClick(); };
  c.btnMask.OnClick = [this](TWindow&) { btnMaskClick(); };

  // A 50-pixel panel, right-aligned and starting at x 616, holds the two 23-pixel picture buttons
  // at x 2 and x 25.
  c.pnlInfoHelp.CreatePlain(page.Handle(), TAlign::Right, FormWidth - 50, 0, 50, CommandBarHeight);
  c.btnInfo.SetGlyph(ImageMenu(), imAboutLines);
  c.btnInfo.SetCursor(crHand3D);
  c.btnInfo.Create(c.pnlInfoHelp.Handle(), 2, 1, 23, 23, base + 3);
  c.btnInfo.OnClick = [this](TWindow&) { btnInfoClick(); };
  c.btnFirstAid.SetGlyph(ImageMenu(), imFirstAid);
  c.btnFirstAid.SetCursor(crHand3D);
  c.btnFirstAid.Create(c.pnlInfoHelp.Handle(), 25, 1, 23, 23, base + 4);
  c.btnFirstAid.OnClick = [this](TWindow&) { btnFirstAidClick(); };
  // The page is realigned after all its children exist, so the right-aligned Info/FirstAid panel
  // takes its place.
  page.Realign();
}

void TMainWindow::BuildMessagesPanel() {
  pnlMessages.CreatePlain(pnlPageControlWork.Handle(), TAlign::Client, 0, 0, 600, 300, idPnlMessages);
  lblMessages.SetAlign(TAlign::Client);
  // With AutoSize off and WordWrap on, a long message wraps inside the panel instead of resizing
  // the label.
  lblMessages.SetAutoSize(false);
  lblMessages.SetWordWrap(true);
  lblMessages.SetAlignment(TAlignment::Center);
  lblMessages.SetLayout(TTextLayout::Center);
  lblMessages.SetShadowSize(2);
  lblMessages.SetShadowPos(TShadowPosition::RightTop);
  lblMessages.SetFont(CyrillicFont(L"Times New Roman", 48, fsBold, clAqua));
  lblMessages.Create(pnlMessages.Handle(), 0, 0, 600, 300, idLblMessages);
}

void TMainWindow::BuildScanningPanel() {
  pnlScanning.SetAlign(TAlign::Client);
  // The background uses the system's tooltip colour, read once here at build time.
  pnlScanning.SetColor(GetSysColor(COLOR_INFOBK));
  pnlScanning.SetBevelOuter(TBevelCut::Lowered);
  pnlScanning.SetCursor(crBusy3D);
  pnlScanning.Create(pnlPageControlWork.Handle(), 0, 0, 600, 300, idPnlScanning);
  pnlScanInformation.SetParentColor(true);
  pnlScanInformation.SetCursor(crBusy3D);
  // The 78-pixel strip at the bottom is 26 for nbScanMode plus 26 for each of the two count rows.
  pnlScanInformation.CreatePlain(pnlScanning.Handle(), TAlign::Bottom, 0, 220, 600, 78);

  // The big "Scanning" over the panel, and the stage's line under it: the current folder and
  // file while listing (their page "Path"), the sort's or forming's message (page "Msg").
  const TLabelLook centered{.Align = TAlign::Client, .Alignment = TAlignment::Center, .Layout = TTextLayout::Center,
                            .AutoSize = false, .Transparent = true, .Cursor = crBusy3D};
  // lblScanning uses a wrapping copy of the look, while lblScanMsg below keeps the unwrapped
  // centered look.
  TLabelLook wrapped = centered;
  wrapped.WordWrap = true;
  SetLook(lblScanning, wrapped, CyrillicFont(L"Times New Roman", 48, fsBold, clAqua));
  SetShadow(lblScanning, {clNavy, 2, TShadowPosition::RightTop});
  lblScanning.Create(pnlScanning.Handle(), 0, 0, 600, 200, idLblScanning);

  const HWND info = pnlScanInformation.Handle();
  nbScanMode.SetAlign(TAlign::Top);
  nbScanMode.SetParentColor(true);
  nbScanMode.Create(info, 0, 0, 600, 26);
  TPage& path = nbScanMode.AddPage(L"Path");
  TPage& msg = nbScanMode.AddPage(L"Msg");
  // The file name keeps a fixed share of its row (FormResize): it changes several times a
  // second during a scan and must not re-lay out the row each time.
  SetLook(lblFileName,
          {.Align = TAlign::Right, .Alignment = TAlignment::RightJustify, .Layout = TTextLayout::Center,
           .AutoSize = false, .Transparent = true, .Cursor = crBusy3D},
          CyrillicFont(L"MS Sans Serif", 13, 0, clBlue));
  lblFileName.Create(path.Handle(), 400, 0, 10, 26, idLblFileName);
  SetLook(lblDirName,
          {.Align = TAlign::Client, .Layout = TTextLayout::Center, .AutoSize = false, .Transparent = true,
           .Cursor = crBusy3D},
          CyrillicFont(L"MS Sans Serif", 13, 0, clNavy));
  // The folder label fills whatever the right-aligned file-name label leaves on its row.
  lblDirName.Create(path.Handle(), 0, 0, 400, 26, idLblDirName);
  SetLook(lblScanMsg, centered, CyrillicFont(L"Tahoma", 21, fsBold, clOlive));
  lblScanMsg.SetShadowColor(clAqua);
  lblScanMsg.Create(msg.Handle(), 0, 0, 600, 26, idLblScanMsg);
  // Each page is realigned once its labels exist, so the Right and Client alignments take effect.
  path.Realign();
  msg.Realign();
  // The count rows are created before pnlScanInformation.Realign, so the realign places them under
  // nbScanMode.
  BuildScanCounts();
  pnlScanInformation.Realign();
}

// The scan's counts under its stage line: two rows of titles and numbers.
void TMainWindow::BuildScanCounts() {
  const HWND info = pnlScanInformation.Handle();
  const TFont title = CyrillicFont(L"MS Sans Serif", 13, 0, clMaroon);
  // All numbers share the Tahoma bold font and differ only in colour; titles share the maroon
  // font, apart from the purple "scanned" heading.
  auto number = [](COLORREF color) { return CyrillicFont(L"Tahoma", 19, fsBold, color); };
  const struct {
    TPanel& row;
    TLabel& label;
    TAlign align;
    TFont font;
    int id;
  } counts[] = {
      {pnlScannedInfo, lblScannedTitle, TAlign::Left, CyrillicFont(L"MS Sans Serif", 13, fsBold, clPurple),
       idLblScannedTitle},
      {pnlScannedInfo, lblFolderTitle, TAlign::Left, title, idLblFolderTitle},
      {pnlScannedInfo, lblFolder, TAlign::Left, number(clNavy), idLblFolder},
      {pnlScannedInfo, lblFileTitle, TAlign::Left, title, idLblFileTitle},
      {pnlScannedInfo, lblFile, TAlign::Left, number(clBlue), idLblFile},
      {pnlResultInfo, lblFoundTitle, TAlign::Left, title, idLblFoundTitle},
      {pnlResultInfo, lblFound, TAlign::Left, number(clFuchsia), idLblFound},
      {pnlResultInfo, lblTime, TAlign::Right, number(clBlack), idLblTime},
      {pnlResultInfo, lblTimeTitle, TAlign::Right, title, idLblTimeTitle},
  };
  // Each row is created first, then it receives only its own entries from counts, in the array's
  // order. Left-aligned labels therefore run left to right as listed, and the two Right-aligned
  // ones are listed time first, then its title.
  for (TPanel* row : {&pnlScannedInfo, &pnlResultInfo}) {
    row->SetParentColor(true);
    row->SetCursor(crBusy3D);
    // Both rows start at y 26 with Top alignment; alignment stacks them under nbScanMode.
    row->CreatePlain(info, TAlign::Top, 0, 26, 600, 26);
    for (const auto& c : counts) {
      // Rows are matched by address, not by value.
      if (&c.row != row) continue;
      SetLook(c.label, {.Align = c.align, .Layout = TTextLayout::Center, .Transparent = true, .Cursor = crBusy3D},
              c.font);
      c.label.Create(row->Handle(), 0, 0, 10, 26, c.id);
    }
  }
}

void TMainWindow::BuildViewerPanel() {
  pnlViewer.CreatePlain(pnlPageControlWork.Handle(), TAlign::Client, 0, 0, 600, 300, idPnlViewer);
  // The 32-pixel delete area sits at y 268 = 300 - 32, and the list fills the 268 pixels above it.
  pnlDelBtn.CreatePlain(pnlViewer.Handle(), TAlign::Bottom, 0, 268, 600, 32);
  listView_.SetAlign(TAlign::Client);
  listView_.SetCursor(crArrow3D);
  // The list view is given the address of foundList_, the same list that removal outcomes are
  // written into.
  listView_.SetEntries(&foundList_);
  listView_.Create(pnlViewer.Handle(), 0, 0, 600, 268, idListView);
  // Tab reaches the list before the delete area below it.
  SetWindowPos(listView_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetControlCursor(listView_.Handle(), crArrow3D);
  // A double click and the toggle key run the same handler.
  listView_.OnDblClick = [this] { ListViewDblClick(); };
  listView_.OnRightClick = [this] { ListViewMouseDown(); };
  // Both a selection change and a change of the pointed row refresh the reason shown in the status
  // line.
  listView_.OnSelectionChanged = [this] { ShowEntryReason(); };
  listView_.OnPointedRowChanged = [this] { ShowEntryReason(); };
  listView_.OnToggleKey = [this] { ListViewDblClick(); };
  listView_.OnContextKey = [this] { ListViewContextKey(); };
  listView_.OnDeleteKey = [this] { ListViewDeleteKey(); };

  nbDelBtn.SetAlign(TAlign::Client);
  // The four pages are the delete button, the "deleting" text during a removal, and the success
  // and error notices. StartRemoval switches to daText, and OnRemovalEnded switches to daDeleteOk
  // or daDeleteError.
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
  // The 25-pixel button is bottom-aligned in the 32-pixel panel, leaving a 7-pixel gap above it.
  btnDelete.Create(pnlDelete.Handle(), 0, 7, 600, 25, idBtnDelete);
  btnDelete.OnClick = [this](TWindow&) { btnDeleteClick(); };
  pnlDelete.Realign();

  // Creates a centred label that fills its page and realigns that page. The layout argument lets
  // the outcome notices sit at the bottom.
  auto centred = [](TLabel& l, TPage& page, const TFont& font, TTextLayout layout, int id) {
    l.SetAlign(TAlign::Client);
    l.SetAutoSize(false);
    l.SetAlignment(TAlignment::Center);
    l.SetLayout(layout);
    l.SetFont(font);
    l.Create(page.Handle(), 0, 0, 600, 32, id);
    page.Realign();
  };
  // The shadow colour is set before the label is created by centred.
  lblDelete.SetShadowColor(clYellow);
  centred(lblDelete, text, CyrillicFont(L"Tahoma", 29, fsBold, clRed), TTextLayout::Center, idLblDelete);
  centred(lblDeleteOk, ok, CyrillicFont(L"Times New Roman", 19, fsBold, clBlue), TTextLayout::Bottom, idLblDeleteOk);
  lblDeleteError.SetShadowColor(clYellow);
  centred(lblDeleteError, error, CyrillicFont(L"Times New Roman", 19, fsBold, clRed), TTextLayout::Bottom,
          idLblDeleteError);
}

// The path labels and the size grip come from the shared ::BuildStatusLine at y 280; lblTotal is
// then added to its pnlStatus.
void TMainWindow::BuildStatusLine() {
  ::BuildStatusLine({pnlStatus, lblPathNull, imgResize, pnlPath, lblPath}, pnlWorking.Handle(), 280, FormWidth, idLblPath,
                  idImgResize);
  // Right of the path, left of the size grip: it takes the width its text needs.
  lblTotal.SetAlign(TAlign::Right);
  // A width of 0 at creation is enough, because AutoSize sizes the label to its text whenever the
  // text changes.
  lblTotal.SetAutoSize(true);
  lblTotal.SetLayout(TTextLayout::Center);
  lblTotal.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clNavy));
  lblTotal.Create(pnlStatus.Handle(), FormWidth - 20, 0, 0, 16, idLblTotal);
  // Realigned after lblTotal is added, so the right-aligned total settles beside the path.
  pnlStatus.Realign();
}
