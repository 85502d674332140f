#include <windows.h>

#include "system/MessageBoxes.h"

namespace {
// The owner is the active window of this thread, so the box is modal to what the user sees.
void ShowBox(const std::wstring& text, const std::wstring& title, bool error) {
  MessageBoxW(GetActiveWindow(), text.c_str(), MessageBoxCaption(title, error).c_str(),
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}
}  // namespace

void ShowErrorBox(const std::wstring& text, const std::wstring& title) { ShowBox(text, title, true); }
void ShowInfoBox(const std::wstring& text, const std::wstring& title) { ShowBox(text, title, false); }
