// The command line end to end: the built program run with arguments on a small tree, as a
// scheduled task runs it, with a private Recycle Bin (Wine's trash under XDG_DATA_HOME). Checks
// the files on disk and in the bin, the exit code, the lines printed and the CSV report, and
// that no window ever came up.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <vector>
#include <string>

#include "system/Handles.h"
#include "tests/win/support/ProgramRun.h"
#include "tests/win/support/SystemTestSupport.h"

namespace {

using namespace systest;
using Files = std::map<std::wstring, std::string>;

// Converts UTF-16 to UTF-8 in two calls: the first, with no buffer, returns the byte count n, and
// the second fills a string of exactly n bytes. The tests use it to build the lines and CSV rows
// they expect from wide paths.
std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Each test gets a fresh folder holding its own copy of the program, its own bin data and a small
// tree. Settings and keep-lists written beside bin\Scourly.exe therefore reach only this test's
// runs.
class CommandLineRun : public ::testing::Test {
 protected:
  // Tree contents and sizes, which the byte totals in later tests add up: a.tmp 1, b.BAK 2,
  // notes.txt 4, sub\c.TMP 3 and sub\~draft.doc 4. A further file, outside\x.tmp, holds 7 bytes.
  void SetUp() override {
    base_ = MakeUniqueFolder(L"scourly-cli-");
    ASSERT_FALSE(base_.empty());
    // Names are appended to base_ directly, so base_ must end in a backslash, as
    // MakeUniqueFolder's result is used here.
    trashData_ = base_ + L"data\\";
    ASSERT_TRUE(CreateDirectoryW(trashData_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((base_ + L"bin").c_str(), nullptr));
    // The program is copied and not run in place, so the Scourly.ini and Scourly.keep.txt it finds
    // beside itself are the ones the tests write under base_.
    exe_ = base_ + L"bin\\Scourly.exe";
    ASSERT_TRUE(CopyFileW(BuiltProgramPath().c_str(), exe_.c_str(), FALSE));
    ASSERT_TRUE(CreateDirectoryW(Tree().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((Tree() + L"sub").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(Outside().c_str(), nullptr));
    // Any failed write stops SetUp, so no test runs on a partial tree.
    for (const auto& [name, content] : Files{{L"a.tmp", "a"},
                                             {L"b.BAK", "bb"},
                                             {L"notes.txt", "keep"},
                                             {L"sub\\c.TMP", "ccc"},
                                             {L"sub\\~draft.doc", "dddd"}})
      ASSERT_TRUE(WriteFileBytes(Tree() + name, content));
    ASSERT_TRUE(WriteFileBytes(Outside() + L"x.tmp", "outside"));
  }
  // The held handle is closed first, so no open file is left in the folder when it is removed.
  void TearDown() override {
    held_.Reset();
    // Drive and share links live in the Wine prefix's dosdevices folder, not under base_, so they
    // must be removed one by one.
    for (const std::string& link : links_) RunUnixScript("rm -f " + Quoted(link));
    const std::string unix = UnixPathOf(base_);
    // Only a path that plainly names this test's folder is removed. chattr -i first undoes the
    // immutable flag set by the bin test, without which rm -rf could not delete that folder.
    if (unix.find("/scourly-cli-") != std::string::npos)
      RunUnixScript("chattr -R -i " + Quoted(unix) + " 2>/dev/null; rm -rf " + Quoted(unix));
  }

  // Tree(), Outside() and TrashFiles() all end in a backslash, so file names can be appended
  // directly; TrashFiles() is where the bin keeps the moved files.
  std::wstring Tree() const { return base_ + L"tree\\"; }
  std::wstring Outside() const { return base_ + L"outside\\"; }
  std::wstring TrashFiles() const { return trashData_ + L"Trash\\files\\"; }

  // Runs the program with its XDG_DATA_HOME in this test's folder, so only this bin is used.
  TProgramRunResult Run(const std::wstring& arguments) {
    // The child inherits the environment, so XDG_DATA_HOME is set only for the length of
    // RunProgram. It is then removed again, so runs do not leak into each other.
    const std::string data = UnixRealPathOf(trashData_);
    SetEnvironmentVariableW(L"XDG_DATA_HOME", std::wstring(data.begin(), data.end()).c_str());
    TProgramRunResult run = RunProgram(exe_, arguments);
    SetEnvironmentVariableW(L"XDG_DATA_HOME", nullptr);
    EXPECT_TRUE(run.Started);
    EXPECT_FALSE(run.WindowSeen) << "the command line shows no window";
    return run;
  }
  std::wstring Quote(const std::wstring& path) const { return L"\"" + path + L"\""; }

  std::wstring KeepListFile() const { return base_ + L"bin\\Scourly.keep.txt"; }
  // Returns an empty string both when GetShortPathNameW fails (n is 0) and when the short name
  // does not fit (n is the size it needs, MAX_PATH or more).
  static std::wstring ShortPathOf(const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = L"";
    const DWORD n = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
  }
  // Wine's drives and network shares are links in the prefix's dosdevices folder: here a free
  // drive letter for base_ ("M:" style, empty when none is free), and \\localhost\<name> for it.
  std::wstring MapDrive() {
    const std::string devices = DosDevices();
    // Tries the 13 letters M to Y. A letter whose root already resolves to any drive type is
    // skipped.
    for (wchar_t letter = L'M'; letter <= L'Y'; ++letter) {
      const std::wstring root = std::wstring(1, letter) + L":\\";
      if (GetDriveTypeW(root.c_str()) != DRIVE_NO_ROOT_DIR) continue;
      // The link is named by the lowercase letter and a colon, for example "p:" for P, inside
      // dosdevices.
      const std::string link = devices + char(letter - L'A' + 'a') + ":";
      // The shell test refuses to replace an existing entry, so a letter taken in the prefix but
      // not yet seen by Windows is passed over, not overwritten.
      if (!RunUnixScript("[ ! -e " + Quoted(link) + " ] && ln -s " + Quoted(UnixRealPathOf(base_)) + " " + Quoted(link)))
        continue;
      links_.push_back(link);
      return root;
    }
    return {};
  }
  std::wstring MapShare() {
    // The process id makes the share name differ between test processes running at once. ln -sfn
    // replaces a link left behind by an earlier process with the same id.
    const std::string name = "scourly-cli-" + std::to_string(GetCurrentProcessId());
    const std::string servers = DosDevices() + "unc/localhost";
    const std::string link = servers + "/" + name;
    if (!RunUnixScript("mkdir -p " + Quoted(servers) + " && ln -sfn " + Quoted(UnixRealPathOf(base_)) + " " + Quoted(link)))
      return {};
    links_.push_back(link);
    return L"\\\\localhost\\" + std::wstring(name.begin(), name.end()) + L"\\";
  }
  // Example: if UnixPathOf(L"C:\\") gives "/p/dosdevices/c:/", the loop strips it to
  // "/p/dosdevices/c:" and the substr keeps "/p/dosdevices/".
  static std::string DosDevices() {
    std::string c = UnixPathOf(L"C:\\");  // .../dosdevices/c:/
    while (!c.empty() && c.back() == '/') c.pop_back();
    return c.substr(0, c.rfind('/') + 1);
  }

  // The tree after the files named were removed from it.
  Files TreeWithout(const Files& before, std::initializer_list<const wchar_t*> gone) {
    // Names not in the map are ignored by erase, so naming a file twice or naming a missing file
    // changes nothing.
    Files expected = before;
    for (const wchar_t* name : gone) expected.erase(name);
    return expected;
  }

  std::wstring base_, trashData_, exe_;
  // A file handle a test keeps open across a program run. TearDown resets it, and so do the tests
  // that hold more than one file in turn.
  UniqueHandle held_;
  std::vector<std::string> links_;  // made in the prefix's dosdevices, removed at the end
};

// The settings select only the ~*.* and *.TMP masks, so b.BAK stays out of the preview. The total
// is 1 + 3 + 4 = 8 bytes.
TEST_F(CommandLineRun, PreviewListsTheSavedSelectionAndRemovesNothing) {
  // The window's saved choice: ~*.* and *.TMP only.
  ASSERT_TRUE(WriteFileBytes(base_ + L"bin\\Scourly.ini",
                             "[Parameters]\r\nParam_1=1\r\nParam_2=0\r\nParam_4=0\r\nParam_8=1\r\n"));
  const Files before = Snapshot(Tree());
  const std::wstring report = base_ + L"preview.csv";
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /preview /report:" + Quote(report));
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_EQ(Snapshot(Tree()), before) << "a preview removes nothing";
  for (const wchar_t* name : {L"a.tmp", L"sub\\c.TMP", L"sub\\~draft.doc"})
    EXPECT_NE(run.Output.find("would remove\t" + Utf8(Tree() + name)), std::string::npos) << Narrow(name) << run.Output;
  EXPECT_EQ(run.Output.find("b.BAK"), std::string::npos) << "*.BAK is not in the saved selection";
  EXPECT_NE(run.Output.find("3 files found; 3 files would be removed (8 bytes)."), std::string::npos) << run.Output;
  // The report starts with a UTF-8 byte-order mark and a header. It then has one row per file, in
  // the same order as the files are listed, with an empty reason.
  EXPECT_EQ(ReadFileBytes(report), "\xEF\xBB\xBFpath,size,outcome,reason\r\n" +
                                       Utf8(Tree()) + "a.tmp,1,would remove,\r\n" +
                                       Utf8(Tree()) + "sub\\c.TMP,3,would remove,\r\n" +
                                       Utf8(Tree()) + "sub\\~draft.doc,4,would remove,\r\n");
}

TEST_F(CommandLineRun, RemovesTheMaskedFilesIntoTheRecycleBin) {
  const Files before = Snapshot(Tree());
  // Masks match regardless of case: *.tmp takes a.tmp and sub\c.TMP, and *.bak takes b.BAK, 1 + 2
  // + 3 = 6 bytes.
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.tmp;*.bak");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_EQ(Snapshot(Tree()), TreeWithout(before, {L"a.tmp", L"b.BAK", L"sub\\c.TMP"}));
  // The bin stores files by their bare names, so sub\c.TMP shows up as c.TMP.
  const Files trash = Snapshot(TrashFiles());
  EXPECT_EQ(trash.size(), 3u);
  for (const wchar_t* name : {L"a.tmp", L"b.BAK", L"c.TMP"}) EXPECT_TRUE(trash.count(name)) << Narrow(name);
  EXPECT_NE(run.Output.find("recycled\t" + Utf8(Tree()) + "b.BAK"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("3 files found; 3 files moved to the Recycle Bin (6 bytes), 0 failed."), std::string::npos)
      << run.Output;
}

// /ext:TMP matches both a.tmp and sub\c.TMP, but /older:10 leaves only a.tmp. The "found" count
// covers files that pass the age test, so it is 1.
TEST_F(CommandLineRun, PermanentWithAnExtensionAndAnAgeTakesOnlyOldFilesAndLeavesTheBinAlone) {
  // a.tmp last written 30 days ago; sub\c.TMP just now.
  {
    UniqueHandle file(CreateFileW((Tree() + L"a.tmp").c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    // FILETIME counts 100 ns ticks: 30 days × 86400 s × 10,000,000 = 25,920,000,000,000 ticks are
    // taken off now.
    t.QuadPart -= 30ull * 86400 * 10000000;
    const FILETIME old{t.LowPart, t.HighPart};
    ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &old));
  }
  const Files before = Snapshot(Tree());
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /ext:TMP /older:10 /permanent");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_EQ(Snapshot(Tree()), TreeWithout(before, {L"a.tmp"}));
  EXPECT_TRUE(Snapshot(TrashFiles()).empty()) << "for good means not into the bin";
  EXPECT_NE(run.Output.find("deleted\t" + Utf8(Tree()) + "a.tmp"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("1 file found; 1 file deleted for good (1 bytes), 0 failed."), std::string::npos)
      << run.Output;
}

TEST_F(CommandLineRun, LinksInsideTheTreeAreNeitherFollowedNorRemovedAndTheReportSaysWhy) {
  // A folder link inside the tree pointing outside it. If it were walked, outside\x.tmp would
  // match *.TMP and be deleted.
  ASSERT_TRUE(RunUnixScript("ln -s " + Quoted(UnixPathOf(Outside())) + " " + Quoted(UnixPathOf(Tree() + L"linked"))));
  ASSERT_TRUE(RunUnixScript("ln -s " + Quoted(UnixPathOf(Outside() + L"x.tmp")) + " " +
                            Quoted(UnixPathOf(Tree() + L"pointer.tmp"))));
  const std::wstring report = base_ + L"links.csv";
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.TMP /permanent /report:" + Quote(report));
  // The file link pointer.tmp fails, so the run ends with 1 even though the other files go.
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(1)) << run.Output;
  EXPECT_EQ(ReadFileBytes(Outside() + L"x.tmp"), "outside") << "the link's target is untouched";
  EXPECT_FALSE(FileExists(Tree() + L"a.tmp"));
  EXPECT_FALSE(FileExists(Tree() + L"sub\\c.TMP"));
  EXPECT_TRUE(FileExists(Tree() + L"pointer.tmp")) << "the link itself stays";
  EXPECT_EQ(run.Output.find("linked\\x.tmp"), std::string::npos) << "the folder link was not walked";
  // pointer.tmp shows size 7, the size of its target outside\x.tmp, yet it is marked failed and is
  // neither deleted nor followed.
  EXPECT_EQ(ReadFileBytes(report), "\xEF\xBB\xBFpath,size,outcome,reason\r\n" +
                                       Utf8(Tree()) + "a.tmp,1,deleted,\r\n" +
                                       Utf8(Tree()) + "pointer.tmp,7,failed,Not removed: a link or not a regular file.\r\n" +
                                       Utf8(Tree()) + "sub\\c.TMP,3,deleted,\r\n");
}

TEST_F(CommandLineRun, AFileInUseFailsWithItsReasonAndTheRestGo) {
  // The sharing mode allows reading and writing but not deleting, so the program's attempt to
  // remove a.tmp fails while the handle stays open.
  held_.Reset(CreateFileW((Tree() + L"a.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held_);
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.TMP");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(1)) << run.Output;
  EXPECT_TRUE(FileExists(Tree() + L"a.tmp"));
  EXPECT_FALSE(FileExists(Tree() + L"sub\\c.TMP"));
  EXPECT_NE(run.Output.find("failed\t" + Utf8(Tree()) + "a.tmp\tNot removed: the file is in use by another program."),
            std::string::npos)
      << run.Output;
  // Only c.TMP goes, 3 bytes, and the one failure makes the exit code 1.
  EXPECT_NE(run.Output.find("2 files found; 1 file moved to the Recycle Bin (3 bytes), 1 failed."), std::string::npos)
      << run.Output;
}

TEST_F(CommandLineRun, AFileTheBinCannotTakeStaysAndNoQuestionIsAsked) {
  ASSERT_TRUE(CreateDirectoryW((trashData_ + L"Trash").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(TrashFiles().c_str(), nullptr));
  // The bin's files folder is made immutable, so a move into it fails. The test then checks that
  // the program does not fall back to a permanent delete.
  ASSERT_TRUE(RunUnixScript("chattr +i " + Quoted(UnixPathOf(TrashFiles()))));
  const Files before = Snapshot(Tree());
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.BAK");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(1)) << run.Output;
  EXPECT_EQ(Snapshot(Tree()), before) << "never deleted for good in its place";
  EXPECT_NE(run.Output.find("failed\t" + Utf8(Tree()) + "b.BAK\tNot removed: the Recycle Bin cannot take it"),
            std::string::npos)
      << run.Output;
}

// The list holds one file line and one folder line ending in a backslash. The folder line keeps
// everything under sub, so of the 4 matches only a.tmp is deleted.
TEST_F(CommandLineRun, FilesOnTheKeepListStay) {
  // The keep-list the window keeps beside its settings: one file and one folder.
  ASSERT_TRUE(WriteFileBytes(base_ + L"bin\\Scourly.keep.txt", Utf8(Tree() + L"b.BAK\r\n" + Tree() + L"sub\\\r\n")));
  const Files before = Snapshot(Tree());
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.TMP;*.BAK;~*.* /permanent");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_EQ(Snapshot(Tree()), TreeWithout(before, {L"a.tmp"}));
  for (const wchar_t* name : {L"b.BAK", L"sub\\c.TMP", L"sub\\~draft.doc"})
    EXPECT_NE(run.Output.find("kept\t" + Utf8(Tree() + name)), std::string::npos) << Narrow(name) << run.Output;
  EXPECT_NE(run.Output.find("4 files found; 1 file deleted for good (1 bytes), 0 failed, 3 kept by the keep-list."),
            std::string::npos)
      << run.Output;
}

// Each row: the keep-list's lines and the folder given; the files named stay, the rest of the
// matching files are deleted for good.
TEST_F(CommandLineRun, KeptFilesStayWhereverTheListAndTheCommandLineSayTheyAre) {
  // A folder with non-ASCII letters, which one case matches with a line in different case and
  // without its final backslash.
  ASSERT_TRUE(CreateDirectoryW((Tree() + L"\u00DCber \u0421\u0442\u0430\u0440\u043E\u0435").c_str(), nullptr));  // Über Старое
  ASSERT_TRUE(WriteFileBytes(Tree() + L"\u00DCber \u0421\u0442\u0430\u0440\u043E\u0435\\e.tmp", "e"));
  const std::wstring longTree = Tree(), shortTree = ShortPathOf(Tree());
  ASSERT_FALSE(shortTree.empty());
  ASSERT_NE(shortTree, longTree) << "the test's folder has a long name, so a short one";
  // The drive letter and the share both point at base_, so drive + "tree" and share + "tree\"
  // reach the same files as Tree().
  const std::wstring drive = MapDrive(), share = MapShare();
  ASSERT_FALSE(drive.empty()) << "no free drive letter";
  ASSERT_FALSE(share.empty());
  const Files before = Snapshot(Tree());
  struct Case {
    const char* label;
    std::wstring lines;
    std::wstring folder;
    std::vector<const wchar_t*> kept;
  } cases[] = {
      {"the folder by its short name", longTree + L"b.BAK", shortTree, {L"b.BAK"}},
      {"the entry by its short name", ShortPathOf(longTree + L"sub\\c.TMP"), longTree, {L"sub\\c.TMP"}},
      {"a folder line in other case, without its backslash",
       longTree + L"\u00FCBER \u0441\u0422\u0410\u0420\u041E\u0415", longTree, {L"\u00DCber \u0421\u0442\u0430\u0440\u043E\u0435\\e.tmp"}},
      {"the long-path prefix", L"\\\\?\\" + longTree + L"SUB\\", longTree, {L"sub\\c.TMP", L"sub\\~draft.doc"}},
      {"the network prefix", L"\\\\?\\UNC\\" + share.substr(2) + L"tree\\a.tmp", longTree, {L"a.tmp"}},
      {"the folder on a drive mapped to it", longTree + L"a.tmp", drive + L"tree", {L"a.tmp"}},
      {"the entry on a drive mapped to it", drive + L"tree\\b.BAK", longTree, {L"b.BAK"}},
      {"the folder as a share", drive + L"tree\\sub\\", share + L"tree\\", {L"sub\\c.TMP", L"sub\\~draft.doc"}},
  };
  // Each case writes one keep-list line and cleans one folder form. It then checks that exactly
  // the named files survive and that the printed kept count equals their number.
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileBytes(KeepListFile(), Utf8(c.lines + L"\r\n"))) << c.label;
    const TProgramRunResult run = Run(L"/clean " + Quote(c.folder) + L" /mask:*.TMP;*.BAK;~*.* /permanent");
    EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << c.label << "\n" << run.Output;
    Files expected;
    // Snapshot lists folders as names ending in a backslash. Folders and notes.txt, which no mask
    // takes, always remain.
    for (const auto& [name, content] : before)
      if (name == L"notes.txt" || name.back() == L'\\') expected[name] = content;
    for (const wchar_t* name : c.kept) expected[name] = before.at(name);
    EXPECT_EQ(Snapshot(Tree()), expected) << c.label << "\n" << run.Output;
    EXPECT_NE(run.Output.find(std::to_string(c.kept.size()) + " kept by the keep-list."), std::string::npos)
        << c.label << "\n" << run.Output;
    // Back as it was for the next row.
    for (const auto& [name, content] : before) {
      // Rewrites every file the run deleted, so each case starts from the same tree.
      if (name.back() != L'\\' && !FileExists(Tree() + name)) {
        ASSERT_TRUE(WriteFileBytes(Tree() + name, content));
      }
    }
  }
}

// Each case leaves a keep-list the program cannot use. The run must exit with 5 before any file,
// the old report or a .new file is touched.
TEST_F(CommandLineRun, AKeepListThatCannotBeReadStopsTheRunBeforeAnythingIsTouched) {
  const std::wstring report = base_ + L"report.csv";
  ASSERT_TRUE(WriteFileBytes(report, "the last run's report"));
  const std::string list = Utf8(Tree() + L"b.BAK\r\n");
  // Builds the UTF-16 list by hand: the two-byte mark L"\xFEFF", then each 2-byte wchar_t of the
  // text. substr(2) later drops the mark to make the unmarked case.
  std::string utf16(reinterpret_cast<const char*>(L"\xFEFF"), 2);
  for (wchar_t c : Tree() + L"b.BAK\r\n") utf16.append(reinterpret_cast<const char*>(&c), 2);
  const Files before = Snapshot(Tree());
  struct Case {
    const char* label;
    std::function<void()> make;
  } cases[] = {
      {"held by another program", [&] {
         ASSERT_TRUE(WriteFileBytes(KeepListFile(), list));
         // A sharing mode of 0 denies every other opener, so the program cannot read the list
         // while held_ is open.
         held_.Reset(CreateFileW(KeepListFile().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
         ASSERT_TRUE(held_);
       }},
      {"UTF-16 without its mark", [&] { ASSERT_TRUE(WriteFileBytes(KeepListFile(), utf16.substr(2))); }},
      {"Windows-1251", [&] { ASSERT_TRUE(WriteFileBytes(KeepListFile(), "C:\\\xCF\xE0\xEF\xEA\xE0\\b.BAK\r\n")); }},
      {"larger than 64 MB", [&] {
         UniqueHandle file(CreateFileW(KeepListFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
         ASSERT_TRUE(file);
         LARGE_INTEGER end;
         // 64 << 20 is 67,108,864, so the list is 67,108,865 bytes, one byte over the limit.
         // SetEndOfFile extends the file without writing data.
         end.QuadPart = (64ll << 20) + 1;
         ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
       }},
      {"a folder in its place", [&] { ASSERT_TRUE(CreateDirectoryW(KeepListFile().c_str(), nullptr)); }},
  };
  for (const Case& c : cases) {
    c.make();
    const TProgramRunResult run =
        Run(L"/clean " + Quote(Tree()) + L" /mask:*.TMP;*.BAK;~*.* /permanent /report:" + Quote(report));
    EXPECT_EQ(run.ExitCode, std::optional<DWORD>(5)) << c.label << "\n" << run.Output;
    EXPECT_NE(run.Output.find("Scourly.keep.txt cannot be read"), std::string::npos) << c.label << "\n" << run.Output;
    EXPECT_NE(run.Output.find("Nothing was removed."), std::string::npos) << c.label;
    EXPECT_EQ(Snapshot(Tree()), before) << c.label;
    EXPECT_EQ(ReadFileBytes(report), "the last run's report") << c.label;
    // A run that stops on the keep-list must not leave a half-written report next to the old one.
    EXPECT_FALSE(FileExists(report + L".new")) << c.label;
    // Cleanup for the next case: the handle is released, then both removals are tried. Each fails
    // harmlessly when the list is the other kind of entry.
    held_.Reset();
    RemoveDirectoryW(KeepListFile().c_str());
    DeleteFileW(KeepListFile().c_str());
  }

  // UTF-16 with its mark is a list like any other.
  ASSERT_TRUE(WriteFileBytes(KeepListFile(), utf16));
  // With its mark, the same UTF-16 list is read, and b.BAK is kept instead of deleted.
  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.BAK /permanent");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_EQ(ReadFileBytes(Tree() + L"b.BAK"), "bb");
  EXPECT_NE(run.Output.find("kept\t" + Utf8(Tree()) + "b.BAK"), std::string::npos) << run.Output;
}

TEST_F(CommandLineRun, TheReportReplacesItsTargetOnlyAtTheEndAndIsNeverALeftover) {
  // A run that stops early leaves the old report alone.
  const std::wstring outside = base_ + L"report.csv";
  ASSERT_TRUE(WriteFileBytes(outside, "the last run's report"));
  // The missing folder ends the run with 3 before any report is written.
  TProgramRunResult run = Run(L"/clean " + Quote(base_ + L"no-such-folder") + L" /report:" + Quote(outside));
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(3)) << run.Output;
  EXPECT_EQ(ReadFileBytes(outside), "the last run's report");
  EXPECT_FALSE(FileExists(outside + L".new"));

  // A target another program holds is not replaced: the lines stay in the new file, which says so.
  held_.Reset(CreateFileW(outside.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held_);
  // The report is held with only read sharing, so the program cannot replace it. It keeps its rows
  // in report.csv.new and ends with 1.
  run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.BAK /preview /report:" + Quote(outside));
  held_.Reset();
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(1)) << run.Output;
  EXPECT_NE(run.Output.find("what was written is in " + Utf8(outside) + ".new."), std::string::npos) << run.Output;
  EXPECT_EQ(ReadFileBytes(outside), "the last run's report");
  EXPECT_EQ(ReadFileBytes(outside + L".new"),
            "\xEF\xBB\xBFpath,size,outcome,reason\r\n" + Utf8(Tree()) + "b.BAK,2,would remove,\r\n");

  // A report inside the tree whose name the masks take, an old one in its place: neither it nor
  // the new file beside it is listed or removed, and the new report replaces the old at the end.
  const std::wstring inside = Tree() + L"~report.csv";
  ASSERT_TRUE(WriteFileBytes(inside, "the last run's report"));
  // The folder is given by its short name. The report paths below therefore carry the short form,
  // and ~report.csv, though it matches ~*.*, is neither counted nor removed.
  run = Run(L"/clean " + Quote(ShortPathOf(Tree())) + L" /mask:*.TMP;~*.* /permanent /report:" + Quote(inside));
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_EQ(run.Output.find("~report"), std::string::npos) << run.Output;
  // The deleted files are a.tmp, sub\c.TMP and sub\~draft.doc, 1 + 3 + 4 = 8 bytes. b.BAK matches
  // neither mask.
  EXPECT_NE(run.Output.find("3 files found; 3 files deleted for good (8 bytes), 0 failed."), std::string::npos)
      << run.Output;
  const std::wstring shortTree = ShortPathOf(Tree());
  EXPECT_EQ(ReadFileBytes(inside), "\xEF\xBB\xBFpath,size,outcome,reason\r\n" +
                                       Utf8(shortTree) + "a.tmp,1,deleted,\r\n" +
                                       Utf8(shortTree) + "sub\\c.TMP,3,deleted,\r\n" +
                                       Utf8(shortTree) + "sub\\~draft.doc,4,deleted,\r\n");
  EXPECT_FALSE(FileExists(inside + L".new"));
}

// Code 2 marks a command line the program rejects and comes with the usage text. Code 3 marks a
// folder that cannot be read. No case changes the tree.
TEST_F(CommandLineRun, BadArgumentsAndAMissingFolderEndWithTheirCodesAndTouchNothing) {
  const Files before = Snapshot(Tree());
  struct Case {
    const char* label;
    std::wstring arguments;
    DWORD code;
    const char* printed;
  } cases[] = {
      {"usage asked for", L"/?", 2, "Exit codes: 0 every file removed"},
      {"no folder", L"/clean", 2, "/clean needs the folder to clean"},
      {"an unknown mask", L"/clean " + Quote(Tree()) + L" /mask:*.LOG", 2, "is not one of the standard masks"},
      {"an unknown switch", L"/clean " + Quote(Tree()) + L" /now", 2, "Unknown switch /now"},
      {"a switch for the folder", L"/clean /preview " + Quote(Tree()), 2, "/preview is a switch, not a folder."},
      {"a drive alone", L"/clean C: /permanent", 2, "\"C:\" depends on the current folder of drive C:"},
      {"a drive-relative folder", L"/clean C:tree /permanent", 2, "such as C:\\tree."},
      {"a missing folder", L"/clean " + Quote(base_ + L"no-such-folder"), 3, "does not exist or cannot be read"},
      {"a file for a folder", L"/clean " + Quote(Tree() + L"notes.txt"), 3, "does not exist or cannot be read"},
  };
  for (const Case& c : cases) {
    const TProgramRunResult run = Run(c.arguments);
    EXPECT_EQ(run.ExitCode, std::optional<DWORD>(c.code)) << c.label << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.printed), std::string::npos) << c.label << "\n" << run.Output;
    if (c.code == 2) {
      EXPECT_NE(run.Output.find("Scourly.exe /clean FOLDER"), std::string::npos) << c.label << ": the usage";
    }
  }
  EXPECT_EQ(Snapshot(Tree()), before);
}

TEST_F(CommandLineRun, RunsBesideAnOpenWindowOfTheProgram) {
  // Settings for the window copy only; the window is started with no arguments.
  ASSERT_TRUE(WriteFileBytes(base_ + L"bin\\Scourly.ini", "[Parameters]\r\nParam__=0\r\n"));
  std::wstring command = L"\"" + exe_ + L"\"";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(exe_.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  UniqueHandle window(info.hProcess), thread(info.hThread);
  // Whatever happens below, the window's process ends with the test.
  struct EndIt {
    HANDLE process;
    // endIt is declared after window, so it is destroyed first and terminates the process while
    // the handle is still open, even when an ASSERT returns early.
    ~EndIt() {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
    }
  } endIt{window.Get()};
  // The clean run starts only once the other process shows a visible window, within 30 seconds.
  ASSERT_TRUE(WaitFor([&] { return ProcessHasVisibleWindow(info.dwProcessId); }, 30000)) << "the window is up";

  const TProgramRunResult run = Run(L"/clean " + Quote(Tree()) + L" /mask:*.TMP /permanent");
  EXPECT_EQ(run.ExitCode, std::optional<DWORD>(0)) << run.Output;
  EXPECT_FALSE(FileExists(Tree() + L"a.tmp"));
  EXPECT_FALSE(FileExists(Tree() + L"sub\\c.TMP"));
  // A zero-timeout wait that returns WAIT_TIMEOUT means the window's process is still running
  // after the command-line run.
  EXPECT_EQ(WaitForSingleObject(window.Get(), 0), DWORD(WAIT_TIMEOUT)) << "the window runs on";
}

}  // namespace
