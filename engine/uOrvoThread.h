#pragma once
// The scanner's worker: walks the tree under ScanState.RootFolder depth first, counts folders
// and files, records the files the mask set accepts, sorts them and hands them to the window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/DirectoryListing.h"
#include "engine/ScanReports.h"

struct TScanEnvironment {
  IDirectoryListing* Listing = nullptr;
  IScanReports* Reports = nullptr;
  IWindowThread* WindowThread = nullptr;
  ICaptionMeasurer* Measurer = nullptr;
  std::function<uint32_t()> Tick;  // millisecond tick counter
  uint32_t ReportInterval = 30;    // milliseconds between coalesced hand-offs
  size_t FoundLimit = 0;           // 0: MaxFoundFiles (the results list's 24-bit index)
};

class OrvoThread {
 public:
  explicit OrvoThread(TScanEnvironment environment);

  // The worker's body: the whole scan, from resetting ScanState to the end report.
  void Execute();

  // Starts a worker thread running Execute; nothing waits for it, it ends by itself.
  static void Start(TScanEnvironment environment);

 private:
  enum Pending : uint8_t { FolderEntered = 1, FileSeen = 2, FileFound = 4, TimeTick = 8 };

  // One open listing. Its folder is the first FolderLength characters of path_: frames share
  // one path buffer, so a deep tree costs memory in proportion to its depth, not depth squared.
  struct Frame {
    size_t FolderLength = 0;  // up to and including the folder's separator
    int FolderWidth = -1;     // measured on the first find in this folder
    std::unique_ptr<IDirCursor> Cursor;
  };

  void Walk();
  void EnterFolder(std::vector<Frame>& stack);
  void RecordFound(Frame& frame, const std::wstring& name);
  void SortFound();
  void Finish();

  void Note(Pending kind);
  void NoteSortStep();
  void FlushIfDue();
  void Flush();
  void HandOff(const std::function<void()>& work);

  TScanEnvironment env_;
  std::wstring path_;  // the folder of the innermost open listing
  uint8_t pending_ = 0;
  uint32_t pendingSortSteps_ = 0;
  uint32_t lastHandOff_ = 0;
  bool limitReached_ = false;
};
