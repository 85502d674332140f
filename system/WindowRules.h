#pragma once
// Portable rules behind the shared window operations: where a window goes in the work area and
// which typed characters a file-name field refuses.
#include <cstdint>

// The work area as the system reports it (the screen less the taskbar), in screen pixels.
struct tWorkArea {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// A window's left and top edge.
struct tWindowPos {
  int Left = 0;
  int Top = 0;
  friend bool operator==(const tWindowPos&, const tWindowPos&) = default;
};

// The margin KeepInWorkArea allows before it pulls a window back, in pixels.
inline constexpr int WorkAreaMargin = 1;

// Centres a window of the given size in the work area's width and height. The work area's own
// offsets are not added; a position below 0 or beyond the area's extent becomes 0.
tWindowPos CentreInArea(const tWorkArea& area, int width, int height);

// Pulls a moved window back into the work area. Every test looks at the position as it came
// in; the right and bottom limits are the area's width and height, not its right and bottom.
tWindowPos KeepInArea(const tWorkArea& area, int left, int top, int width, int height);

// Whether a file-name field swallows this typed character. caretAtStart: the selection starts
// at position 0, where a blank is refused.
bool FileNameKeyRejected(wchar_t typed, bool caretAtStart);

// The About window's helpers: the negated absolute value of a number.
inline int NegAbs(int value) { return value < 0 ? value : -value; }
