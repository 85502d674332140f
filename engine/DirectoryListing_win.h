#pragma once
// Folder listings on Windows: a handle per folder, read in large fetches with each file's index.
#include "engine/DirectoryListing.h"
#include "system/RemovalPathRules.h"  // ExtendedLengthPath

class TWinDirectoryListing : public IDirectoryListing {
 public:
  std::unique_ptr<IDirCursor> Open(const std::wstring& folder) override;
  // One listing at a time on a network share or a disk that reports a seek penalty.
  unsigned ParallelListings(const std::wstring& root) override;
};
