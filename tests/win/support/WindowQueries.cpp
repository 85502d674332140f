/*
 * Reads a window's text, class and screen rectangle, and collects the windows of a thread or below
 * a parent, filtered by class through one enumeration callback that carries the wanted class and
 * gathers the results.
 */
#include "tests/win/support/WindowQueries.h"

std::wstring WindowText(HWND window) {
  const int length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  // One extra place for the terminator that WM_GETTEXT writes.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = static_cast<int>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  // Shrinks to the count actually copied, dropping the terminator and any part lost if the text
  // got shorter between the two messages.
  text.resize(static_cast<size_t>(copied));
  return text;
}

std::wstring ClassNameOf(HWND window) {
  wchar_t name[256] = L"";
  // Class names longer than 255 characters come back cut.
  GetClassNameW(window, name, 256);
  return name;
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

namespace {
struct Search {
  std::wstring className;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  // An empty class name matches every window.
  if (search->className.empty() || ClassNameOf(window) == search->className) search->found.push_back(window);
  return TRUE;
}
}  // namespace

std::vector<HWND> ThreadWindows(DWORD threadId, const std::wstring& className) {
  Search search{className, {}};
  // EnumThreadWindows lists top-level windows only.
  EnumThreadWindows(threadId, Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindVisibleThreadWindow(DWORD threadId, const std::wstring& className) {
  for (HWND window : ThreadWindows(threadId, className))
    if (IsWindowVisible(window)) return window;
  return nullptr;
}

std::vector<HWND> ChildWindows(HWND parent, const std::wstring& className) {
  Search search{className, {}};
  // EnumChildWindows also walks nested descendants, not only direct children.
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
