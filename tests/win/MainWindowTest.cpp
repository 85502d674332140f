// The main window end to end, in process: a real window on its own thread, driven as a user
// would through its real controls and the system's folder chooser.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/ProgramValues.h"
#include "system/WindowOps.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/FindForm.h"
#include "tests/win/support/FolderChooserSupport.h"
#include "tests/win/support/MainWindowFixture.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/ResultsListSupport.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/WinTestSupport.h"
#include "ui/common/Cursors.h"
#include "ui/common/Hints.h"
#include "ui/main/MainWindow.h"
#include "viewer/ViewerWindow.h"

namespace {

// Window text is read into a 1024-character buffer, so a longer text comes back cut short.
std::wstring Text(HWND window) {
  wchar_t text[1024] = L"";
  GetWindowTextW(window, text, 1024);
  return text;
}

// A separator has no text, so it is listed as "-"; the cases can then spell out a whole menu,
// separators included.
std::vector<std::wstring> PopupItems(HWND popup) {
  std::vector<std::wstring> items;
  const HMENU menu = MenuOfPopup(popup);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = L"";
    GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
    items.push_back(text[0] ? text : L"-");
  }
  return items;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fixture.Path();
    WriteTestFile(root + L"a.tmp");
    WriteTestFile(root + L"b.bak");
    WriteTestFile(root + L"keep.txt");
    MakeFolder(root + L"sub");
    WriteTestFile(root + L"sub\\c.TMP");
    WriteTestFile(root + L"sub\\x.txt");
    ui.Run([&] {
      // The window is built on its own UI thread, so it and its messages stay there; every later
      // touch of frm goes through ui.Run or ui.Post.
      frm = std::make_unique<TMainWindow>(preferences);
      // The viewer callback captures this so it hands the viewer the same preferences object the
      // window reads.
      frm->SetFileViewer([this](const std::wstring& path) { ShowFileDump(preferences, path, false); });
      frm->CreateMainWindow();
    });
    window = ui.Run([&] { return frm->Handle(); });
  }
  // The wait lets a started scan or removal deliver its last report. Left-open notices and dialogs
  // are then closed and the queue drained, so the window object is destroyed outside any modal
  // loop.
  void TearDown() override {
    // A scan or a removal that was started must have handed its last report to the window
    // before the window goes.
    WaitFor([&] { return ui.Run([&] { return frm->Mode() != TWindowMode::Scanning && frm->Mode() != TWindowMode::Removing; }); },
            std::chrono::seconds(30));
    CloseLeftOpenWindows(ui.ThreadId());
    Drain(ui);
    ui.Run([&] { frm.reset(); });
  }

  // Shows the window; its first activation asks for a folder, which we choose in the chooser.
  void StartAndChoose(const std::wstring& folder) {
    // Post, not Run: Show leads into the chooser's modal loop, and Run would block the test thread
    // until that loop ends.
    ui.Post([&] {
      frm->Show();
      SetForegroundWindow(frm->Handle());
    });
    HWND chooser = WaitForChooser(ui.ThreadId());
    ASSERT_TRUE(chooser) << "the folder chooser did not open";
    std::wstring path = folder;
    // A trailing backslash is dropped except on a drive root. For example, "C:\tmp\main\" becomes
    // "C:\tmp\main", while "C:\" (three characters) stays as it is.
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    SelectInChooser(chooser, path);
  }

  bool WaitForMode(TWorkPage mode) {
    // The window's page is polled on the UI thread for up to 20 seconds.
    return WaitFor([&] { return ui.Run([&] { return frm->ShownPage(); }) == mode; }, std::chrono::seconds(20));
  }
  // Waits for the scan's last report (OnScanEnded, which turns the list's pointer into the
  // hand). It reaches the window after the results or the nothing-found message are shown.
  bool WaitForScanEnd() {
    // A success is kept in scanEnded_, so later calls return at once. A test that starts a second
    // scan must clear it and set the list's pointer back to the arrow, or this returns on the
    // first scan's end.
    if (!scanEnded_)
      scanEnded_ = WaitFor(
          [&] {
            return ui.Run([&] { return frm->Mode() != TWindowMode::Scanning && frm->ListView().Cursor() == crHand3D; });
          },
          std::chrono::seconds(20));
    return scanEnded_;
  }

  // This returns the text of the main window's child control with the given id.
  std::wstring Label(int id) { return Text(FindControl(window, id)); }

  // Chooses an item of the menu bar with the pointer: the positions of the menu, of the
  // submenus on the way and of the item.
  void ChooseFromMenuBar(std::initializer_list<int> positions) {
    ::ChooseFromMenuBar(input, ui, window, positions);
  }
  // A user's click in the middle of a control.
  void ClickOn(HWND control) { input.Click(MiddleOf(control)); }

  // A user's double click on a row of the results list, the window in front.
  void DoubleClickRow(int row) {
    // The window is brought to front first so the real double click lands on the list and not on
    // whatever is on top.
    ASSERT_TRUE(input.BringToFront(window));
    input.DoubleClick(RowPoint(FindControl(window, idListView), row));
  }

  // It is declared before frm, so it is constructed before the window object and destroyed after
  // it.
  TPreferences preferences = MainWindowPreferences();  // the window's, read and changed on its thread
  // The folder's path ends in a backslash, which is why file names are appended to root directly.
  TempFolder fixture{L"main"};
  std::wstring root;
  UiThread ui;
  RealInput input{ui};
  std::unique_ptr<TMainWindow> frm;
  HWND window = nullptr;
  bool scanEnded_ = false;
};

// The counters read 2 folders, 5 files and 3 found. Found files appear indented by three spaces
// under their folder's header row. The Delete caption carries the marked count between guillemets.
TEST_F(MainWindowTest, ChosenFolderIsScannedAndShownGroupedByFolder) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  EXPECT_EQ(ui.Run([&] { return frm->Scan().RootFolder; }), root);
  EXPECT_EQ(Label(idLblFolder), L"2");
  EXPECT_EQ(Label(idLblFile), L"5");
  EXPECT_EQ(Label(idLblFound), L"3");
  // A scan under a second reads one second (set by the scan's last report, waited for above).
  EXPECT_EQ(Label(idLblTime), L"00:00:01");

  const HWND list = FindControl(window, idListView);
  ASSERT_TRUE(list);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
  // What the list shows, row by row, as the control asks for it.
  std::vector<std::wstring> rows;
  for (int row = 0; row < 5; ++row) {
    wchar_t text[MAX_PATH] = L"";
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    rows.push_back(text);
  }
  EXPECT_EQ(rows, (std::vector<std::wstring>{root, L"   a.tmp", L"   b.bak", root + L"sub\\", L"   c.TMP"}));
  EXPECT_EQ(Label(idBtnDelete), L"Delete \u00AB3\u00BB file(s)");
  EXPECT_TRUE(IsWindowEnabled(FindControl(window, idBtnDelete)));
  EXPECT_TRUE(IsWindowVisible(FindControl(window, idPnlViewer)));
  EXPECT_EQ(Label(idLblPath), root);
}

// Double-clicking a.tmp takes the marked count from 3 to 2 and gives its row the keep image. The
// root's header then takes b.bak too (1 left), and sub's header takes c.TMP (0). At zero the
// Delete button is disabled, and double-clicking c.TMP again brings it back with a count of 1.
TEST_F(MainWindowTest, DoubleClickTogglesEntriesAndHeaders) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  DoubleClickRow(1);  // a.tmp
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().MarkedCount(); }), 2u);
  EXPECT_EQ(Label(idBtnDelete), L"Delete \u00AB2\u00BB file(s)");
  EXPECT_EQ(ui.Run([&] { return frm->FoundList()[1].StateImage; }), TStateImage::KeepImage);

  DoubleClickRow(0);  // the root's header: excludes its two files
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().MarkedCount(); }), 1u);
  DoubleClickRow(3);  // the subfolder's header
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().MarkedCount(); }), 0u);
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, idBtnDelete)));
  EXPECT_EQ(ui.Run([&] { return frm->FoundList()[0].StateImage; }), TStateImage::KeepImage);
  DoubleClickRow(4);
  EXPECT_EQ(Label(idBtnDelete), L"Delete \u00AB1\u00BB file(s)");
  EXPECT_TRUE(IsWindowEnabled(FindControl(window, idBtnDelete)));
}

// A folder holding only plain.txt yields nothing. The messages page then shows with Info enabled
// and First Aid disabled.
TEST_F(MainWindowTest, NothingFoundShowsTheMessage) {
  TempFolder empty(L"empty");
  WriteTestFile(empty.Path() + L"plain.txt");
  StartAndChoose(empty.Path());
  ASSERT_TRUE(WaitFor([&] { return Label(idLblMessages) == L"Not found files for remove"; }, std::chrono::seconds(20)));
  ASSERT_TRUE(WaitForScanEnd());
  EXPECT_EQ(ui.Run([&] { return frm->ShownPage(); }), TWorkPage::Messages);
  EXPECT_TRUE(IsWindowEnabled(FindControl(window, idBtnInfoE)));
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, idBtnFirstAidE)));
}

// After a scan with five rows, Open starts a second one over a folder where nothing matches.
TEST_F(MainWindowTest, AScanThatFindsNothingLeavesNoRowsOfTheScanBefore) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  ASSERT_EQ(ui.Run([&] { return frm->FoundList().Size(); }), 5u);

  TempFolder empty(L"empty");
  WriteTestFile(empty.Path() + L"plain.txt");
  ui.Post([&] { frm->btnOpenClick(); });
  HWND chooser = WaitForChooser(ui.ThreadId());
  ASSERT_TRUE(chooser);
  std::wstring path = empty.Path();
  path.pop_back();
  // Both resets make WaitForScanEnd wait for this second scan's end rather than return on the
  // first one's hand.
  scanEnded_ = false;
  ui.Run([&] { frm->ListView().SetCursor(crArrow3D); });  // the scan's end sets the hand again
  SelectInChooser(chooser, path);
  ASSERT_TRUE(WaitFor([&] { return Label(idLblMessages) == L"Not found files for remove"; }, std::chrono::seconds(20)));
  ASSERT_TRUE(WaitForScanEnd());
  // No entry may index the found files of the scan before: they are gone.
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().Size(); }), 0u);
  EXPECT_EQ(SendMessageW(FindControl(window, idListView), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().MarkedCount(); }), 0u);
}

TEST_F(MainWindowTest, SortingAndFormingSpeakTheLanguageInForce) {
  struct Case {
    TLanguage language;
    TWorkPage mode;
    const wchar_t* text;
  } cases[] = {{LangEnglish, TWorkPage::Sorting, L"Sorting..."},
               {LangEnglish, TWorkPage::Forming, L"Forming..."},
               {LangRussian, TWorkPage::Sorting, L"\u0421\u043E\u0440\u0442\u0438\u0440\u043E\u0432\u043A\u0430..."},
               {LangRussian, TWorkPage::Forming, L"\u0424\u043E\u0440\u043C\u0438\u0440\u043E\u0432\u0430\u043D\u0438\u0435..."}};
  for (const Case& c : cases) {
    // The language is changed in the preferences and the page shown again on the UI thread. The
    // expected label texts show the page picks up the language in force at each call.
    ui.Run([&] {
      preferences.Language = c.language;
      frm->ShowPage(c.mode);
    });
    EXPECT_EQ(Label(idLblScanMsg), c.text);
  }
}

// After DestroyWindow the menu handle must still be valid, and only resetting the window object
// may destroy it.
TEST_F(MainWindowTest, TheMenuBarIsDestroyedOnceWhenTheWindowObjectGoes) {
  const HMENU bar = ui.Run([&] { return frm->MainMenu(); });
  ASSERT_TRUE(IsMenu(bar));
  // The window goes first, as when it is closed; the object that owns the menu bar still lives.
  ui.Run([&] { DestroyWindow(window); });
  EXPECT_TRUE(IsMenu(bar)) << "the window destroyed a menu bar that its object destroys again";
  ui.Run([&] { frm.reset(); });
  EXPECT_FALSE(IsMenu(bar));
}

TEST_F(MainWindowTest, CancellingTheChooserLeavesTheFolderPrompt) {
  ui.Post([&] { frm->Show(); });
  HWND chooser = WaitForChooser(ui.ThreadId());
  ASSERT_TRUE(chooser);
  // The cancel is posted as a WM_COMMAND to the chooser dialog, the same as pressing its Cancel
  // button.
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));
  EXPECT_EQ(Label(idLblMessages), L"Please select source folder for search.");
  EXPECT_EQ(ui.Run([&] { return frm->ShownPage(); }), TWorkPage::Messages);
}

TEST_F(MainWindowTest, LanguageSwitchReCaptionsTheWindow) {
  ui.Post([&] { frm->Show(); });
  HWND chooser = WaitForChooser(ui.ThreadId());
  ASSERT_TRUE(chooser);
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));

  // After the switch the language is stored in the preferences, and the window caption, the folder
  // prompt's start and the command bar all follow.
  ChooseFromMenuBar({1, 0, 1});  // Tools, Language, Russian
  EXPECT_EQ(ui.Run([&] { return preferences.Language; }), LangRussian) << "kept in the preferences, for the settings";
  EXPECT_EQ(Text(window), L"\u0423\u0434\u0430\u043B\u0435\u043D\u0438\u0435 \u0432\u0440\u0435\u043C\u0435\u043D\u043D\u044B\u0445 \u0444\u0430\u0439\u043B\u043E\u0432 \u043F\u043E \u043C\u0430\u0441\u043A\u0435.");
  // rfind with a position of 0 checks only a prefix: the result is 0 exactly when the label starts
  // with the given text.
  EXPECT_EQ(Label(idLblMessages).rfind(L"\u041F\u043E\u0436\u0430\u043B\u0443\u0439\u0441\u0442\u0430", 0), 0u);
  const HMENU menu = GetMenu(window);
  // The menu item of the language in force is grayed, and the other language's item is enabled.
  EXPECT_EQ(GetMenuState(menu, cmRussian, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, cmEnglish, MF_BYCOMMAND) & MF_GRAYED, 0u);
  wchar_t item[128];
  GetMenuStringW(menu, cmEnglish, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"English");
  GetMenuStringW(menu, cmRussian, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 (Russian)");
  // The command bar shows the Russian page.
  EXPECT_TRUE(IsWindowVisible(FindControl(window, idBtnExitR)));
  EXPECT_FALSE(IsWindowVisible(FindControl(window, idBtnExitE)));
  EXPECT_EQ(Label(idLblFolderTitle), L" \u043F\u0430\u043F\u043A\u0438 - ");

  ChooseFromMenuBar({1, 0, 0});  // Tools, Language, English
  EXPECT_EQ(Label(idLblMessages), L"Please select source folder for search.");
  EXPECT_EQ(Label(idLblFolderTitle), L" folders - ");
}

// A Russian start shows the Russian title only where the system's code pages are Cyrillic;
// elsewhere the title stays English until the user switches the language.
TEST_F(MainWindowTest, ARussianStartShowsTheRussianTitleOnlyOnACyrillicSystem) {
  const std::wstring russianTitle =
      L"\u0423\u0434\u0430\u043B\u0435\u043D\u0438\u0435 \u0432\u0440\u0435\u043C\u0435\u043D\u043D\u044B\u0445 "
      L"\u0444\u0430\u0439\u043B\u043E\u0432 \u043F\u043E \u043C\u0430\u0441\u043A\u0435.";
  struct Case {
    uint8_t codePageClass;
    std::wstring title;
  } cases[] = {{0, L"Removing temporary files by the mask."}, {1, russianTitle}, {2, L"Removing temporary files by the mask."}};
  // Each case rebuilds the window with the Russian language and one code page class set before
  // construction, and takes the new window's handle. Only class 1 is expected to show the Russian
  // title, while classes 0 and 2 keep the English one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page class " << int(c.codePageClass));
    ui.Run([&] {
      frm.reset();
      preferences.Language = LangRussian;
      preferences.CodePageClass = c.codePageClass;
      frm = std::make_unique<TMainWindow>(preferences);
      frm->SetFileViewer([this](const std::wstring& path) { ShowFileDump(preferences, path, false); });
      frm->CreateMainWindow();
    });
    window = ui.Run([&] { return frm->Handle(); });
    ui.Post([&] { frm->Show(); });
    HWND chooser = WaitForChooser(ui.ThreadId());
    ASSERT_TRUE(chooser);
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));
    EXPECT_EQ(Text(window), c.title);
  }
}


}  // namespace

namespace {

// The program's message window of the UI thread, once it is in place, and the text it shows.
HWND WaitForMessageWindow(DWORD thread) {
  // The window of class TfrmOrvoMsg is taken only once its top is on the screen; until then, found
  // may hold a window not yet in place.
  HWND found = nullptr;
  // It opens below the screen and moves into place once it has taken its size.
  WaitFor([&] {
    found = FindVisibleThreadWindow(thread, L"TfrmOrvoMsg");
    return found && ScreenRect(found).top < GetSystemMetrics(SM_CYSCREEN);
  });
  return found;
}

// The texts of all TLabel children are joined in the order ChildWindows gives them, so the tests
// search the result for a substring.
std::wstring MessageText(HWND message) {
  std::wstring all;
  for (HWND label : ChildWindows(message, L"TLabel")) all += Text(label);
  return all;
}

// Every test here starts after the chooser has been cancelled: the window is shown on the folder
// prompt with no scan.
class MainWindowIdleTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ui.Post([&] { frm->Show(); });
    HWND chooser = WaitForChooser(ui.ThreadId());
    ASSERT_TRUE(chooser);
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));
  }
};

// The question offers a visible OK. Choosing Cancel leaves the main window open and visible.
TEST_F(MainWindowIdleTest, EscapeAsksBeforeClosingAndCancelKeepsTheWindow) {
  ASSERT_TRUE(input.BringToFront(window));
  input.Key(VK_ESCAPE);
  HWND question = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(question);
  EXPECT_NE(MessageText(question).find(L"Are you sure do you want to close this application"), std::wstring::npos);
  EXPECT_TRUE(FindControl(question, IDOK) && IsWindowVisible(FindControl(question, IDOK)));
  ClickOn(FindControl(question, IDCANCEL));
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(question) || !IsWindow(question); }));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(MainWindowIdleTest, F1TitleBarDoubleClickAndSystemMenuOpenAbout) {
  // The counter is atomic because the UI thread increments it while the test thread reads it.
  std::atomic<int> abouts{0};
  // The About action is replaced by the counter, so no About window opens and each route to About
  // can be counted.
  ui.Run([&] { frm->SetAboutAction([&] { ++abouts; }); });
  ASSERT_TRUE(input.BringToFront(window));
  const RECT before = ScreenRect(window);
  input.Key(VK_F1);
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 1; })) << "F1";
  // The second About comes from a title-bar double click, which must leave the window neither
  // maximised nor moved.
  input.DoubleClick(TitleBarPoint(window));
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 2; })) << "title-bar double click";
  EXPECT_FALSE(IsZoomed(window)) << "the double click does not maximise";
  const RECT after = ScreenRect(window);
  EXPECT_TRUE(EqualRect(&before, &after));

  // The system menu ends with About.
  input.Key(VK_SPACE, {VK_MENU});
  const HWND popup = WaitForPopupMenu(ui.ThreadId());
  ASSERT_TRUE(popup) << "the system menu did not open";
  const HMENU menu = MenuOfPopup(popup);
  const int last = GetMenuItemCount(menu) - 1;
  ASSERT_EQ(GetMenuItemID(menu, last), UINT(AboutCommandId));
  input.ChooseMenuItem(popup, last);
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 3; })) << "system menu";
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(MainWindowIdleTest, DraggedByItsTitleBarPartlyOffTheScreenItIsPulledBackOnRelease) {
  ASSERT_TRUE(input.BringToFront(window));
  const RECT start = ScreenRect(window);
  const POINT grab = input.MoveTo(TitleBarPoint(window));
  input.Press();
  // Towards the top-left corner in steps, as a hand moves, until the window is partly off.
  input.MoveTo(POINT{grab.x - 20, grab.y - 10});
  // Every step moves the window with the pointer from the grab point. After this one the window's
  // left is start.left − (start.left + 40) = −40 and its top is −4, so it is partly off the
  // screen.
  input.MoveTo(POINT{grab.x - (start.left + 40), grab.y - (start.top + 4)});
  EXPECT_TRUE(WaitFor([&] { return ScreenRect(window).left < 0; })) << "the window did not follow the drag";
  input.Release();
  const tWorkArea area = GetWorkArea();
  // After the release, the window is expected at the work area's top-left corner.
  EXPECT_TRUE(WaitFor([&] {
    const RECT r = ScreenRect(window);
    return r.left == area.Left && r.top == area.Top;
  })) << "left at " << ScreenRect(window).left << ", " << ScreenRect(window).top;
}

// Reading the item by command id from the bar also searches its submenus. The caption starts at
// YES, and each pass through Tools, item 2 flips it: first to NO (false), then back to YES (true).
TEST_F(MainWindowIdleTest, RecycleBinModeItemChosenWithThePointerFlips) {
  ASSERT_TRUE(input.BringToFront(window));
  const HMENU bar = ui.Run([&] { return frm->MainMenu(); });
  const HMENU tools = GetSubMenu(bar, 1);
  wchar_t item[128];
  GetMenuStringW(bar, cmRemove, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"Remove in \u00ABRecycle Bin\u00BB - \u201CYES\u201D");
  for (bool expected : {false, true}) {
    input.Click(MenuItemPoint(window, bar, 1));  // Tools
    const HWND popup = WaitForPopupMenu(ui.ThreadId());
    ASSERT_TRUE(popup) << "the Tools menu did not open";
    ASSERT_EQ(MenuOfPopup(popup), tools);
    input.ChooseMenuItem(popup, 2);
    ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
    Drain(ui);
    EXPECT_EQ(ui.Run([&] { return frm->RemovesToRecycleBin(); }), expected);
    GetMenuStringW(bar, cmRemove, item, 128, MF_BYCOMMAND);
    EXPECT_STREQ(item, expected ? L"Remove in \u00ABRecycle Bin\u00BB - \u201CYES\u201D"
                                : L"Remove in \u00ABRecycle Bin\u00BB - \u201CNO\u201D");
  }
}

// The results are shown before the scan's worker hands over its last report; until that report
// the Open and Mask commands do not exist, so no new scan can start inside the old one's end.
TEST_F(MainWindowIdleTest, OpenWaitsForTheScansLastHandOff) {
  // A scan that is still running but already has results is simulated. Its single found entry is
  // the root's path, with \x1F in place of the folder's last backslash, followed by a.tmp.
  auto scan = std::make_shared<TScanState>();
  scan->RootFolder = root;
  scan->Running = true;
  scan->Found = {root + L"\x1F" L"a.tmp"};
  scan->Found[0].erase(root.size() - 1, 1);  // the folder's separator is the mark
  ui.Run([&] {
    frm->FollowScan(scan);
    // FollowScan ties the window to the scan, and OnResultsReady shows the results while Running
    // is still true.
    frm->OnResultsReady();  // as the worker's results report does
  });
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  const HWND open = FindControl(window, idBtnOpenE);
  ASSERT_TRUE(IsWindowVisible(open));
  EXPECT_FALSE(IsWindowEnabled(open)) << "Open is offered before the scan's last hand-off";
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, idBtnMaskE)));
  ASSERT_TRUE(input.BringToFront(window));
  ClickOn(open);
  Drain(ui);
  // #32770 is the system dialog class; no such window may appear while Open is disabled.
  EXPECT_EQ(FindVisibleThreadWindow(ui.ThreadId(), L"#32770"), nullptr) << "a click on Open opened the chooser";

  scan->Running = false;
  // With Running false, OnScanEnded enables Open and Delete and sets the mode to Results.
  ui.Run([&] { frm->OnScanEnded(); });  // the worker's last report
  EXPECT_TRUE(IsWindowEnabled(open));
  EXPECT_TRUE(IsWindowEnabled(FindControl(window, idBtnDelete)));
  EXPECT_EQ(ui.Run([&] { return frm->Mode(); }), TWindowMode::Results);
}

// The scan that is followed here has Running set and is never ended by a worker. The test ends it
// itself, so TearDown's wait for the mode to leave Scanning does not run out.
TEST_F(MainWindowIdleTest, WhileScanningClosingIsRefusedAndStopAsksFirst) {
  // A scan in progress, as the window sees it.
  auto scan = std::make_shared<TScanState>();
  scan->Running = true;
  ui.Run([&] { frm->FollowScan(scan); });
  // A close request while scanning shows a hint about the STOP button with its OK hidden. After
  // Cancel, the window stays shown.
  PostMessageW(window, WM_CLOSE, 0, 0);
  HWND hint = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(hint);
  EXPECT_NE(MessageText(hint).find(L"please click button \u00ABSTOP\u00BB"), std::wstring::npos) << MessageText(hint);
  EXPECT_FALSE(IsWindowVisible(FindControl(hint, IDOK)));
  ClickOn(FindControl(hint, IDCANCEL));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(hint) || !IsWindowVisible(hint); }));
  EXPECT_TRUE(IsWindowVisible(window)) << "closing during a scan is refused";

  // Stop asks; No keeps scanning, Yes requests the stop.
  const HWND stop = FindControl(window, idBtnStop);
  ASSERT_TRUE(IsWindowVisible(stop));
  // Stop asks every time. The scan's StopRequested flag follows the answer: false after Cancel,
  // and true after OK.
  for (bool answerYes : {false, true}) {
    ClickOn(stop);
    HWND question = WaitForMessageWindow(ui.ThreadId());
    ASSERT_TRUE(question);
    EXPECT_NE(MessageText(question).find(L"Do you want to stop this process?"), std::wstring::npos);
    ClickOn(FindControl(question, answerYes ? IDOK : IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(question) || !IsWindowVisible(question); }));
    Drain(ui);
    EXPECT_EQ(scan->StopRequested.load(), answerYes);
  }
  // The scan's end, as its worker would report it.
  scan->Running = false;
  ui.Run([&] { frm->OnScanEnded(); });
}

}  // namespace

namespace {

TEST_F(MainWindowTest, RightClickOffersTheItemsOfTheEntryKind) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  const HWND list = FindControl(window, idListView);
  // The subfolder's header and c.TMP are excluded first, so the four cases cover marked and
  // excluded rows of both kinds.
  DoubleClickRow(3);  // exclude the subfolder's group
  struct Case {
    const char* label;
    int row;
    std::vector<std::wstring> items;
    std::wstring target;
  } cases[] = {
      {"marked file", 1, {L"Do not remove", L"Always keep", L"-", L"Open With...", L"View", L"Properties"}, root + L"a.tmp"},
      {"marked header", 0, {L"Do not remove", L"Always keep", L"-", L"Open folder", L"Properties"}, root},
      {"excluded header", 3, {L"Remove", L"Always keep", L"-", L"Open folder", L"Properties"}, root + L"sub\\"},
      {"excluded file", 4, {L"Remove", L"Always keep", L"-", L"Open With...", L"View", L"Properties"},
       root + L"sub\\c.TMP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The right click selects the row it lands on, and the menu is that row's.
    input.Click(RowPoint(list, c.row), TMouseButton::Right);
    const HWND popup = WaitForPopupMenu(ui.ThreadId());
    ASSERT_TRUE(popup) << "no context menu";
    EXPECT_EQ(PopupItems(popup), c.items);
    EXPECT_EQ(ui.Run([&] { return frm->ListView().Selected(); }), c.row);
    // Escape dismisses the menu without a command, and the context target must still be the
    // right-clicked row's path.
    input.Key(VK_ESCAPE);
    ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
    EXPECT_EQ(ui.Run([&] { return frm->ContextTarget(); }), c.target);
  }
}

TEST_F(MainWindowTest, ContextMenuMarkCommandsChosenWithThePointerChangeTheEntry) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  ASSERT_TRUE(input.BringToFront(window));
  const HWND list = FindControl(window, idListView);
  // The first pass excludes a.tmp, leaving 2 marked, and the second marks it again, back to 3.
  for (bool excluded : {true, false}) {
    SCOPED_TRACE(excluded ? "Do not remove" : "Remove");
    input.Click(RowPoint(list, 1), TMouseButton::Right);
    const HWND popup = WaitForPopupMenu(ui.ThreadId());
    ASSERT_TRUE(popup) << "no context menu";
    input.ChooseMenuItem(popup, 0);  // the mark command heads the menu
    ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
    Drain(ui);
    EXPECT_EQ(ui.Run([&] { return frm->FoundList()[1].IsExcluded(); }), excluded);
    EXPECT_EQ(Label(idBtnDelete), excluded ? L"Delete \u00AB2\u00BB file(s)" : L"Delete \u00AB3\u00BB file(s)");
  }
}

TEST_F(MainWindowTest, DeleteRemovesExactlyTheMarkedFilesAfterTheNoticeAndTheQuestion) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  // Removals delete for good so the system Recycle Bin is left untouched. The same setting is used
  // in the vanishing-file test.
  ui.Run([&] { frm->SetRemovesToRecycleBin(false); });  // for good: the machine's real trash stays untouched
  DoubleClickRow(2);  // keep b.bak
  ASSERT_EQ(Label(idBtnDelete), L"Delete \u00AB2\u00BB file(s)");

  // Delete first shows the attention notice with the main window disabled behind it. Its Cancel
  // leads on to the question rather than aborting, and the files stay until OK is pressed there.
  ClickOn(FindControl(window, idBtnDelete));
  HWND notice = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (notice = FindVisibleThreadWindow(ui.ThreadId(), L"TfrmAttention")) != nullptr; }));
  EXPECT_FALSE(IsWindowEnabled(window)) << "the main window waits behind the notice";
  EXPECT_TRUE(FileExists(root + L"a.tmp"));
  ClickOn(FindControl(notice, IDCANCEL));

  HWND question = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(question);
  EXPECT_NE(MessageText(question).find(L"Are you sure you want to delete there 2 files?"), std::wstring::npos);
  EXPECT_TRUE(FileExists(root + L"a.tmp")) << "nothing is removed before the answer";
  ClickOn(FindControl(question, IDOK));

  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindControl(window, idLblDeleteOk)); }));
  EXPECT_EQ(Label(idLblDeleteOk), L"All selected files have been removed successfully.");
  EXPECT_FALSE(FileExists(root + L"a.tmp"));
  EXPECT_FALSE(FileExists(root + L"sub\\c.TMP"));
  EXPECT_TRUE(FileExists(root + L"b.bak")) << "the unmarked file stays";
  EXPECT_TRUE(FileExists(root + L"keep.txt"));
  EXPECT_TRUE(FileExists(root + L"sub\\x.txt"));
  const auto images = ui.Run([&] {
    std::vector<TStateImage> out;
    for (const auto& e : frm->FoundList().Entries()) out.push_back(e.StateImage);
    return out;
  });
  using enum TStateImage;
  // Outcomes belong to files: the headers show none.
  EXPECT_EQ(images, (std::vector<TStateImage>{NoImage, RemovedImage, KeepImage, NoImage, RemovedImage}));

  // The list is inert afterwards.
  DoubleClickRow(2);
  EXPECT_EQ(ui.Run([&] { return frm->FoundList()[2].StateImage; }), TStateImage::KeepImage);
  EXPECT_TRUE(IsWindowEnabled(window));
}

TEST_F(MainWindowTest, AFileThatVanishedBeforeRemovalGivesTheFailureOutcome) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  ui.Run([&] {
    frm->SetRemovesToRecycleBin(false);
    // With the notice switched off, Delete goes straight to the question.
    preferences.ShowAttention = false;
  });
  // b.bak is still marked, so its removal fails. Row 2 gets the failed image and the error label
  // shows, while a.tmp is still removed.
  DeleteFileW((root + L"b.bak").c_str());  // another program got there first
  ClickOn(FindControl(window, idBtnDelete));
  HWND question = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(question);
  EXPECT_EQ(FindVisibleThreadWindow(ui.ThreadId(), L"TfrmAttention"), nullptr) << "the notice was switched off";
  ClickOn(FindControl(question, IDOK));
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindControl(window, idLblDeleteError)); }));
  EXPECT_EQ(Label(idLblDeleteError), L"Certain files could not be removed.");
  EXPECT_EQ(ui.Run([&] { return frm->FoundList()[2].StateImage; }), TStateImage::FailedImage);
  EXPECT_FALSE(FileExists(root + L"a.tmp"));
}

TEST_F(MainWindowTest, ViewOpensTheViewerOnTheSelectedFile) {
  // The viewer as the program's entry hands it to the window.
  ui.Run([&] { frm->SetFileViewer([this](const std::wstring& path) { ShowFileDump(preferences, path, false); }); });
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(TWorkPage::Results));
  ASSERT_TRUE(WaitForScanEnd());
  const HWND list = FindControl(window, idListView);
  // Row 1 is selected on the UI thread, and a right-click notification is posted to the list's
  // parent so the file's context menu opens. #32768 is the system's popup menu class.
  ui.Run([&] { frm->ListView().Select(1); });  // a.tmp
  NMHDR click{list, UINT_PTR(idListView), UINT(NM_RCLICK)};
  PostMessageW(GetParent(list), WM_NOTIFY, idListView, reinterpret_cast<LPARAM>(&click));
  ASSERT_TRUE(WaitFor([&] { return FindVisibleThreadWindow(ui.ThreadId(), L"#32768") != nullptr; }));
  // A file's menu: Do not remove, Always keep, -, Open With..., View, Properties. View with a real click.
  RECT view{};
  // GetMenuItemRect with no window gives the screen rectangle of item 4, View, of the open context
  // menu. Its centre is clicked with a real click.
  ASSERT_TRUE(GetMenuItemRect(nullptr, frm->ContextMenu(), 4, &view));
  input.ClickAndGo(POINT{(view.left + view.right) / 2, (view.top + view.bottom) / 2});
  const auto viewer = [] { return FindThreadForm<TViewerWindow>(ViewerWindowClass); };
  // The viewer window is looked up on the UI thread and must reach its viewer stage.
  ASSERT_TRUE(WaitFor([&] { return ui.Run([&] { return viewer() && viewer()->Stage() == TViewerWindow::stViewer; }); }));
  const HWND shown = FindVisibleThreadWindow(ui.ThreadId(), ViewerWindowClass);
  const HWND pathLine = FindControl(shown, TViewerWindow::idPath);
  // The path line shows the whole path, or else a shortened one whose hint is the whole path
  // between a leading blank and " |".
  EXPECT_TRUE(WindowText(pathLine) == root + L"a.tmp" || HintOf(pathLine) == L" " + root + L"a.tmp |")
      << "the path line shows the file, whole or shortened with the whole path as its hint";
  EXPECT_EQ(ui.Run([&] { return viewer()->byteView.FileName(); }), root + L"a.tmp");
  // The viewer is closed on the UI thread, and the test waits until no visible viewer window
  // remains.
  ui.Run([&] { viewer()->CloseClick(); });
  EXPECT_TRUE(WaitFor([&] { return FindVisibleThreadWindow(ui.ThreadId(), ViewerWindowClass) == nullptr; }));
}

}  // namespace
