/*
 * Drives TFolderScanner through the ScannerTest fixture: a made-up tree, a worker thread for the
 * walk, and a recorder that checks each report arrives on the fake window thread. The tests pin
 * down what is counted, matched and entered, the order in which folders are opened and found files
 * sorted, and how captions are measured. They also check that a stop, a full list or a thrown
 * failure still ends with results and an ended report. Others check how the clock coalesces
 * reports, that the walk posts rather than waits, and that a worker touches only its own scan. The
 * pure helpers AdvanceSortBar and ApplyTimeTick close the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "engine/FolderScanner.h"
#include "engine/MaskSet.h"
#include "ScanFixture.h"

namespace {

// The root itself counts as one folder. With nothing found, the outline goes straight from
// entering it to the nothing and ended reports, and Running is already false when OnScanEnded
// reads it.
TEST_F(ScannerTest, EmptyRootFindsNothing) {
  Scan();
  EXPECT_EQ(scan->FolderCount, 1u);
  EXPECT_EQ(scan->FileCount, 0u);
  EXPECT_TRUE(scan->Found.empty());
  EXPECT_EQ(reports.Outline(), (std::vector<std::string>{"folder", "nothing", "ended"}));
  EXPECT_FALSE(reports.RunningAtEnd);
  EXPECT_FALSE(scan->Running);
  EXPECT_FALSE(reports.WrongThread);
}

TEST_F(ScannerTest, DotNamesAreNeitherCountedMatchedNorEntered) {
  listing.File(Root, L".tmp");
  listing.Folder(Root, L".cache");
  listing.File(Root + L".cache\\", L"inside.tmp");
  // Places the "." and ".." entries first in the root's listing order, ahead of .tmp and .cache.
  listing.Folders[Root].insert(listing.Folders[Root].begin(), {{L".", true, false}, {L"..", true, false}});
  Scan();
  EXPECT_EQ(scan->FolderCount, 1u);
  EXPECT_EQ(scan->FileCount, 0u);
  EXPECT_TRUE(scan->Found.empty());
  // Only the root was opened: a folder whose name begins with a dot is skipped without being
  // listed, so inside.tmp is never seen.
  EXPECT_EQ(listing.Opened, std::vector<std::wstring>{Root});
}

TEST_F(ScannerTest, UnreadableFoldersAreCountedAndContributeNothing) {
  listing.Folder(Root, L"locked");
  listing.Unreadable.push_back(Root + L"locked\\");
  listing.File(Root + L"locked\\", L"never.tmp");
  listing.File(Root, L"a.tmp");
  Scan();
  // The root and the locked folder make two folders; the one file counted is a.tmp, because the
  // unreadable folder's never.tmp is never listed.
  EXPECT_EQ(scan->FolderCount, 2u);
  EXPECT_EQ(scan->FileCount, 1u);
  ASSERT_EQ(scan->Found.size(), 1u);

  listing.Unreadable.push_back(Root);  // the root itself
  Scan();
  // With the root unreadable, the scan still counts it and finishes with the nothing-found and
  // ended reports.
  EXPECT_EQ(scan->FolderCount, 1u);
  EXPECT_EQ(reports.Log.back(), "ended");
  EXPECT_EQ(reports.Log[reports.Log.size() - 2], "nothing");
}

TEST_F(ScannerTest, LinkedFoldersAreNotEnteredNorCounted) {
  listing.Folder(Root, L"loop", /*link=*/true);
  listing.File(Root + L"loop\\", L"x.tmp");
  listing.Folder(Root, L"real");
  listing.File(Root + L"real\\", L"y.tmp");
  Scan();
  // Two folders, the root and real: the linked folder is neither opened nor counted, so x.tmp
  // inside it is missed.
  EXPECT_EQ(scan->FolderCount, 2u);
  EXPECT_EQ(scan->Found, std::vector<std::wstring>{L"C:\\T\\real\x1Fy.tmp"});
}

TEST_F(ScannerTest, ListsEachFolderWholeBeforeItsSubfoldersAndRecordsWithFolderMark) {
  listing.File(Root, L"1.bak");
  listing.Folder(Root, L"sub");
  listing.Folder(Root + L"sub\\", L"deeper");
  listing.Folder(Root, L"next");
  listing.File(Root + L"sub\\", L"2.tmp");
  listing.File(Root + L"sub\\", L"keep.txt");
  listing.File(Root, L"3.~doc");
  // A single listing thread keeps the order of Opened fixed for the comparison below.
  threads = 1;
  Scan();
  // Deepest first, and among siblings in listing order.
  EXPECT_EQ(listing.Opened, (std::vector<std::wstring>{Root, Root + L"sub\\", Root + L"sub\\deeper\\", Root + L"next\\"}));
  EXPECT_EQ(scan->FolderCount, 4u);
  // Four files are counted, including keep.txt, which no mask matches; it is also the last name
  // seen, because the later folders hold no files.
  EXPECT_EQ(scan->FileCount, 4u);
  EXPECT_EQ(scan->CurrentFileName, L"keep.txt");
  EXPECT_EQ(scan->Found, (std::vector<std::wstring>{L"C:\\T\x1F" L"1.bak", L"C:\\T\x1F" L"3.~doc",
                                                   L"C:\\T\\sub\x1F" L"2.tmp"}));
  // Every cursor the walk opened has been destroyed by the time the scan ends.
  EXPECT_EQ(listing.OpenCursors, 0);
  EXPECT_EQ(reports.Outline().back(), "ended");
}

TEST_F(ScannerTest, SortPutsAFoldersOwnFilesFirstThenBlankThenSubfolders) {
  listing.File(Root, L"b.tmp");
  listing.File(Root, L"A.TMP");
  listing.Folder(L"C:\\", L"T A");
  listing.Folder(Root, L"A");
  listing.File(Root + L"A\\", L"c.tmp");
  listing.File(L"C:\\T A\\", L"d.tmp");
  rootFolder = L"C:\\";
  listing.Folders[L"C:\\"].push_back({L"T", true, false});
  Scan();
  // The expected order follows a character-by-character comparison in which the folder mark 0x1F
  // sorts below the blank and the blank below the backslash. So "C:\T" plus the mark comes before
  // "C:\T A", which comes before "C:\T\A".
  EXPECT_EQ(scan->Found, (std::vector<std::wstring>{L"C:\\T\x1F" L"A.TMP", L"C:\\T\x1F" L"b.tmp",
                                                   L"C:\\T A\x1F" L"d.tmp", L"C:\\T\\A\x1F" L"c.tmp"}));
}

TEST_F(ScannerTest, SortMatchesAReferenceOnLargeAndHostileOrders) {
  // A fixed seed keeps the 5,000 names the same on every run.
  std::mt19937 random(7);
  const wchar_t alphabet[] = L"aAbB_ .~\\\x1F";
  std::vector<std::wstring> sample;
  for (int i = 0; i < 5000; ++i) {
    std::wstring s = L"n";  // a name that begins with a dot would be passed over
    // Each name gets 1 to 12 more characters drawn from the ten alphabet characters, among them
    // blank, dot, backslash and the folder mark.
    for (int n = 1 + random() % 12; n > 0; --n) s += alphabet[random() % 10];
    sample.push_back(s);
  }
  auto less = [](const std::wstring& a, const std::wstring& b) { return CompareIgnoringAsciiCase(a, b) < 0; };
  struct Order {
    const char* label;
    std::vector<std::wstring> items;
  };
  std::vector<std::wstring> sorted = sample, reversed = sample, equal(4000, L"same");
  std::sort(sorted.begin(), sorted.end(), less);
  reversed.assign(sorted.rbegin(), sorted.rend());
  // The sort is fed random, already sorted, reversed and all-equal input.
  const Order orders[] = {{"random", sample}, {"sorted", sorted}, {"reversed", reversed}, {"all equal", equal}};
  for (const auto& order : orders) {
    // Each item becomes one found file of the root, in the given listing order.
    listing.Folders[Root].clear();
    // Custom mode with the single .TMP extension makes each .tmp name a found file, as the size
    // check below expects.
    choice.Masks.Mode = TSearchMode::Customer;
    choice.Masks.CustomExtension = L".TMP";
    for (size_t i = 0; i < order.items.size(); ++i) listing.File(Root, order.items[i] + L".tmp");
    Scan();
    ASSERT_EQ(scan->Found.size(), order.items.size()) << order.label;
    EXPECT_TRUE(std::is_sorted(scan->Found.begin(), scan->Found.end(), less)) << order.label;
    std::vector<std::wstring> expected;
    for (const auto& s : order.items) expected.push_back(L"C:\\T\x1F" + s + L".tmp");
    std::vector<std::wstring> got = scan->Found;
    // Sorting both lists with plain < compares them as multisets, so the result must hold each
    // found file exactly once.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << order.label << ": not a permutation of the found files";
  }
}

TEST_F(ScannerTest, MaxTextWidthIsTheWidestCaptionInItsFont) {
  listing.File(Root, L"a.tmp");  // folder "C:\T\" = 5 chars * 10 = 50; "   a.tmp" = 8 * 7 = 56
  Scan();
  EXPECT_EQ(scan->MaxTextWidth, 56);
  listing.File(Root, L"a-much-longer-name.tmp");  // 25 * 7 = 175
  Scan();
  EXPECT_EQ(scan->MaxTextWidth, 175);
  listing.Folders[Root].clear();
  listing.File(Root, L"x.txt");
  Scan();
  EXPECT_EQ(scan->MaxTextWidth, -1);  // nothing found, nothing measured
}

TEST_F(ScannerTest, CaptionsThatCannotBeWiderAreNotMeasuredAndTheWidestIsKept) {
  measurer.Bounded = true;
  threads = 1;
  listing.File(Root, L"a-much-longer-name.tmp");  // 25 * 7 = 175, measured first
  for (int i = 0; i < 50; ++i) listing.File(Root, L"s" + std::to_wstring(i) + L".tmp");
  const std::wstring wide = L"\u0436-longer-than-the-first-one.tmp";  // not ASCII: always measured
  listing.File(Root, wide);
  Scan();
  EXPECT_EQ(scan->MaxTextWidth, int(3 + wide.size()) * 7);
  EXPECT_EQ(measurer.Calls, 3) << "the folder, the first file and the non-ASCII name";
}

TEST_F(ScannerTest, StopEndsTheWalkAndShowsWhatWasFound) {
  for (int i = 0; i < 10; ++i) listing.File(Root, L"f" + std::to_wstring(i) + L".tmp");
  listing.Folder(Root, L"later");
  listing.File(Root + L"later\\", L"never.tmp");
  int seen = 0;
  listing.OnEntry = [&](const TDirEntry&) {
    if (++seen == 4) scan->StopRequested = true;  // the user confirmed Stop
  };
  Scan();
  // The stop set during the fourth entry still lets that entry be counted and matched; nothing
  // after it is read, and the later folder is never entered.
  EXPECT_EQ(scan->FileCount, 4u);
  EXPECT_EQ(scan->Found.size(), 4u);
  EXPECT_EQ(scan->FolderCount, 1u);
  EXPECT_EQ(listing.OpenCursors, 0);
  const auto outline = reports.Outline();
  // A stopped scan still sorts and shows its results.
  EXPECT_NE(std::find(outline.begin(), outline.end(), "results"), outline.end());
  EXPECT_TRUE(scan->StopRequested);
}

TEST_F(ScannerTest, StopClosesEveryOpenListingOnTheWayOut) {
  listing.Folder(Root, L"a");
  listing.Folder(Root + L"a\\", L"b");
  listing.File(Root + L"a\\b\\", L"x.tmp");
  listing.File(Root + L"a\\b\\", L"y.tmp");
  listing.OnEntry = [&](const TDirEntry& e) {
    if (e.Name == L"x.tmp") scan->StopRequested = true;
  };
  Scan();
  // Three cursors (the root, a and a\b) were open when the stop came, and all are closed. x.tmp,
  // the entry that triggered the stop, is still found.
  EXPECT_EQ(listing.OpenCursors, 0);
  EXPECT_EQ(scan->Found.size(), 1u);
}

// Every folder holds one subfolder "d" until the given depth, whose folder holds one file.
class DeepListing : public IDirectoryListing {
 public:
  explicit DeepListing(size_t depth) : depth_(depth) {}
  std::unique_ptr<IDirCursor> Open(const std::wstring& folder) override {
    const size_t level = (folder.size() - Root.size()) / 2;  // each level adds "d\"
    return std::make_unique<OneEntry>(level < depth_ ? TDirEntry{L"d", true, false} : TDirEntry{L"deep.tmp", false, false});
  }

 private:
  struct OneEntry : IDirCursor {
    explicit OneEntry(TDirEntry e) : entry(std::move(e)) {}
    // Hands out its one entry on the first call and reports the end on every later call.
    bool Next(TDirEntry& out) override {
      if (done) return false;
      done = true;
      out = entry;
      return true;
    }
    TDirEntry entry;
    bool done = false;
  };
  size_t depth_;
};

// 6,000 levels: a path of 12,000 characters, a third of the longest path Windows can list.
TEST_F(ScannerTest, AVeryDeepTreeDoesNotExhaustTheStack) {
  DeepListing deep(6000);
  // Tick, Choice and the other settings are left as TScanEnvironment constructs them.
  TScanEnvironment env;
  env.Listing = &deep;
  env.Reports = &reports;
  env.WindowThread = &window;
  env.Measurer = &measurer;
  std::thread worker([&] { TFolderScanner(env, scan).Execute(); });
  worker.join();
  // 6,000 nested folders plus the root, with the single file at the bottom found.
  EXPECT_EQ(scan->FolderCount, 6001u);
  ASSERT_EQ(scan->Found.size(), 1u);
}

TEST_F(ScannerTest, ReportsAreCoalescedAndEveryFinalValueIsShown) {
  for (int i = 0; i < 3000; ++i) listing.File(Root, std::to_wstring(i) + (i % 3 ? L".txt" : L".tmp"));
  // The clock moves 1 ms per reading: a hand-off is due every 30 readings.
  clock = 0;
  // Only handed-out entries move the clock and msPerClockRead stays 0, so time passes in step with
  // the walk.
  listing.OnEntry = [&](const TDirEntry&) { clock += 1; };
  Scan(30);
  EXPECT_EQ(scan->FileCount, 3000u);
  EXPECT_FALSE(reports.WrongThread);
  // Far fewer hand-offs than the 3000 entries, but more than the structural ones.
  EXPECT_LT(window.handOffs, 300);
  EXPECT_GT(window.handOffs, 20);
  // The last file report before sorting carried the final counts.
  ASSERT_FALSE(reports.FileCountsSeen.empty());
  EXPECT_EQ(reports.FileCountsSeen.back(), 3000u);
  // Every third name (i divisible by 3) ends in .tmp, so 1,000 of the 3,000 files are found.
  EXPECT_EQ(reports.FoundCountsSeen.back(), 1000u);
  const auto outline = reports.Outline();
  auto sort = std::find(outline.begin(), outline.end(), "sort");
  ASSERT_NE(sort, outline.end());
  // No results report comes before the sort starts, and results is the last report before ended.
  EXPECT_EQ(std::count(outline.begin(), sort, "results"), 0);
  EXPECT_EQ(outline.back(), "ended");
  EXPECT_EQ(outline[outline.size() - 2], "results");
}

TEST_F(ScannerTest, OnlyASortThatTakesAReportIntervalReportsItsSteps) {
  for (int i = 0; i < 3000; ++i) listing.File(Root, std::to_wstring(i) + L".tmp");
  // A sort within one interval: the window never hears of its steps (nor shows a sorting page).
  Scan(30);
  auto outline = reports.Outline();
  EXPECT_EQ(std::count(outline.begin(), outline.end(), "step"), 0);
  EXPECT_EQ(reports.SortSteps, 0u);
  // A slow sort: steps come while it runs, between its start and the results.
  reports.Log.clear();
  reports.SortSteps = 0;
  // Each look at the clock now advances it 1 ms, so the sort's own clock readings pass the 30 ms
  // interval and its steps get reported.
  msPerClockRead = 1;
  Scan(30);
  outline = reports.Outline();
  const auto sort = std::find(outline.begin(), outline.end(), "sort");
  const auto step = std::find(sort, outline.end(), "step");
  EXPECT_NE(step, outline.end());
  EXPECT_LT(step, std::find(sort, outline.end(), "results"));
  EXPECT_GT(reports.SortSteps, 0u);
  EXPECT_EQ(scan->Found.size(), 3000u);
}

TEST_F(ScannerTest, TheWalkPostsItsProgressAndNeverWaitsForTheWindow) {
  for (int i = 0; i < 3000; ++i) listing.File(Root, std::to_wstring(i) + (i % 3 ? L".txt" : L".tmp"));
  clock = 0;
  std::atomic<int> entries{0};
  std::atomic<bool> walked{false};
  listing.OnEntry = [&](const TDirEntry&) {
    clock += 1;
    if (++entries == 3000) walked = true;
  };
  // The window is busy with the first progress report until the walk is through (or 10 s).
  window.PostLater = true;
  std::atomic<bool> first{true};
  bool walkedWhileBusy = false;
  const auto stuck = [&] {
    // exchange lets only the first report block; later ones return at once.
    if (!first.exchange(false)) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!walked && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    walkedWhileBusy = walked;
  };
  // Blocking inside OnFileSeen keeps the window thread busy, because the recorder runs its reports
  // there.
  reports.OnFileSeenHook = stuck;
  // With one listing thread, the 3,000th entry handed out marks the end of the walk.
  threads = 1;
  Scan(30);
  EXPECT_TRUE(walkedWhileBusy) << "the walk waited for the window";
  EXPECT_FALSE(reports.WrongThread);
  // One report stuck in the window and at most one more on its way, however often one was due.
  EXPECT_LE(window.posts, 2);
  // The final counts were handed over at the end, waited for.
  ASSERT_FALSE(reports.FileCountsSeen.empty());
  EXPECT_EQ(reports.FileCountsSeen.back(), 3000u);
  EXPECT_EQ(reports.FoundCountsSeen.back(), 1000u);
  EXPECT_EQ(reports.Outline().back(), "ended");
}

TEST_F(ScannerTest, WithoutTimePassingOnlyStructuralHandOffsHappen) {
  for (int i = 0; i < 100; ++i) listing.File(Root, std::to_wstring(i) + L".tmp");
  Scan(30);  // the clock stands still
  EXPECT_EQ(reports.Outline(),
            (std::vector<std::string>{"folder", "file", "found", "tick", "sort", "tick", "results", "ended"}));
  // With PostLater off, Post goes through RunAndWait, so handOffs counts every hand-off. Five of
  // them for the eight distinct reports of the outline means some hand-offs carry more than one
  // report.
  EXPECT_EQ(window.handOffs, 5);
}

TEST_F(ScannerTest, AFullResultsListEndsTheWalkLikeAStop) {
  for (int i = 0; i < 50; ++i) listing.File(Root, std::to_wstring(i) + L".tmp");
  foundLimit = 20;
  Scan();
  EXPECT_EQ(scan->Found.size(), 20u);
  // All 50 names match, so the walk stopped taking entries once the twentieth was found, and files
  // counted equal files found.
  EXPECT_EQ(scan->FileCount, 20u);
  EXPECT_EQ(reports.Outline().back(), "ended");
}

TEST_F(ScannerTest, AFailureInsideTheWorkerEndsTheScanAsIfStopped) {
  listing.File(Root, L"a.tmp");
  listing.File(Root, L"boom");
  listing.File(Root, L"b.tmp");
  listing.ThrowAt = L"boom";
  Scan();
  // The thrown exception reaches OnScanFailure with its message; b.tmp, listed after the throwing
  // entry, is never seen.
  ASSERT_EQ(reports.Failures, std::vector<std::string>{"listing broke"});
  EXPECT_EQ(scan->Found, std::vector<std::wstring>{L"C:\\T\x1F" L"a.tmp"});
  const auto outline = reports.Outline();
  EXPECT_EQ(outline.back(), "ended");
  EXPECT_NE(std::find(outline.begin(), outline.end(), "results"), outline.end());
  EXPECT_FALSE(scan->Running);
  EXPECT_FALSE(reports.RunningAtEnd);
}

TEST_F(ScannerTest, AStopConfirmedBeforeTheWorkerStartsStopsTheScan) {
  listing.File(Root, L"a.tmp");
  listing.Folder(Root, L"sub");
  scan = NewScan();
  scan->StopRequested = true;  // the user confirmed Stop before the thread came
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &reports;
  env.WindowThread = &window;
  env.Measurer = &measurer;
  std::thread started;
  // Start hands the scan's body to a launcher; running it on a thread the test owns lets the join
  // below wait for the end.
  TFolderScanner::Start(env, scan, [&](std::function<void()> body) { started = std::thread(std::move(body)); });
  started.join();
  EXPECT_TRUE(listing.OpenedSoFar().empty()) << "no folder is listed";
  EXPECT_TRUE(scan->Found.empty());
  EXPECT_TRUE(scan->StopRequested);
  EXPECT_FALSE(scan->Running);
  EXPECT_EQ(reports.Outline().back(), "ended");
}

// The window switches to a new scan while its worker already lists: the worker goes on without
// it and waits for it only to hand over a report that must wait (here the sort's start).
TEST_F(ScannerTest, TheWorkerListsBeforeTheWindowIsReadyAndReportsOnlyAfter) {
  listing.File(Root, L"a.tmp");
  listing.Folder(Root, L"sub");
  listing.File(Root + L"sub\\", L"b.bak");
  scan = NewScan();
  window.PostLater = true;
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &reports;
  env.WindowThread = &window;
  env.Measurer = &measurer;
  // A clock that never moves keeps timed reports out of the way.
  env.Tick = [this] { return clock.load(); };
  std::promise<void> switched;
  // The worker learns from this future that the window has switched to this scan; it stays unset
  // until the walk has opened both folders.
  env.WindowReady = switched.get_future().share();
  std::thread worker([&] { TFolderScanner(env, scan).Execute(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (listing.OpenedSoFar().size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(listing.OpenedSoFar().size(), 2u) << "the walk waited for the window";
  // A 50 ms pause gives a premature hand-off the chance to show up before the switch.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(window.handOffs, 0) << "a report waited on a window still switching";
  switched.set_value();
  worker.join();
  EXPECT_EQ(scan->Found.size(), 2u);
  const auto outline = reports.Outline();
  ASSERT_GE(outline.size(), 2u);
  EXPECT_NE(std::find(outline.begin(), outline.end(), "sort"), outline.end());
  EXPECT_EQ(outline[outline.size() - 2], "results");
  EXPECT_EQ(outline.back(), "ended");
}

TEST_F(ScannerTest, AFinishedScanNeverTouchesANewerOne) {
  listing.File(Root, L"a.tmp");
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &reports;
  env.WindowThread = &window;
  env.Measurer = &measurer;
  // The old scan's worker is held back until the new scan has started.
  std::function<void()> oldBody;
  const auto oldScan = NewScan();
  // Start leaves the body with the launcher, so the old worker runs only after the new scan has
  // started.
  TFolderScanner::Start(env, oldScan, [&](std::function<void()> body) { oldBody = std::move(body); });
  const auto newScan = NewScan();
  // A marker value: any write by the old worker to the new scan would change it.
  newScan->FolderCount = 7;
  std::function<void()> newBody;
  TFolderScanner::Start(env, newScan, [&](std::function<void()> body) { newBody = std::move(body); });
  // The recorder reads whichever scan it points at, so it is pointed at the one whose worker runs.
  reports.State = oldScan.get();
  std::thread(oldBody).join();
  EXPECT_FALSE(oldScan->Running);
  EXPECT_EQ(oldScan->Found.size(), 1u);
  EXPECT_TRUE(newScan->Running) << "the old worker's end leaves the new scan running";
  EXPECT_EQ(newScan->FolderCount, 7u);
  EXPECT_TRUE(newScan->Found.empty());
  reports.State = newScan.get();
  std::thread(newBody).join();
  EXPECT_FALSE(newScan->Running);
}

TEST(SortBar, CountsToOneHundredThenStartsAgain) {
  // The bar runs from 0 to 100 and wraps modulo 101: 99 + 3 = 102 gives 1, and 0 + 202 gives 0.
  EXPECT_EQ(AdvanceSortBar(0, 1), 1u);
  EXPECT_EQ(AdvanceSortBar(100, 1), 0u);
  EXPECT_EQ(AdvanceSortBar(99, 3), 1u);
  EXPECT_EQ(AdvanceSortBar(0, 202), 0u);
}

TEST(TimeTick, ElapsedSecondsSurviveTheTickWrap) {
  auto scan = std::make_shared<TScanState>();
  scan->StartTick = 0xFFFFFC18u;  // 1000 ms before the wrap
  // The tick difference wraps like unsigned 32-bit arithmetic: 1000 ms before the wrap plus 2500
  // after gives 3500 ms, shown as 3 whole seconds.
  ApplyTimeTick(*scan, 2500);
  EXPECT_EQ(scan->ElapsedSeconds, 3u);
  EXPECT_EQ(scan->ElapsedText, L"00:00:03");
  scan->StartTick = 0;
  // 360,000 seconds is 100 hours, so "100:00:00" would need nine characters.
  ApplyTimeTick(*scan, 360000u * 1000u);
  EXPECT_EQ(scan->ElapsedText, L"100:00:0");  // cut to 8 characters
}

}  // namespace
