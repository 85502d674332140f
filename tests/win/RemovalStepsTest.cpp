// Where a held file went after the shell's move, as its final path tells: only the Recycle Bin's
// own folders at a volume's root count as the bin.
#include <gtest/gtest.h>
#include <windows.h>

#include "system/RemovalSteps_win.h"

namespace {

TEST(FateOfHeldFile, OnlyTheBinAtAVolumesRootCountsAsTheBin) {
  struct Case {
    const char* label;
    const wchar_t* now;
    bool removed;
  };
  const std::wstring expected = L"C:\\data\\a.tmp";
  const Case cases[] = {
      {"in the bin at the drive's root", L"C:\\$Recycle.Bin\\S-1-5-21\\$R1X2Y3.tmp", true},
      {"the bin's old names", L"C:\\RECYCLER\\S-1-5-21\\Dc1.tmp", true},
      {"a folder of the bin's name deeper down", L"C:\\data\\$RECYCLE.BIN\\a.tmp", false},
      {"another folder", L"C:\\elsewhere\\a.tmp", false},
      {"a name only resembling the bin", L"C:\\$RECYCLE.BINX\\a.tmp", false},
      {"still where it was (the system kept the old name)", L"C:\\data\\a.tmp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const tRemovalOutcome fate = removal::FateOfHeldFile({false, c.now}, expected);
    EXPECT_EQ(fate.Result == tRemovalResult::Removed, c.removed);
    if (!c.removed) {
      EXPECT_EQ(fate.Reason, tRemovalReason::ChangedDuringRemoval);
    }
  }
  // Renamed within its folder by another program: never taken for the shell's move.
  EXPECT_EQ(removal::FateOfHeldFile({false, expected}, expected, /*movedByAnother=*/true).Reason,
            tRemovalReason::ChangedDuringRemoval);
  // Deleted for good while held.
  EXPECT_TRUE(removal::FateOfHeldFile({true, expected}, expected).DeletedForGood);
}

}  // namespace
