// The removal's comparison of a found file with what the scan saw of it.
#include <gtest/gtest.h>

#include "system/FoundFacts.h"

namespace {

TEST(FoundFacts, AFileIsStillAsFoundOnlyWithTheSameIndexSizeAndTimeWithinTheAgeLimit) {
  // The fields are, as the cases vary them one at a time, the file index, the size and the write
  // time.
  const tFoundFacts found{0x51, 4096, 1000};
  struct Case {
    const char* label;
    tFoundFacts scan, now;
    // newest is the age limit: a write time of 1000 passes a limit of 1000, and 1001 fails it.
    uint64_t newest;
    bool still;
  } cases[] = {
      {"untouched", found, found, NoWriteTimeLimit, true},
      {"untouched, at the age limit", found, found, 1000, true},
      {"another file in its place", found, {0x52, 4096, 1000}, NoWriteTimeLimit, false},
      {"rewritten: other size", found, {0x51, 4097, 1000}, NoWriteTimeLimit, false},
      {"rewritten: same size, later time", found, {0x51, 4096, 1001}, NoWriteTimeLimit, false},
      {"time set back", found, {0x51, 4096, 999}, NoWriteTimeLimit, false},
      {"too recent for the age filter now", {0x51, 4096, 1001}, {0x51, 4096, 1001}, 1000, false},
      {"no index listed: size and time decide", {0, 4096, 1000}, {0x77, 4096, 1000}, NoWriteTimeLimit, true},
      {"index too wide for the listing", {UINT64_MAX, 4096, 1000}, {0x77, 4096, 1000}, NoWriteTimeLimit, true},
      {"no index listed, rewritten", {0, 4096, 1000}, {0x77, 0, 1000}, NoWriteTimeLimit, false},
  };
  // A scan index of 0 or UINT64_MAX leaves the index out, so size and write time decide alone. Any
  // change of time, earlier as well as later, counts as rewritten.
  for (const Case& c : cases) EXPECT_EQ(StillAsFound(c.scan, c.now, c.newest), c.still) << c.label;
}

}  // namespace
