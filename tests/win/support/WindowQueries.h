#pragma once
// What a test asks of windows, its own or another thread's or process's: their text, class and
// place, and the windows of a thread or below a window by class.
#include <windows.h>

#include <string>
#include <vector>

// Top-level windows of a thread with the given class name (all classes when empty).
std::vector<HWND> ThreadWindows(DWORD threadId, const std::wstring& className = {});
// The first visible one, or null.
HWND FindVisibleThreadWindow(DWORD threadId, const std::wstring& className);
// Direct and nested children with the given class name.
std::vector<HWND> ChildWindows(HWND parent, const std::wstring& className);

std::wstring WindowText(HWND window);
std::wstring ClassNameOf(HWND window);
RECT ScreenRect(HWND window);
