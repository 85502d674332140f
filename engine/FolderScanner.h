#pragma once
// The scanner's worker: walks the tree under its scan's RootFolder, counts folders and files,
// records the files its choice of masks accepts, sorts them and hands them to the window. The walk
// lists folders on several threads; the worker's own thread is one of them and the only one
// that reports structural steps (sort, results, end).
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/DirectoryListing.h"
#include "engine/FolderStack.h"
#include "engine/ScanChoice.h"
#include "engine/ScanReports.h"
#include "engine/ScanState.h"
#include "system/FoundFacts.h"

struct TScanEnvironment {
  IDirectoryListing* Listing = nullptr;
  IScanReports* Reports = nullptr;
  IWindowThread* WindowThread = nullptr;
  ICaptionMeasurer* Measurer = nullptr;  // called from every listing thread
  std::function<uint32_t()> Tick;        // millisecond tick counter; called from every listing thread
  uint32_t ReportInterval = 30;          // milliseconds between coalesced hand-offs
  size_t FoundLimit = 0;                 // 0: MaxFoundFiles (the results list's 24-bit index)
  unsigned Threads = 0;                  // listing threads; 0: what the processor and the drive suit
  TScanChoice Choice;                    // the scan's own masks and age filter, read by every listing thread
  // Ready once the window has switched to the scan: the worker may start listing before, and
  // the first report that waits on the window waits for this first. Empty: ready at once.
  std::shared_future<void> WindowReady;
  // What the pointers above point into, kept alive as long as the worker needs them.
  std::shared_ptr<void> Tools;
};

// Runs a worker's body on a thread of its own; throws when no thread can be started.
using TThreadLauncher = std::function<void(std::function<void()> body)>;

class TFolderScanner {
 public:
  TFolderScanner(TScanEnvironment environment, std::shared_ptr<TScanState> scan);

  // The worker's body: the whole scan of its own state, to the end report.
  void Execute();

  // Marks the scan running and starts a worker thread running Execute; nothing waits for it,
  // it ends by itself. When the thread cannot be started the failure is thrown here and the
  // scan is not running.
  static void Start(TScanEnvironment environment, std::shared_ptr<TScanState> scan, const TThreadLauncher& launch = {});

  // Listing threads for a walk when the environment leaves it open: the processor's cores up
  // to a cap, one where the drive prefers it.
  static unsigned AutomaticThreads(unsigned cores, unsigned suitedToDrive);

 private:
  enum Pending : uint8_t { FolderEntered = 1, FileSeen = 2, FileFound = 4, TimeTick = 8 };
  struct Lister;

  void Walk();
  void ListFolders(TFolderStack& folders);
  bool ListFolder(Lister& lister, std::wstring& folder, TFolderStack& folders);
  void RecordFound(Lister& lister, const std::wstring& folder, int& folderWidth, const std::wstring& name,
                   const tFoundFacts& facts);
  bool Halted() const;
  void PublishIfDue(Lister& lister);
  void Publish(Lister& lister, bool wait, bool mayHandOff);
  void SortFound();
  void Finish();

  void Note(Pending kind);
  void NoteSortStep();
  bool HandOffDue() const;
  void FlushIfDue();
  void Flush();
  void HandOff(const std::function<void()>& work);
  void PostProgress(uint8_t kinds);

  // The progress hand-off on its way to the window, shared with it: it may run after the
  // worker has gone.
  struct TPostedProgress {
    std::atomic<uint8_t> Kinds{0};
    std::atomic<bool> Outstanding{false};
  };

  TScanEnvironment env_;
  std::shared_ptr<TScanState> scan_;
  // During the walk: held by whichever listing thread merges its findings into the scan's state
  // or hands them to the window, so the window reads them while nobody writes.
  std::mutex publish_;
  uint8_t pending_ = 0;
  uint32_t pendingSortSteps_ = 0;
  std::atomic<uint32_t> lastHandOff_{0};
  std::atomic<size_t> foundSlots_{0};  // found files taken by the listing threads, published or not
  std::atomic<bool> limitReached_{false};
  std::atomic<bool> failed_{false};
  std::exception_ptr failure_;  // the first failure of a listing thread; under publish_
  bool walking_ = false;        // progress is posted, not waited for; read under publish_
  std::shared_ptr<TPostedProgress> posted_ = std::make_shared<TPostedProgress>();
};
