#pragma once
// The main window's layout sizes at 96 DPI, shared by its building and its resizing.

namespace main_window_layout {
inline constexpr int FormWidth = 666;
inline constexpr int FormHeight = 444;
inline constexpr int CommandBarHeight = 26;
}  // namespace main_window_layout
