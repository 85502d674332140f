#pragma once
// The removal's worker: removes the marked files in small batches on a thread of its own and
// hands each file's outcome to the window once its batch is decided, coalesced like the scan's
// reports.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/FolderScanner.h"
#include "engine/FoundList.h"
#include "engine/ScanReports.h"

// A file's outcome, for its row.
struct TDecidedEntry {
  size_t Row = 0;
  tRemovalOutcome Outcome;
};

// What the window hears of a removal; each call runs on the window thread while the worker waits.
class IRemovalReports {
 public:
  virtual ~IRemovalReports() = default;
  // Outcomes decided since the last call, in list order; done counts the files through so far.
  virtual void OnEntriesDecided(const std::vector<TDecidedEntry>& decided, size_t done) = 0;
  // An unexpected failure inside the worker; the files not yet tried stay as they are.
  virtual void OnRemovalFailure(const std::exception_ptr& failure) = 0;
  // The end of every removal; failed when any file stayed or the worker failed.
  virtual void OnRemovalEnded(bool failed) = 0;
};

struct TRemovalEnvironment {
  IFileRemover* Remover = nullptr;       // called on the worker
  IRemovalReports* Reports = nullptr;    // called on the window thread only
  IWindowThread* WindowThread = nullptr;
  std::function<uint32_t()> Tick;        // millisecond tick counter
  uint32_t ReportInterval = 30;          // milliseconds between coalesced hand-offs
  // Files handed to the remover at once: few enough that the gauge moves and each picture is
  // painted soon after its file is decided.
  size_t BatchSize = 64;
  // What the pointers above point into, kept alive as long as the worker needs them.
  std::shared_ptr<void> Tools;
};

class TRemovalRun {
 public:
  TRemovalRun(TRemovalEnvironment environment, std::vector<TRemovalItem> files, bool toRecycleBin);

  // The worker's body: every file in turn, then the end report.
  void Execute();

  // Starts a worker thread running Execute; nothing waits for it, it ends by itself after its
  // end report. When the thread cannot be started the failure is thrown here.
  static void Start(TRemovalEnvironment environment, std::vector<TRemovalItem> files, bool toRecycleBin,
                    const TThreadLauncher& launch = {});

 private:
  void HandOffDecided();

  TRemovalEnvironment env_;
  std::vector<TRemovalItem> files_;
  bool toRecycleBin_;
  std::vector<TDecidedEntry> decided_;  // not yet handed to the window
  size_t done_ = 0;
  uint32_t lastHandOff_ = 0;
};
