// The walk's sizes and age filter: both come from the listing's own data.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/AgeFilter.h"
#include "ScanFixture.h"

namespace {

// FILETIME ticks per day; every limit below is Now minus a whole number of these.
constexpr uint64_t Day = FileTimeTicksPerDay;
constexpr uint64_t Now = 133000000000000000ull;  // a moment in 2022, in FILETIME units

// A file is taken when its last write is no later than Now minus seven days. So the limit itself
// is taken and one tick after it is not, and time 0, the oldest possible, passes.
TEST(AgeFilter, TakesOnlyFilesAtLeastTheDaysOld) {
  const TAgeFilter week = TAgeFilter::NotChangedFor(7, Now);
  struct Case {
    const char* label;
    uint64_t lastWrite;
    bool taken;
  } cases[] = {
      {"just at the limit", Now - 7 * Day, true},
      {"one tick too new", Now - 7 * Day + 1, false},
      {"a year old", Now - 365 * Day, true},
      {"written now", Now, false},
      {"in the future", Now + 30 * Day, false},
      {"no time at all (1601)", 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(week.Takes(c.lastWrite), c.taken) << c.label;
}

// Zero days turns the filter off and lets any time through. A day count above MaxAgeFilterDays is
// cut down to it. When the span reaches past the clock's start, the newest taken time stops at 0
// instead of wrapping: 2 days minus 3 days gives 0.
TEST(AgeFilter, OffTakesEverythingAndDaysAreClampedToTheirRange) {
  const TAgeFilter off = TAgeFilter::NotChangedFor(0, Now);
  EXPECT_FALSE(off.On());
  EXPECT_TRUE(off.Takes(Now + 1000 * Day)) << "off: even a future time is taken";
  EXPECT_EQ(TAgeFilter::NotChangedFor(99999, Now).Days, MaxAgeFilterDays);
  EXPECT_EQ(TAgeFilter::NotChangedFor(99999, Now).Newest, Now - uint64_t(MaxAgeFilterDays) * Day);
  EXPECT_EQ(TAgeFilter::NotChangedFor(3, 2 * Day).Newest, 0u) << "a clock before the span takes nothing newer than 1601";
}

TEST_F(ScannerTest, FactsComeFromTheListingAndFollowTheirFilesThroughTheSort) {
  // Many files in a hostile order, each with index, size and time telling its name apart; zero
  // bytes, one beyond 4 GB, and indices the listing did not give.
  std::mt19937 random(11);
  // Expected facts are keyed by the full found name, which joins the root folder and the file name
  // with a \x1F character. This lets each found entry be checked against its own file after
  // sorting.
  std::map<std::wstring, tFoundFacts> expected;
  const tFoundFacts special[] = {{0, 0, 1}, {UINT64_MAX, (uint64_t(5) << 30) + 3, 2}, {uint64_t(7) << 40, 0xFFFFFFFFull, 3}};
  for (int i = 0; i < 3000; ++i) {
    const std::wstring name = std::to_wstring(random()) + L".tmp";
    // The first three files get the special facts, and the rest get facts that grow with i, so
    // each file's facts tell it apart.
    const tFoundFacts facts = i < 3 ? special[i] : tFoundFacts{uint64_t(i) * 104729, uint64_t(i) * 7919, Now - uint64_t(i)};
    listing.Folders[Root].push_back({name, false, false, facts.Size, facts.LastWriteTime, facts.FileIndex});
    expected[L"C:\\T\x1F" + name] = facts;
  }
  // This file is listed but does not match, so Found must hold only the 3000 .tmp files.
  listing.Folders[Root].push_back({L"big.txt", false, false, 1u << 20, 0, 99});  // not matched: nothing kept
  Scan();
  ASSERT_EQ(scan->Found.size(), expected.size());
  ASSERT_EQ(scan->FoundFacts.size(), scan->Found.size());
  for (size_t k = 0; k < scan->Found.size(); ++k) {
    // Looking up by name at every index proves FoundFacts was reordered together with Found.
    ASSERT_EQ(scan->FoundFacts[k], expected[scan->Found[k]]) << "facts moved away from their file at " << k;
    ASSERT_EQ(scan->FoundSize(k), expected[scan->Found[k]].Size);
  }
  EXPECT_EQ(scan->NewestWriteTime, NoWriteTimeLimit) << "no age filter: no limit for the removal";
}

TEST_F(ScannerTest, AgeFilterPassesOverNewerMatchesAndCountsThem) {
  auto file = [&](const std::wstring& folder, const std::wstring& name, uint64_t lastWrite) {
    listing.Folders[folder].push_back({name, false, false, 1, lastWrite});
  };
  listing.Folder(Root, L"sub");
  // Six files in two folders. One old enough .tmp and one .bak at the exact limit are kept; two
  // .tmp and one .bak are too new; new.txt never matches.
  file(Root, L"old.tmp", Now - 10 * Day);
  file(Root, L"new.tmp", Now - Day);
  file(Root, L"future.tmp", Now + Day);
  file(Root, L"new.txt", Now);  // not matched: not counted as passed over
  file(Root + L"sub\\", L"limit.bak", Now - 7 * Day);
  file(Root + L"sub\\", L"fresh.bak", Now - 7 * Day + 1);
  choice.AgeFilter = TAgeFilter::NotChangedFor(7, Now);
  Scan();
  EXPECT_EQ(scan->Found, (std::vector<std::wstring>{L"C:\\T\x1F" L"old.tmp", L"C:\\T\\sub\x1F" L"limit.bak"}));
  EXPECT_EQ(scan->FileCount, 6u) << "passed-over files are still files met";
  // The three are new.tmp, future.tmp and fresh.bak, skipped only for their age; new.txt is not
  // counted because it never matched.
  EXPECT_EQ(scan->TooRecentCount, 3u);
  EXPECT_EQ(scan->AgeFilterDays, 7u);
  EXPECT_EQ(scan->NewestWriteTime, Now - 7 * Day) << "the removal holds found files to the same limit";

  choice.AgeFilter = {};  // off: the same tree gives every match, and the counts start again
  Scan();
  // Five matches: every listed file except new.txt.
  EXPECT_EQ(scan->Found.size(), 5u);
  EXPECT_EQ(scan->TooRecentCount, 0u);
  EXPECT_EQ(scan->AgeFilterDays, 0u);
  EXPECT_EQ(scan->NewestWriteTime, NoWriteTimeLimit);
}

}  // namespace
