// The whole program against a hostile folder, driven as a user would: a root reached through a
// link, links out of the tree and back into it, a path beyond 260 characters, Cyrillic and
// surrogate-pair names, a read-only file, a file another process holds open, a file that
// vanishes and a folder swapped for a link between scan and removal, and a removal that the
// user interferes with by every command the window offers.
//
// The invariant: the files that vanish are exactly the confirmed marked regular files that
// could be removed, each of them is in the Recycle Bin, nothing outside the root changes, every
// entry shows the right picture and reason, and the program neither crashes nor hangs.
//
// Like the removal cases, these run in the child with a private trash (SafeRemoval.*).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <set>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/ProgramValues.h"
#include "system/RemovalPathRules.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/FolderChooserSupport.h"
#include "tests/win/support/MainWindowFixture.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/ResultsListSupport.h"
#include "tests/win/support/SystemTestSupport.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/MainWindow.h"

namespace {

using Files = std::map<std::wstring, std::string>;

constexpr const wchar_t* TrashVariable = L"SCOURLY_TEST_TRASH";
constexpr const wchar_t* HoldVariable = L"SCOURLY_TEST_HOLD";         // the file the helper holds
constexpr const wchar_t* ReadyVariable = L"SCOURLY_TEST_HOLD_READY";  // made once it holds it

std::wstring Environment(const wchar_t* name) {
  wchar_t value[2048] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, 2048);
  return n > 0 && n < 2048 ? std::wstring(value, n) : std::wstring();
}

// The helper process: holds the named file open (reading and writing shared, deletion not)
// until the suite ends it.
TEST(HostileHelper, HoldsTheNamedFileOpen) {
  const std::wstring path = Environment(HoldVariable);
  if (path.empty()) GTEST_SKIP() << "started by the hostile suite only";
  HANDLE file = CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(systest::WriteFileBytes(Environment(ReadyVariable), "holding"));
  Sleep(180000);  // ended by the suite long before
  CloseHandle(file);
}

// Another process of this program holding a file, for the lifetime of the object.
class HeldByAnotherProcess {
 public:
  HeldByAnotherProcess(const std::wstring& path, const std::wstring& readyMarker) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_brief=1 --gtest_filter=HostileHelper.*";
    SetEnvironmentVariableW(HoldVariable, path.c_str());
    SetEnvironmentVariableW(ReadyVariable, readyMarker.c_str());
    STARTUPINFOW startup{sizeof startup};
    started_ = CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                              &startup, &process_);
    SetEnvironmentVariableW(HoldVariable, nullptr);
    SetEnvironmentVariableW(ReadyVariable, nullptr);
    holding_ = started_ && systest::WaitFor([&] { return FileExists(readyMarker); }, 30000);
  }
  ~HeldByAnotherProcess() {
    if (!started_) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  bool Holding() const { return holding_; }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false, holding_ = false;
};

class HostileRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = Environment(TrashVariable);
    if (data_.empty()) GTEST_SKIP() << "runs in the child with a private trash (SafeRemoval.*)";
    top_ = systest::MakeUniqueFolder(L"scourly-removal-hostile-");
    ASSERT_FALSE(top_.empty());
  }
  void TearDown() override {
    if (frm_) {
      // A removal left running by a failed test ends before its window goes.
      systest::WaitFor(
          [&] {
            return ui_.Run([&] { return frm_->Mode() != TWindowMode::Scanning && frm_->Mode() != TWindowMode::Removing; });
          },
          400000);
      CloseLeftOpenWindows(ui_.ThreadId());
      Drain(ui_);
      ui_.Run([&] { frm_.reset(); });
    }
    held_.reset();
    if (!top_.empty()) {
      const std::string unix = systest::UnixPathOf(top_);
      if (unix.find("/scourly-removal-hostile-") != std::string::npos)
        systest::RunUnixScript("chattr -R -i " + systest::Quoted(unix) + " 2>/dev/null; rm -rf " + systest::Quoted(unix));
    }
  }

  std::wstring Real() const { return top_ + L"real\\"; }
  std::wstring Outside() const { return top_ + L"outside\\"; }
  std::wstring Via() const { return top_ + L"via\\"; }  // the scan's root: a link to real\ .
  std::wstring TrashFiles() const { return data_ + L"Trash\\files\\"; }

  void Link(const std::wstring& link, const std::wstring& target) {
    std::wstring l = link;
    if (l.back() == L'\\') l.pop_back();
    ASSERT_TRUE(systest::RunUnixScript("ln -s " + systest::Quoted(systest::UnixPathOf(target)) + " " +
                                       systest::Quoted(systest::UnixPathOf(l))));
  }
  // A file whose content is its own name below real\, so the trash can tell where it came from.
  void File(const std::wstring& below, DWORD attributes = 0) {
    ASSERT_TRUE(systest::WriteFileBytes(Real() + below, systest::Narrow(below), attributes)) << systest::Narrow(below);
  }

  // The fixture. Below real\ the found files; outside\ holds what links point at.
  void MakeFixture(int bulk) {
    ASSERT_TRUE(CreateDirectoryW(Real().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(Outside().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((Outside() + L"dir").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((Outside() + L"swapdir").c_str(), nullptr));
    ASSERT_TRUE(systest::WriteFileBytes(Outside() + L"target.tmp", "outside target"));
    ASSERT_TRUE(systest::WriteFileBytes(Outside() + L"dir\\inner.tmp", "outside inner"));
    ASSERT_TRUE(systest::WriteFileBytes(Outside() + L"swapdir\\s.tmp", "outside swapped"));
    for (int i = 0; i < bulk; ++i) File(L"n" + std::to_wstring(1000 + i) + L".tmp");
    File(L"\u0444\u0430\u0439\u043B.tmp");           // Cyrillic
    File(L"smile \xD83D\xDE00.bak");                  // a surrogate pair
    File(L"ro.tmp", FILE_ATTRIBUTE_READONLY);
    File(L"held.tmp");
    File(L"vanish.tmp");
    File(L"rewritten.tmp");
    File(L"replaced.tmp");
    File(L"keep.tmp");
    File(L"plain.txt");                               // matches no mask
    ASSERT_TRUE(CreateDirectoryW((Real() + L"swap").c_str(), nullptr));
    File(L"swap\\s.tmp");
    std::wstring deep = Real();
    while (deep.size() < 300) {
      deep += std::wstring(50, L'd') + L"\\";
      ASSERT_TRUE(CreateDirectoryW(ExtendedLengthPath(deep).c_str(), nullptr));
    }
    deepBelow_ = deep.substr(Real().size()) + L"deep.tmp";
    File(deepBelow_);
    Link(Real() + L"linkfile.tmp", Outside() + L"target.tmp");  // a link to a file outside
    Link(Real() + L"linkdir", Outside() + L"dir");               // a link to a folder outside
    Link(Real() + L"loop", Real());                              // a link loop
    Link(Via(), Real());                                         // the root, reached through a link
  }

  // Shows the window, dismisses the folder chooser of its first activation and scans root.
  void ScanThroughTheWindow(const std::wstring& root) {
    ui_.Run([&] {
      frm_ = std::make_unique<TMainWindow>(preferences_);
      frm_->CreateMainWindow();
    });
    window_ = ui_.Run([&] { return frm_->Handle(); });
    ui_.Post([&] {
      frm_->Show();
      SetForegroundWindow(frm_->Handle());
    });
    const HWND chooser = WaitForChooser(ui_.ThreadId());
    ASSERT_TRUE(chooser);
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(systest::WaitFor([&] { return !IsWindow(chooser); }));
    ui_.Run([&] { frm_->StartScan(root); });
    ASSERT_TRUE(systest::WaitFor(
        [&] {
          return ui_.Run([&] { return frm_->Mode() == TWindowMode::Results && frm_->ListView().Cursor() == crHand3D; });
        },
        30000));
    list_ = FindControl(window_, idListView);
    ASSERT_TRUE(list_);
  }

  // The row of the file entry for a path below the root, or -1.
  int RowOf(const std::wstring& below) {
    const std::wstring path = Via() + below;
    return ui_.Run([&] {
      for (size_t i = 0; i < frm_->FoundList().Size(); ++i)
        if (!frm_->FoundList()[i].IsHeader() && frm_->FoundList().TargetPath(i) == path) return int(i);
      return -1;
    });
  }

  void BringToFront() { ASSERT_TRUE(input_.BringToFront(window_)); }

  // Answers the notice and the question the Delete command brings (real clicks on our own
  // windows' buttons), then waits until the removal runs.
  void ConfirmRemoval() {
    HWND notice = nullptr;
    ASSERT_TRUE(systest::WaitFor(
        [&] { return (notice = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmAttention")) != nullptr; }));
    PostMessageW(FindControl(notice, IDCANCEL), BM_CLICK, 0, 0);
    HWND question = nullptr;
    ASSERT_TRUE(systest::WaitFor(
        [&] { return (question = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg")) != nullptr; }));
    PostMessageW(FindControl(question, IDOK), BM_CLICK, 0, 0);
  }

  bool RemovalEnded() {
    return IsWindowVisible(FindControl(window_, idLblDeleteOk)) || IsWindowVisible(FindControl(window_, idLblDeleteError));
  }

  TPreferences preferences_ = MainWindowPreferences();  // the window's, read and changed on its thread
  std::wstring data_, top_, deepBelow_;
  UiThread ui_;
  RealInput input_{ui_};
  std::unique_ptr<TMainWindow> frm_;
  std::unique_ptr<HeldByAnotherProcess> held_;
  HWND window_ = nullptr, list_ = nullptr;
};

TEST_F(HostileRemoval, RemovesExactlyTheConfirmedFilesWhateverTheUserDoesMeanwhile) {
  MakeFixture(8000);
  if (HasFatalFailure()) return;
  held_ = std::make_unique<HeldByAnotherProcess>(Real() + L"held.tmp", data_ + L"held.ready");
  ASSERT_TRUE(held_->Holding());
  ScanThroughTheWindow(Via());
  if (HasFatalFailure()) return;

  // What the scan found: links were neither entered nor followed out of the tree.
  const std::vector<std::wstring> found = ui_.Run([&] { return frm_->Scan().Found; });
  for (const std::wstring& path : found) {
    EXPECT_EQ(path.rfind(Via(), 0), 0u) << systest::Narrow(path);
    EXPECT_EQ(path.find(L"\\linkdir\\"), std::wstring::npos) << systest::Narrow(path);
    EXPECT_EQ(path.find(L"\\loop\\"), std::wstring::npos) << systest::Narrow(path);
  }
  EXPECT_GE(RowOf(deepBelow_), 0) << "the file beyond 260 characters is found";
  EXPECT_GE(RowOf(L"smile \xD83D\xDE00.bak"), 0);

  // The user keeps keep.tmp, by real input on its row.
  const int keepRow = RowOf(L"keep.tmp");
  ASSERT_GE(keepRow, 0);
  ui_.Run([&] { ListView_EnsureVisible(list_, keepRow, FALSE); });
  BringToFront();
  input_.DoubleClick(RowPoint(list_, keepRow));
  ASSERT_TRUE(systest::WaitFor([&] { return ui_.Run([&] { return frm_->FoundList()[size_t(keepRow)].IsExcluded(); }); }))
      << "a real double click toggles the row";

  // Between scan and removal: a file vanishes, a folder is swapped for a link to one outside,
  // a file is written again, another file is renamed over one.
  ASSERT_TRUE(DeleteFileW((Real() + L"vanish.tmp").c_str()));
  ASSERT_TRUE(systest::WriteFileBytes(Real() + L"rewritten.tmp", "written again after the scan"));
  ASSERT_TRUE(systest::WriteFileBytes(Outside() + L"newcomer.tmp", "renamed over a found file"));
  ASSERT_TRUE(MoveFileExW((Outside() + L"newcomer.tmp").c_str(), (Real() + L"replaced.tmp").c_str(),
                          MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(MoveFileW((Real() + L"swap").c_str(), (Real() + L"swap-old").c_str()));
  Link(Real() + L"swap", Outside() + L"swapdir");

  const Files outsideBefore = systest::Snapshot(Outside());
  const Files realBefore = systest::Snapshot(Real());
  const Files trashBefore = systest::Snapshot(TrashFiles());

  // Delete, by a real click on the button; the notice and the question are answered.
  BringToFront();
  input_.Click(MiddleOf(FindControl(window_, idBtnDelete)));
  ConfirmRemoval();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(systest::WaitFor([&] { return ui_.Run([&] { return (frm_->Mode() == TWindowMode::Removing); }) || RemovalEnded(); }));

  // Every command the window offers, while the files go. Each is made, whole, while the removal runs.
  int madeDuring = 0, made = 0;
  auto during = [&](const char* what, const std::function<void()>& act) {
    const bool before = ui_.Run([&] { return (frm_->Mode() == TWindowMode::Removing); });
    act();
    const bool after = ui_.Run([&] { return (frm_->Mode() == TWindowMode::Removing); });
    ++made;
    if (before && after) ++madeDuring;
    else std::printf("hostile: \"%s\" came after the removal\n", what);
  };
  const HMENU menu = ui_.Run([&] { return frm_->MainMenu(); });
  const int lastRow = ui_.Run([&] { return int(frm_->FoundList().Size()) - 1; });
  // What the menus would send if one opened: the Recycle Bin mode, the language, Exit, marks.
  during("menu commands", [&] {
    for (UINT id : {UINT(cmRemove), UINT(cmRussian), UINT(cmExit), UINT(cmPmUndelete), UINT(cmPmDelete), UINT(cmAbout),
                    UINT(cmPmAlwaysKeep), UINT(cmForgetKept)})
      PostMessageW(window_, WM_COMMAND, id, 0);
    PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageW(window_, WM_CLOSE, 0, 0);
    PostMessageW(FindControl(window_, idBtnDelete), BM_CLICK, 0, 0);
    PostMessageW(FindControl(window_, idBtnOpenE), BM_CLICK, 0, 0);
    Drain(ui_);
  });
  during("Escape", [&] { input_.Key(VK_ESCAPE); });
  during("F1", [&] { input_.Key(VK_F1); });
  during("Alt+F4", [&] { input_.Key(VK_F4, {VK_MENU}); });
  during("double click on a row", [&] { input_.DoubleClick(RowPoint(list_, lastRow)); });
  during("right click on a row", [&] { input_.Click(RowPoint(list_, 1), TMouseButton::Right); });
  during("click on the Tools menu", [&] { input_.Click(MenuItemPoint(window_, menu, 1)); });
  during("Escape out of any menu", [&] { input_.Key(VK_ESCAPE); });
  during("double click on the title", [&] { input_.DoubleClick(TitleBarPoint(window_)); });
  EXPECT_EQ(madeDuring, made) << "the removal ended before every command was tried; make the fixture larger";

  // Generous: 8,000 files on a machine busy with other builds.
  ASSERT_TRUE(systest::WaitFor([&] { return RemovalEnded(); }, 400000)) << "the removal hangs";
  Drain(ui_);

  // Nothing the user did took effect: no mode or language change, no second scan, no window
  // left open by a command, the program still there.
  EXPECT_TRUE(IsWindow(window_) && IsWindowVisible(window_));
  EXPECT_TRUE(ui_.Run([&] { return frm_->RemovesToRecycleBin(); }));
  EXPECT_EQ(ui_.Run([&] { return preferences_.Language; }), LangEnglish);
  EXPECT_EQ(ui_.Run([&] { return frm_->ShownPage(); }), TWorkPage::Results);
  EXPECT_EQ(FindVisibleThreadWindow(ui_.ThreadId(), L"#32770"), nullptr) << "a dialog opened";
  EXPECT_EQ(FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg"), nullptr) << "a question opened";
  EXPECT_EQ(FindVisibleThreadWindow(ui_.ThreadId(), L"#32768"), nullptr) << "a menu is open";
  EXPECT_TRUE(IsWindowEnabled(window_));
  EXPECT_TRUE(ui_.Run([&] { return frm_->KeepList().Empty(); })) << "a file joined the keep-list during the removal";

  // The outcome of each entry: picture and reason.
  struct Expected {
    const wchar_t* below;
    TStateImage image;
    tRemovalReason reason;
  };
  using enum TStateImage;
  const Expected special[] = {
      {L"keep.tmp", KeepImage, tRemovalReason::None},
      {L"held.tmp", FailedImage, tRemovalReason::InUse},
      {L"vanish.tmp", FailedImage, tRemovalReason::Vanished},
      {L"rewritten.tmp", FailedImage, tRemovalReason::ChangedSinceScan},
      {L"replaced.tmp", FailedImage, tRemovalReason::ChangedSinceScan},
      {L"swap\\s.tmp", FailedImage, tRemovalReason::NotRegularFile},
      {L"linkfile.tmp", FailedImage, tRemovalReason::NotRegularFile},
      {deepBelow_.c_str(), FailedImage, tRemovalReason::TooLongForRecycleBin},
      {L"ro.tmp", RemovedImage, tRemovalReason::None},
      {L"\u0444\u0430\u0439\u043B.tmp", RemovedImage, tRemovalReason::None},
      {L"smile \xD83D\xDE00.bak", RemovedImage, tRemovalReason::None},
  };
  std::set<std::wstring> removed;
  const auto entries = ui_.Run([&] { return frm_->FoundList().Entries(); });
  const std::wstring via = Via();
  for (const FoundEntry& e : entries) {
    if (e.IsHeader()) {
      EXPECT_NE(e.StateImage, RemovedImage) << "headers show no outcome: the header of found file " << e.FoundIndex();
      EXPECT_NE(e.StateImage, FailedImage) << "headers show no outcome: the header of found file " << e.FoundIndex();
      continue;
    }
    const std::wstring below = found[e.FoundIndex()].substr(via.size());
    const Expected* x = nullptr;
    for (const Expected& s : special)
      if (below == s.below) x = &s;
    const TStateImage image = x ? x->image : RemovedImage;
    const tRemovalReason reason = x ? x->reason : tRemovalReason::None;
    EXPECT_EQ(int(e.StateImage), int(image)) << systest::Narrow(below);
    EXPECT_EQ(int(e.Reason), int(reason)) << systest::Narrow(below);
    if (e.StateImage == RemovedImage) removed.insert(below);
  }
  EXPECT_TRUE(IsWindowVisible(FindControl(window_, idLblDeleteError)));

  // On disk: outside unchanged; below the root exactly the removed files gone; each in the bin.
  EXPECT_EQ(systest::Snapshot(Outside()), outsideBefore) << "something outside the root changed";
  Files expected = realBefore;
  for (const std::wstring& below : removed) {
    ASSERT_EQ(expected.count(below), 1u) << systest::Narrow(below);
    expected.erase(below);
  }
  EXPECT_EQ(systest::Snapshot(Real()), expected) << "the files gone are not exactly the removed ones";
  Files trashNew = systest::Snapshot(TrashFiles());
  for (const auto& [name, bytes] : trashBefore) trashNew.erase(name);
  std::multiset<std::string> trashed;
  for (const auto& [name, bytes] : trashNew) trashed.insert(bytes);
  std::multiset<std::string> wanted;
  for (const std::wstring& below : removed) wanted.insert(realBefore.at(below));
  EXPECT_EQ(trashed, wanted) << "every removed file, and nothing else, is in the Recycle Bin";

  // The reason shows in the status line while the failed entry is selected, by a real click.
  const int heldRow = RowOf(L"held.tmp");
  ui_.Run([&] { ListView_EnsureVisible(list_, heldRow, FALSE); });
  BringToFront();
  input_.Click(RowPoint(list_, heldRow));
  EXPECT_TRUE(systest::WaitFor(
      [&] { return WindowText(FindControl(window_, idLblPath)) == L"Not removed: the file is in use by another program."; }))
      << systest::Narrow(WindowText(FindControl(window_, idLblPath)));
  // Pointing at another failed entry shows its reason; leaving the list, the selected one's.
  auto statusLine = [&] { return WindowText(FindControl(window_, idLblPath)); };
  for (const auto& [below, reason] : {std::pair{L"vanish.tmp", L"Not removed: the file is no longer there."},
                                      std::pair{L"rewritten.tmp", L"Not removed: changed since the scan."}}) {
    const int row = RowOf(below);
    ASSERT_GE(row, 0);
    ui_.Run([&] { ListView_EnsureVisible(list_, row, FALSE); });
    input_.MoveTo(RowPoint(list_, row));
    EXPECT_TRUE(systest::WaitFor([&] { return statusLine() == reason; })) << systest::Narrow(statusLine());
  }
  input_.MoveTo(MiddleOf(FindControl(window_, idLblDeleteError)));
  EXPECT_TRUE(systest::WaitFor([&] { return statusLine() == L"Not removed: the file is in use by another program."; }))
      << systest::Narrow(statusLine());
  ui_.Run([&] { SendMessageW(window_, WM_COMMAND, cmRussian, 0); });
  EXPECT_EQ(WindowText(FindControl(window_, idLblPath)),
            L"\u041D\u0435 \u0443\u0434\u0430\u043B\u0451\u043D: \u0444\u0430\u0439\u043B "
            L"\u0438\u0441\u043F\u043E\u043B\u044C\u0437\u0443\u0435\u0442\u0441\u044F \u0434\u0440\u0443\u0433\u043E\u0439 "
            L"\u043F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u043E\u0439.");
  ui_.Run([&] { SendMessageW(window_, WM_COMMAND, cmEnglish, 0); });
  const int removedRow = RowOf(L"ro.tmp");
  ui_.Run([&] { frm_->ListView().Select(removedRow); });
  EXPECT_EQ(WindowText(FindControl(window_, idLblPath)).find(L"Not removed"), std::wstring::npos)
      << "a removed entry shows the folder again";
}

// For good, the file beyond 260 characters goes too (through its checked handle), and a root
// reached through a link changes nothing of that.
TEST_F(HostileRemoval, DeletingForGoodTakesLongPathsUnderALinkedRoot) {
  MakeFixture(3);
  if (HasFatalFailure()) return;
  ScanThroughTheWindow(Via());
  if (HasFatalFailure()) return;
  ui_.Run([&] {
    SendMessageW(window_, WM_COMMAND, cmRemove, 0);
    preferences_.ShowAttention = false;
  });
  ASSERT_FALSE(ui_.Run([&] { return frm_->RemovesToRecycleBin(); }));
  const Files outsideBefore = systest::Snapshot(Outside());
  const Files trashBefore = systest::Snapshot(TrashFiles());
  BringToFront();
  input_.Click(MiddleOf(FindControl(window_, idBtnDelete)));
  HWND question = nullptr;
  ASSERT_TRUE(systest::WaitFor(
      [&] { return (question = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg")) != nullptr; }));
  PostMessageW(FindControl(question, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(systest::WaitFor([&] { return RemovalEnded(); }, 60000));
  EXPECT_FALSE(FileExists(Real() + deepBelow_));
  EXPECT_EQ(ui_.Run([&] { return frm_->FoundList()[size_t(RowOf(deepBelow_))].StateImage; }), TStateImage::RemovedImage);
  EXPECT_FALSE(FileExists(Real() + L"n1000.tmp"));
  EXPECT_FALSE(FileExists(Real() + L"\u0444\u0430\u0439\u043B.tmp"));
  EXPECT_TRUE(FileExists(Real() + L"plain.txt"));
  EXPECT_EQ(systest::Snapshot(Outside()), outsideBefore);
  EXPECT_EQ(systest::Snapshot(TrashFiles()), trashBefore) << "nothing goes to the bin when deleting for good";
}


// The bin refuses the files. The shell is never let ask; once the removal is over the window asks,
// Cancel first. While its question is open another program moves a confirmed file aside and puts
// the file the user kept in its place: Yes deletes for good only what was confirmed and is still
// the file the scan found.
TEST_F(HostileRemoval, FilesTheBinRefusesAreAskedAboutOnceAndASwapMeanwhileDestroysNothingElse) {
  ASSERT_TRUE(CreateDirectoryW(Real().c_str(), nullptr));
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"keep.tmp"}) File(name);
  ScanThroughTheWindow(Real());
  if (HasFatalFailure()) return;
  auto rowOf = [&](const std::wstring& name) {
    return ui_.Run([&] {
      for (size_t i = 0; i < frm_->FoundList().Size(); ++i)
        if (!frm_->FoundList()[i].IsHeader() && frm_->FoundList().TargetPath(i) == Real() + name) return int(i);
      return -1;
    });
  };
  const int keepRow = rowOf(L"keep.tmp"), aRow = rowOf(L"a.tmp"), bRow = rowOf(L"b.tmp");
  ASSERT_TRUE(keepRow >= 0 && aRow >= 0 && bRow >= 0);
  BringToFront();
  input_.DoubleClick(RowPoint(list_, keepRow));
  ASSERT_TRUE(systest::WaitFor([&] { return ui_.Run([&] { return frm_->FoundList()[size_t(keepRow)].IsExcluded(); }); }));
  ui_.Run([&] { preferences_.ShowAttention = false; });
  // The bin's folder cannot be written: nothing can go there.
  ASSERT_TRUE(CreateDirectoryW((data_ + L"Trash").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryW(TrashFiles().c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(systest::RunUnixScript("chattr +i " + systest::Quoted(systest::UnixPathOf(TrashFiles()))));
  struct Unfreeze {
    std::wstring folder;
    ~Unfreeze() { systest::RunUnixScript("chattr -i " + systest::Quoted(systest::UnixPathOf(folder))); }
  } unfreeze{TrashFiles()};

  BringToFront();
  input_.Click(MiddleOf(FindControl(window_, idBtnDelete)));
  HWND question = nullptr;
  ASSERT_TRUE(systest::WaitFor(
      [&] { return (question = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg")) != nullptr; }));
  PostMessageW(FindControl(question, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(systest::WaitFor([&] { return !IsWindow(question); }));

  // The window's own question, once the removal into the bin is over; no window of the shell's.
  HWND second = nullptr;
  ASSERT_TRUE(systest::WaitFor(
      [&] { return (second = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg")) != nullptr; }, 60000));
  EXPECT_EQ(FindVisibleThreadWindow(ui_.ThreadId(), L"#32770"), nullptr) << "the shell asked";
  const std::wstring asked = ui_.Run([&] {
    return WindowText(dynamic_cast<TMessageWindow*>(TWindow::FromHandle(second))->lblTitle.Handle());
  });
  EXPECT_NE(asked.find(L"2 file(s) cannot go to the"), std::wstring::npos) << systest::Narrow(asked);
  EXPECT_EQ(ui_.Run([] { return GetFocus(); }), FindControl(second, IDCANCEL)) << "Cancel has the focus first";
  EXPECT_TRUE(FileExists(Real() + L"a.tmp") && FileExists(Real() + L"b.tmp"));

  // Meanwhile: the confirmed a.tmp moves aside, the kept keep.tmp takes its name.
  ASSERT_TRUE(MoveFileW((Real() + L"a.tmp").c_str(), (Real() + L"a-aside.tmp").c_str()));
  ASSERT_TRUE(MoveFileW((Real() + L"keep.tmp").c_str(), (Real() + L"a.tmp").c_str()));
  input_.Click(MiddleOf(FindControl(second, IDOK)));
  ASSERT_TRUE(systest::WaitFor([&] { return !IsWindow(second); }));
  ASSERT_TRUE(systest::WaitFor(
      [&] { return ui_.Run([&] { return frm_->Mode() == TWindowMode::Done; }) && RemovalEnded(); }, 60000));

  EXPECT_EQ(systest::ReadFileBytes(Real() + L"a.tmp"), "keep.tmp") << "the kept file survives under the confirmed name";
  EXPECT_EQ(systest::ReadFileBytes(Real() + L"a-aside.tmp"), "a.tmp") << "only its name was confirmed, not its new one";
  EXPECT_FALSE(FileExists(Real() + L"b.tmp"));
  const auto entry = [&](int row) { return ui_.Run([&] { return frm_->FoundList()[size_t(row)]; }); };
  EXPECT_EQ(entry(bRow).StateImage, TStateImage::DeletedForGoodImage);
  EXPECT_EQ(entry(aRow).StateImage, TStateImage::FailedImage);
  EXPECT_EQ(FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg"), nullptr) << "asked twice";
}

}  // namespace
