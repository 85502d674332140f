// Screenshot driver for the main window: runs the real window on this thread and, from a second
// thread, drives it as a user would, stopping at each state the script photographs.
// Usage: Scourly.exe SIGNAL_DIR en|ru FIXTURE_DIR EMPTY_DIR [BIG_TREE_DIR] (Windows paths ending
// in "\"; the language is set as a setting; the scanning page only with a big tree).
// Prints "ready NAME <left> <top> <width> <height>" (the part of the screen to cut) and waits
// for SIGNAL_DIR\NAME.done before going on.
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
#include "scripts/shots/ShotSupport.h"
#include "tests/win/support/FindControl.h"
#include "ui/common/Cursors.h"
#include "ui/common/Form.h"
#include "ui/main/AttentionNotice.h"
#include "ui/main/MainWindow.h"

namespace {

std::wstring signalDir;
DWORD uiThreadId = 0;

void Ready(const std::wstring& name, const RECT& rect) {
  SayReady(std::string(name.begin(), name.end()).c_str(), rect);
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

// Waits until no popup menu is on show.
void WaitForMenusGone() {
  for (int i = 0; i < 100 && MenuOnShow(); ++i) Sleep(50);
  Sleep(200);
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

// The button of the command page in the language shown.
HWND CommandButton(int englishId, int russianId) {
  const HWND english = FindControl(shownWindow->Handle(), englishId);
  return english && IsWindowVisible(english) ? english : FindControl(shownWindow->Handle(), russianId);
}

// A point on a row's caption, in screen coordinates.
POINT RowPoint(HWND list, int row) {
  RECT r{LVIR_BOUNDS};
  SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
  POINT at{r.left + 60, (r.top + r.bottom) / 2};
  ClientToScreen(list, &at);
  return at;
}

// A menu item of the menu bar or of an open popup menu, in screen coordinates.
POINT MenuItemMiddle(HWND window, HMENU menu, int position) {
  RECT item{};
  GetMenuItemRect(window, menu, UINT(position), &item);
  return POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

void Drive(std::wstring fixture, std::wstring big, std::wstring empty) {
  const HWND main = shownWindow->Handle();
  // A run with settings asks for the folder at once: cancelled, the window shows its prompt.
  if (HWND chooser = WaitForWindow(L"#32770", true)) {
    Sleep(800);
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 200 && IsWindow(chooser); ++i) Sleep(50);
  }
  ParkPointer();
  Ready(L"start", ShotRect(main));
  ClickOn(CommandButton(idBtnOpenE, idBtnOpenR));
  Choose(fixture);
  WaitForMode(TWorkPage::Results);
  // One file kept: its row double-clicked.
  const HWND list = FindControl(main, idListView);
  DoubleClickAt(RowPoint(list, 2));
  ParkPointer();
  Ready(L"results", ShotRect(main));
  // The context menu of a marked file, opened with the right button.
  ClickAt(RowPoint(list, 1), true);
  WaitForWindow(L"#32768");
  Sleep(300);
  Ready(L"context-menu", ShotRect(main));
  PressKey(VK_ESCAPE);
  WaitForMenusGone();
  // The Tools menu, opened with the pointer, the Recycle Bin item highlighted under it.
  ClickAt(MenuItemMiddle(main, GetMenu(main), 1));
  if (HWND menuWindow = WaitForWindow(L"#32768")) {
    PointAt(MenuItemMiddle(menuWindow, GetSubMenu(GetMenu(main), 1), 2));
    Sleep(500);
    Ready(L"tools-menu", ShotRect(main));
  }
  PressKey(VK_ESCAPE);
  PressKey(VK_ESCAPE);
  WaitForMenusGone();
  // Removal: the attention notice (closed), the question, the outcome.
  ClickOn(FindControl(main, idBtnDelete));
  if (HWND notice = WaitForWindow(L"TfrmAttention")) {
    Sleep(600);
    ClickOn(FindControl(notice, TAttentionNotice::idClose));
  }
  if (HWND question = WaitForWindow(L"TfrmOrvoMsg")) {
    ParkPointer();
    Sleep(300);
    Ready(L"confirm", UnitedRect(main, question));
    ClickOn(FindControl(question, IDOK));
  }
  for (int i = 0; i < 600 && shownWindow->Mode() != TWindowMode::Done; ++i) Sleep(50);
  ParkPointer();
  Sleep(300);
  Ready(L"removed", ShotRect(main));
  if (!big.empty()) {
    // A big tree, photographed while it is being scanned (the counts and the clock differ
    // from run to run).
    ClickOn(CommandButton(idBtnOpenE, idBtnOpenR));
    Choose(big);
    for (int i = 0; i < 200 && shownWindow->ShownPage() != TWorkPage::Scanning; ++i) Sleep(20);
    ParkPointer();
    Sleep(1000);
    Ready(L"scanning", ShotRect(main));
    WaitForMode(TWorkPage::Results);
  }
  ClickOn(CommandButton(idBtnOpenE, idBtnOpenR));
  Choose(empty);
  WaitForMode(TWorkPage::Messages);
  for (int i = 0; i < 200 && shownWindow->Mode() != TWindowMode::Idle; ++i) Sleep(50);
  ParkPointer();
  Ready(L"nothing-found", ShotRect(main));
  PostThreadMessageW(uiThreadId, WM_QUIT, 0, 0);
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 5) return 2;
  signalDir = argv[1];
  const bool russian = std::wstring(argv[2]) == L"ru";
  const std::wstring fixture = argv[3], empty = argv[4], big = argc > 5 ? argv[5] : L"";
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const TCursorSet cursors;
  TPreferences preferences = UseLanguageSetting(russian);
  ParkPointer();
  uiThreadId = GetCurrentThreadId();
  TMainWindow window(preferences);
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
