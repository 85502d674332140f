#pragma once
// The folder a scan started from, as the removal of its files acts on it.
#include <cstdint>
#include <string>

#include "system/FoundFacts.h"

// The folder a scan started from: as chosen, and where it really is. Both end with "\".
struct tScanRoot {
  std::wstring Folder;
  std::wstring FinalPath;
  // The scan's age filter: a file last written after this is not removed.
  uint64_t NewestWriteTime = NoWriteTimeLimit;
};

// Where the folder really is: its final path (drive mappings, SUBST drives and links on the
// way resolved) without the "\\?\" prefix, ending with "\"; empty when it cannot be opened.
// (Made with the removal's steps, RemovalSteps_win.cpp, which read final paths.)
std::wstring FolderFinalPath(const std::wstring& folder);
