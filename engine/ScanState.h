#pragma once
// What the scanner's worker and the main window share about the current (or last) scan.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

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
  uint32_t AgeFilterDays = 0;    // the scan's age filter (0: none), for its summary
  uint32_t TooRecentCount = 0;   // matching files the age filter passed over
  uint32_t StartTick = 0;
  uint32_t ElapsedSeconds = 0;
  std::wstring ElapsedText;      // at most 8 characters
  std::atomic<bool> Running{false};
  std::atomic<bool> StopRequested{false};
  std::atomic<bool> WindowVisible{true};  // false while the main window is minimised
};

extern TScanState ScanState;

// One string per matching file: its folder path with the trailing separator replaced by the
// character 31, then the file name. Forming the results rewrites them to plain full paths.
extern std::vector<std::wstring> FoundFiles;

// The size in bytes of each found file, at the same position as its path in FoundFiles (the
// sort moves both). Kept apart so the paths' sort and the entries stay as lean as they were.
extern std::vector<uint64_t> FoundSizes;

// FoundSizes[k], or 0 where no size was recorded.
inline uint64_t FoundSize(size_t k) { return k < FoundSizes.size() ? FoundSizes[k] : 0; }

// Code 31 sorts below every character a path can hold, so a folder's own files come first.
inline constexpr wchar_t FolderMark = L'\x1F';

// The results list addresses found files by a 24-bit index.
inline constexpr size_t MaxFoundFiles = size_t(1) << 24;

// The time report: whole seconds since the scan started (tick arithmetic wraps harmlessly)
// and the clock text cut to 8 characters.
void ApplyTimeTick(uint32_t tickNow);
