#include "engine/AgeFilter.h"

#include <algorithm>

TAgeFilter TAgeFilter::NotChangedFor(uint32_t days, uint64_t now) {
  if (days == 0) return {};
  days = std::clamp(days, MinAgeFilterDays, MaxAgeFilterDays);
  const uint64_t span = uint64_t(days) * FileTimeTicksPerDay;
  // A clock set before 1601 plus the span cannot happen on Windows; an underflow would take
  // every file, so it takes none instead.
  return {days, now >= span ? now - span : 0};
}
