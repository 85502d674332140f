#pragma once
// What the screenshot drivers share: the language set as the program sets it, a user's clicks
// and keys as real input, the pointer parked where no window is, and the rectangle to cut.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/Settings.h"
#include "app/SettingsPlace.h"

// The language as a setting: a fresh settings file with only the language in it, loaded as the
// program loads it at start-up (every other setting at its default); the preferences it gives.
inline TPreferences UseLanguageSetting(bool russian) {
  const std::wstring file = SettingsFilePath();
  DeleteFileW(file.c_str());
  WritePrivateProfileStringW(SettingsSection, LanguageKey, russian ? L"1" : L"0", file.c_str());
  return LoadSettings();
}

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Moves the pointer and waits until the system says it is there (Wine moves the X pointer).
inline void PointAt(POINT at) {
  for (int i = 0; i < 20; ++i) {
    SetCursorPos(at.x, at.y);
    Pause(100);
    POINT now{};
    GetCursorPos(&now);
    if (now.x == at.x && now.y == at.y) return;
  }
}

// The pointer in the screen's bottom-right corner, clear of every window: no control shows a
// hover state or a hint that depends on where an earlier step left it.
inline void ParkPointer() {
  PointAt(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  Pause(200);
}

// A real click (left or right) at a screen point.
inline void ClickAt(POINT at, bool right = false) {
  PointAt(at);
  INPUT clicks[2]{};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  Pause(200);
}

// A real double click (two left clicks in quick succession at the same point).
inline void DoubleClickAt(POINT at) {
  PointAt(at);
  INPUT clicks[4]{};
  for (int i = 0; i < 4; ++i) {
    clicks[i].type = INPUT_MOUSE;
    clicks[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  }
  SendInput(4, clicks, sizeof(INPUT));
  Pause(200);
}

inline POINT MiddleOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickOn(HWND window, bool right = false) { ClickAt(MiddleOf(window), right); }

// A real key stroke.
inline void PressKey(WORD key) {
  INPUT strokes[2]{};
  strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
  strokes[0].ki.wVk = strokes[1].ki.wVk = key;
  strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, strokes, sizeof(INPUT));
  Pause(150);
}

// The top-level windows of a class on show, united with rect; false when there is none.
inline bool UniteShown(const wchar_t* className, RECT& rect) {
  bool any = false;
  for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
       window = FindWindowExW(nullptr, window, className, nullptr)) {
    RECT shown{};
    if (!IsWindowVisible(window) || !GetWindowRect(window, &shown)) continue;
    UnionRect(&rect, &rect, &shown);
    any = true;
  }
  return any;
}

inline bool MenuOnShow() {
  RECT ignored{};
  return UniteShown(L"#32768", ignored);
}

inline bool HintOnShow() {
  RECT ignored{};
  return UniteShown(TOOLTIPS_CLASSW, ignored);
}

// The window's rectangle, widened by the popup menus on show (a menu may reach past the window).
inline RECT ShotRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  UniteShown(L"#32768", rect);
  return rect;
}

inline RECT UnitedRect(HWND first, HWND second) {
  RECT a = ShotRect(first), b = ShotRect(second);
  UnionRect(&a, &a, &b);
  return a;
}

// "ready [NAME ]<left> <top> <width> <height>": the script cuts that part of the screen.
inline void SayReady(const char* name, const RECT& rect) {
  std::printf("ready %s%s%ld %ld %ld %ld\n", name, *name ? " " : "", rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top);
  std::fflush(stdout);
}

// Waits for the script: a number of seconds, or until a file of that name exists (60 s at most).
inline void WaitForScript(const std::string& secondsOrFile) {
  if (!secondsOrFile.empty() && secondsOrFile.find_first_not_of("0123456789") == std::string::npos) {
    Pause(std::stoi(secondsOrFile) * 1000);
    return;
  }
  for (int i = 0; i < 600 && GetFileAttributesA(secondsOrFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Pause(100);
}
