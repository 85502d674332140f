#pragma once
// One way for tests, benchmarks and screenshot drivers to reach the object behind a window that
// opened on its own (a modal window made inside a call): the visible top-level window of that
// class on the calling thread, as its object. Call it on the window's thread.
#include <windows.h>

#include "ui/common/Window.h"

template <class Form>
Form* FindThreadForm(const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    HWND found;
  } search{className, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (!IsWindowVisible(window) || lstrcmpW(name, s->className) != 0) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return dynamic_cast<Form*>(TWindow::FromHandle(search.found));
}
