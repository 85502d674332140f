#include "engine/uOrvoThread.h"

#include <chrono>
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

OrvoThread::OrvoThread(TScanEnvironment environment) : env_(std::move(environment)) {
  if (!env_.Tick) env_.Tick = SteadyTick;
  if (env_.FoundLimit == 0 || env_.FoundLimit > MaxFoundFiles) env_.FoundLimit = MaxFoundFiles;
}

void OrvoThread::Start(TScanEnvironment environment) {
  ScanState.Running = true;  // before the thread exists, so a close query cannot slip in between
  auto worker = std::make_unique<OrvoThread>(std::move(environment));
  std::thread([worker = std::move(worker)] { worker->Execute(); }).detach();
}

void OrvoThread::Execute() {
  FoundFiles.clear();
  ScanState.StartTick = env_.Tick();
  ScanState.ElapsedSeconds = 0;
  ScanState.MaxTextWidth = -1;
  ScanState.Running = true;
  ScanState.StopRequested = false;
  ScanState.FileCount = ScanState.FolderCount = 0;
  lastHandOff_ = ScanState.StartTick;
  limitReached_ = false;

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

void OrvoThread::Finish() {
  ScanState.Running = false;
  try {
    HandOff([this] { env_.Reports->OnScanEnded(); });
  } catch (...) {
    // Nothing is left to tell: the window has already been handed everything it can use.
  }
}

// Depth first with an explicit stack of open listings, so no tree is too deep for the worker.
void OrvoThread::Walk() {
  std::vector<Frame> stack;
  path_ = ScanState.RootFolder;
  EnterFolder(stack);
  TDirEntry entry;
  while (!stack.empty()) {
    if (ScanState.StopRequested || limitReached_) break;
    Frame& frame = stack.back();
    if (!frame.Cursor->Next(entry)) {
      stack.pop_back();
      continue;
    }
    Note(TimeTick);
    if (!entry.Name.empty() && entry.Name[0] == L'.') continue;  // ".", ".." and every dot name
    if (entry.IsFolder) {
      // Junctions and links are not followed: some point back at their parent, and removal
      // through such a path could reach files outside the chosen folder.
      if (!entry.IsLink) {
        path_.resize(frame.FolderLength);
        path_ += entry.Name;
        EnterFolder(stack);
      }
      continue;
    }
    ScanState.CurrentFileName = entry.Name;
    ++ScanState.FileCount;
    Note(FileSeen);
    if (MatchesMask(entry.Name)) RecordFound(frame, entry.Name);
  }
  // Leaving the stack closes every listing still open, also after a stop.
}

// Opens the folder named by path_ and reports it; counted even when it cannot be listed.
void OrvoThread::EnterFolder(std::vector<Frame>& stack) {
  if (path_.empty() || path_.back() != L'\\') path_ += L'\\';
  Frame frame;
  frame.FolderLength = path_.size();
  frame.Cursor = env_.Listing->Open(path_);
  ScanState.CurrentFolder = path_;
  ++ScanState.FolderCount;
  Note(FolderEntered);
  if (frame.Cursor) stack.push_back(std::move(frame));
}

void OrvoThread::RecordFound(Frame& frame, const std::wstring& name) {
  const std::wstring_view folder(path_.data(), frame.FolderLength);
  if (frame.FolderWidth < 0) frame.FolderWidth = env_.Measurer->TextWidth(folder, TCaptionFont::FolderHeader);
  const int fileWidth = env_.Measurer->TextWidth(L"   " + name, TCaptionFont::FileEntry);
  const int width = frame.FolderWidth > fileWidth ? frame.FolderWidth : fileWidth;
  if (width > ScanState.MaxTextWidth) ScanState.MaxTextWidth = width;
  std::wstring record;
  record.reserve(folder.size() + name.size());
  record.append(folder);
  record.back() = FolderMark;
  record += name;
  FoundFiles.push_back(std::move(record));
  Note(FileFound);
  // The results list indexes found files with 24 bits: a full list ends the walk like a stop.
  if (FoundFiles.size() >= env_.FoundLimit) limitReached_ = true;
}

void OrvoThread::SortFound() {
  QuickSortFound(
      FoundFiles, 0, static_cast<std::ptrdiff_t>(FoundFiles.size()) - 1, [this] { Note(TimeTick); },
      [this] { NoteSortStep(); });
}

void OrvoThread::Note(Pending kind) {
  pending_ |= kind;
  FlushIfDue();
}

void OrvoThread::NoteSortStep() {
  ++pendingSortSteps_;
  FlushIfDue();
}

void OrvoThread::FlushIfDue() {
  if (env_.Tick() - lastHandOff_ >= env_.ReportInterval) Flush();
}

// One hand-off carrying everything that happened since the last one.
void OrvoThread::Flush() {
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

void OrvoThread::HandOff(const std::function<void()>& work) {
  env_.WindowThread->RunAndWait(work);
  lastHandOff_ = env_.Tick();
}
