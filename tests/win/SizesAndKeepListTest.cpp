// The results' sizes and total, the age filter, the keep-list and the question for a drive
// without a Recycle Bin: a real main window on its own thread, driven with real input.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "app/KeepListFile.h"
#include "app/Settings.h"
#include "engine/FoundList.h"
#include "engine/ScanState.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/TextFormat.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/FolderChooserSupport.h"
#include "tests/win/support/MainWindowFixture.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/ResultsListSupport.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/WinTestSupport.h"
#include "ui/common/Cursors.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MaskDialog.h"

namespace {

// 1 MiB, 1,048,576 bytes; the tests build their sizes from it.
constexpr uint64_t MiB = uint64_t(1) << 20;
// FILETIME counts 100-ns ticks: 86,400 s × 10,000,000 = 864,000,000,000 ticks a day.
constexpr uint64_t TicksPerDay = 864000000000ull;

// Reads up to 65,536 bytes in one call and cuts the string to what was read. A file that will not
// open gives "<missing>", which no expected text matches.
std::string ReadWhole(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return "<missing>";
  std::string text(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(f, text.data(), DWORD(text.size()), &read, nullptr);
  CloseHandle(f);
  text.resize(read);
  return text;
}

// CREATE_ALWAYS makes the file or empties an existing one, so afterwards the file holds exactly
// text.
void WriteWhole(const std::wstring& path, const std::string& text) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(f);
}

// A file of that many bytes; past 4 GB only its end is written, so the file system keeps it sparse.
void WriteSizedFile(const std::wstring& path, uint64_t size) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // Above 64 MiB only the end of file is moved and no data is written. Both the 64 MiB + 1
  // keep-list case and the 5 GiB file take this branch.
  if (size > 64 * MiB) {
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(size);
    SetFilePointerEx(f, end, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
  } else if (size > 0) {
    // Up to 64 MiB, the bytes are written out as 'x'.
    const std::string bytes(size_t(size), 'x');
    DWORD written = 0;
    WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  }
  CloseHandle(f);
}

void SetLastWrite(const std::wstring& path, uint64_t fileTime) {
  // FILE_WRITE_ATTRIBUTES is enough to change a file's times.
  HANDLE f = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // The 64-bit tick count is split into its low and high halves.
  FILETIME time{DWORD(fileTime), DWORD(fileTime >> 32)};
  // Only the last-write time is set; the null arguments leave the creation and access times as
  // they are.
  ASSERT_TRUE(SetFileTime(f, nullptr, nullptr, &time));
  CloseHandle(f);
}

uint64_t NowFileTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// The program's message window of the UI thread, once in place, and all its text.
HWND WaitForMessageBox(DWORD thread) {
  HWND found = nullptr;
  WaitFor([&] {
    found = FindVisibleThreadWindow(thread, L"TfrmOrvoMsg");
    // A window whose top lies below the screen's bottom is not taken yet, so the wait lasts until
    // the window has been placed on screen.
    return found && ScreenRect(found).top < GetSystemMetrics(SM_CYSCREEN);
  });
  return found;
}
std::wstring MessageBoxText(HWND message) {
  std::wstring all;
  // The label texts are joined without a separator, so a searched phrase may span two labels.
  for (HWND label : ChildWindows(message, L"TLabel")) all += WindowText(label);
  return all;
}

class SizesAndKeepListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The keep-list lives beside this settings file, in a folder of the test's own.
    preferences.SettingsFileName = settings.Path() + L"Scourly.ini";
    // root is the folder that each window test scans; Scourly.keep.txt and Scourly.log are looked
    // for in the settings folder beside the settings file.
    root = fixture.Path();
  }
  void TearDown() override { CloseWindow(); }

  void OpenWindow() {
    // Reset so that WaitForScanEnd waits again for this window's scan rather than answering from
    // the last one.
    scanEnded_ = false;
    ui.Run([&] {
      // The window is made and later destroyed on the UI thread; the test thread only reads its
      // handle.
      frm = std::make_unique<TMainWindow>(preferences);
      frm->CreateMainWindow();
    });
    window = ui.Run([&] { return frm->Handle(); });
  }
  // Ends the window as the program does at its end; the next OpenWindow is a new start.
  void CloseWindow() {
    if (!frm) return;
    // A scan that was started hands its last report to the window before it goes.
    WaitFor([&] { return ui.Run([&] { return frm->Mode() != TWindowMode::Scanning && frm->Mode() != TWindowMode::Removing; }); },
            std::chrono::seconds(30));
    Drain(ui);
    ui.Run([&] { frm.reset(); });
  }
  // Shows the window and chooses the folder in the system's chooser; waits for the results.
  void ScanInWindow(const std::wstring& folder) {
    // Posted rather than run, because showing the window brings up the folder chooser, and the
    // test must drive that chooser while the UI thread is busy with it.
    ui.Post([&] {
      frm->Show();
      SetForegroundWindow(frm->Handle());
    });
    HWND chooser = WaitForChooser(ui.ThreadId());
    ASSERT_TRUE(chooser) << "the folder chooser did not open";
    std::wstring path = folder;
    // A trailing backslash is dropped, except from a drive root such as C:\, which is three
    // characters long.
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    SelectInChooser(chooser, path);
    // Up to 20 s for the results page to show.
    ASSERT_TRUE(WaitFor([&] { return ui.Run([&] { return frm->ShownPage(); }) == TWorkPage::Results; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitForScanEnd());
  }
  bool WaitForScanEnd() {
    // The scan counts as ended once the mode has left Scanning and the list shows the crHand3D
    // cursor. A true answer is kept, so later calls return at once.
    if (!scanEnded_)
      scanEnded_ = WaitFor(
          [&] { return ui.Run([&] { return frm->Mode() != TWindowMode::Scanning && frm->ListView().Cursor() == crHand3D; }); },
          std::chrono::seconds(20));
    return scanEnded_;
  }

  std::wstring Total() { return WindowText(FindControl(window, idLblTotal)); }
  // What the sizes column shows on a row.
  std::wstring SizeShown(int row) {
    wchar_t text[64] = L"";
    LVITEMW item{};
    // Subitem 1 is the sizes column; the text is read from the test thread with LVM_GETITEMTEXTW
    // into a 64-character buffer.
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(FindControl(window, idListView), LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  std::vector<bool> Kept() {
    return ui.Run([&] {
      std::vector<bool> out;
      // One flag per entry in list order, headers included; a flag is true where the entry shows
      // the keep image.
      for (const auto& e : frm->FoundList().Entries()) out.push_back(e.StateImage == TStateImage::KeepImage);
      return out;
    });
  }
  void DoubleClickRow(int row) {
    ASSERT_TRUE(input.BringToFront(window));
    // A real double click on the row, followed by Drain(ui) before any check reads the window.
    input.DoubleClick(RowPoint(FindControl(window, idListView), row));
    Drain(ui);
  }
  // Right-clicks a row and chooses an item of its context menu.
  void ChooseForRow(int row, int item) {
    ASSERT_TRUE(input.BringToFront(window));
    input.Click(RowPoint(FindControl(window, idListView), row), TMouseButton::Right);
    // The context menu must open, and must be gone again, before anything is checked.
    const HWND popup = WaitForPopupMenu(ui.ThreadId());
    ASSERT_TRUE(popup) << "no context menu";
    input.ChooseMenuItem(popup, item);
    ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
    Drain(ui);
  }
  // Chooses from the menu bar with the pointer: the menu, the submenus on the way, the item.
  void ChooseFromMenuBar(std::initializer_list<int> positions) {
    ::ChooseFromMenuBar(input, ui, window, positions);
  }

  // The run's preferences: they outlive a window, as the settings file does a restart.
  TPreferences preferences = MainWindowPreferences();
  // The folder that is scanned; SetUp copies its path into root.
  TempFolder fixture{L"sizes"};
  TempFolder settings{L"settings"};
  std::wstring root;
  UiThread ui;
  RealInput input{ui};
  // Null until OpenWindow; CloseWindow resets it, so a second CloseWindow does nothing.
  std::unique_ptr<TMainWindow> frm;
  HWND window = nullptr;
  bool scanEnded_ = false;
};

// Tools menu positions: Language, -, Remove in Recycle Bin, -, Open folder, -, Forget kept files.
constexpr int ToolsMenu = 1, RecycleBinItem = 2, LanguageItem = 0, ForgetKeptItem = 6;
// Context menu: the mark command, then "Always keep".
constexpr int AlwaysKeepItem = 1;

TEST_F(SizesAndKeepListTest, ThreeMegabytesToTheBinTwoAfterKeepingOneFollowingModeAndLanguage) {
  // Three files of 1 MiB each: the header shows 3.00 MB and each file 1.00 MB.
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) WriteSizedFile(root + name, MiB);
  OpenWindow();
  ScanInWindow(root);
  EXPECT_EQ(Total(), L"3 file(s), 3.00 MB to the \u00ABRecycle Bin\u00BB");
  EXPECT_EQ(SizeShown(0), L"3.00 MB") << "the header: its marked files";
  EXPECT_EQ(SizeShown(1), L"1.00 MB");

  // Row 0 is the folder's header; rows 1 to 3 are a.tmp, b.tmp and c.tmp.
  DoubleClickRow(2);  // keep b.tmp
  EXPECT_EQ(Total(), L"2 file(s), 2.00 MB to the \u00ABRecycle Bin\u00BB");
  EXPECT_EQ(SizeShown(0), L"2.00 MB");
  EXPECT_EQ(SizeShown(2), L"1.00 MB") << "a kept file still shows its own size";

  // Switches removal from the Recycle Bin to deleting for good, and the wording of the total
  // follows.
  ChooseFromMenuBar({ToolsMenu, RecycleBinItem});
  EXPECT_EQ(Total(), L"2 file(s), 2.00 MB to delete for good");
  // Item 1 of the Language submenu picks Russian; the numbers are then checked through
  // FormatByteSize, which gives the Russian text's formatting.
  ChooseFromMenuBar({ToolsMenu, LanguageItem, 1});  // Russian
  EXPECT_EQ(Total(), L"Файлов: 2, " + FormatByteSize(2 * MiB) + L" — удалить навсегда");
  ChooseFromMenuBar({ToolsMenu, RecycleBinItem});
  EXPECT_EQ(Total(), L"Файлов: 2, " + FormatByteSize(2 * MiB) + L" — в «Корзину»");
  // Keeping the header keeps every file below it, so nothing is left: 0 files and 0 bytes.
  DoubleClickRow(0);  // the header keeps the whole folder
  EXPECT_EQ(Total(), L"Файлов: 0, " + FormatByteSize(0) + L" — в «Корзину»");
  EXPECT_EQ(SizeShown(0), FormatByteSize(0));
}

TEST_F(SizesAndKeepListTest, ZeroBytesBeyondFourGigabytesAndManyFilesAddUp) {
  MakeFolder(root + L"edge");
  WriteSizedFile(root + L"edge\\empty.tmp", 0);
  // 5 GiB + 3 = 5,368,709,123 bytes. This is past 4 GiB, where a 32-bit size would wrap, and past
  // 64 MiB, so WriteSizedFile writes no data.
  const uint64_t big = (uint64_t(5) << 30) + 3;  // sparse: no disk space is taken
  WriteSizedFile(root + L"edge\\huge.tmp", big);
  MakeFolder(root + L"many");
  uint64_t many = 0;
  // The sizes are 97, 194, ..., 14,550 bytes, which add up to 97 × 11,325 = 1,098,525 bytes.
  for (int k = 1; k <= 150; ++k) {
    // The names 1001 to 1150 all have one width, so their name order is also their numeric order.
    WriteSizedFile(root + L"many\\" + std::to_wstring(1000 + k) + L".tmp", uint64_t(k) * 97);
    many += uint64_t(k) * 97;
  }
  OpenWindow();
  ScanInWindow(root);
  // Rows: edge\ (empty, huge), many\ (150 files).
  EXPECT_EQ(SizeShown(0), FormatByteSize(big));
  // Row 0 is the edge header (0 + big), row 1 empty.tmp, row 2 huge.tmp and row 3 the header of
  // many.
  EXPECT_EQ(SizeShown(1), L"0 bytes");
  EXPECT_EQ(SizeShown(2), FormatByteSize(big));
  // 5 GiB and 3 bytes still shows as 5.00.
  EXPECT_EQ(FormatByteSize(big).substr(0, 4), L"5.00");
  EXPECT_EQ(SizeShown(3), FormatByteSize(many));
  // 2 files in edge plus 150 in many.
  EXPECT_EQ(Total(), L"152 file(s), " + FormatByteSize(big + many) + L" to the \u00ABRecycle Bin\u00BB");
  DoubleClickRow(2);  // keep the huge one
  EXPECT_EQ(Total(), L"151 file(s), " + FormatByteSize(many) + L" to the \u00ABRecycle Bin\u00BB");

  // Info gives the found total, whatever is marked.
  ASSERT_TRUE(input.BringToFront(window));
  // The Info button's message gives the size of everything found, the kept huge file included.
  input.Click(MiddleOf(FindControl(window, idBtnInfoE)));
  const HWND info = WaitForMessageBox(ui.ThreadId());
  ASSERT_TRUE(info);
  EXPECT_NE(MessageBoxText(info).find(L"Size found:\t\t" + FormatByteSize(big + many)), std::wstring::npos)
      << std::string(ToUtf8(MessageBoxText(info)));
  input.Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(info); }));
}

TEST_F(SizesAndKeepListTest, TheAgeFilterListsOnlyFilesOlderThanItsDays) {
  const uint64_t now = NowFileTime();
  // The ages are in hours; the last one lies 10 days ahead of now. With a 7-day filter only
  // month.tmp and eight-days.tmp qualify, and the other 3 are the newer files.
  struct File {
    const wchar_t* name;
    int64_t ageInHours;
  } files[] = {{L"month.tmp", 30 * 24}, {L"eight-days.tmp", 8 * 24}, {L"six-days.tmp", 6 * 24},
               {L"today.tmp", 1}, {L"future.tmp", -10 * 24}};
  for (const File& f : files) {
    WriteTestFile(root + f.name);
    // The age in hours times 36,000,000,000 ticks is taken from now, so a negative age gives a
    // time in the future.
    SetLastWrite(root + f.name, uint64_t(int64_t(now) - f.ageInHours * int64_t(TicksPerDay / 24)));
  }
  preferences.AgeFilterOn = true;
  preferences.AgeFilterDays = 7;
  OpenWindow();
  ScanInWindow(root);
  const auto captions = ui.Run([&] {
    std::vector<std::wstring> out;
    for (size_t row = 0; row < frm->FoundList().Size(); ++row) out.push_back(frm->FoundList().Caption(row));
    return out;
  });
  // The root's header comes first, then its files in name order, each indented by three spaces.
  EXPECT_EQ(captions, (std::vector<std::wstring>{root, L"   eight-days.tmp", L"   month.tmp"}));
  const std::wstring summary = ui.Run([&] { return frm->ScanSummaryText(); });
  EXPECT_NE(summary.find(L"Only files not changed for 7 days;\r3 newer file(s) were left alone."), std::wstring::npos)
      << std::string(ToUtf8(summary));
}

TEST_F(SizesAndKeepListTest, TheMaskDialogSetsTheAgeFilterAndTheSettingsFileKeepsIt) {
  // Posted because the dialog holds the UI thread until it closes. The dialog edits preferences
  // there, which is why they are read back through ui.Run.
  ui.Post([&] { ShowMaskDialog(preferences); });
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = FindVisibleThreadWindow(ui.ThreadId(), L"TfrmMask")) != nullptr; }));
  const HWND check = FindControl(dialog, TMaskDialog::idAgeFilter);
  const HWND days = FindControl(dialog, TMaskDialog::idAgeDays);
  const HWND ok = FindControl(dialog, TMaskDialog::idOk);
  EXPECT_EQ(WindowText(check), L"Only files not changed for");
  EXPECT_EQ(WindowText(days), L"7");
  EXPECT_FALSE(IsWindowEnabled(days)) << "off by default";
  // OK stays off until something changes.
  EXPECT_FALSE(IsWindowEnabled(ok)) << "nothing changed yet";

  ASSERT_TRUE(input.BringToFront(dialog));
  input.Click(MiddleOf(check));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(days) && IsWindowEnabled(ok); }));
  // The double click selects the number, Delete empties the box, and an empty box turns OK off.
  input.DoubleClick(MiddleOf(days));  // selects the number
  input.Key(VK_DELETE);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(ok); })) << "no number, no OK";
  for (WORD key : {WORD('4'), WORD('0'), WORD('0'), WORD('0')}) input.Key(key);
  EXPECT_EQ(WindowText(days), L"4000");
  // 4000 days is more than ten years, so OK stays off; one Backspace leaves 400, which is
  // accepted.
  EXPECT_FALSE(IsWindowEnabled(ok)) << "beyond ten years";
  input.Key(VK_BACK);
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(ok); }));
  input.Click(MiddleOf(ok));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(ui.Run([&] { return preferences.AgeFilterOn; }));
  EXPECT_EQ(ui.Run([&] { return preferences.AgeFilterDays; }), 400u);

  // Remembered in the settings file under its own keys.
  SaveSettings(preferences);
  // The saved file must hold both keys with their new values.
  const std::string text = ReadWhole(preferences.SettingsFileName);
  EXPECT_NE(text.find("AgeFilter=1"), std::string::npos) << text;
  EXPECT_NE(text.find("AgeFilterDays=400"), std::string::npos) << text;
}

TEST_F(SizesAndKeepListTest, AlwaysKeepSurvivesARestartForFilesAndFoldersUntilForgotten) {
  WriteTestFile(root + L"a.tmp");
  WriteTestFile(root + L"b.tmp");
  MakeFolder(root + L"sub");
  WriteTestFile(root + L"sub\\c.tmp");
  MakeFolder(root + L"sub\\deeper");
  WriteTestFile(root + L"sub\\deeper\\d.tmp");
  // The keep-list's file beside the settings file.
  const std::wstring keepFile = settings.Path() + L"Scourly.keep.txt";
  OpenWindow();
  ScanInWindow(root);
  // Rows: root (a, b), sub\ (c), sub\deeper\ (d).
  ChooseForRow(2, AlwaysKeepItem);  // b.tmp
  // Row 2 is b.tmp and row 3 is sub's header; keeping the header marks rows 3 to 6, which are sub,
  // c.tmp, the deeper header and d.tmp.
  ChooseForRow(3, AlwaysKeepItem);  // the header of sub\: everything below it
  // The folder's subfolders are kept at once too, as the next scan will keep them.
  EXPECT_EQ(Kept(), (std::vector<bool>{false, false, true, true, true, true, true}));
  // One line per kept item, with folders ending in a backslash, CRLF line ends and UTF-8 text.
  EXPECT_EQ(ReadWhole(keepFile), ToUtf8(root + L"b.tmp\r\n" + root + L"sub\\\r\n"));
  // Only a.tmp is still counted.
  EXPECT_EQ(Total().substr(0, 10), L"1 file(s),");

  CloseWindow();
  // The new window reads the keep-list file again, so the same rows come back kept.
  OpenWindow();  // the next start
  ScanInWindow(root);
  EXPECT_EQ(Kept(), (std::vector<bool>{false, false, true, true, true, true, true}));
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().MarkedCount(); }), 1u) << "only a.tmp is marked";
  // Marking a kept file for this run leaves the keep-list file as it was.
  DoubleClickRow(2);  // a kept file can still go this time
  EXPECT_EQ(ui.Run([&] { return frm->FoundList().MarkedCount(); }), 2u);

  ChooseFromMenuBar({ToolsMenu, ForgetKeptItem});
  const HWND question = WaitForMessageBox(ui.ThreadId());
  ASSERT_TRUE(question);
  // The count is of list lines, 2, not of the 5 kept rows.
  EXPECT_NE(MessageBoxText(question).find(L"Forget all 2 kept files and folders?"), std::wstring::npos);
  input.Click(MiddleOf(FindControl(question, IDOK)));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  // Forgetting empties the file.
  EXPECT_EQ(ReadWhole(keepFile), "");
  // With the list empty, the menu item turns grey.
  EXPECT_EQ(GetMenuState(GetSubMenu(GetMenu(window), ToolsMenu), cmForgetKept, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED))
      << "nothing left to forget";

  CloseWindow();
  OpenWindow();
  ScanInWindow(root);
  // After another start with an empty list, none of the 7 rows is kept.
  EXPECT_EQ(Kept(), std::vector<bool>(7, false));
}

TEST_F(SizesAndKeepListTest, AKeepListThatCannotBeReadIsNeverTakenForAnEmptyOne) {
  const std::wstring log = settings.Path() + L"Scourly.log";
  const std::wstring file = settings.Path() + L"list.txt";
  UniqueHandle held;
  auto utf16 = [](const std::wstring& text) {
    // The FF FE byte-order mark followed by the string's raw 16-bit units, little-endian as
    // wchar_t is on Windows.
    return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  };
  struct Case {
    const char* label;
    std::function<void()> make;
    bool readable;
    std::vector<std::wstring> kept;
    const char* logged;
  } cases[] = {
      {"missing", [&] {}, true, {}, nullptr},
      {"a malformed line", [&] { WriteWhole(file, "C:\\keep\\a.tmp\r\nnot a path\r\nD:\\old\\\r\n"); }, true,
       {L"C:\\keep\\a.tmp", L"D:\\old\\"}, "Keep-list line 2 skipped, not a full path: not a path"},
      {"UTF-16 with its mark", [&] { WriteWhole(file, utf16(L"C:\\Папка\\a.tmp\r\nD:\\Σ\\\r\n")); }, true,
       {L"C:\\Папка\\a.tmp", L"D:\\Σ\\"}, nullptr},
      {"held by another program",
       [&] {
         WriteWhole(file, "C:\\keep\\a.tmp\r\n");
         // Opened with no sharing, so LoadKeepList's own open fails while held keeps the file
         // open, and the log names the error number.
         held.Reset(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
         ASSERT_TRUE(held);
       },
       false, {}, "Keep-list not read (error 32)"},
      {"UTF-16 without its mark", [&] { WriteWhole(file, utf16(L"C:\\keep\\a.tmp\r\n").substr(2)); }, false, {},
       "Keep-list not read (neither UTF-8 nor UTF-16"},
      {"a line in another code page", [&] { WriteWhole(file, "C:\\keep\\a.tmp\r\nC:\\\xCF\xE0\xEF\xEA\xE0\\\r\n"); },
       false, {}, "nothing is removed until it can be"},
      {"larger than 64 MB", [&] { WriteSizedFile(file, 64 * MiB + 1); }, false, {}, "Keep-list not read (larger than 64 MB)"},
      {"a folder in its place", [&] { CreateDirectoryW(file.c_str(), nullptr); }, false, {}, "Keep-list not read"},
  };
  // Each case starts clean: its own log, no handle held, and neither a folder nor a file at the
  // list's path. The remove calls that find nothing simply fail.
  for (const auto& c : cases) {
    DeleteFileW(log.c_str());
    held.Reset();
    RemoveDirectoryW(file.c_str());
    DeleteFileW(file.c_str());
    c.make();
    TKeepListLoad load;
    // Load failures come back in Readable rather than as exceptions.
    ASSERT_NO_THROW(load = LoadKeepList(file, log)) << c.label;
    // A missing list or a skipped line leaves the list readable. A held file, UTF-16 without its
    // mark, a line in another code page, a file over 64 MB or a folder in its place does not.
    EXPECT_EQ(load.Readable, c.readable) << c.label;
    EXPECT_EQ(load.List.Paths(), c.kept) << c.label;
    if (c.logged) {
      EXPECT_NE(ReadWhole(log).find(c.logged), std::string::npos) << c.label << ": " << ReadWhole(log);
    }
  }
  // Releases the last handle and removes the folder left by the last case, before the save below
  // uses the same path.
  held.Reset();
  RemoveDirectoryW(file.c_str());

  // Written whole through a temporary file that does not stay; a file that cannot be written says so.
  TKeepList list;
  list.Add(L"C:\\Папка\\x.tmp");
  // Saved as UTF-8 with no byte-order mark and with CRLF line ends.
  SaveKeepList(file, list);
  EXPECT_EQ(ReadWhole(file), "C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\\x.tmp\r\n");
  // The temporary .new file is gone once the save is done.
  EXPECT_FALSE(FileExists(file + L".new"));
  // A folder that does not exist makes the save throw EKeepListWriteError.
  EXPECT_THROW(SaveKeepList(settings.Path() + L"no-such-folder\\list.txt", list), EKeepListWriteError);
}

// While the list's file cannot be read the window removes nothing and writes nothing over it;
// once it can be read, Delete goes on and what the list names stays.
TEST_F(SizesAndKeepListTest, AnUnreadableKeepListHoldsBackDeleteAndAlwaysKeepUntilItCanBeRead) {
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) WriteTestFile(root + name);
  const std::wstring keepFile = settings.Path() + L"Scourly.keep.txt";
  WriteWhole(keepFile, ToUtf8(root + L"b.tmp\r\n"));
  // Held with no sharing for the whole scan, so the window cannot read the list when it loads it.
  UniqueHandle held(CreateFileW(keepFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  preferences.ShowAttention = false;
  OpenWindow();
  ScanInWindow(root);
  // Removal for good, so deleted files leave the folder.
  ui.Run([&] { frm->SetRemovesToRecycleBin(false); });
  // The header and 3 files; none is kept, although the file names b.tmp.
  EXPECT_EQ(Kept(), std::vector<bool>(4, false)) << "nothing is known to be kept";
  // Why it is not read goes to the log beside the settings file, where the failures go.
  const std::string log = ReadWhole(settings.Path() + L"Scourly.log");
  EXPECT_NE(log.find("Keep-list not read (error 32)"), std::string::npos) << log;
  // Checks that the refusal names the problem and the list's path, then closes it with Escape.
  auto expectRefusal = [&](const char* label) {
    const HWND message = WaitForMessageBox(ui.ThreadId());
    ASSERT_TRUE(message) << label;
    const std::wstring text = MessageBoxText(message);
    EXPECT_NE(text.find(L"The list of always kept files cannot be read:"), std::wstring::npos)
        << label << ": " << std::string(ToUtf8(text));
    EXPECT_NE(text.find(keepFile), std::wstring::npos) << label;
    EXPECT_NE(text.find(L"Nothing is removed until it can be read."), std::wstring::npos) << label;
    input.Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(message); })) << label;
  };

  // Held by another program.
  ASSERT_TRUE(input.BringToFront(window));
  input.Click(MiddleOf(FindControl(window, idBtnDelete)));
  expectRefusal("Delete");
  // All three files are still there after the refusal.
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) EXPECT_TRUE(FileExists(root + name)) << "Delete refused";

  // Let go, but in another code page: still no list, and "Always keep" writes nothing over it.
  held.Reset();
  // A line in another code page comes before a good line; the whole file stays unread, the good
  // line included.
  const std::string ansi = "C:\\\xCF\xE0\xEF\xEA\xE0\\x.tmp\r\n" + ToUtf8(root + L"b.tmp\r\n");
  WriteWhole(keepFile, ansi);
  // Row 3 is c.tmp.
  ChooseForRow(3, AlwaysKeepItem);  // c.tmp
  expectRefusal("Always keep");
  // Always keep left the unread file exactly as it was written.
  EXPECT_EQ(ReadWhole(keepFile), ansi) << "a list nobody could read is not overwritten";
  EXPECT_EQ(Kept(), std::vector<bool>(4, false));

  // Saved again as UTF-16: the next Delete reads it, keeps b.tmp and removes the rest.
  const std::wstring lines = root + L"b.tmp\r\n";
  // The same line saved as UTF-16 with its byte-order mark, which LoadKeepList reads.
  WriteWhole(keepFile, "\xFF\xFE" + std::string(reinterpret_cast<const char*>(lines.data()), lines.size() * 2));
  ASSERT_TRUE(input.BringToFront(window));
  input.Click(MiddleOf(FindControl(window, idBtnDelete)));
  const HWND question = WaitForMessageBox(ui.ThreadId());
  ASSERT_TRUE(question);
  // 2 files, because b.tmp is now kept, as the next check shows before OK is clicked.
  EXPECT_NE(MessageBoxText(question).find(L"Are you sure you want to delete there 2 files?"), std::wstring::npos)
      << std::string(ToUtf8(MessageBoxText(question)));
  EXPECT_EQ(Kept(), (std::vector<bool>{false, false, true, false}));
  input.Click(MiddleOf(FindControl(question, IDOK)));
  // The Delete-done label shows once the removal has ended.
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindControl(window, idLblDeleteOk)); }));
  EXPECT_FALSE(FileExists(root + L"a.tmp"));
  EXPECT_TRUE(FileExists(root + L"b.tmp")) << "kept by the list read at last";
  EXPECT_FALSE(FileExists(root + L"c.tmp"));
}

// Lines spelled otherwise than the scan finds the files: a short name, other letter case, the
// long-path prefix, a folder without its backslash. Each keeps its file through Delete.
TEST_F(SizesAndKeepListTest, KeepListLinesKeepTheirFilesHoweverTheyAreSpelled) {
  // Cyrillic and Ü in the name, so letter case is matched beyond ASCII.
  const std::wstring longName = root + L"Длинная папка Über\\";
  MakeFolder(longName);
  MakeFolder(root + L"prefixed");
  MakeFolder(root + L"Bare Folder");
  for (const std::wstring& path : {longName + L"short.tmp", longName + L"case.tmp", root + L"prefixed\\p.tmp",
                                   root + L"Bare Folder\\bare.tmp", root + L"gone.tmp"})
    WriteTestFile(path);
  wchar_t shortName[MAX_PATH] = L"";
  ASSERT_GT(GetShortPathNameW((longName + L"short.tmp").c_str(), shortName, MAX_PATH), 0u);
  // The short name must differ from the long one, or the first line would test nothing; this check
  // also fails where the volume makes no short names.
  ASSERT_NE(std::wstring(shortName), longName + L"short.tmp");
  // The lines are: the file's short name, the other file in other letter case, the prefixed folder
  // with its backslash, and the last folder in lower case without one.
  const std::wstring lines = std::wstring(shortName) + L"\r\n" + root + L"ДЛИННАЯ ПАПКА üBER\\CASE.TMP\r\n" +
                             L"\\\\?\\" + root + L"prefixed\\\r\n" + root + L"bare folder\r\n";
  WriteWhole(settings.Path() + L"Scourly.keep.txt", ToUtf8(lines));
  preferences.ShowAttention = false;
  OpenWindow();
  // After the scan there are 9 rows: the root header, gone.tmp, the long folder with two files,
  // and two folders with one file each. The last 7 rows are kept.
  ScanInWindow(root);
  ui.Run([&] { frm->SetRemovesToRecycleBin(false); });
  // Rows: the root's header and gone.tmp, then three folders whose headers and files are all kept.
  EXPECT_EQ(Kept(), (std::vector<bool>{false, false, true, true, true, true, true, true, true}));
  ASSERT_TRUE(input.BringToFront(window));
  input.Click(MiddleOf(FindControl(window, idBtnDelete)));
  const HWND question = WaitForMessageBox(ui.ThreadId());
  ASSERT_TRUE(question);
  input.Click(MiddleOf(FindControl(question, IDOK)));
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindControl(window, idLblDeleteOk)); }));
  // Only gone.tmp, which no line names, is deleted.
  EXPECT_FALSE(FileExists(root + L"gone.tmp"));
  for (const std::wstring& path : {longName + L"short.tmp", longName + L"case.tmp", root + L"prefixed\\p.tmp",
                                   root + L"Bare Folder\\bare.tmp"})
    EXPECT_TRUE(FileExists(path)) << std::string(ToUtf8(path));
}

// What the platform counts as one name in two cases is what the list counts so, also for paths
// no file answers for (nothing resolves their case then).
TEST(KeepListFold, ThePlatformsOrdinalRuleDecidesLetterCase) {
  // Goes through every 16-bit code unit from 1 to 0xFFFF.
  for (unsigned c = 1; c < 0x10000; ++c) {
    const std::wstring one(1, wchar_t(c));
    // Folding keeps one unit, is equal to the original under the platform's case-insensitive
    // ordinal compare, and gives the same result when applied again.
    const std::wstring folded = PlatformPathFold(one);
    ASSERT_EQ(folded.size(), 1u) << c;
    ASSERT_EQ(CompareStringOrdinal(one.c_str(), 1, folded.c_str(), 1, TRUE), CSTR_EQUAL) << std::hex << c;
    ASSERT_EQ(PlatformPathFold(folded), folded) << std::hex << c;
    wchar_t lower = 0;
    // Units without a single-unit lower case in the invariant locale are skipped.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, one.c_str(), 1, &lower, 1, nullptr, nullptr, 0) != 1) continue;
    const bool same = CompareStringOrdinal(one.c_str(), 1, &lower, 1, TRUE) == CSTR_EQUAL;
    // Two folded forms match exactly when the platform's ordinal compare calls the unit and its
    // lower case equal.
    ASSERT_EQ(PlatformPathFold(std::wstring(1, lower)) == folded, same) << std::hex << c;
  }
  // Pairs on which case rules differ; each answer of the list is checked against the platform,
  // whatever the platform says.
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
  } pairs[] = {{L"Ü", L"ü"}, {L"Σ", L"σ"}, {L"Σ", L"ς"}, {L"σ", L"ς"}, {L"Ё", L"ё"}, {L"Я", L"я"}, {L"I", L"ı"}, {L"K", L"\u212A"}};
  // No file answers on this drive, so ResolvedKeepPath cannot take the letter case from disk.
  const std::wstring folder = L"B:\\no such folder\\";
  for (const Case& c : pairs) {
    TKeepList list(PlatformPathFold);
    ASSERT_TRUE(list.Add(folder + c.a + L".tmp", ResolvedKeepPath(folder + c.a + L".tmp")));
    const bool platform = CompareStringOrdinal(c.a, -1, c.b, -1, TRUE) == CSTR_EQUAL;
    EXPECT_EQ(list.KeepsFile(folder + c.b + L".tmp"), platform) << std::string(ToUtf8(c.a)) << " " << std::string(ToUtf8(c.b));
  }
  // These four pairs must count as equal on the platform, so for them the loop above checks a real
  // match.
  for (const Case& c : {pairs[0], pairs[1], pairs[4], pairs[5]})
    EXPECT_EQ(CompareStringOrdinal(c.a, -1, c.b, -1, TRUE), CSTR_EQUAL) << std::string(ToUtf8(c.a));
}

// Where ResolvedKeepPath takes a line, for lines an existing file, a folder or nothing answers.
TEST(KeepListFold, LinesResolveToWhereTheyReallyAre) {
  TempFolder folder{L"resolve"};
  const std::wstring base = folder.Path();  // ends with "\"
  MakeFolder(base + L"Long Folder Name");
  WriteTestFile(base + L"Long Folder Name\\file.tmp");
  wchar_t shortBuffer[MAX_PATH] = L"";
  ASSERT_GT(GetShortPathNameW((base + L"Long Folder Name").c_str(), shortBuffer, MAX_PATH), 0u);
  const std::wstring shortFolder = shortBuffer;
  // An existing folder resolves with a trailing backslash added.
  const std::wstring longFolder = ResolvedKeepPath(base + L"Long Folder Name");
  ASSERT_EQ(longFolder.back(), L'\\') << "an existing folder's line ends with a backslash";
  struct Case {
    const char* label;
    std::wstring line;
    std::wstring resolved;
  } cases[] = {
      {"a file by its short folder", shortFolder + L"\\file.tmp", longFolder + L"file.tmp"},
      {"the folder in other case without backslash", base + L"LONG folder NAME", longFolder},
      {"the folder with the prefix", L"\\\\?\\" + shortFolder + L"\\", longFolder},
      {"a missing file below a short folder", shortFolder + L"\\new.tmp", longFolder + L"new.tmp"},
      {"a missing folder below it", shortFolder + L"\\Gone\\Deeper\\", longFolder + L"Gone\\Deeper\\"},
      {"a drive nobody has", L"B:\\x\\y.tmp", L"B:\\x\\y.tmp"},
      {"a server nobody has", L"\\\\?\\UNC\\no-such-server\\share\\y.tmp", L"\\\\no-such-server\\share\\y.tmp"},
  };
  // Short names expand, letter case follows the disk, and the extended-length prefix drops.
  // Missing parts below an existing folder keep their spelling, a path on an absent drive stays as
  // it is, and the UNC-prefixed form becomes a plain server path.
  for (const Case& c : cases) EXPECT_EQ(ResolvedKeepPath(c.line), c.resolved) << c.label;
}

TEST_F(SizesAndKeepListTest, TheQuestionSaysForGoodWhereTheDriveHasNoRecycleBin) {
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) WriteTestFile(root + name);
  preferences.ShowAttention = false;
  OpenWindow();
  ScanInWindow(root);
  struct Case {
    const char* label;
    UINT driveType;
    bool toRecycleBin;
    const wchar_t* question;
  } cases[] = {
      {"a network share", DRIVE_REMOTE, true,
       L"This drive has no \u00ABRecycle Bin\u00BB: these 3 files will be deleted for good."},
      {"an optical disc", DRIVE_CDROM, true, L"This drive has no \u00ABRecycle Bin\u00BB"},
      {"a fixed disk", DRIVE_FIXED, true, L"Are you sure you want to send these 3 files to the \u00ABRecycle Bin\u00BB?"},
      {"for good anyway", DRIVE_REMOTE, false, L"Are you sure you want to delete there 3 files?"},
  };
  // Each case injects a drive type and a removal mode, then cancels the question.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ui.Run([&] {
      // The injected probe decides the drive type the window sees, so no network share or disc is
      // needed.
      frm->SetDriveTypeProbe([&](const std::wstring&) { return c.driveType; });
      frm->SetRemovesToRecycleBin(c.toRecycleBin);
    });
    ASSERT_TRUE(input.BringToFront(window));
    input.Click(MiddleOf(FindControl(window, idBtnDelete)));
    const HWND question = WaitForMessageBox(ui.ThreadId());
    ASSERT_TRUE(question);
    EXPECT_NE(MessageBoxText(question).find(c.question), std::wstring::npos) << std::string(ToUtf8(MessageBoxText(question)));
    input.Click(MiddleOf(FindControl(question, IDCANCEL)));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  }
  // Every question was cancelled, so every file remains.
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) EXPECT_TRUE(FileExists(root + name)) << "declined";

  // Yes where the drive has no bin: the files are deleted for good through their own checks,
  // each showing so, and nothing asks a second time.
  ui.Run([&] {
    // A drive with no bin while removal to the Recycle Bin is on.
    frm->SetDriveTypeProbe([](const std::wstring&) { return UINT(DRIVE_REMOTE); });
    frm->SetRemovesToRecycleBin(true);
  });
  ASSERT_TRUE(input.BringToFront(window));
  input.Click(MiddleOf(FindControl(window, idBtnDelete)));
  const HWND question = WaitForMessageBox(ui.ThreadId());
  ASSERT_TRUE(question);
  input.Click(MiddleOf(FindControl(question, IDOK)));
  // Up to 30 s for the removal to finish.
  ASSERT_TRUE(WaitFor([&] { return ui.Run([&] { return frm->Mode() == TWindowMode::Done; }); },
                      std::chrono::milliseconds(30000)));
  Drain(ui);
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) EXPECT_FALSE(FileExists(root + name));
  ui.Run([&] {
    for (const FoundEntry& entry : frm->FoundList().Entries())
      if (!entry.IsHeader()) {
        // Each file row shows the deleted-for-good image.
        EXPECT_EQ(entry.StateImage, TStateImage::DeletedForGoodImage);
      }
  });
  // No second message window appeared.
  EXPECT_EQ(FindVisibleThreadWindow(ui.ThreadId(), L"TfrmOrvoMsg"), nullptr) << "asked again";
}

}  // namespace
