#pragma once
// The age filter: a matching file changed less than N days ago is passed over, because a
// program may still be writing or using it. Times are FILETIME values (100-nanosecond
// intervals since 1601-01-01 UTC), so daylight saving and time zones play no part.
#include <cstdint>

inline constexpr uint32_t MinAgeFilterDays = 1;
inline constexpr uint32_t MaxAgeFilterDays = 3650;
inline constexpr uint64_t FileTimeTicksPerDay = 864000000000ull;

struct TAgeFilter {
  uint32_t Days = 0;     // 0: off, every matching file is taken
  uint64_t Newest = 0;   // the latest last-write time a taken file may have

  // A filter for files not changed for `days` days as of `now` (0 days: off). Days beyond the
  // allowed range are clamped to it.
  static TAgeFilter NotChangedFor(uint32_t days, uint64_t now);
  bool On() const { return Days != 0; }
  // A time in the future is newer than any limit: such a file is passed over too.
  bool Takes(uint64_t lastWriteTime) const { return !On() || lastWriteTime <= Newest; }
};
