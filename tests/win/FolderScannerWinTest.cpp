// The walk over real folders, with the reports handed to a real window thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "../native/ScanFakes.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FolderScanner.h"
#include "engine/MaskSet.h"
#include "tests/win/support/WinTestSupport.h"

namespace {

class ThreadCheckingReports : public RecordingReports {
 public:
  explicit ThreadCheckingReports(DWORD windowThread) : windowThread_(windowThread) {}
  void OnFolderEntered() override {
    Check();
    RecordingReports::OnFolderEntered();
  }
  void OnFileSeen() override {
    Check();
    RecordingReports::OnFileSeen();
  }
  void OnScanEnded() override {
    Check();
    RecordingReports::OnScanEnded();
  }
  bool OffThread = false;

 private:
  void Check() { OffThread = OffThread || GetCurrentThreadId() != windowThread_; }
  DWORD windowThread_;
};

// Scans with the default masks: .~*, .BAK, .TMP.
class ScanOnWineTest : public ::testing::Test {
 protected:
  void Scan(const std::wstring& root, unsigned threads = 0) {
    scan = std::make_shared<TScanState>();
    scan->RootFolder = root;
    reports.State = scan.get();  // a progress report that comes during the walk reads it
    TScanEnvironment env;
    env.Threads = threads;
    env.Listing = &listing;
    env.Reports = &reports;
    env.WindowThread = &handOff;
    env.Measurer = &measurer;
    env.Tick = [] { return static_cast<uint32_t>(GetTickCount64()); };
    TFolderScanner(env, scan).Execute();
  }

  std::shared_ptr<TScanState> scan;
  TestWindowThread window;
  TWindowHandOff handOff{window.Window()};
  TWinDirectoryListing listing;
  ThreadCheckingReports reports{window.ThreadId()};
  FakeMeasurer measurer;
};

TEST_F(ScanOnWineTest, FindsHiddenSystemAndDeepFilesAndPassesOverDotNamesAndLinks) {
  TempFolder fixture(L"scan");
  const std::wstring root = fixture.Path();
  WriteTestFile(root + L"a.tmp", "x", FILE_ATTRIBUTE_HIDDEN);
  WriteTestFile(root + L"b.bak", "x", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  WriteTestFile(root + L"c.txt");
  WriteTestFile(root + L".dot.tmp");
  MakeFolder(root + L".cache");
  WriteTestFile(root + L".cache\\inside.tmp");
  MakeFolder(root + L"sub");
  WriteTestFile(root + L"sub\\d.TMP", "x", FILE_ATTRIBUTE_READONLY);
  // A chain of folders deeper than 260 characters.
  std::wstring deep = root + L"long";
  MakeFolder(deep);
  for (int i = 0; i < 12; ++i) {
    deep += L"\\" + std::wstring(30, wchar_t(L'a' + i));
    MakeFolder(deep);
  }
  WriteTestFile(deep + L"\\x.tmp");
  ASSERT_GT(deep.size(), 300u);
  // A link back to the root: entering it would repeat the tree without end.
  ASSERT_TRUE(MakeUnixSymlink(root, root + L"loop"));

  // Wider than deep as well, so that several listing threads find work.
  for (int i = 0; i < 12; ++i) {
    const std::wstring folder = root + L"wide" + std::to_wstring(i);
    MakeFolder(folder);
    WriteTestFile(folder + L"\\w" + std::to_wstring(i) + L".bak");
  }

  for (unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " listing threads");
    Scan(root, threads);
    EXPECT_FALSE(reports.OffThread);
    EXPECT_EQ(scan->FolderCount, 2u + 13u + 12u);  // root, sub, long and its 12 levels, wide*; not .cache, not loop
    EXPECT_EQ(scan->FileCount, 5u + 12u);          // a, b, c, d, x, w*
    std::vector<std::wstring> expected = {root + L"a.tmp", root + L"b.bak", deep + L"\\x.tmp", root + L"sub\\d.TMP"};
    for (int i : {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})  // in the order of the sort: "wide1" < "wide10"
      expected.push_back(root + L"wide" + std::to_wstring(i) + L"\\w" + std::to_wstring(i) + L".bak");
    // Records keep the folder mark until forming; compare as plain paths.
    std::vector<std::wstring> found = scan->Found;
    for (auto& f : found) std::replace(f.begin(), f.end(), FolderMark, L'\\');
    EXPECT_EQ(found, expected);
    for (const auto& f : found) EXPECT_EQ(f.rfind(L"\\\\?\\", 0), std::wstring::npos) << "recorded in normal form";
    EXPECT_EQ(reports.Outline().back(), "ended");
  }
}

// What an open handle says of the file, in the listing's terms.
TDirEntry OpenedFacts(const std::wstring& path) {
  TDirEntry opened;
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info)) {
    opened.Size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    opened.LastWriteTime = (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    opened.FileIndex = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return opened;
}

TEST(DirectoryListing, AFolderOfManyFetchesListsEveryEntryOnceAsItsOpenedFileTellsIt) {
  TempFolder fixture(L"listing");
  const std::wstring root = fixture.Path();
  // Long names: each fetch holds a few hundred entries, so the folder takes several.
  constexpr int Files = 1200;
  auto nameOf = [](int i) { return std::to_wstring(i) + L"-" + std::wstring(120, L'n') + L".tmp"; };
  for (int i = 0; i < Files; ++i) WriteTestFile(root + nameOf(i), std::string(size_t(i), 'b'));
  MakeFolder(root + L"sub");
  ASSERT_TRUE(MakeUnixSymlink(root + L"sub", root + L"link"));

  TWinDirectoryListing listing;
  const std::unique_ptr<IDirCursor> cursor = listing.Open(root);
  ASSERT_TRUE(cursor);
  std::map<std::wstring, TDirEntry> listed;
  TDirEntry entry;
  int entries = 0;
  while (cursor->Next(entry)) {
    ++entries;
    EXPECT_TRUE(listed.emplace(entry.Name, entry).second) << "listed twice: " << testing::PrintToString(entry.Name);
  }
  EXPECT_EQ(entries, Files + 2 + 2) << "the files, sub, link, \".\" and \"..\"";
  for (int i = 0; i < Files; ++i) {
    const auto it = listed.find(nameOf(i));
    ASSERT_NE(it, listed.end()) << i;
    const TDirEntry opened = OpenedFacts(root + nameOf(i));
    EXPECT_FALSE(it->second.IsFolder) << i;
    EXPECT_EQ(it->second.Size, uint64_t(i)) << i;
    EXPECT_EQ(it->second.Size, opened.Size) << i;
    EXPECT_EQ(it->second.LastWriteTime, opened.LastWriteTime) << i;
    EXPECT_EQ(it->second.FileIndex, opened.FileIndex) << i;
    EXPECT_NE(it->second.FileIndex, 0u) << i;
  }
  ASSERT_TRUE(listed.count(L"sub") && listed.count(L"link"));
  EXPECT_TRUE(listed[L"sub"].IsFolder && !listed[L"sub"].IsLink);
  EXPECT_TRUE(listed[L"link"].IsFolder && listed[L"link"].IsLink) << "a link to a folder is told by its reparse tag";
}

TEST(ParallelListings, ALocalDriveWithoutSeekPenaltyHasNoLimit) {
  TWinDirectoryListing listing;
  TempFolder fixture(L"drive");
  // Wine's drives answer no seek penalty query: no limit. A real rotating disk would say 1.
  EXPECT_EQ(listing.ParallelListings(fixture.Path()), 0u);
  EXPECT_EQ(listing.ParallelListings(L"C:\\no-such-folder-for-scourly\\"), 0u);
}

TEST_F(ScanOnWineTest, AMissingRootIsCountedAndFindsNothing) {
  Scan(L"C:\\no-such-folder-for-scourly\\");
  EXPECT_EQ(scan->FolderCount, 1u);
  EXPECT_EQ(scan->FileCount, 0u);
  const auto outline = reports.Outline();
  ASSERT_GE(outline.size(), 2u);
  EXPECT_EQ(outline[outline.size() - 2], "nothing");
}

TEST(ExtendedLengthPath, Forms) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\a\\", L"\\\\?\\C:\\a\\"},
      {L"\\\\server\\share\\x\\", L"\\\\?\\UNC\\server\\share\\x\\"},
      {L"\\\\?\\C:\\a\\", L"\\\\?\\C:\\a\\"},
      {L"relative\\", L"relative\\"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtendedLengthPath(in), out) << testing::PrintToString(std::wstring(in));
}

}  // namespace
