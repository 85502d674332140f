#include "tests/win/support/RealInput.h"

#include <cstdint>
#include <cstdlib>

namespace {

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = dx;
  input.mi.dy = dy;
  return input;
}

// The keys a keyboard sends with the extended flag (apart from their numeric-pad twins).
bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_INSERT: case VK_DELETE: case VK_APPS:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// A chord: the modifiers pressed in order, the key pressed and released, the modifiers released
// in reverse.
std::vector<INPUT> ChordInputs(WORD key, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) inputs.push_back(KeyInput(*it, true));
  return inputs;
}

// Normalised coordinates that the system maps back onto exactly this pixel.
INPUT MoveInput(POINT screen) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const LONG dx = static_cast<LONG>((int64_t(screen.x) * 65536 + w - 1) / w);
  const LONG dy = static_cast<LONG>((int64_t(screen.y) * 65536 + h - 1) / h);
  return MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy);
}

DWORD DownFlag(TMouseButton button) {
  return button == TMouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
}
DWORD UpFlag(TMouseButton button) { return button == TMouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP; }

}  // namespace

void RealInput::Send(std::vector<INPUT> inputs) {
  ui_.Run([&] { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); });
  // Done once the window thread has taken the input from its queue (and, as it handles sent
  // messages only between two messages of its own, has handled it).
  WaitFor([&] { return ui_.Run([] { return HIWORD(GetQueueStatus(QS_INPUT)) == 0; }); }, std::chrono::seconds(5));
  Drain(ui_);
}

bool RealInput::BringToFront(HWND window) {
  const HWND root = GetAncestor(window, GA_ROOT);
  ui_.Run([&] {
    SetForegroundWindow(root);
    SetActiveWindow(root);
  });
  return WaitFor([&] { return GetForegroundWindow() == root; }, std::chrono::seconds(5));
}

POINT RealInput::MoveTo(POINT screen) {
  Send({MoveInput(screen)});
  POINT now{};
  WaitFor([&] {
    GetCursorPos(&now);
    return std::abs(now.x - screen.x) <= 1 && std::abs(now.y - screen.y) <= 1;
  });
  return now;
}

void RealInput::Press(TMouseButton button) { Send({MouseInput(DownFlag(button))}); }

void RealInput::Release(TMouseButton button) { Send({MouseInput(UpFlag(button))}); }

void RealInput::Click(POINT screen, TMouseButton button) {
  MoveTo(screen);
  Send({MouseInput(DownFlag(button)), MouseInput(UpFlag(button))});
}

void RealInput::ClickAndGo(POINT screen) {
  MoveTo(screen);
  std::vector<INPUT> inputs{MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  ui_.Run([&] { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); });
}

void RealInput::Drag(POINT from, POINT to, int steps) {
  MoveTo(from);
  Press();
  Sleep(100);  // Wine wants a moment between moves
  for (int i = 1; i <= steps; ++i) {
    Send({MoveInput(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps})});
    Sleep(100);
  }
  Release();
}

void RealInput::Wheel(int delta) {
  INPUT input = MouseInput(MOUSEEVENTF_WHEEL);
  input.mi.mouseData = static_cast<DWORD>(delta);
  Send({input});
}

void RealInput::DoubleClick(POINT screen) {
  MoveTo(screen);
  // One batch: the second press comes well within the double-click time.
  Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_LEFTDOWN),
        MouseInput(MOUSEEVENTF_LEFTUP)});
}

void RealInput::Key(WORD key, std::vector<WORD> modifiers) { Send(ChordInputs(key, modifiers)); }

void RealInput::KeyFromThisThread(WORD key, std::vector<WORD> modifiers) {
  std::vector<INPUT> inputs = ChordInputs(key, modifiers);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

POINT ScreenPoint(HWND window, int clientX, int clientY) {
  POINT p{clientX, clientY};
  ClientToScreen(window, &p);
  return p;
}

POINT MiddleOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT TitleBarPoint(HWND window) {
  TITLEBARINFO info{};
  info.cbSize = sizeof(info);
  RECT bar{};
  if (GetTitleBarInfo(window, &info) && info.rcTitleBar.bottom > info.rcTitleBar.top) {
    bar = info.rcTitleBar;
  } else {
    // Between the top frame and the client area (less the menu bar).
    GetWindowRect(window, &bar);
    bar.top += GetSystemMetrics(SM_CYFRAME);
    bar.bottom = bar.top + GetSystemMetrics(SM_CYCAPTION) - 1;
  }
  return POINT{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
}

POINT MenuItemPoint(HWND window, HMENU menu, int position) {
  RECT r{};
  GetMenuItemRect(window, menu, static_cast<UINT>(position), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void RealInput::ChooseMenuItem(HWND popup, int position) {
  const POINT at = MenuItemPoint(popup, MenuOfPopup(popup), position);
  // A menu highlights the item under the pointer first; the click then chooses it.
  MoveTo(at);
  Click(at);
}

HWND WaitForPopupMenu(DWORD thread, HMENU menu) {
  HWND popup = nullptr;
  WaitFor([&] {
    for (HWND window : ThreadWindows(thread, L"#32768"))
      if (IsWindowVisible(window) && (!menu || MenuOfPopup(window) == menu)) popup = window;
    return popup != nullptr;
  });
  return popup;
}

HMENU MenuOfPopup(HWND popup) { return reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)); }

bool PopupMenuGone(DWORD thread) {
  return WaitFor([&] { return FindVisibleThreadWindow(thread, L"#32768") == nullptr; });
}
