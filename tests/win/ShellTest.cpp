// Shell hand-overs against the real shell.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "system/FileOperation.h"
#include "system/RemovalPathRules.h"
#include "system/Shell.h"
#include "tests/win/support/SystemTestSupport.h"

using namespace systest;

namespace {

// A fresh folder under the temporary folder, removed with its files afterwards.
class ShellFixture : public ::testing::Test {
 protected:
  // ASSERT_FALSE in SetUp stops the test before its body runs, so no test runs with an empty
  // root_. The tests append names straight onto root_, so it is used as ending with its separator.
  void SetUp() override {
    root_ = MakeUniqueFolder(L"scourly-shell-");
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override {
    // Snapshot lists root_'s contents by relative path, each paired with "<dir>" for a folder.
    // Walking it from the end takes a folder's contents before the folder itself, since
    // RemoveDirectoryW only removes an empty folder.
    const auto entries = Snapshot(root_);  // sorted: a folder comes before what it holds
    // ExtendedLengthPath lets these calls reach the deep folders that the long-path test builds
    // past MAX_PATH. The results are not checked, so cleanup never fails a test.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      it->second == "<dir>" ? RemoveDirectoryW(ExtendedLengthPath(root_ + it->first).c_str())
                            : DeleteFileW(ExtendedLengthPath(root_ + it->first).c_str());
    // root_ goes last, once everything below it is gone.
    RemoveDirectoryW(root_.c_str());
  }
  std::wstring root_;
};

// A window of either of these two classes counts as a shell folder window.
bool IsShellWindowClass(const std::wstring& name) { return name == L"ExplorerWClass" || name == L"CabinetWClass"; }

// Collects the visible top-level windows of those classes. The callback captures nothing, so it
// converts to the plain callback that EnumWindows needs, and the set reaches it through the LPARAM
// instead.
std::set<HWND> ShellWindows() {
  std::set<HWND> windows;
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        if (IsWindowVisible(w) && IsShellWindowClass(ClassNameOf(w))) reinterpret_cast<std::set<HWND>*>(p)->insert(w);
        // TRUE keeps the enumeration going over every top-level window.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Waits for a shell window that was not there before (another process: its start may take
// long), waits until its caption names the folder (it may show a general title first), closes
// it and waits until it is gone. caption is the last caption seen.
HWND CloseNewShellWindow(const std::set<HWND>& before, const std::wstring& folderName, std::wstring& caption) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        // Any window missing from before counts; when several new ones appear, the last one
        // enumerated is taken.
        for (HWND w : ShellWindows())
          if (!before.count(w)) found = w;
        return found != nullptr;
      },
      20000);
  if (!found) return nullptr;
  // caption is assigned inside the condition, so even after a timeout it holds the last text read,
  // which the caller prints.
  WaitFor([&] { return (caption = WindowText(found)).find(folderName) != std::wstring::npos; });
  // Posting returns at once, so the window's end is awaited separately before the handle is
  // returned.
  PostMessageW(found, WM_CLOSE, 0, 0);
  WaitFor([&] { return !IsWindow(found); });
  return found;
}

TEST_F(ShellFixture, ExploreFolderOpensAShellWindowOnTheFolder) {
  const std::wstring folder = root_ + L"Explored here";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  // Taken before the call, so shell windows that were already open are never mistaken for the new
  // one.
  const std::set<HWND> before = ShellWindows();
  // A result above 32 is taken as success, as with ShellExecute.
  EXPECT_GT(ExploreFolder(folder, SW_SHOWNORMAL), 32);
  std::wstring caption;
  HWND window = CloseNewShellWindow(before, L"Explored here", caption);
  ASSERT_TRUE(window) << "no shell window appeared";
  EXPECT_NE(caption.find(L"Explored here"), std::wstring::npos) << Narrow(caption);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ShellFixture, OpenDocumentFailureShowsTheLoadPageBox) {
  INT_PTR result = -1;
  // The box is modal and would block this thread, so ModalCall runs the call on a thread of its
  // own. The test finds the box by that thread and the dialog class, then dismisses it.
  ModalCall modal([&] { result = OpenDocument(root_ + L"no such document.scourly-none"); });
  HWND box = WaitForThreadWindow(modal.ThreadId(), L"#32770");
  ASSERT_TRUE(box);
  EXPECT_EQ(WindowText(box), L" ");
  // The control with this ID holds the box's message text.
  EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)), LoadPageFailureText);
  // With no Cancel control, the box offers only OK.
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "OK only";
  // Clicking OK ends the box, and OpenDocument's result is what the box returned.
  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(modal.WaitFinished());
  EXPECT_EQ(result, IDOK) << "the box's result";
}

TEST_F(ShellFixture, GetSmallIconIndex) {
  const std::wstring file = root_ + L"icon.txt";
  ASSERT_TRUE(WriteFileBytes(file, "text"));
  EXPECT_GE(GetSmallIconIndex(file), 0) << "a file";
  EXPECT_GE(GetSmallIconIndex(root_), 0) << "a folder";
  // A path with nothing behind it gives -1, not an index.
  EXPECT_EQ(GetSmallIconIndex(root_ + L"missing.txt"), -1) << "nothing there";
}

// The list's icons, looked up once a type, are the ones the shell's full look-up gives each path.
TEST_F(ShellFixture, ListIconsAreTheShellsOwnForEachPath) {
  const std::wstring plain = root_ + L"plain\\", readOnly = root_ + L"marked\\";
  ASSERT_TRUE(CreateDirectoryW(plain.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(readOnly.c_str(), nullptr));
  // A folder that differs from plain only by this attribute; the list must still give whatever the
  // full look-up gives it.
  ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
  // An executable, whose icon may come from the file itself rather than from its type.
  ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\notepad.exe").c_str(), (plain + L"program.exe").c_str(), FALSE));
  // The names cover one extension in two letter cases, two files of one type, no extension and
  // several dots.
  for (const wchar_t* name : {L"a.tmp", L"b.TMP", L"c.bak", L"d.txt", L"e.txt", L"no extension", L"dot.in.name.log"})
    ASSERT_TRUE(WriteFileBytes(plain + name, "x"));
  TListIcons icons;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
    for (const std::wstring& path :
         {plain + L"a.tmp", plain + L"b.TMP", plain + L"c.bak", plain + L"d.txt", plain + L"e.txt",
          plain + L"no extension", plain + L"dot.in.name.log", plain + L"program.exe", plain, readOnly, root_}) {
      SCOPED_TRACE(Narrow(path));
      const int expected = GetSmallIconIndex(path);
      EXPECT_GE(expected, 0);
      EXPECT_EQ(icons.IndexOf(path), expected);
    }
    // A missing file of a type already seen still gives -1, so a learnt type never answers for a
    // path with nothing there.
    EXPECT_EQ(icons.IndexOf(plain + L"missing.tmp"), -1) << "nothing there";
  }
  // Cleared so that TearDown can remove the folder.
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Paths beyond MAX_PATH: the shell gets a form it can take where there is one; icons always.
TEST_F(ShellFixture, LongPathsReachTheShellInAFormItTakes) {
  std::wstring folder = root_;
  // Each step adds 46 characters; for example, a 60-character root takes 6 steps and ends at 336.
  // CreateDirectoryW gets the extended-length form because the path passes MAX_PATH.
  while (folder.size() < 300) {
    folder += std::wstring(40, L'e') + L" long\\";
    ASSERT_TRUE(CreateDirectoryW(ExtendedLengthPath(folder).c_str(), nullptr));
  }
  const std::wstring file = folder + L"icon.txt";
  ASSERT_TRUE(WriteFileBytes(file, "the deep one"));

  const std::wstring shortFile = ShellPathOf(file);
  // ShellPathOf gives the short-name form; on a volume without short names the path stays long and
  // this check fails.
  ASSERT_LT(shortFile.size(), size_t(MAX_PATH)) << "Wine makes short names; a volume without them keeps the path";
  EXPECT_EQ(ReadFileBytes(shortFile), "the deep one") << "the short form names the same file";
  const std::wstring shortFolder = ShellPathOf(folder);
  EXPECT_EQ(shortFolder.back(), L'\\') << "a folder keeps its backslash";
  EXPECT_EQ(ShellPathOf(root_), root_) << "a short path stays as it is";

  // GetSmallIconIndex answers for paths past MAX_PATH too: an index for the deep file and folder,
  // and -1 for a missing name below them.
  EXPECT_GE(GetSmallIconIndex(file), 0) << "a file beyond MAX_PATH";
  EXPECT_GE(GetSmallIconIndex(folder), 0) << "a folder beyond MAX_PATH";
  EXPECT_EQ(GetSmallIconIndex(folder + L"missing.txt"), -1) << "nothing there";
  TListIcons icons;
  // TListIcons agrees with the full look-up beyond MAX_PATH as well.
  EXPECT_EQ(icons.IndexOf(file), GetSmallIconIndex(file)) << "the list's icon of a file beyond MAX_PATH";
  EXPECT_EQ(icons.IndexOf(folder), GetSmallIconIndex(folder)) << "the list's icon of a folder beyond MAX_PATH";
  // Wine's shell parses no short names, so the folder window of a long path shows on Windows only.
}

TEST(SystemErrorText, IsTheSystemsOwnTextWithoutLineEnd) {
  // Checked for a non-empty text with no trailing CR or LF, and for a text that differs from one
  // error code to another.
  const std::wstring text = SystemErrorText(ERROR_CANCELLED);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), L'\n');
  EXPECT_NE(text.back(), L'\r');
  EXPECT_NE(text, SystemErrorText(ERROR_FILE_NOT_FOUND));
}

TEST_F(ShellFixture, FileOperationCopiesMovesAndRenamesOneFile) {
  const std::wstring a = root_ + L"a.txt", b = root_ + L"b.txt", c = root_ + L"c.txt", d = root_ + L"d.txt";
  ASSERT_TRUE(WriteFileBytes(a, "alpha"));
  // Each step works on the previous step's result: a is copied to b, b is moved to c, c is renamed
  // to d. A result of 0 means success, and the copy leaves a untouched.
  EXPECT_EQ(FileOperation(foCopy, a, b, nullptr, false, fooNoConfirmation | fooSilent, L""), 0);
  EXPECT_EQ(ReadFileBytes(a), "alpha");
  EXPECT_EQ(ReadFileBytes(b), "alpha");
  EXPECT_EQ(FileOperation(foMove, b, c, nullptr, false, fooNoConfirmation | fooSilent, L""), 0);
  EXPECT_FALSE(FileExists(b));
  EXPECT_EQ(ReadFileBytes(c), "alpha");
  EXPECT_EQ(FileOperation(foRename, c, d, nullptr, false, fooNoConfirmation | fooSilent, L""), 0);
  EXPECT_FALSE(FileExists(c));
  EXPECT_EQ(ReadFileBytes(d), "alpha");
}

TEST_F(ShellFixture, FileOperationNeverHandsOverMoreOrLessThanOnePath) {
  const std::wstring a = root_ + L"a.tmp", b = root_ + L"b.tmp";
  ASSERT_TRUE(WriteFileBytes(a, "a"));
  ASSERT_TRUE(WriteFileBytes(b, "b"));
  // Two NUL-separated paths, the form a shell list of several files takes. FileOperation refuses
  // it with ERROR_INVALID_PARAMETER, as it does an empty path.
  const std::wstring two = a + L'\0' + b;
  EXPECT_EQ(FileOperation(foDelete, two, L"", nullptr, false, fooNoConfirmation | fooSilent, L""),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(FileOperation(foDelete, L"", L"", nullptr, false, fooNoConfirmation | fooSilent, L""),
            ERROR_INVALID_PARAMETER);
  // The same rule holds on the destination side.
  EXPECT_EQ(FileOperation(foCopy, a, root_ + L"c.tmp" + L'\0' + root_ + L"d.tmp", nullptr, false,
                          fooNoConfirmation | fooSilent, L""),
            ERROR_INVALID_PARAMETER);
  // After the three refusals both files remain, and no destination file was made.
  EXPECT_EQ(ReadFileBytes(a), "a");
  EXPECT_EQ(ReadFileBytes(b), "b");
  EXPECT_FALSE(FileExists(root_ + L"c.tmp"));
}

TEST_F(ShellFixture, DeleteFilesNowDeletesOnlyTheOneFile) {
  const std::wstring a = root_ + L"a.tmp", b = root_ + L"b.tmp";
  ASSERT_TRUE(WriteFileBytes(a, "a"));
  ASSERT_TRUE(WriteFileBytes(b, "b"));
  // Only the named file goes; its neighbour in the same folder is untouched.
  EXPECT_EQ(DeleteFilesNow(a, nullptr, true, L"Delete selected files", fooNoConfirmation | fooSimpleProgress), 0);
  EXPECT_FALSE(FileExists(a));
  EXPECT_EQ(ReadFileBytes(b), "b");
}

}  // namespace
