#include "engine/FolderScanner.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/FoundSort.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"

namespace {
// Entries listed between two reads of the clock (a listing delivers thousands a second).
constexpr uint8_t EntriesBetweenClockReads = 31;

uint32_t SteadyTick() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

TFolderScanner::TFolderScanner(TScanEnvironment environment, std::shared_ptr<TScanState> scan)
    : env_(std::move(environment)), scan_(std::move(scan)) {
  if (!env_.Tick) env_.Tick = SteadyTick;
  if (env_.FoundLimit == 0 || env_.FoundLimit > MaxFoundFiles) env_.FoundLimit = MaxFoundFiles;
}

void TFolderScanner::Start(TScanEnvironment environment, std::shared_ptr<TScanState> scan,
                           const TThreadLauncher& launch) {
  TScanState& state = *scan;
  state.Running = true;  // before the thread exists, so a close query cannot slip in between
  try {
    auto worker = std::make_shared<TFolderScanner>(std::move(environment), std::move(scan));
    std::function<void()> body = [worker] { worker->Execute(); };
    if (launch)
      launch(std::move(body));
    else
      std::thread(std::move(body)).detach();
  } catch (...) {
    state.Running = false;  // no worker will ever clear it
    throw;
  }
}

unsigned TFolderScanner::AutomaticThreads(unsigned cores, unsigned suitedToDrive) {
  // Listing scales with cores only so far: beyond this the file system's own locks decide.
  constexpr unsigned MaxListingThreads = 8;
  unsigned threads = std::clamp(cores, 1u, MaxListingThreads);
  if (suitedToDrive != 0) threads = std::min(threads, suitedToDrive);
  return threads;
}

void TFolderScanner::Execute() {
  TScanState& scan = *scan_;
  // A Stop confirmed before this thread came is kept: the walk then ends at once.
  scan.Found.clear();
  scan.FoundFacts.clear();
  scan.StartTick = env_.Tick();
  scan.ElapsedSeconds = 0;
  scan.MaxTextWidth = -1;
  scan.Running = true;
  scan.FileCount = scan.FolderCount = 0;
  const TAgeFilter& ageFilter = env_.Choice.AgeFilter;
  scan.Masks = env_.Choice.Masks;
  scan.AgeFilterDays = ageFilter.Days;
  scan.NewestWriteTime = ageFilter.On() ? ageFilter.Newest : NoWriteTimeLimit;
  scan.TooRecentCount = 0;
  lastHandOff_ = scan.StartTick;
  foundSlots_ = 0;
  limitReached_ = false;
  failed_ = false;
  failure_ = nullptr;

  // An unexpected failure must not leave the window scanning forever: it goes to the window
  // and the scan carries on as if stopped, with what was found so far.
  try {
    walking_ = true;
    Walk();
    walking_ = false;
  } catch (...) {
    walking_ = false;
    HandOff([this, failure = std::current_exception()] { env_.Reports->OnScanFailure(failure); });
  }
  try {
    Flush();
    if (scan.Found.empty()) {
      HandOff([this] { env_.Reports->OnNothingFound(); });
    } else {
      HandOff([this] { env_.Reports->OnSortStarted(); });
      SortFound();
      // Steps not yet reported belong to a sort that is over: the window shows the sort's
      // progress only for a sort still running a report interval in.
      pendingSortSteps_ = 0;
      Flush();
      HandOff([this] { env_.Reports->OnResultsReady(); });
    }
  } catch (...) {
    HandOff([this, failure = std::current_exception()] { env_.Reports->OnScanFailure(failure); });
  }
  Finish();
}

void TFolderScanner::Finish() {
  scan_->Running = false;
  try {
    HandOff([this] { env_.Reports->OnScanEnded(); });
  } catch (...) {
    // Nothing is left to tell: the window has already been handed everything it can use.
  }
}

// What one listing thread has counted and found since it last published.
struct TFolderScanner::Lister {
  uint32_t Folders = 0;
  uint32_t Files = 0;
  uint32_t TooRecent = 0;
  uint8_t Pending = 0;
  uint8_t UntilClock = 0;  // entries left before the clock is read again
  int32_t MaxWidth = -1;
  const std::wstring* Folder = nullptr;  // the folder entered last (the thread's own variable)
  std::wstring FileName;                 // the file met last
  std::vector<std::wstring> Found;
  std::vector<tFoundFacts> FoundFacts;   // in step with Found
  std::vector<std::wstring> Subfolders;  // of the folder being listed

  bool Unpublished() const { return Folders != 0 || Files != 0 || !Found.empty(); }
};

// Several threads take folders from one stack; the worker's thread is one of them. The sort
// after the walk makes the listing order irrelevant to the results.
void TFolderScanner::Walk() {
  std::wstring root = scan_->RootFolder;
  if (root.empty() || root.back() != L'\\') root += L'\\';
  const unsigned threads = env_.Threads != 0 ? env_.Threads
                                              : AutomaticThreads(std::thread::hardware_concurrency(),
                                                                 env_.Listing->ParallelListings(root));
  TFolderStack folders(std::move(root));
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back([this, &folders] { ListFolders(folders); });
  } catch (...) {
    // No more threads to be had: the ones running share the walk.
  }
  ListFolders(folders);
  for (std::thread& helper : helpers) helper.join();
  if (failure_) std::rethrow_exception(failure_);
}

// One listing thread's body. A failure ends the walk for every thread; what was found up to
// then is published all the same.
void TFolderScanner::ListFolders(TFolderStack& folders) {
  std::wstring folder;  // before the lister, which points at it
  Lister lister;
  auto fail = [&] {
    {
      std::lock_guard<std::mutex> guard(publish_);
      if (!failure_) failure_ = std::current_exception();
    }
    failed_ = true;
    folders.Close();
  };
  try {
    bool holding = false;
    while (folders.Pop(folder, holding)) {
      while (ListFolder(lister, folder, folders)) {
      }
      // A thread that lost the publish lock and is about to idle publishes first, so the live
      // counts never wait for its next folder.
      if (lister.Unpublished() && folders.Empty()) Publish(lister, /*wait=*/true, /*mayHandOff=*/false);
      // After a stop the folders still stacked are not entered; threads waiting for work end.
      if (Halted()) {
        folders.Close();
        break;
      }
    }
  } catch (...) {
    fail();
  }
  try {
    Publish(lister, /*wait=*/true, /*mayHandOff=*/false);
  } catch (...) {
    fail();
  }
}

// Lists one folder whole; it is counted also when it cannot be listed. The thread goes on into
// its first subfolder (true, with folder replaced by it), so no other thread has to wake up on
// the way down; the other subfolders go back to the stack.
bool TFolderScanner::ListFolder(Lister& lister, std::wstring& folder, TFolderStack& folders) {
  if (Halted()) return false;
  std::unique_ptr<IDirCursor> cursor = env_.Listing->Open(folder);
  ++lister.Folders;
  lister.Folder = &folder;
  lister.Pending |= FolderEntered;
  if (cursor) {
    int folderWidth = -1;  // measured on the first find
    TDirEntry entry;
    while (!Halted() && cursor->Next(entry)) {
      // The clock is read once every few entries: a hand-off may come a few entries late, the
      // listing between them costs nothing extra.
      if (lister.UntilClock-- == 0) {
        lister.UntilClock = EntriesBetweenClockReads;
        lister.Pending |= TimeTick;
        PublishIfDue(lister);
      }
      if (!entry.Name.empty() && entry.Name[0] == L'.') continue;  // ".", ".." and every dot name
      if (entry.IsFolder) {
        // Junctions and links are not followed: some point back at their parent, and removal
        // through such a path could reach files outside the chosen folder.
        if (!entry.IsLink) lister.Subfolders.push_back(folder + entry.Name + L'\\');
        continue;
      }
      // The name becomes the file met last by a swap: no copy per file.
      lister.FileName.swap(entry.Name);
      ++lister.Files;
      lister.Pending |= FileSeen;
      if (!MatchesMask(env_.Choice.Masks, lister.FileName)) continue;
      if (env_.Choice.AgeFilter.Takes(entry.LastWriteTime))
        RecordFound(lister, folder, folderWidth, lister.FileName, FactsOf(entry));
      else
        ++lister.TooRecent;
    }
    cursor.reset();  // closed before its subfolders open
  }
  Publish(lister, /*wait=*/false, /*mayHandOff=*/true);
  const bool goOn = !Halted() && !lister.Subfolders.empty();
  if (goOn) {
    folders.Push(lister.Subfolders, 1);
    folder = std::move(lister.Subfolders.front());
  }
  lister.Subfolders.clear();
  return goOn;
}

void TFolderScanner::RecordFound(Lister& lister, const std::wstring& folder, int& folderWidth, const std::wstring& name,
                                 const tFoundFacts& facts) {
  // The results list indexes found files with 24 bits: a full list ends the walk like a stop.
  const size_t slot = foundSlots_.fetch_add(1);
  if (slot + 1 >= env_.FoundLimit) limitReached_ = true;
  if (slot >= env_.FoundLimit) return;
  // Only a caption that could be wider than the widest so far is measured.
  ICaptionMeasurer& measurer = *env_.Measurer;
  if (folderWidth < 0) {
    folderWidth = 0;
    if (MightBeWider(measurer, folder, TCaptionFont::FolderHeader, lister.MaxWidth))
      folderWidth = measurer.TextWidth(folder, TCaptionFont::FolderHeader);
    if (folderWidth > lister.MaxWidth) lister.MaxWidth = folderWidth;
  }
  const std::wstring caption = L"   " + name;
  if (MightBeWider(measurer, caption, TCaptionFont::FileEntry, lister.MaxWidth)) {
    const int fileWidth = measurer.TextWidth(caption, TCaptionFont::FileEntry);
    if (fileWidth > lister.MaxWidth) lister.MaxWidth = fileWidth;
  }
  std::wstring record;
  record.reserve(folder.size() + name.size());
  record.append(folder);
  record.back() = FolderMark;
  record += name;
  lister.Found.push_back(std::move(record));
  lister.FoundFacts.push_back(facts);
  lister.Pending |= FileFound;
}

bool TFolderScanner::Halted() const { return scan_->StopRequested || limitReached_ || failed_; }

void TFolderScanner::PublishIfDue(Lister& lister) {
  if (HandOffDue()) Publish(lister, /*wait=*/false, /*mayHandOff=*/true);
}

// Merges a thread's counts and finds into the scan's state; when a hand-off is due,
// also what the window shows of it (current folder and file), and hands off. Without wait it
// gives way to a thread that is publishing or handing off: the findings stay with the lister
// until next time, and no listing thread waits on the window. The hand-off happens under the
// lock, so the window reads the shared values while nobody changes them.
void TFolderScanner::Publish(Lister& lister, bool wait, bool mayHandOff) {
  std::unique_lock<std::mutex> lock(publish_, std::defer_lock);
  if (wait)
    lock.lock();
  else if (!lock.try_lock())
    return;
  TScanState& scan = *scan_;
  scan.FolderCount += lister.Folders;
  scan.FileCount += lister.Files;
  scan.TooRecentCount += lister.TooRecent;
  if (lister.MaxWidth > scan.MaxTextWidth) scan.MaxTextWidth = lister.MaxWidth;
  scan.Found.insert(scan.Found.end(), std::make_move_iterator(lister.Found.begin()),
                    std::make_move_iterator(lister.Found.end()));
  scan.FoundFacts.insert(scan.FoundFacts.end(), lister.FoundFacts.begin(), lister.FoundFacts.end());
  lister.Found.clear();
  lister.FoundFacts.clear();
  lister.Folders = lister.Files = lister.TooRecent = 0;
  lister.MaxWidth = -1;
  const bool handOff = mayHandOff && HandOffDue();
  if (!handOff && !wait) return;
  // The display texts are copied only this often: paths can be long and folders many.
  if ((lister.Pending & FolderEntered) && lister.Folder) scan.CurrentFolder = *lister.Folder;
  if (lister.Pending & FileSeen) scan.CurrentFileName = lister.FileName;
  scan.SetProgress({scan.FolderCount, scan.FileCount, scan.Found.size(), scan.CurrentFolder, scan.CurrentFileName});
  pending_ |= lister.Pending;
  lister.Pending = 0;
  if (handOff) Flush();
}

void TFolderScanner::SortFound() {
  std::vector<std::wstring>& found = scan_->Found;
  QuickSortFound(
      found, 0, static_cast<std::ptrdiff_t>(found.size()) - 1, [this] { Note(TimeTick); },
      [this] { NoteSortStep(); }, &scan_->FoundFacts);
}

void TFolderScanner::Note(Pending kind) {
  pending_ |= kind;
  FlushIfDue();
}

void TFolderScanner::NoteSortStep() {
  ++pendingSortSteps_;
  FlushIfDue();
}

bool TFolderScanner::HandOffDue() const { return env_.Tick() - lastHandOff_ >= env_.ReportInterval; }

void TFolderScanner::FlushIfDue() {
  if (HandOffDue()) Flush();
}

// One hand-off carrying everything that happened since the last one. During the walk the
// caller holds publish_.
void TFolderScanner::Flush() {
  const uint8_t kinds = pending_;
  const uint32_t steps = pendingSortSteps_;
  pending_ = 0;
  pendingSortSteps_ = 0;
  if (kinds == 0 && steps == 0) return;
  if (walking_ && steps == 0) {
    PostProgress(kinds);
    return;
  }
  HandOff([this, kinds, steps] {
    IScanReports& r = *env_.Reports;
    if (kinds & FolderEntered) r.OnFolderEntered();
    if (kinds & FileSeen) r.OnFileSeen();
    if (kinds & FileFound) r.OnFileFound();
    if (kinds & TimeTick) r.OnTimeTick();
    if (steps) r.OnSortStep(steps);
  });
}

// The walk's progress goes to the window without waiting for it. At most one such hand-off is
// on its way: a later one only adds its kinds, and the window reads the latest progress when it
// runs. Once the scan has ended the window has had its final counts, and a late one does nothing.
void TFolderScanner::PostProgress(uint8_t kinds) {
  posted_->Kinds |= kinds;
  lastHandOff_ = env_.Tick();
  if (posted_->Outstanding.exchange(true)) return;
  env_.WindowThread->Post([posted = posted_, scan = scan_, reports = env_.Reports] {
    posted->Outstanding = false;
    const uint8_t pending = posted->Kinds.exchange(0);
    if (!scan->Running) return;
    if (pending & FolderEntered) reports->OnFolderEntered();
    if (pending & FileSeen) reports->OnFileSeen();
    if (pending & FileFound) reports->OnFileFound();
    if (pending & TimeTick) reports->OnTimeTick();
  });
}

void TFolderScanner::HandOff(const std::function<void()>& work) {
  if (env_.WindowReady.valid()) {
    env_.WindowReady.wait();
    env_.WindowReady = {};
  }
  env_.WindowThread->RunAndWait(work);
  lastHandOff_ = env_.Tick();
}
