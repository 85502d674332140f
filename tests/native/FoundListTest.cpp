/*
 * Tests how TFoundList turns sorted scan results into rows and how TRemovalRun removes the rows
 * that are marked. Each found string joins folder and name with a 0x1F character. Forming gives a
 * header row for each folder run and an indented row for each file, and rewrites the strings into
 * plain paths. Toggles, keep scopes and forming with facts decide what is marked, how many files
 * and how many bytes. A removal sends the marked files through an IFileRemover on a worker, and
 * its reports come back through IRemovalReports, which here put each outcome on its row so the
 * pictures can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

#include "app/Catalogue.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"
#include "engine/RemovalRun.h"
#include "engine/ScanState.h"
#include "ScanFakes.h"

namespace {

// Records what forming tells the window. With List set, EndForming also notes the marked count at
// that moment, which shows the count is final by the time the end is told.
class RecordingView : public IFoundListView {
 public:
  std::vector<std::string> Steps;
  std::vector<size_t> Progress;
  const TFoundList* List = nullptr;  // to read the count the window finds at the end
  uint32_t MarkedAtEnd = 0;
  void BeginForming(size_t n) override { Steps.push_back("begin " + std::to_string(n)); }
  void FormingProgress(size_t k) override { Progress.push_back(k); }
  void EndForming() override {
    Steps.push_back("end");
    if (List) MarkedAtEnd = List->MarkedCount();
  }
};

// Scripted remover: outcomes come from Result by path, and every call is logged with its
// destination and the facts it came with. ThrowOn makes Remove throw before anything is logged, so
// the throwing path never appears in Calls.
class FakeRemover : public IFileRemover {
 public:
  std::map<std::wstring, tRemovalOutcome> Result;  // default: removed
  std::vector<std::pair<std::wstring, bool>> Calls;
  std::map<std::wstring, tFoundFacts> FactsGiven;  // what each path came with
  std::wstring ThrowOn;
  std::thread::id Thread;
  tRemovalOutcome Remove(const std::wstring& path, const tFoundFacts& facts, bool toBin) override {
    // Ends up holding the thread of the last call, which the tests compare with their own.
    Thread = std::this_thread::get_id();
    if (path == ThrowOn) throw std::runtime_error("shell broke");
    Calls.push_back({path, toBin});
    FactsGiven[path] = facts;
    auto it = Result.find(path);
    return it == Result.end() ? tRemovalOutcome{tRemovalResult::Removed} : it->second;
  }
  std::vector<std::vector<std::wstring>> BatchCalls;
  // Logs each batch's paths, then leaves the outcomes to the base RemoveBatch.
  std::vector<tRemovalOutcome> RemoveBatch(const std::vector<std::wstring>& paths, const std::vector<tFoundFacts>& facts,
                                           bool toBin) override {
    BatchCalls.push_back(paths);
    return IFileRemover::RemoveBatch(paths, facts, toBin);
  }
};

// A failure with the Vanished reason; its row gets the Failed picture.
const tRemovalOutcome Vanished{tRemovalResult::Failed, tRemovalReason::Vanished};

// What the window hears of a removal, and on which thread.
class RecordingRemovalReports : public IRemovalReports {
 public:
  explicit RecordingRemovalReports(const FakeWindowThread& window, TFoundList& list) : window_(window), list_(list) {}
  std::vector<std::vector<size_t>> Batches;  // rows per hand-off
  std::vector<size_t> Done;
  std::vector<std::string> Failures;
  int Ended = 0;
  bool EndedFailed = false;
  bool WrongThread = false;

  // Stands in for the window: each decided outcome goes onto its row through SetOutcome. done is
  // the running number of files decided so far, not the size of this hand-off.
  void OnEntriesDecided(const std::vector<TDecidedEntry>& decided, size_t done) override {
    Check();
    Batches.emplace_back();
    for (const TDecidedEntry& entry : decided) {
      Batches.back().push_back(entry.Row);
      list_.SetOutcome(entry.Row, entry.Outcome);
    }
    Done.push_back(done);
  }
  // The failure arrives as an exception_ptr, and rethrowing it is the way to read its message.
  void OnRemovalFailure(const std::exception_ptr& failure) override {
    Check();
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      Failures.push_back(e.what());
    }
  }
  // Ended must reach exactly one; EndedFailed keeps the flag of the last call, and Recount runs
  // here as at the end of a removal.
  void OnRemovalEnded(bool failed) override {
    Check();
    ++Ended;
    EndedFailed = failed;
    list_.Recount();
  }

 private:
  // Sticky: one call on any thread but the window's leaves WrongThread true from then on.
  void Check() { WrongThread = WrongThread || std::this_thread::get_id() != window_.Id(); }
  const FakeWindowThread& window_;
  TFoundList& list_;
};

class FoundListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three files in C:\A\ and one in C:\A\B\, as the sorted scan leaves them.
    found = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\x1F" L"c.bak", L"C:\\A\\B\x1F" L"d.tmp"};
    view.List = &list;
    // Form rewrites found in place, each 0x1F becoming a backslash, so found[3] then reads
    // C:\A\B\d.tmp. The literals are split after \x1F because otherwise the hex escape would
    // swallow the a, b, c or d that follows.
    list.Form(found, view);
  }

  // The picture of every row, headers included, in row order.
  std::vector<TStateImage> Images() const {
    std::vector<TStateImage> out;
    for (const auto& e : list.Entries()) out.push_back(e.StateImage);
    return out;
  }

  // Removes the marked files on a worker, as the window does, and waits for its end. One file a
  // batch unless told: each outcome is then handed over on its own.
  void Remove(bool toRecycleBin, uint32_t interval = 0, size_t batchSize = 1) {
    TRemovalEnvironment env;
    env.Remover = &remover;
    env.Reports = &reports;
    env.WindowThread = &window;
    // Tick gives 0, 1, 2 and so on, one more on each call.
    env.Tick = [this] { return clock++; };
    env.ReportInterval = interval;
    env.BatchSize = batchSize;
    std::thread worker;
    // Start hands its body to the launcher given last; here that is a std::thread. The checks
    // after Remove rely on everything having been reported once join returns.
    TRemovalRun::Start(env, list.MarkedFiles(), toRecycleBin,
                       [&](std::function<void()> body) { worker = std::thread(std::move(body)); });
    worker.join();
  }

  // Facts of sizes alone, parallel to found.
  static std::vector<tFoundFacts> Sizes(std::initializer_list<uint64_t> sizes) {
    std::vector<tFoundFacts> facts;
    // Index 0 and time 0: only the size tells these facts apart.
    for (uint64_t size : sizes) facts.push_back({0, size, 0});
    return facts;
  }

  std::vector<std::wstring> found;
  // Empty unless a test fills it; SetUp forms without facts.
  std::vector<tFoundFacts> facts;
  TFoundList list;
  RecordingView view;
  FakeRemover remover;
  FakeWindowThread window;
  // Declared after list and window, which it holds by reference.
  RecordingRemovalReports reports{window, list};
  uint32_t clock = 0;
};

// Short names for the row pictures the expectations compare.
constexpr auto No = TStateImage::NoImage;
constexpr auto Keep = TStateImage::KeepImage;
constexpr auto Removed = TStateImage::RemovedImage;
constexpr auto Failed = TStateImage::FailedImage;

TEST_F(FoundListTest, FormingGivesHeadersThenFilesAndPlainPaths) {
  ASSERT_EQ(list.Size(), 6u);
  // Headers pack the found index of their folder's first file (0 and 3) and show the folder. File
  // rows pack their own index and show the name after three spaces.
  const std::pair<const wchar_t*, uint32_t> rows[] = {
      {L"C:\\A\\", FoundEntry::Pack(0, flFolderHeader)}, {L"   a.tmp", FoundEntry::Pack(0, flFileEntry)},
      {L"   b.tmp", FoundEntry::Pack(1, flFileEntry)},   {L"   c.bak", FoundEntry::Pack(2, flFileEntry)},
      {L"C:\\A\\B\\", FoundEntry::Pack(3, flFolderHeader)}, {L"   d.tmp", FoundEntry::Pack(3, flFileEntry)},
  };
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(list.Caption(i), rows[i].first) << "row " << i;
    EXPECT_EQ(list[i].Data, rows[i].second) << "row " << i;
    EXPECT_EQ(list[i].StateImage, No) << "row " << i;
  }
  EXPECT_EQ(found[3], L"C:\\A\\B\\d.tmp");
  EXPECT_EQ(list.MarkedCount(), 4u);
  // BeginForming is given the number of found files, 4, not the 6 rows.
  EXPECT_EQ(view.Steps, (std::vector<std::string>{"begin 4", "end"}));
  // A header's target is its folder; a file's target is its full path.
  EXPECT_EQ(list.TargetPath(0), L"C:\\A\\");
  EXPECT_EQ(list.TargetPath(5), L"C:\\A\\B\\d.tmp");
}

TEST_F(FoundListTest, FoldersDifferingOnlyInCaseGetHeadersOfTheirOwn) {
  found = {L"C:\\x\x1F" L"1.tmp", L"C:\\X\x1F" L"2.tmp", L"C:\\x\x1F" L"3.tmp"};
  // x, X, x: folders are compared with letter case, and only a neighbouring equal folder shares a
  // header. So three headers and three files make 6 rows, where merging by case would have given 4
  // or 5.
  list.Form(found, view);
  EXPECT_EQ(list.Size(), 6u);
}

TEST_F(FoundListTest, PackedWordKeeps24BitIndexAndFlags) {
  // 0xFFFFFF is the largest index 24 bits hold, and clearing Excluded leaves it as it was.
  const uint32_t word = FoundEntry::Pack(0xFFFFFF, flFileEntry | flExcluded);
  FoundEntry e{word};
  EXPECT_EQ(e.FoundIndex(), 0xFFFFFFu);
  EXPECT_EQ(e.Flags(), flFileEntry | flExcluded);
  e.SetExcluded(false);
  EXPECT_EQ(e.Flags(), flFileEntry);
  EXPECT_EQ(e.FoundIndex(), 0xFFFFFFu);
}

TEST_F(FoundListTest, ExcludingAHeaderExcludesExactlyItsOwnFiles) {
  // Excluding header 0 keeps a.tmp, b.tmp and c.bak, and the header shows Keep. d.tmp, under the
  // other header, stays marked, so the count is 1.
  list.ExcludeFromRemoval(0);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{Keep, Keep, Keep, Keep, No, No}));
  EXPECT_EQ(list.MarkedCount(), 1u);

  // Re-marking one file: the header shows no picture but keeps its own Excluded bit...
  list.ToggleEntry(2);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Keep, No, Keep, No, No}));
  EXPECT_TRUE(list[0].IsExcluded());
  EXPECT_EQ(list.MarkedCount(), 2u);
  // ...so the next toggle of the header marks the whole group.
  list.ToggleEntry(0);
  EXPECT_EQ(Images(), (std::vector<TStateImage>(6, No)));
  EXPECT_EQ(list.MarkedCount(), 4u);
}

TEST_F(FoundListTest, ExcludingEveryFileGivesZeroAndOneReMarkGivesOne) {
  // Rows 1, 2, 3 and 5 are the four files. The headers are never toggled, yet they show Keep once
  // every file under them is kept.
  for (size_t row : {1, 2, 3, 5}) list.ToggleEntry(row);
  EXPECT_EQ(list.MarkedCount(), 0u);
  EXPECT_TRUE(list.MarkedFiles().empty());
  EXPECT_EQ(Images(), (std::vector<TStateImage>(6, Keep)));  // headers too: all their files are kept
  list.ToggleEntry(5);
  EXPECT_EQ(list.MarkedCount(), 1u);
}

TEST_F(FoundListTest, TheRemovalWorkerRemovesExactlyTheMarkedFilesAndReportsOnTheWindowThread) {
  // With b.tmp kept, three files go out. c.bak's Vanished outcome turns its row Failed and makes
  // the whole removal end as failed.
  list.ExcludeFromRemoval(2);  // keep b.tmp
  remover.Result[L"C:\\A\\c.bak"] = Vanished;
  Remove(true);
  const std::vector<std::pair<std::wstring, bool>> expected{
      {L"C:\\A\\a.tmp", true}, {L"C:\\A\\c.bak", true}, {L"C:\\A\\B\\d.tmp", true}};
  EXPECT_EQ(remover.Calls, expected);
  EXPECT_NE(remover.Thread, std::this_thread::get_id()) << "the files go on the worker";
  EXPECT_FALSE(reports.WrongThread);
  // Interval 0: each file's outcome is handed over as it is decided, in list order.
  EXPECT_EQ(reports.Batches, (std::vector<std::vector<size_t>>{{1}, {3}, {5}}));
  // done counts the files decided so far: 1, 2, 3.
  EXPECT_EQ(reports.Done, (std::vector<size_t>{1, 2, 3}));
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Keep, Failed, No, Removed}));
  EXPECT_EQ(reports.Ended, 1);
  EXPECT_TRUE(reports.EndedFailed);
}

TEST_F(FoundListTest, BatchesKeepListOrderAndEachOutcomeGoesToItsOwnRow) {
  list.ExcludeFromRemoval(2);  // keep b.tmp
  remover.Result[L"C:\\A\\c.bak"] = Vanished;
  Remove(true, 0, 2);
  // Batches of two over the three marked files: a.tmp with c.bak, then d.tmp alone.
  EXPECT_EQ(remover.BatchCalls, (std::vector<std::vector<std::wstring>>{{L"C:\\A\\a.tmp", L"C:\\A\\c.bak"},
                                                                        {L"C:\\A\\B\\d.tmp"}}));
  // Interval 0: one hand-off per batch, once all its files are decided.
  EXPECT_EQ(reports.Batches, (std::vector<std::vector<size_t>>{{1, 3}, {5}}));
  // done after each batch: 2 files, then 3.
  EXPECT_EQ(reports.Done, (std::vector<size_t>{2, 3}));
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Keep, Failed, No, Removed}));
  EXPECT_TRUE(reports.EndedFailed);
}

TEST_F(FoundListTest, ABatchThatLosesFilesFailsTheRemovalAndLeavesItsRowsUndecided) {
  // Drops the last outcome of any batch with more than one path, so a batch of 3 comes back with
  // 2.
  class ShortRemover : public FakeRemover {
   public:
    std::vector<tRemovalOutcome> RemoveBatch(const std::vector<std::wstring>& paths,
                                             const std::vector<tFoundFacts>& facts, bool toBin) override {
      auto outcomes = FakeRemover::RemoveBatch(paths, facts, toBin);
      if (paths.size() > 1) outcomes.pop_back();
      return outcomes;
    }
  } shortRemover;
  TRemovalEnvironment env;
  env.Remover = &shortRemover;
  env.Reports = &reports;
  env.WindowThread = &window;
  // Four marked files in batches of three: the first batch comes back one outcome short. The run
  // ends with a failure rather than pair outcomes with the wrong rows.
  env.BatchSize = 3;
  std::thread worker;
  TRemovalRun::Start(env, list.MarkedFiles(), true, [&](std::function<void()> body) { worker = std::thread(std::move(body)); });
  worker.join();
  EXPECT_EQ(reports.Failures.size(), 1u);
  EXPECT_TRUE(reports.EndedFailed);
  // Even row 5, in the second batch, gets no outcome.
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, No, No, No, No, No})) << "no outcome is put on a wrong row";
}

TEST_F(FoundListTest, OutcomesAreCoalescedBetweenHandOffs) {
  Remove(false, 1000);  // the clock never reaches the interval: one hand-off at the end
  EXPECT_EQ(reports.Batches, (std::vector<std::vector<size_t>>{{1, 2, 3, 5}}));
  EXPECT_EQ(reports.Done, (std::vector<size_t>{4}));
  // Removal for good: every call went with toBin false.
  for (const auto& call : remover.Calls) EXPECT_FALSE(call.second);
  EXPECT_FALSE(reports.EndedFailed);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Removed, Removed, No, Removed}));
  // Outcomes belong to files: a later recount leaves the headers without a picture.
  list.Recount();
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Removed, Removed, No, Removed}));
}

TEST_F(FoundListTest, FailedEntriesKeepTheirReason) {
  remover.Result[L"C:\\A\\a.tmp"] = {tRemovalResult::Failed, tRemovalReason::InUse};
  // A shell error carries its code, which the reason text shows in hex.
  remover.Result[L"C:\\A\\b.tmp"] = {tRemovalResult::Failed, tRemovalReason::ShellError, 0x78};
  remover.Result[L"C:\\A\\c.bak"] = {tRemovalResult::Failed, tRemovalReason::ChangedDuringRemoval};
  Remove(true);
  // The reason is read from the row and worded in the language asked for.
  EXPECT_EQ(FailureReasonText(LangEnglish, list[1]), L"Not removed: the file is in use by another program.");
  EXPECT_EQ(FailureReasonText(LangEnglish, list[2]), L"Not removed: Windows reported error 0x78.");
  EXPECT_EQ(list[3].StateImage, Failed);
  EXPECT_EQ(FailureReasonText(LangEnglish, list[3]), L"Not removed: changed during removal.");
  EXPECT_EQ(FailureReasonText(LangEnglish, list[5]), L"") << "a removed file has no reason";
  EXPECT_EQ(FailureReasonText(LangEnglish, list[0]), L"") << "nor has a header";
  EXPECT_EQ(FailureReasonText(LangRussian, list[1]), L"Не удалён: файл используется другой программой.");
  EXPECT_EQ(FailureReasonText(LangRussian, list[3]), L"Не удалён: изменён во время удаления.");
}

TEST_F(FoundListTest, EachMarkedFileReachesTheRemoverWithWhatTheScanSawOfIt) {
  // Facts telling the files apart in every field, beside the sorted paths as the scan leaves them.
  found = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\x1F" L"c.bak", L"C:\\A\\B\x1F" L"d.tmp"};
  facts = {{11, 1, 101}, {12, 2, 102}, {13, 3, 103}, {14, 4, 104}};
  // The overload with facts keeps each file's facts beside its row.
  list.Form(found, facts, view);
  list.ExcludeFromRemoval(2);  // b.tmp stays: what is known of it must not shift onto the files after it
  remover.Result[L"C:\\A\\c.bak"] = {tRemovalResult::Failed, tRemovalReason::ChangedSinceScan};
  Remove(false, 0, 2);  // batches of two files
  const std::map<std::wstring, tFoundFacts> expected{
      {L"C:\\A\\a.tmp", {11, 1, 101}}, {L"C:\\A\\c.bak", {13, 3, 103}}, {L"C:\\A\\B\\d.tmp", {14, 4, 104}}};
  // c.bak must come with 13, 3, 103. A shift past the kept b.tmp would hand it b.tmp's 12, 2, 102
  // instead.
  EXPECT_EQ(remover.FactsGiven, expected);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Keep, Failed, No, Removed}));
  EXPECT_EQ(FailureReasonText(LangEnglish, list[3]), L"Not removed: changed since the scan.");
  EXPECT_EQ(FailureReasonText(LangRussian, list[3]), L"Не удалён: изменён после поиска.");
}

TEST_F(FoundListTest, AnInterruptedRemovalShowsWhatWasDecidedAndEndsAsAFailure) {
  // Remove throws on b.tmp, the second file; with one file a batch, a.tmp is decided before that.
  remover.ThrowOn = L"C:\\A\\b.tmp";
  Remove(true);
  // The exception's message arrives through OnRemovalFailure, and the end is still reported once,
  // as failed.
  EXPECT_EQ(reports.Failures, std::vector<std::string>{"shell broke"});
  EXPECT_EQ(reports.Ended, 1);
  EXPECT_TRUE(reports.EndedFailed);
  EXPECT_EQ(list[1].StateImage, Removed);
  EXPECT_EQ(list[2].StateImage, No);  // never reached
}

TEST_F(FoundListTest, MarkedBytesAndHeaderSumsFollowEveryToggle) {
  // Zero bytes, beyond 4 GB (as a sparse file lists it) and ordinary sizes.
  const uint64_t big = (uint64_t(5) << 30) + 7;
  found = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\x1F" L"c.bak", L"C:\\A\\B\x1F" L"d.tmp"};
  facts = Sizes({0, big, 1000, 24});
  list.Form(found, facts, view);
  // 0 + big + 1000 + 24.
  EXPECT_EQ(list.MarkedBytes(), big + 1024);
  // Each step acts, then checks the marked total and both header sums. Toggling b.tmp (row 2)
  // takes big off, and toggling the zero-byte a.tmp changes no sum. A header toggle flips its
  // whole group, so marking the first folder again brings back a.tmp and b.tmp too: big + 1000.
  struct Step {
    const char* label;
    std::function<void()> act;
    uint64_t marked, firstHeader, secondHeader;
  } steps[] = {
      {"formed", [] {}, big + 1024, big + 1000, 24},
      {"keep the big file", [&] { list.ToggleEntry(2); }, 1024, 1000, 24},
      {"keep the zero-byte file", [&] { list.ToggleEntry(1); }, 1024, 1000, 24},
      {"keep the second folder", [&] { list.ToggleEntry(4); }, 1000, 1000, 0},
      {"keep the first folder", [&] { list.ToggleEntry(0); }, 0, 0, 0},
      {"mark the first folder again", [&] { list.ToggleEntry(0); }, big + 1000, big + 1000, 0},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(list.MarkedBytes(), step.marked) << step.label;
    EXPECT_EQ(list.EntryBytes(0), step.firstHeader) << step.label;
    EXPECT_EQ(list.EntryBytes(4), step.secondHeader) << step.label;
  }
  EXPECT_EQ(list.EntryBytes(2), big) << "a file row shows its own size, marked or not";
  EXPECT_EQ(list.EntryBytes(5), 24u);
}

TEST_F(FoundListTest, KeepListedFilesAndFoldersComeUpKeptAndUncounted) {
  found = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\\B\x1F" L"d.tmp",
           L"C:\\A\\B\\C\x1F" L"e.tmp", L"C:\\Z\x1F" L"z.tmp"};
  facts = Sizes({1, 2, 4, 8, 16});
  TKeepList keep;
  keep.Add(L"c:\\a\\B.TMP");  // a file, in other letter case
  keep.Add(L"C:\\A\\B\\");   // a folder: keeps its subfolders' files too
  const TKeepScope scope(keep);
  // With a scope, Form gives kept files and the files of kept folders the Keep picture from the
  // start and leaves them out of the counts.
  list.Form(found, facts, view, &scope);
  // Rows: C:\A\ a b | C:\A\B\ d | C:\A\B\C\ e | C:\Z\ z
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, No, Keep, Keep, Keep, Keep, Keep, No, No}));
  // Only a.tmp (1 byte) and z.tmp (16) stay marked: 2 files, 17 bytes. The view already reads 2
  // when EndForming is called.
  EXPECT_EQ(list.MarkedCount(), 2u);
  EXPECT_EQ(view.MarkedAtEnd, 2u);
  EXPECT_EQ(list.MarkedBytes(), 17u);
  EXPECT_TRUE(list[3].IsExcluded()) << "a kept folder's header toggles as a kept group";
  EXPECT_FALSE(list[0].IsExcluded()) << "a folder holding one kept file is not kept as a group";

  // The user can still mark a kept file for this removal.
  list.ToggleEntry(2);
  // b.tmp adds its 2 bytes: 19.
  EXPECT_EQ(list.MarkedCount(), 3u);
  EXPECT_EQ(list.MarkedBytes(), 19u);
  list.ToggleEntry(3);  // and a kept folder's group
  EXPECT_EQ(list.MarkedCount(), 4u);

  // An empty keep-list keeps nothing.
  found = {L"C:\\A\x1F" L"a.tmp"};
  facts = Sizes({5});
  const TKeepList none;
  const TKeepScope noScope(none);
  // Forming again replaces the earlier rows: one header and one file.
  list.Form(found, facts, view, &noScope);
  EXPECT_EQ(list.MarkedCount(), 1u);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, No}));
}

TEST_F(FoundListTest, KeepingAFolderNowExcludesItsSubfoldersToo) {
  found = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\\B\x1F" L"b.tmp", L"C:\\A\\B\\C\x1F" L"c.tmp", L"C:\\AB\x1F" L"d.tmp"};
  list.Form(found, view);
  TKeepList added;
  added.Add(L"C:\\A\\B\\");
  // ExcludeKept applies a keep scope to a list that is already formed.
  list.ExcludeKept(TKeepScope(added));
  // Rows: C:\A\ a | C:\A\B\ b | C:\A\B\C\ c | C:\AB\ d
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, No, Keep, Keep, Keep, Keep, No, No}));
  // a.tmp and d.tmp remain.
  EXPECT_EQ(list.MarkedCount(), 2u);
  TKeepList file;
  file.Add(L"c:\\ab\\D.TMP");
  list.ExcludeKept(TKeepScope(file));
  EXPECT_EQ(list.MarkedCount(), 1u);
  // Row 7 is d.tmp, and row 6 is its header.
  EXPECT_TRUE(list[7].IsExcluded());
  EXPECT_FALSE(list[6].IsExcluded()) << "a kept file does not keep its folder's group";
}

TEST_F(FoundListTest, AFileTheShellDeletedForGoodSaysSoAndCountsAsRemoved) {
  // Removed, yet flagged as deleted for good, so the row gets a picture of its own.
  remover.Result[L"C:\\A\\b.tmp"] = {tRemovalResult::Removed, tRemovalReason::None, 0, /*DeletedForGood=*/true};
  Remove(true);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, TStateImage::DeletedForGoodImage, Removed, No, Removed}));
  EXPECT_FALSE(reports.EndedFailed) << "the file is gone: not a failure";
  EXPECT_EQ(FailureReasonText(LangEnglish, list[2]), L"Deleted for good: the «Recycle Bin» did not take the file.");
  EXPECT_EQ(FailureReasonText(LangEnglish, list[1]), L"");
  EXPECT_EQ(FailureReasonText(LangRussian, list[2]), L"Удалён навсегда: «Корзина» не приняла файл.");
}

TEST(RemovalQuestion, NamesTheCountAndTheModeInBothLanguages) {
  struct Case {
    TLanguage language;
    size_t count;
    bool toRecycleBin;
    const wchar_t* question;
  } cases[] = {
      {LangEnglish, 3, true, L"Are you sure you want to send these 3 files to the \u00ABRecycle Bin\u00BB?"},
      {LangEnglish, 4, false, L"Are you sure you want to delete there 4 files?"},
      // The plain count: no grouping, however large.
      {LangRussian, 12345, true, L"Вы действительно хотите отправить эти 12345 файла(ов) в «Корзину»?"},
      {LangRussian, 1, false, L"Вы действительно хотите удалить 1 файла(ов)?"},
  };
  // The count is printed in plain digits, and the Russian text uses the same word form for every
  // count.
  for (const auto& c : cases) {
    EXPECT_EQ(RemovalQuestion(c.language, c.count, c.toRecycleBin), c.question)
        << "language " << int(c.language) << ", " << c.count;
  }
}

TEST(RemovalQuestion, ADriveWithoutARecycleBinIsToldAsDeletionForGood) {
  struct Case {
    TLanguage language;
    bool toRecycleBin;
    const wchar_t* question;
  } cases[] = {
      {LangEnglish, true,
       L"This drive has no \u00ABRecycle Bin\u00BB: these 2 files will be deleted for good.\r"
       L"Are you sure you want to delete them?"},
      {LangRussian, true,
       L"На этом диске нет «Корзины»: эти 2 файла(ов) будут удалены навсегда.\rВы действительно хотите их удалить?"},
      // Removal for good was chosen: the usual question, bin or no bin.
      {LangEnglish, false, L"Are you sure you want to delete there 2 files?"},
  };
  for (const auto& c : cases) {
    // hasRecycleBin false changes the text only when the bin was asked for, and its two sentences
    // are joined by a bare \r.
    EXPECT_EQ(RemovalQuestion(c.language, 2, c.toRecycleBin, /*hasRecycleBin=*/false), c.question) << int(c.language);
  }
}

TEST(MarkedTotal, NamesCountSizeAndWhereTheFilesGo) {
  struct Case {
    TLanguage language;
    bool toRecycleBin;
    const wchar_t* text;
  } cases[] = {
      {LangEnglish, true, L"3 file(s), 3.00 MB to the \u00ABRecycle Bin\u00BB"},
      {LangEnglish, false, L"3 file(s), 3.00 MB to delete for good"},
      {LangRussian, true, L"Файлов: 3, 3.00 MB — в «Корзину»"},
      {LangRussian, false, L"Файлов: 3, 3.00 MB — удалить навсегда"},
  };
  for (const auto& c : cases) {
    // The size arrives already formatted; only the count and the destination are put around it.
    EXPECT_EQ(MarkedTotalText(c.language, 3, L"3.00 MB", c.toRecycleBin), c.text);
  }
}

}  // namespace

// A million rows: every byte of an entry counts (forming must stay under 400 MB).
static_assert(sizeof(FoundEntry) <= 8 + sizeof(std::wstring) + 8, "FoundEntry has grown holes");
