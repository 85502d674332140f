#pragma once
// A user's gestures as real input: pointer moves, button presses and key strokes go through
// SendInput, so the system's own rules apply as for hardware (double clicks only for classes
// that take them, hit testing, capture, focus, foreground, menus). A posted WM_LBUTTONDBLCLK
// or WM_KEYDOWN skips all of that and passes where a user fails.
//
// The input is made on the window thread: under Wine each move also moves the X pointer, and
// the echo of an earlier move may reach the window thread after a later one and put the
// pointer back; Wine passes over the echoes of the moves a thread made itself. Each gesture
// returns once the window thread has taken its input from its queue.
#include <windows.h>

#include <vector>

#include "tests/win/support/UiThread.h"

enum class TMouseButton { Left, Right };

class RealInput {
 public:
  explicit RealInput(UiThread& ui) : ui_(ui) {}

  // Makes the window's top-level window the foreground window; true once it is.
  bool BringToFront(HWND window);
  // Moves the pointer to a screen point; returns where it really is once it got there.
  POINT MoveTo(POINT screen);
  void Press(TMouseButton button = TMouseButton::Left);
  void Release(TMouseButton button = TMouseButton::Left);
  // Moves there, then presses and releases.
  void Click(POINT screen, TMouseButton button = TMouseButton::Left);
  // Moves there, then presses and releases without waiting for the window thread to take the
  // click: for a click that keeps that thread busy (a long search, a window's start-up).
  void ClickAndGo(POINT screen);
  // Moves there, then two clicks in quick succession at the same point.
  void DoubleClick(POINT screen);
  // Presses the left button at from, moves to to in steps (pausing between them, as a hand
  // would) and releases it there.
  void Drag(POINT from, POINT to, int steps = 4);
  // Turns the wheel where the pointer is: WHEEL_DELTA per notch, negative towards the user.
  void Wheel(int delta);
  // Presses and releases the key with the modifiers (VK_CONTROL, VK_MENU, VK_SHIFT) held.
  void Key(WORD key, std::vector<WORD> modifiers = {});
  // The same from the calling thread, without waiting: for a key the window thread looks for
  // while it is busy (Escape during a search).
  static void KeyFromThisThread(WORD key, std::vector<WORD> modifiers = {});
  // Points at an item of an open popup menu, then clicks it.
  void ChooseMenuItem(HWND popup, int position);

 private:
  void Send(std::vector<INPUT> inputs);
  UiThread& ui_;
};

// A point of the window's client area on the screen.
POINT ScreenPoint(HWND window, int clientX, int clientY);
// The middle of the window on the screen.
POINT MiddleOf(HWND window);
// A point on the window's title bar, clear of its icon and buttons.
POINT TitleBarPoint(HWND window);
// The middle of a menu item on the screen (a popup menu on show, or a window's menu bar).
POINT MenuItemPoint(HWND window, HMENU menu, int position);
// The popup menu window (#32768) the thread shows (the one of that menu, when given), once it
// is up; null after the deadline.
HWND WaitForPopupMenu(DWORD thread, HMENU menu = nullptr);
HMENU MenuOfPopup(HWND popup);
// Whether the thread shows no popup menu any more (waits for it to go).
bool PopupMenuGone(DWORD thread);
