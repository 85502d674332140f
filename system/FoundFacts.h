#pragma once
// What the scan saw of a found file, held against the file right before it is removed: a name
// that now leads to another file, or to the same file written since, is not removed.
#include <cstdint>

struct tFoundFacts {
  uint64_t FileIndex = 0;      // its index on the volume; 0 where the listing gave none
  uint64_t Size = 0;           // bytes
  uint64_t LastWriteTime = 0;  // 100-nanosecond intervals since 1601-01-01 UTC (a FILETIME)
  bool operator==(const tFoundFacts&) const = default;
};

// Indices a listing gives when it has none to give: 0, and all bits set (a file system whose
// own identities are wider than 64 bits).
constexpr bool IsRecordedFileIndex(uint64_t index) { return index != 0 && index != UINT64_MAX; }

// The age limit of a scan without an age filter: every last-write time passes it.
inline constexpr uint64_t NoWriteTimeLimit = UINT64_MAX;

// Whether a file whose handle tells `now` is still the file the scan found and the scan's age
// filter (files written after newestWriteTime are passed over) would still take it.
constexpr bool StillAsFound(const tFoundFacts& found, const tFoundFacts& now, uint64_t newestWriteTime) {
  if (IsRecordedFileIndex(found.FileIndex) && found.FileIndex != now.FileIndex) return false;
  return found.Size == now.Size && found.LastWriteTime == now.LastWriteTime && now.LastWriteTime <= newestWriteTime;
}
