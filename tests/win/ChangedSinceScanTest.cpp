// Found files that changed between the scan and the removal: a name that now leads to another
// file, or to the same file written since, is not removed, whichever way the removal goes (one
// file at a time, in a batch, from the command line) and in either mode. The scan is the real
// walk over real files, so the file indices the listing gives are the ones the removal meets.
// Runs in the child with a private trash (SafeRemoval.*).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLineClean.h"
#include "engine/AgeFilter.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FolderScanner.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/SafeRemoval.h"
#include "tests/win/support/RemovalFixture.h"

using namespace systest;
using namespace removaltest;

namespace {

uint64_t NowAsFileTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

bool SetLastWriteTime(const std::wstring& path, uint64_t time) {
  UniqueHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  const FILETIME written{DWORD(time), DWORD(time >> 32)};
  return file && SetFileTime(file.Get(), nullptr, nullptr, &written);
}

// The file's index as an open handle tells it.
uint64_t OpenedFileIndex(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return 0;
  return (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// A walk nobody watches: reports dropped, hand-offs run on the walking thread.
class TQuietWindow : public TUnwatchedReports, public IWindowThread, public ICaptionMeasurer {
 public:
  void RunAndWait(const std::function<void()>& work) override { work(); }
  int TextWidth(std::wstring_view, TCaptionFont) override { return 0; }
};

enum class TWay { OneAtATime, Batch, CommandLine };

const char* WayName(TWay way) {
  switch (way) {
    case TWay::OneAtATime: return "one at a time";
    case TWay::Batch: return "in a batch";
    case TWay::CommandLine: return "from the command line";
  }
  return "?";
}

class RemoveFoundFileSinceScan : public RemovalFixture {
 protected:
  static constexpr uint32_t AgeDays = 7;

  void SetUp() override {
    RemovalFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    scannedTime_ = NowAsFileTime() - 10 * FileTimeTicksPerDay;  // old enough for the age filter
    ASSERT_TRUE(CreateDirectoryW((Found() + L"sub").c_str(), nullptr));
    for (const wchar_t* below : {L"untouched.tmp", L"rewritten.tmp", L"touched.tmp", L"sub\\replaced.tmp",
                                 L"sub\\also.tmp"}) {
      ASSERT_TRUE(WriteFileBytes(Found() + below, Narrow(below)));
      ASSERT_TRUE(SetLastWriteTime(Found() + below, scannedTime_));
    }
    // The fixture's own keep.tmp and other.bak are new: the scan's age filter passes them over.
  }

  // The window's scan of found\ with the age filter on: each found file's path and facts.
  std::map<std::wstring, tFoundFacts> Scan() {
    auto scan = std::make_shared<TScanState>();
    scan->RootFolder = Found();
    TWinDirectoryListing listing;
    TQuietWindow quiet;
    TScanEnvironment env;
    env.Listing = &listing;
    env.Reports = &quiet;
    env.WindowThread = &quiet;
    env.Measurer = &quiet;
    // The default masks (.tmp among them), files changed within AgeDays passed over.
    env.Choice = {TMaskChoice{}, TAgeFilter::NotChangedFor(AgeDays, NowAsFileTime())};
    TFolderScanner(std::move(env), scan).Execute();
    EXPECT_FALSE(quiet.Failure());
    newestWriteTime_ = scan->NewestWriteTime;
    std::map<std::wstring, tFoundFacts> found;
    for (size_t k = 0; k < scan->Found.size(); ++k) {
      std::wstring path = scan->Found[k];
      path[path.rfind(FolderMark)] = L'\\';
      found[path] = scan->FoundFacts.at(k);
    }
    return found;
  }

  // What another program does between the scan and the removal.
  void ChangeTheTree() {
    // Written again in place: the same file, its size changed, its time put back.
    const std::wstring rewritten = Found() + L"rewritten.tmp";
    const tFoundFacts old = ListedFacts(rewritten);
    ASSERT_TRUE(WriteFileBytes(rewritten, "rewritten with more bytes"));
    ASSERT_TRUE(SetLastWriteTime(rewritten, scannedTime_));
    const tFoundFacts now = ListedFacts(rewritten);
    ASSERT_EQ(now.FileIndex, old.FileIndex) << "the rewrite must keep the file";
    ASSERT_EQ(now.LastWriteTime, old.LastWriteTime);
    ASSERT_NE(now.Size, old.Size);
    // Touched: the same bytes, written just now, too recent for the scan's age filter.
    ASSERT_TRUE(SetLastWriteTime(Found() + L"touched.tmp", NowAsFileTime()));
    // Replaced by a twin renamed over it: same size, same time, only the index tells.
    const std::wstring replaced = Found() + L"sub\\replaced.tmp", twin = Outside() + L"twin.tmp";
    ASSERT_TRUE(WriteFileBytes(twin, "sub\\replaced.tm_"));
    ASSERT_TRUE(SetLastWriteTime(twin, scannedTime_));
    const tFoundFacts original = ListedFacts(replaced);
    ASSERT_TRUE(MoveFileExW(twin.c_str(), replaced.c_str(), MOVEFILE_REPLACE_EXISTING));
    const tFoundFacts twinFacts = ListedFacts(replaced);
    ASSERT_NE(twinFacts.FileIndex, original.FileIndex);
    ASSERT_EQ(twinFacts.Size, original.Size);
    ASSERT_EQ(twinFacts.LastWriteTime, original.LastWriteTime);
  }

  std::vector<tRemovalOutcome> Remove(TWay way, bool toRecycleBin, const std::vector<std::wstring>& paths,
                                      const std::vector<tFoundFacts>& facts) {
    const tScanRoot root{Found(), FolderFinalPath(Found()), newestWriteTime_};
    std::vector<tRemovalOutcome> outcomes;
    if (way == TWay::Batch) return RemoveFoundFiles(paths, facts, root, toRecycleBin, nullptr);
    for (size_t i = 0; i < paths.size(); ++i)
      outcomes.push_back(RemoveFoundFile(paths[i], facts[i], root, toRecycleBin, nullptr));
    return outcomes;
  }

  void Run(TWay way, bool toRecycleBin) {
    SCOPED_TRACE(std::string(WayName(way)) + (toRecycleBin ? ", to the bin" : ", for good"));
    std::vector<std::wstring> paths;
    std::vector<tFoundFacts> facts;
    std::unique_ptr<TCommandLineClean> clean;
    std::vector<TCommandLineClean::TFound> cleanFound;
    if (way == TWay::CommandLine) {
      clean = std::make_unique<TCommandLineClean>(Found());
      cleanFound = clean->FindMatchingFiles(TMaskChoice{}, AgeDays);
      for (const auto& file : cleanFound) {
        paths.push_back(file.Path);
        facts.push_back(file.Facts);
      }
    } else {
      for (const auto& [path, fileFacts] : Scan()) {
        paths.push_back(path);
        facts.push_back(fileFacts);
        // What the listing gave is what the opened file says of itself.
        EXPECT_EQ(fileFacts.FileIndex, OpenedFileIndex(path)) << Narrow(path);
        EXPECT_NE(fileFacts.FileIndex, 0u) << Narrow(path);
      }
      // The removal holds the files to the scan's own age limit.
      const uint64_t limitNow = NowAsFileTime() - AgeDays * FileTimeTicksPerDay;
      EXPECT_LE(newestWriteTime_, limitNow);
      EXPECT_GT(newestWriteTime_, limitNow - 600 * 10000000ull);
    }
    ASSERT_EQ(paths.size(), 5u) << "the five old files, not the fixture's new ones";
    ChangeTheTree();
    if (HasFatalFailure()) return;
    const Files before = Snapshot(root_);
    const Files trashBefore = Snapshot(TrashFiles());

    std::vector<tRemovalOutcome> outcomes;
    if (way == TWay::CommandLine) {
      for (const auto& file : cleanFound) outcomes.push_back(clean->Remove(file, toRecycleBin));
    } else {
      outcomes = Remove(way, toRecycleBin, paths, facts);
    }

    ASSERT_EQ(outcomes.size(), paths.size());
    Files expected = before;
    std::vector<std::string> removedContents;
    for (size_t i = 0; i < paths.size(); ++i) {
      const std::wstring below = paths[i].substr(Found().size());
      SCOPED_TRACE(Narrow(below));
      const bool stays = below != L"untouched.tmp" && below != L"sub\\also.tmp";
      EXPECT_STREQ(NameOf(outcomes[i].Result), stays ? "Failed" : "Removed");
      EXPECT_STREQ(NameOf(outcomes[i].Reason), stays ? "ChangedSinceScan" : "None");
      if (!stays) {
        removedContents.push_back(expected.at(L"found\\" + below));
        expected.erase(L"found\\" + below);
      }
    }
    EXPECT_EQ(Snapshot(root_), expected) << "exactly the unchanged files are gone; the changed ones stay as they are now";
    Files trashNew = Snapshot(TrashFiles());
    for (const auto& [name, bytes] : trashBefore) trashNew.erase(name);
    std::vector<std::string> trashed;
    for (const auto& [name, bytes] : trashNew) trashed.push_back(bytes);
    std::sort(trashed.begin(), trashed.end());
    std::sort(removedContents.begin(), removedContents.end());
    EXPECT_EQ(trashed, toRecycleBin ? removedContents : std::vector<std::string>{});
  }

  uint64_t scannedTime_ = 0;
  uint64_t newestWriteTime_ = NoWriteTimeLimit;
};

TEST_F(RemoveFoundFileSinceScan, AFileWrittenOrReplacedSinceTheScanStaysWhicheverWayItIsRemoved) {
  for (const TWay way : {TWay::OneAtATime, TWay::Batch, TWay::CommandLine}) {
    for (const bool toRecycleBin : {true, false}) {
      Run(way, toRecycleBin);
      TearDown();
      SetUp();
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
