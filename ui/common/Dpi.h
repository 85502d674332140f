#pragma once
// Screen resolution. Every layout value of the program is a pixel count at 96 DPI, the design
// resolution; ScaleToDpi turns it into pixels of a window shown at another resolution. The
// program is per-monitor aware: each top-level window has the DPI of its monitor and follows it
// when it moves to another one.
#include <windows.h>

inline constexpr int DesignDpi = 96;

// A 96-DPI design value in pixels at dpi (rounded to the nearest pixel).
inline int ScaleToDpi(int designValue, int dpi) { return MulDiv(designValue, dpi, DesignDpi); }

// The DPI the system lays out for: the primary monitor's at start-up.
int SystemDpi();
// The DPI the window is shown at (GetDpiForWindow; the system's where that is missing).
int WindowDpi(HWND window);
// A system metric (GetSystemMetrics index) at dpi.
int SystemMetricForDpi(int index, int dpi);
// The outer rectangle of a window with the client rectangle rect, at dpi.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi);
