/*
 * Checks the text helpers behind the interface: filling placeholders in catalogue messages, clock
 * and duration texts, shortening paths, and grouping digits. Clock texts are built from seconds
 * and duration texts from milliseconds. Path shortening uses a width measure supplied by the
 * caller. The path tests inject measures that record every text asked about, so they fix both the
 * result and the sequence of candidate forms ShortenPath tries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "system/TextFormat.h"

namespace {

// The placeholders %d, %s, %.0n and %0.n each take the next value in order, and %% becomes one
// percent. Values are inserted as given and never scanned again. A placeholder with no value left
// stays as written, extra values are dropped, and unknown directives such as %x or a bare %0 are
// copied.
TEST(FillPlaceholdersTest, Table) {
  struct Case {
    const char* label;
    std::wstring_view format;
    std::initializer_list<std::wstring_view> values;
    std::wstring expected;
  };
  const Case cases[] = {
      {"plain text", L"no placeholders", {}, L"no placeholders"},
      {"empty format", L"", {L"x"}, L""},
      {"%d", L"delete %d files?", {L"5"}, L"delete 5 files?"},
      {"%s twice, in order", L"from %s to %s", {L"A", L"B"}, L"from A to B"},
      {"%.0n and %0.n", L"[%.0n|%0.n]", {L"1,000", L"2"}, L"[1,000|2]"},
      {"adjacent", L"%s%d%s", {L"a", L"b", L"c"}, L"abc"},
      {"at both ends", L"%dx%d", {L"3", L"4"}, L"3x4"},
      {"double percent", L"100%% of %d", {L"7"}, L"100% of 7"},
      {"%%s is a percent and an s", L"%%s", {L"x"}, L"%s"},
      {"a value is not expanded again", L"%s and %s", {L"%s", L"y"}, L"%s and y"},
      {"a value of percents stays", L"<%d>", {L"%%"}, L"<%%>"},
      {"missing value keeps the placeholder", L"%s of %0.n", {L"one"}, L"one of %0.n"},
      {"surplus values are ignored", L"%d", {L"1", L"2"}, L"1"},
      {"unknown directive kept", L"%x %d", {L"1"}, L"%x 1"},
      {"%0 without .n kept", L"%0 %d", {L"1"}, L"%0 1"},
      {"lone percent at the end", L"50%", {}, L"50%"},
      {"empty value", L"[%s]", {L""}, L"[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.format, c.values), c.expected) << c.label;
}

// Uses real English catalogue texts, so their placeholders must match the number and order of
// values callers pass.
TEST(FillPlaceholdersTest, FillsCatalogueTexts) {
  EXPECT_EQ(FillPlaceholders(msgDeleteButton.Text[LangEnglish], {L"1,234"}), L"Delete \u00AB1,234\u00BB file(s)");
  EXPECT_EQ(FillPlaceholders(msgScanSummary.Text[LangEnglish], {L"*.BAK", L"12", L"3,456", L"7", L"00:00:05"}),
            L"Mask:\t\t\t*.BAK\rScanned:\r\tfolders:\t\t12\r\tfiles:\t\t3,456\rFound for delete:\t7\r"
            L"Time scan:\t\t00:00:05");
  EXPECT_EQ(FillPlaceholders(msgMaskToggleHint.Text[LangEnglish], {msgSetReset.State[1].Text[LangEnglish]}),
            L" click me to \u201CReset\u201D mask |");
}

// Hours are not capped at 24 and take as many digits as needed, but wrap at 65536. For example,
// 4294967295 seconds is 1193046 hours, 28 min and 15 s.
TEST(ClockTextTest, Table) {
  struct Case {
    uint32_t seconds;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {0, L"00:00:00"},
      {9, L"00:00:09"},
      {59, L"00:00:59"},
      {60, L"00:01:00"},
      {3599, L"00:59:59"},
      {3600, L"01:00:00"},
      {36000, L"10:00:00"},
      {86399, L"23:59:59"},
      {86400, L"24:00:00"},
      {359999, L"99:59:59"},
      {360000, L"100:00:00"},
      {65535u * 3600 + 3599, L"65535:59:59"},
      {65536u * 3600, L"00:00:00"},              // the hours wrap as a 16-bit number
      {65536u * 3600 + 3661, L"01:01:01"},
      {std::numeric_limits<uint32_t>::max(), L"13398:28:15"},  // 1193046 hours wrap to 13398
  };
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.seconds), c.expected) << c.seconds << " s";
}

// Milliseconds follow the seconds as a plain number with no zero padding, so 1 ms is 0.1 sec, 5007
// is 5.7 and 5070 is 5.70. Units that are zero are left out, though 1000 ms still shows 1.0 sec. A
// count of 0 gives the fixed 49.7-days text, with "ago" either way.
TEST(DurationTextTest, Table) {
  struct Case {
    uint32_t ms;
    bool withAgo;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {0, false, L"Run continuously for 49.7 days ago."},
      {0, true, L"Run continuously for 49.7 days ago."},
      {1, false, L"0.1 sec"},
      {1, true, L"0.1 sec ago."},
      {999, false, L"0.999 sec"},
      {1000, false, L"1.0 sec"},
      {1000, true, L"1.0 sec ago."},
      {5007, false, L"5.7 sec"},
      {5070, false, L"5.70 sec"},
      {60000, false, L"1 min"},
      {61000, false, L"1 min 1.0 sec"},
      {3600000, false, L"1 hour"},
      {3600001, false, L"1 hour 0.1 sec"},
      {3660000, true, L"1 hour 1 min ago."},
      {86400000, false, L"1 days"},
      {86400000 + 59000, false, L"1 days 59.0 sec"},
      {90061001, false, L"1 days 1 hour 1 min 1.1 sec"},
      {4294967295u, false, L"49 days 17 hour 2 min 47.295 sec"},
      {4294967295u, true, L"49 days 17 hour 2 min 47.295 sec ago."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DurationText(c.ms, c.withAgo), c.expected) << c.ms << " ms, ago " << c.withAgo;
}

// 4294967295 ms splits into 49 days, 17 hours, 2 minutes, 47 seconds and 295 ms, and the split
// alone leaves Text empty.
TEST(DurationTextTest, SplitsTheLargestCount) {
  const tMyTimeData data = SplitMilliseconds(4294967295u);
  EXPECT_EQ(data.Days, 49);
  EXPECT_EQ(data.Hours, 17);
  EXPECT_EQ(data.Minutes, 2);
  EXPECT_EQ(data.Seconds, 47);
  EXPECT_EQ(data.Milliseconds, 295);
  EXPECT_TRUE(data.Text.empty());
}

// One pixel per character, and it records every text it was asked to measure.
struct RecordingWidth {
  std::vector<std::wstring> measured;
  int operator()(std::wstring_view text) {
    measured.emplace_back(text);
    return static_cast<int>(text.size());
  }
};

// Passes the measure through std::ref, so the recorded texts are in this width object when
// ShortenPath returns; they are copied out only when asked for.
std::wstring Shorten(std::wstring_view path, int maximum, std::vector<std::wstring>* measured = nullptr) {
  RecordingWidth width;
  std::wstring result = ShortenPath(path, std::ref(width), maximum);
  if (measured) *measured = width.measured;
  return result;
}

// With nothing fitting, every form the path passes through is measured once, in order.
TEST(ShortenPathTest, NarrowsStepByStep) {
  struct Case {
    const char* label;
    const wchar_t* path;
    std::vector<std::wstring> forms;  // measured, widest first
    const wchar_t* last;              // what is left when no form fits
  };
  const Case cases[] = {
      {"drive and folders", L"C:\\a\\b\\c\\file.txt",
       {L"C:\\a\\b\\c\\file.txt", L"C:\\...\\b\\c\\file.txt", L"C:\\...\\c\\file.txt", L"C:\\...\\file.txt",
        L"...\\file.txt"},
       L"file.txt"},
      {"file in a drive's root", L"D:\\x.tmp", {L"D:\\x.tmp"}, L"x.tmp"},
      {"drive-relative", L"C:x.tmp", {L"C:x.tmp"}, L"x.tmp"},
      {"network path keeps its root", L"\\\\srv\\share\\dir\\f.bak",
       {L"\\\\srv\\share\\dir\\f.bak", L"\\\\...\\share\\dir\\f.bak", L"\\\\...\\dir\\f.bak", L"\\\\...\\f.bak",
        L"...\\f.bak"},
       L"f.bak"},
      {"rooted without drive", L"\\Temp\\Sub\\f.bak",
       {L"\\Temp\\Sub\\f.bak", L"\\...\\Sub\\f.bak", L"\\...\\f.bak", L"...\\f.bak"}, L"f.bak"},
      {"relative", L"a\\b\\f.bak", {L"a\\b\\f.bak", L"...\\b\\f.bak", L"...\\f.bak"}, L"f.bak"},
      {"relative with dots", L"..\\up\\f.bak", {L"..\\up\\f.bak", L"...\\up\\f.bak", L"...\\f.bak"}, L"f.bak"},
      {"folder ending in a backslash", L"C:\\dir\\", {L"C:\\dir\\", L"C:\\...\\", L"...\\"}, L""},
      {"bare name is never measured", L"file.txt", {}, L"file.txt"},
      {"empty", L"", {}, L""},
  };
  // With maximum 0 nothing fits, so every step shows. The root is kept while the folders after it
  // fall one at a time into "...", then the root goes too, and the bare name is returned
  // unmeasured. A trailing backslash leaves an empty name, so the result is empty.
  for (const auto& c : cases) {
    std::vector<std::wstring> measured;
    EXPECT_EQ(Shorten(c.path, 0, &measured), c.last) << c.label;
    EXPECT_EQ(measured, c.forms) << c.label;
  }
}

// Folder names weigh 10 pixels a letter, so each step really is narrower than the one before.
TEST(ShortenPathTest, StopsAtTheFirstFormThatFits) {
  auto width = [](std::wstring_view text) {
    int pixels = 0;
    for (wchar_t ch : text) pixels += (ch == L'a' || ch == L'b' || ch == L'c') ? 10 : 1;
    return pixels;
  };
  // Widths: 44, 37, 26, 15, 12 and 8 for the bare name.
  struct Case {
    int maximum;
    const wchar_t* expected;
  };
  // A form is taken when its width is no more than the maximum, so 44 keeps the whole path and 43
  // falls to the 37-wide form. When even the 12-wide form is too wide, the bare name comes back,
  // even for maximum -1.
  const Case cases[] = {
      {1000, L"C:\\a\\b\\c\\file.txt"}, {44, L"C:\\a\\b\\c\\file.txt"}, {43, L"C:\\...\\b\\c\\file.txt"},
      {37, L"C:\\...\\b\\c\\file.txt"}, {36, L"C:\\...\\c\\file.txt"},  {26, L"C:\\...\\c\\file.txt"},
      {25, L"C:\\...\\file.txt"},       {15, L"C:\\...\\file.txt"},     {14, L"...\\file.txt"},
      {12, L"...\\file.txt"},           {11, L"file.txt"},              {8, L"file.txt"},
      {3, L"file.txt"},                 {-1, L"file.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenPath(L"C:\\a\\b\\c\\file.txt", width, c.maximum), c.expected)
      << "maximum " << c.maximum;
}

TEST(ShortenPathTest, FittingPathIsUnchangedAfterOneMeasure) {
  std::vector<std::wstring> measured;
  const std::wstring path = L"C:\\Temp\\\u0424\u0430\u0439\u043B.tmp";
  // At one pixel per character, the maximum equals the path's own width, so the first measure fits
  // and nothing else is tried.
  EXPECT_EQ(Shorten(path, static_cast<int>(path.size()), &measured), path);
  EXPECT_EQ(measured, std::vector<std::wstring>{path});
}

// The name alone is wider than 10, yet it comes back whole from a local path, a UNC path or on its
// own.
TEST(ShortenPathTest, LongFileNameIsNeverCut) {
  const std::wstring name = L"a-file-name-far-longer-than-the-label.tmp";
  EXPECT_EQ(Shorten(L"C:\\Users\\me\\" + name, 10), name);
  EXPECT_EQ(Shorten(L"\\\\server\\share\\" + name, 10), name);
  EXPECT_EQ(Shorten(name, 10), name);
}

// A separator of any length, even empty, goes between groups counted from the right, and a group
// size of zero or less turns grouping off. For example, 12345678 with "." and size 4 gives
// 1234.5678.
TEST(GroupDigitsTest, Table) {
  struct Case {
    uint64_t value;
    std::wstring_view separator;
    int groupSize;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {0, L",", 3, L"0"},
      {7, L",", 3, L"7"},
      {999, L",", 3, L"999"},
      {1000, L",", 3, L"1,000"},
      {100000, L",", 3, L"100,000"},
      {999999, L",", 3, L"999,999"},
      {1234567, L",", 3, L"1,234,567"},
      {std::numeric_limits<uint64_t>::max(), L",", 3, L"18,446,744,073,709,551,615"},
      {1234567, L"\u00A0", 3, L"1\u00A0234\u00A0567"},  // a no-break space, as Russian uses
      {1234567, L"", 3, L"1234567"},
      {1234567, L"'|", 3, L"1'|234'|567"},
      {12345678, L".", 4, L"1234.5678"},
      {12345, L",", 1, L"1,2,3,4,5"},
      {1234567, L",", 0, L"1234567"},
      {1234567, L",", -2, L"1234567"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GroupDigits(c.value, c.separator, c.groupSize), c.expected) << c.value << " by " << c.groupSize;
  EXPECT_EQ(GroupDigits(9876543, L" "), L"9 876 543") << "groups of three by default";
}

}  // namespace
