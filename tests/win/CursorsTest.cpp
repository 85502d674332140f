// Installing and restoring the cursor set: which cursor each number holds, and the short-lived
// animated-cursor file in the temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "system/Handles.h"
#include "ui/common/Cursors.h"

namespace {

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, buffer);
  return buffer;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

POINT HotSpot(HCURSOR cursor) {
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return {-1, -1};
  UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
  return {LONG(info.xHotspot), LONG(info.yHotspot)};
}

// Registers distinct system cursors under 1 to 6 so a test can tell what came back, and puts
// them back when the test ends.
class CursorTable : public testing::Test {
 protected:
  void SetUp() override {
    const LPCWSTR system[] = {IDC_IBEAM, IDC_CROSS, IDC_UPARROW, IDC_SIZEALL, IDC_NO, IDC_HELP};
    for (int n = 1; n <= 6; ++n) {
      before_[size_t(n)] = LoadCursorW(nullptr, system[n - 1]);
      SetAppCursor(n, before_[size_t(n)]);
    }
    file_ = TempFolder() + L"OrvoCur.ani";
  }
  void TearDown() override {
    RemoveDirectoryW(file_.c_str());
    DeleteFileW(file_.c_str());
    for (int n = 1; n <= 6; ++n) SetAppCursor(n, nullptr);
  }
  std::array<HCURSOR, 7> before_{};
  std::wstring file_;
};

TEST_F(CursorTable, InstallRegistersTheProgramsCursorsAndLeavesNoFile) {
  InstallCursors();
  EXPECT_EQ(CursorFilePath, file_);
  EXPECT_FALSE(Exists(file_)) << "the animated-cursor file is deleted at the end";

  HMODULE module = GetModuleHandleW(nullptr);
  EXPECT_EQ(RegisteredCursor(crArrow3D), LoadCursorW(module, L"CUR3DARROW"));
  EXPECT_EQ(RegisteredCursor(crHand3D), LoadCursorW(module, L"CUR3DHAND"));
  struct Case {
    const char* label;
    int number;
    POINT hot;  // at 32 x 32
  } cases[] = {{"arrow", crArrow3D, {1, 1}},       {"hand", crHand3D, {12, 2}},
               {"busy", crBusy3D, {16, 16}},       {"vertical sizing", crSizeNS3D, {16, 16}},
               {"horizontal sizing", crSizeWE3D, {16, 16}}, {"move", crMove3D, {16, 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HCURSOR cursor = RegisteredCursor(c.number);
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor, before_[size_t(c.number)]);
    EXPECT_EQ(AppCursor(c.number), cursor);
    // Each cursor comes in the system's cursor size (32 at 100 %, 48 at 150 %, 64 at 200 %).
    const int side = GetSystemMetrics(SM_CXCURSOR);
    POINT hot = HotSpot(cursor);
    EXPECT_EQ(hot.x, c.hot.x * side / 32);
    EXPECT_EQ(hot.y, c.hot.y * side / 32);
  }
  EXPECT_NE(RegisteredCursor(crSizeNS3D), RegisteredCursor(crSizeWE3D)) << "each animated cursor is loaded on its own";
  RestoreCursors();
}

TEST_F(CursorTable, AnEarlierFileOfThatNameIsReplacedThenDeleted) {
  {
    UniqueHandle file(CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    const char junk[] = "not a cursor, and longer than nothing at all";
    ASSERT_TRUE(WriteFile(file.Get(), junk, sizeof junk, &written, nullptr));
  }
  InstallCursors();
  EXPECT_FALSE(Exists(file_));
  for (int n : {crBusy3D, crMove3D, crSizeNS3D, crSizeWE3D}) EXPECT_NE(RegisteredCursor(n), nullptr) << "number " << n;
  RestoreCursors();
}

TEST_F(CursorTable, AnUnwritableFileLeavesTheAnimatedNumbersWithoutCursors) {
  // A folder in the way of the file: it cannot be created, so every animated cursor falls back
  // to a resource the program does not carry.
  ASSERT_TRUE(CreateDirectoryW(file_.c_str(), nullptr));
  InstallCursors();
  HMODULE module = GetModuleHandleW(nullptr);
  EXPECT_EQ(RegisteredCursor(crArrow3D), LoadCursorW(module, L"CUR3DARROW"));
  EXPECT_EQ(RegisteredCursor(crHand3D), LoadCursorW(module, L"CUR3DHAND"));
  for (int n : {crBusy3D, crMove3D, crSizeNS3D, crSizeWE3D}) {
    EXPECT_EQ(RegisteredCursor(n), nullptr) << "number " << n;
    EXPECT_EQ(AppCursor(n), LoadCursorW(nullptr, IDC_ARROW)) << "number " << n << " shows the default cursor";
  }
  RestoreCursors();
}

TEST_F(CursorTable, RestoreGivesTheSavedCursorsBack) {
  SetAppCursor(crSizeWE3D, nullptr);  // an empty number is saved and restored as empty
  before_[crSizeWE3D] = nullptr;
  InstallCursors();
  RestoreCursors();
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(RegisteredCursor(n), before_[size_t(n)]) << "number " << n;
}

}  // namespace
