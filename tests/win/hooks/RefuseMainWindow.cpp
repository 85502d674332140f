// A hook library for the start-up tests: set on a started program's main thread (WH_CBT), it
// refuses the creation of the main window, so CreateWindowExW fails there as it would for want
// of resources, and lets every other window be made.
#include <windows.h>

#include "ui/main/MainWindow.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseMainWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    wchar_t name[64] = L"";
    GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
    if (lstrcmpW(name, MainWindowClass) == 0) return 1;  // refused
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
