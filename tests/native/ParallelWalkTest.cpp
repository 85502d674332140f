// The walk on several listing threads against a plain recursive walk of the same made-up tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include "engine/FoundSort.h"
#include "ScanFixture.h"

namespace {

// What any walk of the tree must come to, worked out the obvious way: recursion in listing
// order, dot names passed over, links not entered, unreadable folders counted.
struct Expected {
  uint32_t Folders = 0, Files = 0;
  int32_t MaxWidth = -1;
  std::vector<std::wstring> Found;  // sorted
};

void ReferenceWalk(const FakeListing& listing, const std::wstring& folder, Expected& out) {
  ++out.Folders;
  if (std::find(listing.Unreadable.begin(), listing.Unreadable.end(), folder) != listing.Unreadable.end()) return;
  const auto it = listing.Folders.find(folder);
  if (it == listing.Folders.end()) return;
  for (const TDirEntry& e : it->second) {
    if (e.Name[0] == L'.') continue;
    if (e.IsFolder) {
      if (!e.IsLink) ReferenceWalk(listing, folder + e.Name + L"\\", out);
      continue;
    }
    ++out.Files;
    if (!MatchesMask(TMaskChoice{}, e.Name)) continue;  // the fixture's masks: the default ones
    std::wstring record = folder;
    record.back() = FolderMark;
    out.Found.push_back(record + e.Name);
    // FakeMeasurer: 10 pixels a character for folders, 7 for "   " and the name.
    out.MaxWidth = std::max({out.MaxWidth, int32_t(folder.size() * 10), int32_t((3 + e.Name.size()) * 7)});
  }
}

Expected Reference(const FakeListing& listing) {
  Expected out;
  ReferenceWalk(listing, Root, out);
  std::sort(out.Found.begin(), out.Found.end(),
            [](const std::wstring& a, const std::wstring& b) { return CompareFound(a, b) < 0; });
  return out;
}

bool SortedSubset(const std::vector<std::wstring>& part, const std::vector<std::wstring>& whole) {
  auto less = [](const std::wstring& a, const std::wstring& b) { return CompareFound(a, b) < 0; };
  return std::is_sorted(part.begin(), part.end(), less) &&
         std::includes(whole.begin(), whole.end(), part.begin(), part.end(), less);
}

// Fixture trees, each small enough for the sanitizers and shaped to catch one kind of fault.
using TreeMaker = void (*)(FakeListing&);

void DeepTree(FakeListing& l) {
  std::wstring folder = Root;
  for (int level = 0; level < 300; ++level) {
    l.File(folder, L"level" + std::to_wstring(level) + (level % 3 ? L".txt" : L".tmp"));
    l.Folder(folder, L"d");
    if (level % 50 == 0) l.Folder(folder, L"side");  // empty side folders on the way down
    folder += L"d\\";
  }
  l.File(folder, L"bottom.bak");
}

void WideTree(FakeListing& l) {
  for (int f = 0; f < 400; ++f) {
    const std::wstring name = L"w" + std::to_wstring(f);
    l.Folder(Root, name);
    for (int i = 0; i < 8; ++i) l.File(Root + name + L"\\", L"f" + std::to_wstring(i) + (i == f % 8 ? L".bak" : L".dat"));
  }
}

void UnreadableFolders(FakeListing& l) {
  for (int f = 0; f < 30; ++f) {
    const std::wstring folder = Root + L"u" + std::to_wstring(f) + L"\\";
    l.Folder(Root, L"u" + std::to_wstring(f));
    l.Folder(folder, L"inner");
    l.File(folder, L"a.tmp");
    l.File(folder + L"inner\\", L"b.tmp");
    if (f % 3 == 0) l.Unreadable.push_back(folder);
    if (f % 4 == 1) l.Unreadable.push_back(folder + L"inner\\");
  }
  l.Folder(Root, L"vanished");  // listed by its parent, gone when opened
  l.Folders.erase(Root + L"vanished\\");
}

void LinksAndALoop(FakeListing& l) {
  l.Folder(Root, L"real");
  l.File(Root + L"real\\", L"r.tmp");
  l.Folder(Root, L"junction", /*link=*/true);
  l.File(Root + L"junction\\", L"outside.tmp");
  // A link back to the root deep inside: entering it would walk the tree again and again.
  l.Folder(Root + L"real\\", L"back", /*link=*/true);
  l.Folders[Root + L"real\\back\\"] = l.Folders[Root];
  l.Folder(Root + L"real\\", L"sub");
  l.File(Root + L"real\\sub\\", L"s.bak");
}

void DotNames(FakeListing& l) {
  for (const wchar_t* folder : {L"C:\\T\\", L"C:\\T\\x\\"}) {
    l.Folders[folder].insert(l.Folders[folder].begin(), {{L".", true, false}, {L"..", true, false}});
    l.File(folder, L".tmp");
    l.File(folder, L".hidden.bak");
    l.Folder(folder, L".git");
    l.File(std::wstring(folder) + L".git\\", L"index.tmp");
    l.File(folder, L"kept.tmp");
  }
  l.Folder(Root, L"x");
}

void CaseTwins(FakeListing& l) {
  // Names equal but for case, listed in opposite orders in two folders.
  for (const wchar_t* name : {L"a.tmp", L"A.tmp", L"b.TMP", L"B.tmp"}) l.File(Root, name);
  l.Folder(Root, L"t");
  for (const wchar_t* name : {L"B.tmp", L"b.TMP", L"A.tmp", L"a.tmp"}) l.File(Root + L"t\\", name);
}

void RandomTree(FakeListing& l) {
  std::mt19937 random(11);
  std::vector<std::wstring> folders = {Root};
  const wchar_t* extensions[] = {L".tmp", L".txt", L".bak", L".~x", L".dat"};
  for (int f = 0; f < 600; ++f) {
    const std::wstring parent = folders[random() % folders.size()];
    const std::wstring name = L"r" + std::to_wstring(f);
    l.Folder(parent, name, random() % 40 == 0);
    folders.push_back(parent + name + L"\\");
    for (int i = int(random() % 12); i > 0; --i)
      l.File(folders.back(), L"n" + std::to_wstring(random() % 50) + extensions[random() % 5]);
  }
}

const std::pair<const char*, TreeMaker> Trees[] = {
    {"deep", DeepTree},          {"wide", WideTree},         {"unreadable folders", UnreadableFolders},
    {"links and a loop", LinksAndALoop}, {"dot names", DotNames}, {"case twins", CaseTwins},
    {"random", RandomTree},
};

TEST_F(ScannerTest, EveryThreadCountGivesTheResultsOfTheRecursiveWalk) {
  for (const auto& [label, make] : Trees) {
    FakeListing tree;
    tree.Folders[Root];
    make(tree);
    const Expected expected = Reference(tree);
    ASSERT_FALSE(expected.Found.empty()) << label;
    listing.Folders = tree.Folders;
    listing.Unreadable = tree.Unreadable;
    for (unsigned n : {1u, 2u, 3u, 8u}) {
      SCOPED_TRACE(std::string(label) + ", " + std::to_string(n) + " threads");
      threads = n;
      listing.Opened.clear();  // no scan is running
      Scan();
      EXPECT_EQ(scan->FolderCount, expected.Folders);
      EXPECT_EQ(scan->FileCount, expected.Files);
      EXPECT_EQ(scan->Found, expected.Found);
      EXPECT_EQ(scan->MaxTextWidth, expected.MaxWidth);
      // Every folder opened exactly once, every listing closed again.
      const auto opened = listing.OpenedSoFar();
      EXPECT_EQ(opened.size(), expected.Folders);
      EXPECT_EQ(std::set<std::wstring>(opened.begin(), opened.end()).size(), opened.size());
      EXPECT_EQ(listing.OpenCursors, 0);
      EXPECT_FALSE(reports.WrongThread);
      EXPECT_EQ(reports.Outline().back(), "ended");
    }
  }
}

TEST_F(ScannerTest, NamesEqualButForCaseSortTheSameWhateverTheListingOrder) {
  CaseTwins(listing);
  threads = 1;
  Scan();
  EXPECT_EQ(scan->Found, (std::vector<std::wstring>{L"C:\\T\x1F" L"A.tmp", L"C:\\T\x1F" L"a.tmp", L"C:\\T\x1F" L"B.tmp",
                                                   L"C:\\T\x1F" L"b.TMP", L"C:\\T\\t\x1F" L"A.tmp", L"C:\\T\\t\x1F" L"a.tmp",
                                                   L"C:\\T\\t\x1F" L"B.tmp", L"C:\\T\\t\x1F" L"b.TMP"}));
}

TEST_F(ScannerTest, StopFromAnyPointEndsEveryThreadAndShowsWhatWasFound) {
  RandomTree(listing);
  threads = 1;
  Scan();
  const Expected whole = Reference(listing);
  const int entries = listing.EntriesHandedOut.load();
  for (unsigned n : {1u, 4u}) {
    for (int stopAt = 1; stopAt <= entries; stopAt += 97) {
      SCOPED_TRACE(std::to_string(n) + " threads, stop at entry " + std::to_string(stopAt));
      threads = n;
      std::atomic<int> seen{0}, opensAfterStop{0};
      listing.EntriesHandedOut = 0;
      listing.Opened.clear();
      listing.OnOpen = [&](const std::wstring&) { opensAfterStop += scan->StopRequested ? 1 : 0; };
      listing.OnEntry = [&](const TDirEntry&) {
        if (++seen >= stopAt) scan->StopRequested = true;  // the user confirmed Stop
      };
      reports.Log.clear();
      Scan();
      // After the stop each thread looks at no entry but the one it was already fetching.
      EXPECT_LE(listing.EntriesHandedOut.load(), stopAt + int(n) - 1);
      // No folder still waiting on the stack is entered, and every folder entered is counted.
      EXPECT_LE(opensAfterStop.load(), int(n) - 1);
      EXPECT_EQ(listing.OpenedSoFar().size(), scan->FolderCount);
      EXPECT_EQ(listing.OpenCursors, 0);
      EXPECT_TRUE(SortedSubset(scan->Found, whole.Found));
      EXPECT_LE(scan->FileCount, whole.Files);
      EXPECT_LE(scan->FolderCount, whole.Folders);
      const auto outline = reports.Outline();
      ASSERT_GE(outline.size(), 2u);
      EXPECT_EQ(outline[outline.size() - 2], scan->Found.empty() ? "nothing" : "results");
      EXPECT_EQ(outline.back(), "ended");
      EXPECT_FALSE(scan->Running);
    }
  }
}

TEST_F(ScannerTest, AFailureInOneListingThreadEndsTheWalkAndIsReportedOnce) {
  WideTree(listing);
  const Expected whole = Reference(listing);
  // One folder fails early, and every folder from the middle on fails too: however the threads
  // meet them, the window hears of one failure.
  listing.File(Root + L"w3\\", L"boom");
  for (int f = 200; f < 400; ++f) listing.File(Root + L"w" + std::to_wstring(f) + L"\\", L"boom");
  listing.ThrowAt = L"boom";
  for (unsigned n : {1u, 2u, 5u}) {
    SCOPED_TRACE(std::to_string(n) + " threads");
    threads = n;
    reports.Log.clear();
    reports.Failures.clear();
    Scan();
    EXPECT_EQ(reports.Failures, std::vector<std::string>{"listing broke"});
    EXPECT_EQ(std::count(reports.Log.begin(), reports.Log.end(), "failure"), 1);
    EXPECT_EQ(listing.OpenCursors, 0);
    EXPECT_TRUE(SortedSubset(scan->Found, whole.Found));
    EXPECT_LT(scan->FolderCount, whole.Folders);
    const auto outline = reports.Outline();
    const auto failure = std::find(outline.begin(), outline.end(), "failure");
    EXPECT_NE(std::find(failure, outline.end(), "results"), outline.end());
    EXPECT_EQ(outline.back(), "ended");
    EXPECT_FALSE(scan->Running);
  }
}

TEST_F(ScannerTest, AFullResultsListEndsTheWalkOnEveryThread) {
  WideTree(listing);  // 400 matching files in 400 folders
  const Expected whole = Reference(listing);
  for (unsigned n : {1u, 2u, 8u}) {
    for (size_t cap : {size_t(1), size_t(25), whole.Found.size() - 1, whole.Found.size()}) {
      SCOPED_TRACE(std::to_string(n) + " threads, cap " + std::to_string(cap));
      threads = n;
      foundLimit = cap;
      reports.Log.clear();
      Scan();
      EXPECT_EQ(scan->Found.size(), cap);
      EXPECT_TRUE(SortedSubset(scan->Found, whole.Found));
      EXPECT_EQ(listing.OpenCursors, 0);
      EXPECT_EQ(reports.Outline().back(), "ended");
    }
  }
}

TEST_F(ScannerTest, FoldersAreListedOnSeveralThreadsAtOnce) {
  WideTree(listing);
  // Each of the first listings of a subfolder waits (up to a deadline) until another thread is
  // listing one too: a walk on one thread would never get there.
  std::mutex m;
  std::condition_variable cv;
  int inside = 0, mostAtOnce = 0, waits = 0;
  listing.OnOpen = [&](const std::wstring& folder) {
    if (folder == Root) return;
    std::unique_lock<std::mutex> lock(m);
    if (waits >= 4) return;
    ++waits;
    ++inside;
    mostAtOnce = std::max(mostAtOnce, inside);
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(10), [&] { return mostAtOnce >= 2; });
    --inside;
  };
  threads = 4;
  Scan();
  EXPECT_GE(mostAtOnce, 2);
  EXPECT_EQ(scan->FolderCount, 401u);
}

TEST_F(ScannerTest, ADriveThatPrefersOneListingGetsOneThread) {
  WideTree(listing);
  std::mutex m;
  std::set<std::thread::id> listers;
  listing.OnOpen = [&](const std::wstring&) {
    std::lock_guard<std::mutex> g(m);
    listers.insert(std::this_thread::get_id());
  };
  listing.Suited = 1;
  Scan();  // threads left to the walk
  EXPECT_EQ(listers.size(), 1u);
  EXPECT_EQ(scan->FolderCount, 401u);
}

TEST(ListingThreads, FollowTheCoresUpToACapAndTheDrive) {
  struct Case {
    unsigned cores, suited, expected;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {6, 0, 6}, {64, 0, 8}, {16, 1, 1}, {2, 1, 1}, {16, 4, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(TFolderScanner::AutomaticThreads(c.cores, c.suited), c.expected) << c.cores << " cores, " << c.suited;
}

TEST_F(ScannerTest, AWorkerThatCannotStartLeavesNoScanRunning) {
  listing.File(Root, L"a.tmp");
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &reports;
  env.WindowThread = &window;
  env.Measurer = &measurer;
  scan->Running = false;
  EXPECT_THROW(TFolderScanner::Start(env, scan, [](std::function<void()>) {
                 throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
               }),
               std::system_error);
  EXPECT_FALSE(scan->Running);  // the window may close, and may start another scan

  // Started, the same worker runs the scan to its end and clears Running there.
  std::thread started;
  TFolderScanner::Start(env, scan, [&](std::function<void()> body) { started = std::thread(std::move(body)); });
  started.join();
  EXPECT_FALSE(scan->Running);
  EXPECT_EQ(scan->Found.size(), 1u);
  EXPECT_EQ(reports.Outline().back(), "ended");
}

}  // namespace
