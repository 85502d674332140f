#pragma once
// A user's pointer and key gestures as real input (SendInput), so they pass through the
// system's input path as hardware does: foreground and focus rules, double-click recognition,
// menus. The input is made on the window thread: under Wine each pointer move also moves the X
// pointer, and the echo of an earlier move may reach the window thread after a later one and
// put the pointer back; Wine passes over the echoes of the moves a thread made itself.
#include <windows.h>

#include "UiThread.h"

// Moves the pointer to a screen pixel and waits until the system has it there.
bool PointerAt(UiThread& ui, POINT screen);
// A left click, or a double click, at a screen pixel.
bool ClickAt(UiThread& ui, POINT screen);
bool DoubleClickAt(UiThread& ui, POINT screen);
// A key pressed and released; with alt, while Alt is held.
void TypeKey(UiThread& ui, WORD virtualKey, bool alt = false);
// Makes the window the foreground window and waits until it is.
bool BringToFront(UiThread& ui, HWND window);
// The middle of a window's title bar, in screen coordinates.
POINT CaptionPoint(HWND window);
// The middle of a window, in screen coordinates.
POINT CentreOf(HWND window);
// The screen point where the window's frame answers the hit-test code (HTCLOSE, ...); {-1, -1}
// when none does.
POINT HitTestPoint(HWND window, LRESULT code);
