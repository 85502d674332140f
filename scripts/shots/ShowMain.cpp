// Screenshot driver for the main window: runs the real window on this thread and, from a second
// thread, drives it as a user would, stopping at each state the script photographs.
// Usage: Scourly.exe SIGNAL_DIR FIXTURE_DIR BIG_TREE_DIR EMPTY_DIR (Windows paths ending in "\")
// Prints "ready NAME" and waits for SIGNAL_DIR\NAME.done before going on.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/FoundList.h"
#include "system/AppMessages.h"
#include "system/ProgramValues.h"
#include "tests/win/FindControl.h"
#include "ui/common/Cursors.h"
#include "ui/common/Form.h"
#include "ui/main/MainWindow.h"

namespace {

std::wstring signalDir;
DWORD uiThreadId = 0;

void Ready(const std::wstring& name) {
  std::printf("ready %ls\n", name.c_str());
  std::fflush(stdout);
  const std::wstring done = signalDir + name + L".done";
  for (int i = 0; i < 600 && GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
}

HWND WaitForWindow(const wchar_t* className, bool needTree = false) {
  for (int i = 0; i < 300; ++i) {
    struct S {
      const wchar_t* cls;
      bool tree;
      HWND found;
    } s{className, needTree, nullptr};
    EnumThreadWindows(
        uiThreadId,
        [](HWND w, LPARAM p) -> BOOL {
          auto* s = reinterpret_cast<S*>(p);
          wchar_t cls[64];
          GetClassNameW(w, cls, 64);
          if (IsWindowVisible(w) && wcscmp(cls, s->cls) == 0 &&
              (!s->tree || FindWindowExW(w, nullptr, L"SysTreeView32", nullptr) ||
               FindWindowExW(FindWindowExW(w, nullptr, L"SHBrowseForFolder ShellNameSpace Control", nullptr), nullptr,
                             L"SysTreeView32", nullptr))) {
            s->found = w;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    Sleep(50);
  }
  return nullptr;
}

void Choose(const std::wstring& folder) {
  HWND chooser = WaitForWindow(L"#32770", true);
  if (!chooser) return;
  std::wstring path = folder;
  if (path.size() > 3 && path.back() == L'\\') path.pop_back();
  // The chooser fills its tree after it appears: select once it has settled.
  Sleep(800);
  SendMessageW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
  Sleep(300);
  SendMessageW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
  Sleep(300);
  PostMessageW(chooser, WM_COMMAND, IDOK, 0);
}

// The main window the driver photographs.
TMainWindow* shownWindow = nullptr;

void WaitForMode(TWorkPage mode) {
  for (int i = 0; i < 1200 && shownWindow->ShownPage() != mode; ++i) Sleep(50);
  Sleep(400);
}

void Click(int id) { PostMessageW(FindControl(shownWindow->Handle(), id), BM_CLICK, 0, 0); }

// A real left click at a screen point.
void PressAt(POINT at) {
  SetCursorPos(at.x, at.y);
  Sleep(200);
  INPUT clicks[2]{};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
}

void Drive(std::wstring fixture, std::wstring big, std::wstring empty) {
  const HWND main = shownWindow->Handle();
  Choose(fixture);
  WaitForMode(TWorkPage::Results);
  const HWND list = FindControl(main, idListView);
  ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(main, WM_COMMAND, cmPmUndelete, 0);  // keep one file
  Ready(L"results-en");
  SendMessageW(main, WM_COMMAND, cmRussian, 0);
  Sleep(300);
  Ready(L"results-ru");
  SendMessageW(main, WM_COMMAND, cmEnglish, 0);
  // The context menu of a marked file.
  ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  RECT r{LVIR_BOUNDS};
  SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  POINT at{r.left + 60, (r.top + r.bottom) / 2};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  NMHDR rclick{list, UINT_PTR(idListView), UINT(NM_RCLICK)};
  PostMessageW(GetParent(list), WM_NOTIFY, idListView, reinterpret_cast<LPARAM>(&rclick));
  WaitForWindow(L"#32768");
  Sleep(300);
  Ready(L"context-menu");
  PostMessageW(main, WM_CANCELMODE, 0, 0);
  Sleep(300);
  // The Tools menu, opened with the pointer, the Recycle Bin item highlighted under it.
  RECT tools{};
  GetMenuItemRect(main, GetMenu(main), 1, &tools);
  PressAt(POINT{(tools.left + tools.right) / 2, (tools.top + tools.bottom) / 2});
  if (HWND menuWindow = WaitForWindow(L"#32768")) {
    RECT item{};
    GetMenuItemRect(menuWindow, GetSubMenu(GetMenu(main), 1), 2, &item);
    SetCursorPos((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    Sleep(500);
    Ready(L"tools-menu");
  }
  for (int i = 0; i < 2; ++i) {
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
    Sleep(200);
  }
  // Removal: the attention notice, the question, the outcome.
  Click(idBtnDelete);
  if (HWND notice = WaitForWindow(L"TfrmAttention")) {
    Sleep(600);
    Ready(L"attention");
    PostMessageW(notice, WM_CLOSE, 0, 0);
    for (HWND child = GetWindow(notice, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    }
  }
  if (HWND question = WaitForWindow(L"TfrmOrvoMsg")) {
    Sleep(300);
    Ready(L"confirm");
    PostMessageW(FindControl(question, IDOK), BM_CLICK, 0, 0);
  }
  Sleep(1500);
  Ready(L"removed");
  // A big tree, photographed while it is being scanned.
  Click(idBtnOpenE);
  Choose(big);
  for (int i = 0; i < 200 && shownWindow->ShownPage() != TWorkPage::Scanning; ++i) Sleep(20);
  Sleep(1500);
  Ready(L"scanning");
  WaitForMode(TWorkPage::Results);
  Click(idBtnOpenE);
  Choose(empty);
  WaitForMode(TWorkPage::Messages);
  Ready(L"nothing-found");
  PostMessageW(main, WM_CLOSE, 0, 0);
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 5) return 2;
  signalDir = argv[1];
  const std::wstring fixture = argv[2], big = argv[3], empty = argv[4];
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const TCursorSet cursors;
  SettingsFileExisted = true;
  uiThreadId = GetCurrentThreadId();
  TMainWindow window;
  shownWindow = &window;
  window.SetCursors(&cursors);
  window.SetFileViewer([](const std::wstring&) {});  // the item menu's "View" is shown
  window.CreateMainWindow();
  window.Show();
  std::thread driver(Drive, fixture, big, empty);
  RunMessageLoop();
  driver.join();
  return 0;
}
