/*
 * Table-driven tests for three pure functions: centring a window in a work area, keeping a window
 * inside one, and rejecting typed characters in a file name. Each test fills an array of labelled
 * cases, runs every case through the function, and streams the label with any failure. PrintTo
 * lets gtest print a mismatched tWindowPos as a coordinate pair.
 */
#include <gtest/gtest.h>

#include "system/WindowRules.h"

// Readable positions in failure messages.
void PrintTo(const tWindowPos& p, std::ostream* os) { *os << "(" << p.Left << ", " << p.Top << ")"; }

namespace {

// One placement case. The CentreInArea table passes only width and height, so its left and top are
// always 0.
struct PlaceCase {
  const char* label;
  tWorkArea area;
  int left, top, width, height;
  tWindowPos expected;
};

constexpr tWorkArea Bottom{0, 0, 1280, 984};     // taskbar along the bottom
// Width 1220 is read as 1280 minus the left of 60, so the third field works as the right edge
// rather than a width.
constexpr tWorkArea LeftBar{60, 0, 1280, 1024};  // taskbar on the left: width 1220
constexpr tWorkArea TopBar{0, 40, 1280, 1024};   // taskbar along the top: height 984

// Each result is half the spare room, truncated: (1280 - 400) / 2 = 440 and (984 - 300) / 2 = 342,
// or 879 / 2 = 439 for the odd case. With LeftBar, (1220 - 400) / 2 = 410 and the left of 60 is
// not added. When there is no room, or the size goes past the area's extent, the coordinate
// becomes 0.
TEST(CentreInArea, Table) {
  const PlaceCase cases[] = {
      {"fits", Bottom, 0, 0, 400, 300, {440, 342}},
      {"odd room truncates", Bottom, 0, 0, 401, 301, {439, 341}},
      {"exactly the area", Bottom, 0, 0, 1280, 984, {0, 0}},
      {"wider than the area", Bottom, 0, 0, 1300, 300, {0, 342}},
      {"taller than the area", Bottom, 0, 0, 400, 1000, {440, 0}},
      {"one pixel too wide truncates to 0", Bottom, 0, 0, 1281, 300, {0, 342}},
      {"taskbar left: offset not added", LeftBar, 0, 0, 400, 300, {410, 362}},
      {"taskbar top: offset not added", TopBar, 0, 0, 400, 300, {440, 342}},
      {"beyond the area's extent", Bottom, 0, 0, -2000, 300, {0, 342}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CentreInArea(c.area, c.width, c.height), c.expected) << c.label;
}

// A window past the right or bottom edge moves to the area's extent minus its size: 1280 - 400 =
// 880 and 984 - 300 = 684, or 1220 - 400 = 820 under LeftBar. One left of or above the area moves
// to the area's left or top. If the window is too big for the area, that coordinate becomes 0
// rather than the area's origin.
TEST(KeepInArea, Table) {
  const PlaceCase cases[] = {
      {"inside stays", Bottom, 100, 100, 400, 300, {100, 100}},
      {"left of the area", Bottom, -50, 100, 400, 300, {0, 100}},
      {"left edge within the margin", Bottom, 0, 100, 400, 300, {0, 100}},
      {"one pixel in stays", Bottom, 1, 1, 400, 300, {1, 1}},
      {"above the area", Bottom, 100, -20, 400, 300, {100, 0}},
      {"past the right edge", Bottom, 1000, 100, 400, 300, {880, 100}},
      {"right edge flush is within the margin", Bottom, 880, 100, 400, 300, {880, 100}},
      {"one pixel short of the right edge stays", Bottom, 879, 100, 400, 300, {879, 100}},
      {"past the bottom", Bottom, 100, 900, 400, 300, {100, 684}},
      {"past the bottom-right corner", Bottom, 1200, 900, 400, 300, {880, 684}},
      {"wider than the area goes to 0", Bottom, 100, 100, 1500, 300, {0, 100}},
      {"taller than the area goes to 0", Bottom, 100, 100, 400, 1100, {100, 0}},
      {"taskbar left: far right ignores the offset", LeftBar, 1100, 100, 400, 300, {820, 100}},
      {"taskbar left: under the taskbar", LeftBar, 30, 100, 400, 300, {60, 100}},
      {"taskbar left: within the margin of its edge", LeftBar, 60, 100, 400, 300, {60, 100}},
      {"taskbar left: one pixel in stays", LeftBar, 61, 100, 400, 300, {61, 100}},
      {"taskbar left: under it and too wide", LeftBar, 30, 100, 1500, 300, {0, 100}},
      {"taskbar top: under the taskbar", TopBar, 100, 10, 400, 300, {100, 40}},
      {"taskbar top: past the bottom uses the height", TopBar, 100, 900, 400, 300, {100, 684}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeepInArea(c.area, c.left, c.top, c.width, c.height), c.expected) << c.label;
}

struct KeyCase {
  const char* label;
  wchar_t typed;
  bool caretAtStart;
  bool rejected;
};

TEST(FileNameKeyRejected, Table) {
  const KeyCase cases[] = {
      {"letter", L'a', false, false},
      {"letter at the start", L'a', true, false},
      {"Cyrillic letter", L'\u0436', true, false},
      {"digit", L'7', false, false},
      {"dot", L'.', true, false},
      {"tilde", L'~', true, false},
      {"blank inside", L' ', false, false},
      {"blank at the start", L' ', true, true},
      {"double quote", L'"', false, true},
      {"star", L'*', false, true},
      {"slash", L'/', false, true},
      {"colon", L':', false, true},
      {"less than", L'<', false, true},
      {"greater than", L'>', false, true},
      {"question mark", L'?', true, true},
      {"backslash", L'\\', false, true},
      {"pipe is not on the list", L'|', false, false},
      {"Ctrl+C", wchar_t(3), true, false},
      {"Ctrl+V", wchar_t(22), true, false},
      {"Ctrl+X", wchar_t(24), true, false},
      {"Ctrl+Z", wchar_t(26), true, false},
      {"Enter", wchar_t(13), true, false},
      {"Backspace", wchar_t(8), true, false},
      {"zero character", wchar_t(0), true, false},
  };
  // A blank is rejected only at the start. The control characters, the pipe and non-ASCII letters
  // are never rejected.
  for (const auto& c : cases) EXPECT_EQ(FileNameKeyRejected(c.typed, c.caretAtStart), c.rejected) << c.label;
}

}  // namespace
