/*
 * Checks how a TMaskChoice picks file names: from the eight numbered standard masks that are
 * selected or, in Customer mode, from one custom extension, with case folding for ASCII letters
 * only. It also checks the summary text built from the same choice. The fixture holds one
 * TMaskChoice per test: Select rewrites its Selection from one-based mask numbers and Matches
 * hands a name to MatchesMask, so each test sets the choice first and then asks. A last test
 * orders strings with CompareIgnoringAsciiCase.
 */
#include <gtest/gtest.h>

#include "engine/MaskSet.h"

namespace {

class MaskSetTest : public ::testing::Test {
 protected:
  // Clears every mask before setting the listed ones, so a call replaces the selection rather than
  // adding to it; numbers are one-based and must lie in 1 to 8, since Selection[n - 1] is not
  // range-checked.
  void Select(std::initializer_list<int> selected) {
    masks.Selection.fill(false);
    for (int n : selected) masks.Selection[n - 1] = true;
  }
  bool Matches(std::wstring_view name) const { return MatchesMask(masks, name); }

  // Built afresh for each test, so the first test sees the defaults untouched.
  TMaskChoice masks;
};

struct MatchCase {
  const wchar_t* name;
  bool expected;
};

TEST_F(MaskSetTest, DefaultsAreMasks2_4_8) {
  const std::array<bool, 8> expected{false, true, false, true, false, false, false, true};
  EXPECT_EQ(masks.Selection, expected);
  EXPECT_EQ(masks.Mode, TSearchMode::Standard);
  EXPECT_TRUE(masks.CustomExtension.empty());
}

TEST_F(MaskSetTest, StandardMasks2_4_8) {
  Select({2, 4, 8});
  // Only the last extension counts and it must match whole: file.bak.txt and x.TMP with a trailing
  // blank fail, while an empty stem as in .~ is accepted.
  const MatchCase cases[] = {
      {L"a.bak", true},      {L"A.BaK", true},          {L"x.tmp", true},      {L"y.~doc", true},
      {L"z.chk", false},     {L"notes", false},         {L"old.", false},      {L"~lock", false},
      {L"archive.tar.bak", true}, {L"file.bak.txt", false}, {L".~", true},    {L"x.~1", true},
      {L"x.~", true},        {L"x.TMP ", false},        {L"", false},          {L"bak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Matches(c.name), c.expected) << "name: " << testing::PrintToString(std::wstring(c.name));
}

TEST_F(MaskSetTest, Mask1IsALeadingTilde) {
  Select({1});
  // The tilde must open the name; x.~y fails because mask 2 is not selected here.
  const MatchCase cases[] = {
      {L"~WRL0001.tmp", true}, {L"~lock", true}, {L"~", true}, {L"a~", false}, {L"x.~y", false}, {L"x.tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Matches(c.name), c.expected) << testing::PrintToString(std::wstring(c.name));
}

TEST_F(MaskSetTest, EachStandardExtensionMatchesOnlyWhenSelected) {
  // Indexed by mask number minus one; masks 1 and 2 have no entry because the loops below start at
  // 3.
  const wchar_t* names[] = {nullptr, nullptr, L"f.$$$", L"f.bak", L"f.Chk", L"f.old", L"f.gid", L"f.tmp"};
  for (int n = 3; n <= 8; ++n) {
    Select({n});
    for (int m = 3; m <= 8; ++m) EXPECT_EQ(Matches(names[m - 1]), m == n) << "mask " << n << " name " << m;
  }
}

TEST_F(MaskSetTest, OnlyLatinLettersFold) {
  masks.Mode = TSearchMode::Customer;
  masks.CustomExtension = L".\u0424\u0410\u0419";  // Cyrillic upper case
  EXPECT_TRUE(Matches(L"x.\u0424\u0410\u0419"));
  EXPECT_FALSE(Matches(L"x.\u0444\u0430\u0439"));  // the same letters in lower case do not fold
  // É and é stay apart, yet the following t still folds to T.
  masks.CustomExtension = L".\u00C9T";
  EXPECT_FALSE(Matches(L"x.\u00E9t"));
  EXPECT_TRUE(Matches(L"x.\u00C9t"));
}

TEST_F(MaskSetTest, CustomerModeIgnoresStandardSelection) {
  Select({1, 2, 3, 4, 5, 6, 7, 8});
  masks.Mode = TSearchMode::Customer;
  masks.CustomExtension = L".LOG";
  // The custom extension carries its dot and must equal the last extension whole, so trace.log1
  // fails and a.b.log matches.
  const MatchCase cases[] = {
      {L"trace.log", true}, {L"TRACE.LOG", true}, {L"trace.log1", false}, {L"log", false},
      {L"~x.bak", false},   {L"a.tmp", false},    {L"a.b.log", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Matches(c.name), c.expected) << testing::PrintToString(std::wstring(c.name));
}

TEST_F(MaskSetTest, NothingSelectedMatchesNothing) {
  Select({});
  for (const wchar_t* name : {L"~a", L"a.~b", L"a.tmp", L"a.bak"}) EXPECT_FALSE(Matches(name));
  EXPECT_EQ(MaskSummaryText(masks), L"");
}

TEST_F(MaskSetTest, SummaryAndDisplayForms) {
  Select({2, 4, 8});
  // The forms of the selected masks in mask order, joined by a semicolon and two blanks.
  EXPECT_EQ(MaskSummaryText(masks), L"*.~*;  *.BAK;  *.TMP");
  Select({1, 8});
  EXPECT_EQ(MaskSummaryText(masks), L"~*.*;  *.TMP");
  Select({3});
  EXPECT_EQ(MaskSummaryText(masks), L"*.$$$");
  masks.Mode = TSearchMode::Customer;
  masks.CustomExtension = L".XYZ";
  // In Customer mode the summary is an asterisk followed by the custom extension.
  EXPECT_EQ(MaskSummaryText(masks), L"*.XYZ");

  const wchar_t* forms[] = {L"~*.*", L"*.~*", L"*.$$$", L"*.BAK", L"*.CHK", L"*.OLD", L"*.GID", L"*.TMP"};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(MaskDisplayForm(n), forms[n - 1]);
}

TEST(CompareIgnoringAsciiCase, OrdersByFoldedCodeUnits) {
  EXPECT_EQ(CompareIgnoringAsciiCase(L"a.tmp", L"A.TMP"), 0);
  EXPECT_LT(CompareIgnoringAsciiCase(L"A.TMP", L"b.tmp"), 0);
  // A proper prefix sorts first.
  EXPECT_LT(CompareIgnoringAsciiCase(L"ab", L"abc"), 0);
  EXPECT_GT(CompareIgnoringAsciiCase(L"abc", L"ab"), 0);
  // Code 31 sorts before a blank and a blank before the separator.
  EXPECT_LT(CompareIgnoringAsciiCase(L"C:\\T\x1F" L"z", L"C:\\T A\x1F" L"a"), 0);
  EXPECT_LT(CompareIgnoringAsciiCase(L"C:\\T A\x1F" L"a", L"C:\\T\\A\x1F" L"a"), 0);
  // Characters above the BMP's Latin range compare as unsigned code units.
  EXPECT_LT(CompareIgnoringAsciiCase(L"z", L"\u0430"), 0);
  // "_" (0x5F) lies between upper and lower case: folding puts it after letters.
  EXPECT_GT(CompareIgnoringAsciiCase(L"_", L"a"), 0);
}

}  // namespace
