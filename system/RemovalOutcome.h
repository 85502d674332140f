#pragma once
// What became of one found file handed to removal, and why it stayed when it did.
#include <cstdint>

enum class tRemovalResult : uint8_t {
  Removed,    // the file is gone from its path
  Failed,     // not removed; the reason says why
  Cancelled,  // the user stopped a deletion for good; the file is still there
};

enum class tRemovalReason : uint8_t {
  None,
  NotRegularFile,        // a link, a folder, a device, or no longer the file that was found
  InUse,                 // another program holds it open
  AccessDenied,
  TooLongForRecycleBin,  // the shell's Recycle Bin operation cannot take the path
  Vanished,              // nothing is at its path any more
  DeletionDeclined,      // the Recycle Bin could not take it and deleting it for good was declined
  StillThere,            // the shell reported success, yet the file is still in place
  ShellError,            // the shell's own error code says why
  // Between the check and the act the found name came to lead to something else (a folder, a
  // link, another file), or a folder on its way became a link: nothing was removed by it.
  ChangedDuringRemoval,
  // The Recycle Bin cannot take it (no bin on the drive, too large, held by another program in a
  // way only the bin's move runs into): left in place, never deleted for good in its stead. The
  // window asks whether to delete such files for good; the command line leaves them.
  NotRecyclable,
  // The found name leads to another file than the scan found, or to that file written since
  // (its size or last-write time differ, or the scan's age filter would pass it over now).
  ChangedSinceScan,
};

struct tRemovalOutcome {
  tRemovalResult Result = tRemovalResult::Failed;
  tRemovalReason Reason = tRemovalReason::None;
  uint32_t Code = 0;  // the shell's or the system's error code, where one was given
  // Removed, but deleted for good where the Recycle Bin was asked for (the user agreed once the
  // bin could not take it).
  bool DeletedForGood = false;
};

// Name surrogates among reparse tags: symbolic links, junctions and mount points point
// elsewhere and are neither entered nor removed. Wine shows a Unix link to a folder with tag 0.
// Every other reparse point (cloud placeholders, deduplicated files) is an ordinary file or
// folder.
constexpr bool IsLinkReparseTag(uint32_t tag) { return tag == 0 || (tag & 0x20000000u) != 0; }
