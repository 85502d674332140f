#pragma once
// One scan's state: what its worker and the main window share about it. Each scan has its own,
// so a finished scan's worker can never touch a newer one.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/MaskSet.h"
#include "system/FoundFacts.h"

// What the window shows of a walk in progress: a copy the listing threads renew at each
// hand-off, which the window takes when it gets round to it, without making anybody wait.
struct TScanProgress {
  uint32_t FolderCount = 0;
  uint32_t FileCount = 0;
  size_t FoundCount = 0;
  std::wstring CurrentFolder;    // ending with the separator
  std::wstring CurrentFileName;  // bare name
};

struct TScanState {
  std::wstring RootFolder;       // the chosen folder, absolute, ending with the separator
  // Where RootFolder really is (drive mappings, SUBST and links resolved), ending with the
  // separator; recorded when the scan starts. Removal takes a found file for the file that was
  // found only when its own final path is this plus the file's path below RootFolder.
  std::wstring RootFinalPath;
  std::wstring CurrentFolder;    // the folder being listed, ending with the separator
  std::wstring CurrentFileName;  // bare name of the file met last
  uint32_t FolderCount = 0;      // folders entered, the root included
  uint32_t FileCount = 0;        // files met
  int32_t MaxTextWidth = -1;     // widest caption measured so far; -1 before the first find
  TMaskChoice Masks;             // the masks the scan searched with, for its summary
  uint32_t AgeFilterDays = 0;    // the scan's age filter (0: none), for its summary
  uint32_t TooRecentCount = 0;   // matching files the age filter passed over
  uint32_t StartTick = 0;
  uint32_t ElapsedSeconds = 0;
  std::wstring ElapsedText;      // at most 8 characters
  // One string per matching file: its folder path with the trailing separator replaced by the
  // character 31, then the file name. Forming the results rewrites them to plain full paths.
  std::vector<std::wstring> Found;
  // What the listing told of each found file (its index, size and last-write time), at the same
  // position as its path in Found (the sort moves both). Kept apart so the paths' sort and the
  // entries stay lean; a removal holds each file to them.
  std::vector<tFoundFacts> FoundFacts;
  // The size in bytes of FoundFacts[k], or 0 where nothing was recorded.
  uint64_t FoundSize(size_t k) const { return k < FoundFacts.size() ? FoundFacts[k].Size : 0; }
  // The newest last-write time the scan's age filter took; a removal holds found files to it.
  uint64_t NewestWriteTime = NoWriteTimeLimit;
  // The latest progress handed to the window; safe to call from any thread.
  TScanProgress Progress() const {
    std::lock_guard<std::mutex> guard(progressLock_);
    return progress_;
  }
  void SetProgress(const TScanProgress& progress) {
    std::lock_guard<std::mutex> guard(progressLock_);
    progress_ = progress;
  }
  std::atomic<bool> Running{false};
  // Set by a confirmed Stop, also before the worker started; never cleared.
  std::atomic<bool> StopRequested{false};

 private:
  mutable std::mutex progressLock_;
  TScanProgress progress_;
};

// Code 31 sorts below every character a path can hold, so a folder's own files come first.
inline constexpr wchar_t FolderMark = L'\x1F';

// The results list addresses found files by a 24-bit index.
inline constexpr size_t MaxFoundFiles = size_t(1) << 24;

// The time report: whole seconds since the scan started (tick arithmetic wraps harmlessly)
// and the clock text cut to 8 characters.
void ApplyTimeTick(TScanState& scan, uint32_t tickNow);
