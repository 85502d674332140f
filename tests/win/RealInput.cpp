/*
 * Sends pointer and key gestures through SendInput on the window thread, then waits or pauses so
 * each gesture reaches the window before the next one. A pointer move is confirmed by polling the
 * cursor position, and clicks first place the pointer that way. Helpers also give screen points on
 * a window's caption, its centre, or where its frame answers a hit-test code.
 */
#include "RealInput.h"

#include <cstdint>
#include <vector>

namespace {

// Wine needs a moment between gestures to pass each one through to the window.
constexpr DWORD GestureGap = 100;

void SendMouse(UiThread& ui, DWORD flags, POINT screen) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute input spans 0..65535 across the screen; rounding up keeps the pixel from coming out
  // one short: x=100 on a 1366-wide screen gives 4798, where truncating would give 4797, which
  // maps back to 99.
  input.mi.dx = LONG((int64_t(screen.x) * 65536 + w - 1) / w);
  input.mi.dy = LONG((int64_t(screen.y) * 65536 + h - 1) / h);
  // The move flag goes with every event, so a button press also lands at the given point.
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ui.Run([&] { SendInput(1, &input, sizeof input); });
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool PointerAt(UiThread& ui, POINT screen) {
  SendMouse(ui, 0, screen);
  // The pause below comes even when the cursor never reached the point and false is returned.
  const bool there = WaitFor([&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == screen.x && now.y == screen.y;
  });
  Sleep(GestureGap);
  return there;
}

bool ClickAt(UiThread& ui, POINT screen) {
  if (!PointerAt(ui, screen)) return false;
  SendMouse(ui, MOUSEEVENTF_LEFTDOWN, screen);
  SendMouse(ui, MOUSEEVENTF_LEFTUP, screen);
  Sleep(GestureGap);
  return true;
}

bool DoubleClickAt(UiThread& ui, POINT screen) {
  if (!PointerAt(ui, screen)) return false;
  // Both down/up pairs go out with no pause between them, so the system can see a double click.
  for (int i = 0; i < 2; ++i) {
    SendMouse(ui, MOUSEEVENTF_LEFTDOWN, screen);
    SendMouse(ui, MOUSEEVENTF_LEFTUP, screen);
  }
  Sleep(GestureGap);
  return true;
}

void TypeKey(UiThread& ui, WORD virtualKey, bool alt) {
  std::vector<INPUT> inputs;
  // Alt goes down before the key and up after it.
  if (alt) inputs.push_back(KeyInput(VK_MENU, false));
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  if (alt) inputs.push_back(KeyInput(VK_MENU, true));
  ui.Run([&] { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); });
  Sleep(GestureGap);
}

bool BringToFront(UiThread& ui, HWND window) {
  ui.Run([&] { SetForegroundWindow(window); });
  return WaitFor([&] { return GetForegroundWindow() == window; });
}

POINT CaptionPoint(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int frame = GetSystemMetrics(SM_CYFRAME);
  return POINT{(r.left + r.right) / 2, r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2};
}

POINT CentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT HitTestPoint(HWND window, LRESULT code) {
  RECT r{};
  GetWindowRect(window, &r);
  // Every second pixel of the top 40 rows, scanning from the right edge leftwards; the first match
  // wins.
  for (int y = r.top; y < r.top + 40 && y < r.bottom; y += 2)
    for (int x = r.right - 1; x > r.left; x -= 2)
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code) return POINT{x, y};
  return POINT{-1, -1};
}
