#include <gtest/gtest.h>

#include "system/FileOpRules.h"

namespace {

TEST(ShellFlagsOf, EachOptionBitGivesItsShellFlag) {
  struct Case {
    const char* label;
    tFileOpOptions option;
    unsigned flag;
  };
  const Case cases[] = {
      {"allow undo", 0x001, 0x40},        {"files only", 0x002, 0x80},
      {"silent", 0x004, 0x04},            {"no confirmation", 0x008, 0x10},
      {"no confirm mkdir", 0x010, 0x200}, {"simple progress", 0x020, 0x100},
      {"rename on collision", 0x040, 0x08}, {"no error UI", 0x080, 0x400},
      {"multi dest files", 0x100, 0x01},  {"want nuke warning", 0x200, 0x4000},
  };
  unsigned all = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(ShellFlagsOf(c.option), c.flag) << c.label;
    all |= c.flag;
  }
  EXPECT_EQ(ShellFlagsOf(0x3FF), all);
}

TEST(ShellFlagsOf, Combinations) {
  EXPECT_EQ(ShellFlagsOf(0), 0u);
  EXPECT_EQ(ShellFlagsOf(fooNoConfirmation | fooSimpleProgress), 0x110u) << "the removal's options";
  EXPECT_EQ(ShellFlagsOf(0x029), 0x150u) << "plus allow undo";
  EXPECT_EQ(ShellFlagsOf(0xFC00), 0u) << "bits without an option add nothing";
}

TEST(ShellOperationOf, Kinds) {
  EXPECT_EQ(ShellOperationOf(foCopy), 2u);
  EXPECT_EQ(ShellOperationOf(foDelete), 3u);
  EXPECT_EQ(ShellOperationOf(foMove), 1u);
  EXPECT_EQ(ShellOperationOf(foRename), 4u);
}

TEST(SingleItemList, EndsInTwoNulsAndHoldsOneItem) {
  const std::wstring path = L"C:\\Temp\\a b.tmp";
  const auto list = SingleItemList(path);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), path.size() + 1);
  EXPECT_EQ(list->substr(0, path.size()), path);
  EXPECT_EQ((*list)[path.size()], L'\0');
  EXPECT_EQ(list->c_str()[path.size() + 1], L'\0');
}

TEST(SingleItemList, RefusesWhatWouldNotBeExactlyOneItem) {
  EXPECT_FALSE(SingleItemList(L"")) << "empty: no item";
  EXPECT_FALSE(SingleItemList(std::wstring(L"C:\\a.tmp\0C:\\b.tmp", 17))) << "a NUL inside: two items";
  EXPECT_FALSE(SingleItemList(std::wstring(L"\0C:\\a.tmp", 9))) << "a leading NUL: no item";
}

TEST(MailToLink, JoinsUnescaped) {
  EXPECT_EQ(MailToLink(L"someone@example.org", L"Scourly"), L"mailto:someone@example.org?subject=Scourly");
  EXPECT_EQ(MailToLink(L"a@b.c", L"Two words&more"), L"mailto:a@b.c?subject=Two words&more");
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
