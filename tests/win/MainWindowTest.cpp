// The main window end to end, in process: a real window on its own thread, driven as a user
// would through its real controls and the system's folder chooser.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <memory>

#include "FolderChooserSupport.h"
#include "UiThread.h"
#include "WinTestSupport.h"
#include "app/OrvoLanguage.h"
#include "app/Settings.h"
#include "app/SharedState.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "ui/common/OrvoCursor.h"
#include "ui/main/uScourly.h"

namespace {

std::wstring Text(HWND window) {
  wchar_t text[1024] = L"";
  GetWindowTextW(window, text, 1024);
  return text;
}

HWND FindById(HWND parent, int id) {
  if (HWND direct = GetDlgItem(parent, id)) return direct;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND found = FindById(child, id)) return found;
  return nullptr;
}

// A user's double click on the row of the results list.
void DoubleClickRow(HWND list, int row) {
  RECT r{LVIR_BOUNDS};
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM(r.left + 40, (r.top + r.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMaskSet();
    CurrentLanguage = SharedLanguage = LangEnglish;
    SettingsFileExisted = true;
    ShowAttention = true;
    CodePageClass = 0;
    ProgramTitle = L"Scourly";
    FoundFiles.clear();
    FoundEntries.clear();
    ScanState.RootFolder.clear();
    root = fixture.Path();
    WriteTestFile(root + L"a.tmp");
    WriteTestFile(root + L"b.bak");
    WriteTestFile(root + L"keep.txt");
    MakeFolder(root + L"sub");
    WriteTestFile(root + L"sub\\c.TMP");
    WriteTestFile(root + L"sub\\x.txt");
    ui.Run([&] {
      frm = std::make_unique<TfrmRemove>();
      frm->CreateMainWindow();
    });
    window = ui.Run([&] { return frm->Handle(); });
  }
  void TearDown() override {
    WaitFor([] { return !ScanState.Running; });
    // The scanner hands its last report to the window after clearing Running: a scan that was
    // started must have delivered it before the window goes.
    if (ui.Run([] { return !ScanState.RootFolder.empty(); })) WaitForScanEnd();
    Drain(ui);
    ui.Run([&] {
      frm.reset();
      // The main window set these for the whole process; they must not outlive it.
      AboutAction = nullptr;
      ApplicationMessageFilter = nullptr;
    });
    ResetMaskSet();
  }

  // Shows the window; its first activation asks for a folder, which we choose in the chooser.
  void StartAndChoose(const std::wstring& folder) {
    ui.Post([&] {
      frm->Show();
      SetForegroundWindow(frm->Handle());
    });
    HWND chooser = WaitForChooser(ui.ThreadId());
    ASSERT_TRUE(chooser) << "the folder chooser did not open";
    std::wstring path = folder;
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    SelectInChooser(chooser, path);
  }

  bool WaitForMode(TViewMode mode) {
    return WaitFor([&] { return ui.Run([&] { return frm->ViewMode; }) == mode; }, std::chrono::seconds(20));
  }
  // Waits for the scan's last report (OnScanEnded, which turns the list's pointer into the
  // hand). It reaches the window after the results or the nothing-found message are shown.
  bool WaitForScanEnd() {
    if (!scanEnded_)
      scanEnded_ = WaitFor(
          [&] { return !ScanState.Running && ui.Run([&] { return frm->ListView().Cursor(); }) == crHand3D; },
          std::chrono::seconds(20));
    return scanEnded_;
  }

  std::wstring Label(int id) { return Text(FindById(window, id)); }

  TempFolder fixture{L"main"};
  std::wstring root;
  UiThread ui;
  std::unique_ptr<TfrmRemove> frm;
  HWND window = nullptr;
  bool scanEnded_ = false;
};

TEST_F(MainWindowTest, ChosenFolderIsScannedAndShownGroupedByFolder) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(vmResults));
  ASSERT_TRUE(WaitForScanEnd());
  EXPECT_EQ(ScanState.RootFolder, root);
  EXPECT_EQ(Label(idLblFolder), L"2");
  EXPECT_EQ(Label(idLblFile), L"5");
  EXPECT_EQ(Label(idLblFound), L"3");
  // A scan under a second reads one second (set by the scan's last report, waited for above).
  EXPECT_EQ(Label(idLblTime), L"00:00:01");

  const HWND list = FindById(window, idListView);
  ASSERT_TRUE(list);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
  const std::vector<std::wstring> rows = ui.Run([] {
    std::vector<std::wstring> out;
    for (const auto& e : FoundEntries) out.push_back(e.Caption);
    return out;
  });
  EXPECT_EQ(rows, (std::vector<std::wstring>{root, L"   a.tmp", L"   b.bak", root + L"sub\\", L"   c.TMP"}));
  EXPECT_EQ(Label(idBtnDelete), L"Delete \u00AB3\u00BB file(s)");
  EXPECT_TRUE(IsWindowEnabled(FindById(window, idBtnDelete)));
  EXPECT_TRUE(IsWindowVisible(FindById(window, idPnlViewer)));
  EXPECT_EQ(Label(idLblPath), root);
}

TEST_F(MainWindowTest, DoubleClickTogglesEntriesAndHeaders) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(vmResults));
  ASSERT_TRUE(WaitForScanEnd());
  const HWND list = FindById(window, idListView);
  DoubleClickRow(list, 1);  // a.tmp
  EXPECT_EQ(ui.Run([] { return MarkedCount; }), 2u);
  EXPECT_EQ(Label(idBtnDelete), L"Delete \u00AB2\u00BB file(s)");
  EXPECT_EQ(ui.Run([] { return FoundEntries[1].StateImage; }), TStateImage::KeepImage);

  DoubleClickRow(list, 0);  // the root's header: excludes its two files
  EXPECT_EQ(ui.Run([] { return MarkedCount; }), 1u);
  DoubleClickRow(list, 3);  // the subfolder's header
  EXPECT_EQ(ui.Run([] { return MarkedCount; }), 0u);
  EXPECT_FALSE(IsWindowEnabled(FindById(window, idBtnDelete)));
  EXPECT_EQ(ui.Run([] { return FoundEntries[0].StateImage; }), TStateImage::KeepImage);
  DoubleClickRow(list, 4);
  EXPECT_EQ(Label(idBtnDelete), L"Delete \u00AB1\u00BB file(s)");
  EXPECT_TRUE(IsWindowEnabled(FindById(window, idBtnDelete)));
}

TEST_F(MainWindowTest, NothingFoundShowsTheMessage) {
  TempFolder empty(L"empty");
  WriteTestFile(empty.Path() + L"plain.txt");
  StartAndChoose(empty.Path());
  ASSERT_TRUE(WaitFor([&] { return Label(idLblMessages) == L"Not found files for remove"; }, std::chrono::seconds(20)));
  ASSERT_TRUE(WaitForScanEnd());
  EXPECT_EQ(ui.Run([&] { return frm->ViewMode; }), vmMessages);
  EXPECT_TRUE(IsWindowEnabled(FindById(window, idBtnInfoE)));
  EXPECT_FALSE(IsWindowEnabled(FindById(window, idBtnFirstAidE)));
}

TEST_F(MainWindowTest, CancellingTheChooserLeavesTheFolderPrompt) {
  ui.Post([&] { frm->Show(); });
  HWND chooser = WaitForChooser(ui.ThreadId());
  ASSERT_TRUE(chooser);
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));
  EXPECT_EQ(Label(idLblMessages), L"Please select source folder for search.");
  EXPECT_EQ(ui.Run([&] { return frm->ViewMode; }), vmMessages);
}

TEST_F(MainWindowTest, LanguageSwitchReCaptionsTheWindow) {
  ui.Post([&] { frm->Show(); });
  HWND chooser = WaitForChooser(ui.ThreadId());
  ASSERT_TRUE(chooser);
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));

  ui.Run([&] { SendMessageW(window, WM_COMMAND, cmRussian, 0); });
  EXPECT_EQ(CurrentLanguage, LangRussian);
  EXPECT_EQ(SharedLanguage, LangRussian);
  EXPECT_EQ(Text(window), L"\u0423\u0434\u0430\u043B\u0435\u043D\u0438\u0435 \u0432\u0440\u0435\u043C\u0435\u043D\u043D\u044B\u0445 \u0444\u0430\u0439\u043B\u043E\u0432 \u043F\u043E \u043C\u0430\u0441\u043A\u0435.");
  EXPECT_EQ(Label(idLblMessages).rfind(L"\u041F\u043E\u0436\u0430\u043B\u0443\u0439\u0441\u0442\u0430", 0), 0u);
  const HMENU menu = GetMenu(window);
  EXPECT_EQ(GetMenuState(menu, cmRussian, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, cmEnglish, MF_BYCOMMAND) & MF_GRAYED, 0u);
  wchar_t item[128];
  GetMenuStringW(menu, cmEnglish, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"English");
  GetMenuStringW(menu, cmRussian, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 (Russian)");
  // The command bar shows the Russian page.
  EXPECT_TRUE(IsWindowVisible(FindById(window, idBtnExitR)));
  EXPECT_FALSE(IsWindowVisible(FindById(window, idBtnExitE)));
  EXPECT_EQ(Label(idLblFolderTitle), L" \u043F\u0430\u043F\u043A\u0438 - ");

  ui.Run([&] { SendMessageW(window, WM_COMMAND, cmEnglish, 0); });
  EXPECT_EQ(Label(idLblMessages), L"Please select source folder for search.");
  EXPECT_EQ(Label(idLblFolderTitle), L" folders - ");
}

TEST_F(MainWindowTest, RecycleBinModeItemFlips) {
  const HMENU menu = ui.Run([&] { return frm->MainMenu(); });
  wchar_t item[128];
  GetMenuStringW(menu, cmRemove, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"Remove in \u00ABRecycle Bin\u00BB - \u201CYES\u201D");
  ui.Run([&] { SendMessageW(window, WM_COMMAND, cmRemove, 0); });
  EXPECT_FALSE(RemoveToRecycleBin);
  GetMenuStringW(menu, cmRemove, item, 128, MF_BYCOMMAND);
  EXPECT_STREQ(item, L"Remove in \u00ABRecycle Bin\u00BB - \u201CNO\u201D");
  ui.Run([&] { SendMessageW(window, WM_COMMAND, cmRemove, 0); });
  EXPECT_TRUE(RemoveToRecycleBin);
}

}  // namespace

namespace {

// The program's message window of the UI thread, once it is up, and the text it shows.
HWND WaitForMessageWindow(DWORD thread) {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindVisibleThreadWindow(thread, L"TfrmOrvoMsg")) != nullptr; });
  return found;
}

std::wstring MessageText(HWND message) {
  std::wstring all;
  for (HWND label : ChildWindows(message, L"TLabel")) all += Text(label);
  return all;
}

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

TEST_F(MainWindowIdleTest, EscapeAsksBeforeClosingAndCancelKeepsTheWindow) {
  PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  HWND question = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(question);
  EXPECT_NE(MessageText(question).find(L"Are you sure do you want to close this application"), std::wstring::npos);
  EXPECT_TRUE(FindById(question, IDOK) && IsWindowVisible(FindById(question, IDOK)));
  PostMessageW(FindById(question, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(question) || !IsWindow(question); }));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(MainWindowIdleTest, WhileScanningClosingIsRefusedAndStopAsksFirst) {
  // A scan in progress, as the window sees it.
  ui.Run([&] {
    ScanState.Running = true;
    ScanState.StopRequested = false;
    frm->SetViewMode(vmScanning);
  });
  PostMessageW(window, WM_CLOSE, 0, 0);
  HWND hint = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(hint);
  EXPECT_NE(MessageText(hint).find(L"please click button \u00ABSTOP\u00BB"), std::wstring::npos) << MessageText(hint);
  EXPECT_FALSE(IsWindowVisible(FindById(hint, IDOK)));
  PostMessageW(FindById(hint, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(hint) || !IsWindowVisible(hint); }));
  EXPECT_TRUE(IsWindowVisible(window)) << "closing during a scan is refused";

  // Stop asks; No keeps scanning, Yes requests the stop.
  const HWND stop = FindById(window, idBtnStop);
  ASSERT_TRUE(IsWindowVisible(stop));
  for (bool answerYes : {false, true}) {
    PostMessageW(stop, BM_CLICK, 0, 0);
    HWND question = WaitForMessageWindow(ui.ThreadId());
    ASSERT_TRUE(question);
    EXPECT_NE(MessageText(question).find(L"Do you want to stop this process?"), std::wstring::npos);
    PostMessageW(FindById(question, answerYes ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(question) || !IsWindowVisible(question); }));
    Drain(ui);
    EXPECT_EQ(ScanState.StopRequested.load(), answerYes);
  }
  ScanState.Running = false;
}

}  // namespace

namespace {

// The items of the popup menu open on the thread, read while it is open.
std::vector<std::wstring> OpenPopupItems(DWORD thread) {
  std::vector<std::wstring> items;
  HWND popup = nullptr;
  if (!WaitFor([&] { return (popup = FindVisibleThreadWindow(thread, L"#32768")) != nullptr; })) return items;
  const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = L"";
    GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
    items.push_back(text[0] ? text : L"-");
  }
  return items;
}

TEST_F(MainWindowTest, ContextMenuOffersTheItemsOfTheEntryKind) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(vmResults));
  ASSERT_TRUE(WaitForScanEnd());
  const HWND list = FindById(window, idListView);
  DoubleClickRow(list, 3);  // exclude the subfolder's group
  struct Case {
    const char* label;
    int row;
    std::vector<std::wstring> items;
  } cases[] = {
      {"marked file", 1, {L"Do not remove", L"-", L"Open With...", L"View", L"Properties"}},
      {"marked header", 0, {L"Do not remove", L"-", L"Open folder", L"Properties"}},
      {"excluded header", 3, {L"Remove", L"-", L"Open folder", L"Properties"}},
      {"excluded file", 4, {L"Remove", L"-", L"Open With...", L"View", L"Properties"}},
  };
  for (const auto& c : cases) {
    ui.Run([&] { frm->ListView().Select(c.row); });
    NMHDR click{list, UINT_PTR(idListView), UINT(NM_RCLICK)};
    PostMessageW(GetParent(list), WM_NOTIFY, idListView, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(OpenPopupItems(ui.ThreadId()), c.items) << c.label;
    PostMessageW(window, WM_CANCELMODE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return FindVisibleThreadWindow(ui.ThreadId(), L"#32768") == nullptr; }));
    Drain(ui);
    EXPECT_EQ(ui.Run([&] { return frm->ContextTarget(); }),
              c.row == 0 ? root : c.row == 3 ? root + L"sub\\" : c.row == 1 ? root + L"a.tmp" : root + L"sub\\c.TMP")
        << c.label;
  }
}

TEST_F(MainWindowTest, DeleteRemovesExactlyTheMarkedFilesAfterTheNoticeAndTheQuestion) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(vmResults));
  ASSERT_TRUE(WaitForScanEnd());
  ui.Run([] { RemoveToRecycleBin = false; });  // for good: the machine's real trash stays untouched
  const HWND list = FindById(window, idListView);
  DoubleClickRow(list, 2);  // keep b.bak
  ASSERT_EQ(Label(idBtnDelete), L"Delete \u00AB2\u00BB file(s)");

  PostMessageW(FindById(window, idBtnDelete), BM_CLICK, 0, 0);
  HWND notice = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (notice = FindVisibleThreadWindow(ui.ThreadId(), L"TfrmAttention")) != nullptr; }));
  EXPECT_FALSE(IsWindowEnabled(window)) << "the main window waits behind the notice";
  EXPECT_TRUE(FileExists(root + L"a.tmp"));
  PostMessageW(FindById(notice, IDCANCEL), BM_CLICK, 0, 0);

  HWND question = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(question);
  EXPECT_NE(MessageText(question).find(L"Are you sure you want to delete there 2 files?"), std::wstring::npos);
  EXPECT_TRUE(FileExists(root + L"a.tmp")) << "nothing is removed before the answer";
  PostMessageW(FindById(question, IDOK), BM_CLICK, 0, 0);

  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindById(window, idLblDeleteOk)); }));
  EXPECT_EQ(Label(idLblDeleteOk), L"All selected files have been removed successfully.");
  EXPECT_FALSE(FileExists(root + L"a.tmp"));
  EXPECT_FALSE(FileExists(root + L"sub\\c.TMP"));
  EXPECT_TRUE(FileExists(root + L"b.bak")) << "the unmarked file stays";
  EXPECT_TRUE(FileExists(root + L"keep.txt"));
  EXPECT_TRUE(FileExists(root + L"sub\\x.txt"));
  const auto images = ui.Run([] {
    std::vector<TStateImage> out;
    for (const auto& e : FoundEntries) out.push_back(e.StateImage);
    return out;
  });
  using enum TStateImage;
  // Outcomes belong to files: the headers show none.
  EXPECT_EQ(images, (std::vector<TStateImage>{NoImage, RemovedImage, KeepImage, NoImage, RemovedImage}));

  // The list is inert afterwards.
  DoubleClickRow(list, 2);
  EXPECT_EQ(ui.Run([] { return FoundEntries[2].StateImage; }), TStateImage::KeepImage);
  EXPECT_TRUE(IsWindowEnabled(window));
}

TEST_F(MainWindowTest, AFileThatVanishedBeforeRemovalGivesTheFailureOutcome) {
  StartAndChoose(root);
  ASSERT_TRUE(WaitForMode(vmResults));
  ASSERT_TRUE(WaitForScanEnd());
  ui.Run([] {
    RemoveToRecycleBin = false;
    ShowAttention = false;
  });
  DeleteFileW((root + L"b.bak").c_str());  // another program got there first
  PostMessageW(FindById(window, idBtnDelete), BM_CLICK, 0, 0);
  HWND question = WaitForMessageWindow(ui.ThreadId());
  ASSERT_TRUE(question);
  EXPECT_EQ(FindVisibleThreadWindow(ui.ThreadId(), L"TfrmAttention"), nullptr) << "the notice was switched off";
  PostMessageW(FindById(question, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindById(window, idLblDeleteError)); }));
  EXPECT_EQ(Label(idLblDeleteError), L"Certain files could not be removed.");
  EXPECT_EQ(ui.Run([] { return FoundEntries[2].StateImage; }), TStateImage::FailedImage);
  EXPECT_FALSE(FileExists(root + L"a.tmp"));
}

}  // namespace
