#pragma once
// Test support for the byte viewer and the viewer window: real pointer and key input through
// SendInput, files of a given size (sparse when large) and the clipboard's text.
#include <windows.h>
#include <winioctl.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "UiThread.h"

namespace viewer_test {

// Pointer input is made on the window thread: under Wine each move also moves the X pointer,
// and the echo of an earlier move may otherwise arrive after a later one.
inline void SendPointer(UiThread& ui, DWORD flags, POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ui.Run([&] { SendInput(1, &input, sizeof(input)); });
}

// Moves the pointer to a screen point and waits until the system has it there.
inline bool PointerTo(UiThread& ui, POINT at) {
  SendPointer(ui, 0, at);
  const bool there = WaitFor([&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == at.x && now.y == at.y;
  });
  Sleep(100);  // Wine wants a moment between moves
  return there;
}

// drain: wait until the window thread has handled the click (not when the click starts
// something long on that thread).
inline void Click(UiThread& ui, POINT at, bool drain = true) {
  PointerTo(ui, at);
  SendPointer(ui, MOUSEEVENTF_LEFTDOWN, at);
  Sleep(50);
  SendPointer(ui, MOUSEEVENTF_LEFTUP, at);
  if (drain) Drain(ui);
}

inline void DoubleClick(UiThread& ui, POINT at) {
  PointerTo(ui, at);
  for (int i = 0; i < 2; ++i) {
    SendPointer(ui, MOUSEEVENTF_LEFTDOWN, at);
    SendPointer(ui, MOUSEEVENTF_LEFTUP, at);
  }
  Drain(ui);
}

// Presses the left button at from, moves to to in steps and releases it there.
inline void Drag(UiThread& ui, POINT from, POINT to, int steps = 4) {
  PointerTo(ui, from);
  SendPointer(ui, MOUSEEVENTF_LEFTDOWN, from);
  Sleep(100);
  for (int i = 1; i <= steps; ++i) {
    const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    SendPointer(ui, 0, at);
    Sleep(100);
  }
  SendPointer(ui, MOUSEEVENTF_LEFTUP, to);
  Drain(ui);
}

inline void Wheel(UiThread& ui, int delta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = static_cast<DWORD>(delta);
  ui.Run([&] { SendInput(1, &input, sizeof(input)); });
  Drain(ui);
}

// Presses the keys of a chord in order and releases them in reverse (Ctrl+End: {VK_CONTROL,
// VK_END}). From the calling thread, so it works while the window thread is busy.
inline void Keys(std::initializer_list<WORD> chord) {
  for (WORD key : chord) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    if (key == VK_END || key == VK_HOME || key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN ||
        key == VK_LEFT || key == VK_RIGHT || key == VK_INSERT)
      down.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &down, sizeof(down));
  }
  for (auto it = std::rbegin(chord); it != std::rend(chord); ++it) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *it;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    if (*it == VK_END || *it == VK_HOME || *it == VK_PRIOR || *it == VK_NEXT || *it == VK_UP || *it == VK_DOWN ||
        *it == VK_LEFT || *it == VK_RIGHT || *it == VK_INSERT)
      up.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &up, sizeof(up));
  }
}

inline void KeysAndDrain(UiThread& ui, std::initializer_list<WORD> chord) {
  Keys(chord);
  Sleep(50);
  Drain(ui);
}

// Brings the window to the foreground (from its own thread) and waits until it is there.
inline bool ToFront(UiThread& ui, HWND window) {
  ui.Run([&] {
    SetForegroundWindow(window);
    SetActiveWindow(window);
  });
  return WaitFor([&] { return GetForegroundWindow() == window; });
}

// The screen point of a client point of a window.
inline POINT ScreenPoint(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

// Makes a file of the given size: the content at its start and then zeros, sparse when large.
inline bool MakeFileOfSize(const std::wstring& path, uint64_t size, const std::string& start = {}) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD ignored = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  DWORD written = 0;
  bool ok = start.empty() || WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  ok = ok && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

// Writes bytes at an offset of an existing file.
inline bool WriteAtOffset(const std::wstring& path, uint64_t offset, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  DWORD written = 0;
  const bool ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
                  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok;
}

inline std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<no clipboard>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

inline void SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

}  // namespace viewer_test
