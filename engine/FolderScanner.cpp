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
uint32_t SteadyTick() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

TFolderScanner::TFolderScanner(TScanEnvironment environment) : env_(std::move(environment)) {
  if (!env_.Tick) env_.Tick = SteadyTick;
  if (env_.FoundLimit == 0 || env_.FoundLimit > MaxFoundFiles) env_.FoundLimit = MaxFoundFiles;
}

void TFolderScanner::Start(TScanEnvironment environment, const TThreadLauncher& launch) {
  ScanState.Running = true;  // before the thread exists, so a close query cannot slip in between
  try {
    auto worker = std::make_shared<TFolderScanner>(std::move(environment));
    std::function<void()> body = [worker] { worker->Execute(); };
    if (launch)
      launch(std::move(body));
    else
      std::thread(std::move(body)).detach();
  } catch (...) {
    ScanState.Running = false;  // no worker will ever clear it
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
  FoundFiles.clear();
  FoundSizes.clear();
  ScanState.StartTick = env_.Tick();
  ScanState.ElapsedSeconds = 0;
  ScanState.MaxTextWidth = -1;
  ScanState.Running = true;
  ScanState.StopRequested = false;
  ScanState.FileCount = ScanState.FolderCount = 0;
  ScanState.AgeFilterDays = env_.AgeFilter.Days;
  ScanState.TooRecentCount = 0;
  lastHandOff_ = ScanState.StartTick;
  foundSlots_ = 0;
  limitReached_ = false;
  failed_ = false;
  failure_ = nullptr;

  // An unexpected failure must not leave the window scanning forever: it goes to the window
  // and the scan carries on as if stopped, with what was found so far.
  try {
    Walk();
  } catch (...) {
    HandOff([this, failure = std::current_exception()] { env_.Reports->OnScanFailure(failure); });
  }
  try {
    Flush();
    if (FoundFiles.empty()) {
      HandOff([this] { env_.Reports->OnNothingFound(); });
    } else {
      HandOff([this] { env_.Reports->OnSortStarted(); });
      SortFound();
      Flush();
      HandOff([this] { env_.Reports->OnResultsReady(); });
    }
  } catch (...) {
    HandOff([this, failure = std::current_exception()] { env_.Reports->OnScanFailure(failure); });
  }
  Finish();
}

void TFolderScanner::Finish() {
  ScanState.Running = false;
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
  int32_t MaxWidth = -1;
  const std::wstring* Folder = nullptr;  // the folder entered last (the thread's own variable)
  std::wstring FileName;                 // the file met last
  std::vector<std::wstring> Found;
  std::vector<uint64_t> FoundSizes;      // in step with Found
  std::vector<std::wstring> Subfolders;  // of the folder being listed
};

// Several threads take folders from one stack; the worker's thread is one of them. The sort
// after the walk makes the listing order irrelevant to the results.
void TFolderScanner::Walk() {
  std::wstring root = ScanState.RootFolder;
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
      lister.Pending |= TimeTick;
      PublishIfDue(lister);
      if (!entry.Name.empty() && entry.Name[0] == L'.') continue;  // ".", ".." and every dot name
      if (entry.IsFolder) {
        // Junctions and links are not followed: some point back at their parent, and removal
        // through such a path could reach files outside the chosen folder.
        if (!entry.IsLink) lister.Subfolders.push_back(folder + entry.Name + L'\\');
        continue;
      }
      lister.FileName = entry.Name;
      ++lister.Files;
      lister.Pending |= FileSeen;
      if (!MatchesMask(entry.Name)) continue;
      if (env_.AgeFilter.Takes(entry.LastWriteTime))
        RecordFound(lister, folder, folderWidth, entry);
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

void TFolderScanner::RecordFound(Lister& lister, const std::wstring& folder, int& folderWidth, const TDirEntry& entry) {
  const std::wstring& name = entry.Name;
  // The results list indexes found files with 24 bits: a full list ends the walk like a stop.
  const size_t slot = foundSlots_.fetch_add(1);
  if (slot + 1 >= env_.FoundLimit) limitReached_ = true;
  if (slot >= env_.FoundLimit) return;
  if (folderWidth < 0) folderWidth = env_.Measurer->TextWidth(folder, TCaptionFont::FolderHeader);
  const int fileWidth = env_.Measurer->TextWidth(L"   " + name, TCaptionFont::FileEntry);
  const int width = folderWidth > fileWidth ? folderWidth : fileWidth;
  if (width > lister.MaxWidth) lister.MaxWidth = width;
  std::wstring record;
  record.reserve(folder.size() + name.size());
  record.append(folder);
  record.back() = FolderMark;
  record += name;
  lister.Found.push_back(std::move(record));
  lister.FoundSizes.push_back(entry.Size);
  lister.Pending |= FileFound;
}

bool TFolderScanner::Halted() const { return ScanState.StopRequested || limitReached_ || failed_; }

void TFolderScanner::PublishIfDue(Lister& lister) {
  if (HandOffDue()) Publish(lister, /*wait=*/false, /*mayHandOff=*/true);
}

// Merges a thread's counts and finds into ScanState and FoundFiles; when a hand-off is due,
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
  ScanState.FolderCount += lister.Folders;
  ScanState.FileCount += lister.Files;
  ScanState.TooRecentCount += lister.TooRecent;
  if (lister.MaxWidth > ScanState.MaxTextWidth) ScanState.MaxTextWidth = lister.MaxWidth;
  FoundFiles.insert(FoundFiles.end(), std::make_move_iterator(lister.Found.begin()),
                    std::make_move_iterator(lister.Found.end()));
  FoundSizes.insert(FoundSizes.end(), lister.FoundSizes.begin(), lister.FoundSizes.end());
  lister.Found.clear();
  lister.FoundSizes.clear();
  lister.Folders = lister.Files = lister.TooRecent = 0;
  lister.MaxWidth = -1;
  const bool handOff = mayHandOff && HandOffDue();
  if (!handOff && !wait) return;
  // The display texts are copied only this often: paths can be long and folders many.
  if ((lister.Pending & FolderEntered) && lister.Folder) ScanState.CurrentFolder = *lister.Folder;
  if (lister.Pending & FileSeen) ScanState.CurrentFileName = lister.FileName;
  pending_ |= lister.Pending;
  lister.Pending = 0;
  if (handOff) Flush();
}

void TFolderScanner::SortFound() {
  QuickSortFound(
      FoundFiles, 0, static_cast<std::ptrdiff_t>(FoundFiles.size()) - 1, [this] { Note(TimeTick); },
      [this] { NoteSortStep(); }, &FoundSizes);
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
  HandOff([this, kinds, steps] {
    IScanReports& r = *env_.Reports;
    if (kinds & FolderEntered) r.OnFolderEntered();
    if (kinds & FileSeen) r.OnFileSeen();
    if (kinds & FileFound) r.OnFileFound();
    if (kinds & TimeTick) r.OnTimeTick();
    if (steps) r.OnSortStep(steps);
  });
}

void TFolderScanner::HandOff(const std::function<void()>& work) {
  env_.WindowThread->RunAndWait(work);
  lastHandOff_ = env_.Tick();
}
