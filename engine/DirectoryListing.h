#pragma once
// The scanner's view of a folder listing, so the walk runs over real folders on Windows and
// over made-up trees in tests.
#include <cstdint>
#include <memory>
#include <string>

#include "system/FoundFacts.h"

struct TDirEntry {
  std::wstring Name;
  bool IsFolder = false;
  bool IsLink = false;  // a folder entry that only points elsewhere: junction, symbolic link, mount point
  uint64_t Size = 0;           // bytes, as the listing gives it
  uint64_t LastWriteTime = 0;  // 100-nanosecond intervals since 1601-01-01 UTC (a FILETIME)
  uint64_t FileIndex = 0;      // the entry's index on its volume; 0 where the listing gives none
};

// What a found file's removal holds it to.
inline tFoundFacts FactsOf(const TDirEntry& entry) { return {entry.FileIndex, entry.Size, entry.LastWriteTime}; }

class IDirCursor {
 public:
  virtual ~IDirCursor() = default;
  // The next entry (hidden and system entries included); false when the listing is exhausted.
  virtual bool Next(TDirEntry& entry) = 0;
};

class IDirectoryListing {
 public:
  virtual ~IDirectoryListing() = default;
  // Opens a listing of all entries of folder (which ends with the separator); null when it
  // cannot be opened (no access, vanished, path not usable).
  virtual std::unique_ptr<IDirCursor> Open(const std::wstring& folder) = 0;
  // How many folders of the tree under root are best listed at once: 1 where parallel listings
  // only make a disk seek back and forth (a rotating disk, a network share); 0 for no limit.
  // Open may be called from several threads at once.
  virtual unsigned ParallelListings(const std::wstring& root) { return 0; }
};
