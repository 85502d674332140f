/*
 * Checks the pure helpers behind a shell file operation. It covers how option bits map onto shell
 * flags and how one or several paths become a NUL-separated list ended by a second NUL. It also
 * covers how a mailto link is joined, and how the delete preset sets or clears two option bits
 * depending on the destination.
 */
#include <gtest/gtest.h>

#include "system/FileOpRules.h"

namespace {

// Which flag each option gives is checked against the SDK where the flags are used; here: the
// options never share a flag, and any set of them gives exactly the union of its flags.
TEST(ShellFlagsOf, EveryOptionItsOwnFlagAndASetTheUnion) {
  const tFileOpOptions options[] = {fooAllowUndo,      fooFilesOnly,         fooSilent,    fooNoConfirmation,
                                    fooNoConfirmMkDir, fooSimpleProgress,    fooNoErrorUI, fooRenameOnCollision,
                                    fooMultiDestFiles, fooWantNukeWarning};
  unsigned seen = 0;
  for (const tFileOpOptions option : options) {
    const unsigned flag = ShellFlagsOf(option);
    // flag & (flag - 1) clears the lowest set bit, so it is 0 only for a single bit or for 0; the
    // next check rules out 0.
    EXPECT_EQ(flag & (flag - 1), 0u) << "option " << option << " gives one flag";
    EXPECT_NE(flag, 0u) << "option " << option;
    EXPECT_EQ(seen & flag, 0u) << "option " << option << " shares a flag";
    seen |= flag;
  }
  // All 65536 sets of the low 16 bits, including bits that are no option: those must add no flag,
  // since expected only gathers flags of listed options. ASSERT stops at the first mismatch
  // instead of printing thousands.
  for (unsigned set = 0; set <= 0xFFFF; ++set) {
    unsigned expected = 0;
    for (const tFileOpOptions option : options)
      if (set & option) expected |= ShellFlagsOf(option);
    ASSERT_EQ(ShellFlagsOf(tFileOpOptions(set)), expected) << "options " << set;
  }
}

TEST(SingleItemList, EndsInTwoNulsAndHoldsOneItem) {
  const std::wstring path = L"C:\\Temp\\a b.tmp";
  const auto list = SingleItemList(path);
  ASSERT_TRUE(list);
  // For this 15-character path the string holds 16: the path and one NUL. The second NUL is the
  // string's own terminator, read through c_str() below.
  ASSERT_EQ(list->size(), path.size() + 1);
  EXPECT_EQ(list->substr(0, path.size()), path);
  EXPECT_EQ((*list)[path.size()], L'\0');
  EXPECT_EQ(list->c_str()[path.size() + 1], L'\0');
}

TEST(SingleItemList, RefusesWhatWouldNotBeExactlyOneItem) {
  EXPECT_FALSE(SingleItemList(L"")) << "empty: no item";
  // The length argument keeps the inner NUL, where a string built from the pointer alone would
  // stop: 8 characters, a NUL and 8 more make 17.
  EXPECT_FALSE(SingleItemList(std::wstring(L"C:\\a.tmp\0C:\\b.tmp", 17))) << "a NUL inside: two items";
  EXPECT_FALSE(SingleItemList(std::wstring(L"\0C:\\a.tmp", 9))) << "a leading NUL: no item";
}

TEST(ItemList, EachPathEndsInANulAndTheListInAnotherOne) {
  const std::wstring a = L"C:\\Temp\\a.tmp", b = L"C:\\Temp\\b b.tmp";
  const auto list = ItemList({a, b});
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, a + std::wstring(1, L'\0') + b + std::wstring(1, L'\0'));
  EXPECT_EQ(list->c_str()[list->size()], L'\0') << "the terminating second NUL";
}

TEST(ItemList, RefusesAListThatWouldNotHoldExactlyThesePaths) {
  EXPECT_FALSE(ItemList({})) << "no path";
  EXPECT_FALSE(ItemList({L"C:\\a.tmp", L""})) << "an empty path ends the list early";
  EXPECT_FALSE(ItemList({std::wstring(L"C:\\a.tmp\0C:\\b.tmp", 17), L"C:\\c.tmp"})) << "a NUL inside: an extra item";
}

TEST(MailToLink, JoinsUnescaped) {
  EXPECT_EQ(MailToLink(L"someone@example.org", L"Scourly"), L"mailto:someone@example.org?subject=Scourly");
  EXPECT_EQ(MailToLink(L"a@b.c", L"Two words&more"), L"mailto:a@b.c?subject=Two words&more");
  // The subject is not escaped, so a space or & passes through as is, and no address gives no link
  // at all.
  EXPECT_EQ(MailToLink(L"", L"Scourly"), L"");
}

}  // namespace

namespace {

TEST(DeletePresetOptions, ThePresetDecidesUndoAndTheWarning) {
  struct Case {
    const char* label;
    tFileOpOptions options;
    bool toRecycleBin;
    tFileOpOptions expected;
  };
  // Going by the labels, 0x001 is the undo bit and 0x200 the warning bit. To the bin both are set,
  // so 0x028 becomes 0x229. For good both are cleared, so 0x229 would become 0x028. Every other
  // bit stays as given.
  const Case cases[] = {
      {"removal options to the bin", 0x028, true, 0x229},
      {"removal options for good", 0x028, false, 0x028},
      {"caller's undo bit dropped for good", 0x029, false, 0x028},
      {"caller's warning bit dropped for good", 0x228, false, 0x028},
      {"already set stays set", 0x229, true, 0x229},
      {"other bits kept", 0x1FE, false, 0x1FE},
  };
  for (const auto& c : cases) EXPECT_EQ(DeletePresetOptions(c.options, c.toRecycleBin), c.expected) << c.label;
}

}  // namespace
