/*
 * Checks the path helpers and folder tables that the system-folder rules rest on. These cover
 * adding a trailing backslash, taking the drive or UNC share from a path, the order and distinct
 * identifiers of the special-folder rows, and the length limit of the shell folder names.
 */
#include <gtest/gtest.h>

#include <set>

#include "system/SystemFolderRules.h"

namespace {

TEST(WithSeparator, Table) {
  EXPECT_EQ(WithSeparator(L"C:\\Temp"), L"C:\\Temp\\");
  EXPECT_EQ(WithSeparator(L"C:\\Temp\\"), L"C:\\Temp\\") << "never doubled";
  EXPECT_EQ(WithSeparator(L"C:\\"), L"C:\\") << "drive root keeps one";
  EXPECT_EQ(WithSeparator(L""), L"\\") << "empty becomes a lone backslash";
  EXPECT_EQ(WithSeparator(L"C:"), L"C:\\");
}

TEST(DriveOf, Table) {
  EXPECT_EQ(DriveOf(L"C:\\Windows"), L"C:");
  EXPECT_EQ(DriveOf(L"d:\\"), L"d:");
  // A UNC path yields server and share together, while a server with no share has no drive, so the
  // result is empty.
  EXPECT_EQ(DriveOf(L"\\\\server\\share\\Windows"), L"\\\\server\\share");
  EXPECT_EQ(DriveOf(L"\\\\server\\share"), L"\\\\server\\share");
  EXPECT_EQ(DriveOf(L"\\\\server"), L"");
  EXPECT_EQ(DriveOf(L"Windows"), L"");
  EXPECT_EQ(DriveOf(L""), L"");
}

// Each row's Row field must equal its index so a row can be found by indexing, and the set catches
// any repeated Id.
TEST(SpecialFolders, RowsAreInOrderAndIdentifiersDistinct) {
  std::set<int32_t> ids;
  for (int row = 0; row < SpecialFolderCount; ++row) {
    EXPECT_EQ(SpecialFolders[row].Row, row);
    ids.insert(SpecialFolders[row].Id);
  }
  EXPECT_EQ(ids.size(), size_t(SpecialFolderCount));
  EXPECT_EQ(SpecialFolders[RecycleBinRow].Id, 10) << "the Recycle Bin";
}

TEST(ShellFolderNames, FitTheShortTextsTheyAreStoredAs) {
  for (const wchar_t* name : ShellFolderNames) EXPECT_LE(std::wstring(name).size(), 10u) << name;
  EXPECT_STREQ(ShellFolderNames[1], L"Cache");
}

}  // namespace
