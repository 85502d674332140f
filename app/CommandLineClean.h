#pragma once
// The command line's one way into the scanner and the removal: the walk the window runs and
// the per-file removal with its checks. Only this adapter knows how those are reached.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MaskSet.h"
#include "system/FoundFacts.h"
#include "system/RemovalOutcome.h"

class TCommandLineClean {
 public:
  // root: an absolute folder path ending with "\". Records where it really is, as the window
  // does when a scan starts.
  explicit TCommandLineClean(std::wstring root);

  // Whether the root could be opened and its real place found.
  bool RootUsable() const { return !rootFinalPath_.empty(); }
  // The root as given, and where it really is; the found paths begin with the first.
  const std::wstring& Root() const { return root_; }
  const std::wstring& RootFinalPath() const { return rootFinalPath_; }

  struct TFound {
    std::wstring Path;
    tFoundFacts Facts;  // what the walk saw of it: its index, size and last-write time
  };
  // Walks the tree with the masks (links are not followed) and returns every matching file,
  // sorted as the results list sorts them. olderDays (0: off): only files not changed for that
  // many days, by the walk's own age filter.
  std::vector<TFound> FindMatchingFiles(const TMaskChoice& masks, uint32_t olderDays);

  // Removes one found file with the window's checks (a link, a file that is no longer the one
  // found or was written since the walk, a root that changed, a file in use). No window and no
  // question ever appears: a file the Recycle Bin cannot take fails instead of being deleted for
  // good.
  tRemovalOutcome Remove(const TFound& file, bool toRecycleBin);

 private:
  std::wstring root_;
  std::wstring rootFinalPath_;
  uint64_t newestWriteTime_ = NoWriteTimeLimit;  // the last walk's age filter
};
