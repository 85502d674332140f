#pragma once
// Folder listings on Windows: FindFirstFileExW, basic information, large fetches.
#include "engine/DirectoryListing.h"

class TWinDirectoryListing : public IDirectoryListing {
 public:
  std::unique_ptr<IDirCursor> Open(const std::wstring& folder) override;
  // One listing at a time on a network share or a disk that reports a seek penalty.
  unsigned ParallelListings(const std::wstring& root) override;
};

// The extended-length form of an absolute path ("\\?\C:\..." or "\\?\UNC\server\share\..."),
// so that long paths and names ending in a dot or blank are listed as they are.
std::wstring ExtendedLengthPath(const std::wstring& path);
