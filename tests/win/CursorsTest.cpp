// The program's cursor set: which cursor each number holds, and the short-lived animated-cursor
// file in the temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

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

// The short-lived animated-cursor file, cleared away before and after each test.
class CursorSet : public testing::Test {
 protected:
  void SetUp() override {
    file_ = TempFolder() + L"OrvoCur.ani";
    Clear();
  }
  void TearDown() override { Clear(); }
  void Clear() {
    RemoveDirectoryW(file_.c_str());
    DeleteFileW(file_.c_str());
  }
  std::wstring file_;
};

TEST_F(CursorSet, HoldsTheProgramsCursorsAndLeavesNoFile) {
  const TCursorSet cursors;
  EXPECT_FALSE(Exists(file_)) << "the animated-cursor file is deleted at the end";

  HMODULE module = GetModuleHandleW(nullptr);
  EXPECT_EQ(cursors.Registered(crArrow3D), LoadCursorW(module, L"CUR3DARROW"));
  EXPECT_EQ(cursors.Registered(crHand3D), LoadCursorW(module, L"CUR3DHAND"));
  struct Case {
    const char* label;
    int number;
    POINT hot;  // at 32 x 32
  } cases[] = {{"arrow", crArrow3D, {1, 1}},       {"hand", crHand3D, {12, 2}},
               {"busy", crBusy3D, {16, 16}},       {"vertical sizing", crSizeNS3D, {16, 16}},
               {"horizontal sizing", crSizeWE3D, {16, 16}}, {"move", crMove3D, {16, 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HCURSOR cursor = cursors.Registered(c.number);
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(CursorOf(&cursors, c.number), cursor);
    // Each cursor comes in the system's cursor size (32 at 100 %, 48 at 150 %, 64 at 200 %).
    const int side = GetSystemMetrics(SM_CXCURSOR);
    POINT hot = HotSpot(cursor);
    EXPECT_EQ(hot.x, c.hot.x * side / 32);
    EXPECT_EQ(hot.y, c.hot.y * side / 32);
  }
  EXPECT_NE(cursors.Registered(crSizeNS3D), cursors.Registered(crSizeWE3D)) << "each animated cursor is loaded on its own";

  // A second set loads animated cursors of its own: neither set's end takes the other's away.
  HCURSOR busy = nullptr;
  {
    const TCursorSet other;
    busy = other.Registered(crBusy3D);
    ASSERT_NE(busy, nullptr);
    EXPECT_NE(busy, cursors.Registered(crBusy3D));
  }
  EXPECT_EQ(HotSpot(busy).x, -1) << "the set destroyed what it loaded";
  EXPECT_EQ(HotSpot(cursors.Registered(crBusy3D)).x, 16 * GetSystemMetrics(SM_CXCURSOR) / 32);
}

TEST_F(CursorSet, AnEarlierFileOfThatNameIsReplacedThenDeleted) {
  {
    UniqueHandle file(CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    const char junk[] = "not a cursor, and longer than nothing at all";
    ASSERT_TRUE(WriteFile(file.Get(), junk, sizeof junk, &written, nullptr));
  }
  const TCursorSet cursors;
  EXPECT_FALSE(Exists(file_));
  for (int n : {crBusy3D, crMove3D, crSizeNS3D, crSizeWE3D}) EXPECT_NE(cursors.Registered(n), nullptr) << "number " << n;
}

TEST_F(CursorSet, AnUnwritableFileLeavesTheAnimatedNumbersWithoutCursors) {
  // A folder in the way of the file: it cannot be created, so every animated cursor falls back
  // to a resource the program does not carry.
  ASSERT_TRUE(CreateDirectoryW(file_.c_str(), nullptr));
  const TCursorSet cursors;
  HMODULE module = GetModuleHandleW(nullptr);
  EXPECT_EQ(cursors.Registered(crArrow3D), LoadCursorW(module, L"CUR3DARROW"));
  EXPECT_EQ(cursors.Registered(crHand3D), LoadCursorW(module, L"CUR3DHAND"));
  for (int n : {crBusy3D, crMove3D, crSizeNS3D, crSizeWE3D}) {
    EXPECT_EQ(cursors.Registered(n), nullptr) << "number " << n;
    EXPECT_EQ(CursorOf(&cursors, n), LoadCursorW(nullptr, IDC_ARROW)) << "number " << n << " shows the default cursor";
  }
}

TEST(CursorOf, WithoutASetEveryNumberShowsTheSystemArrow) {
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(CursorOf(nullptr, n), LoadCursorW(nullptr, IDC_ARROW)) << "number " << n;
}

}  // namespace
