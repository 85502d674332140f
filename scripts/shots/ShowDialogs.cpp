// Shows one window for screenshots: the mask dialog's pages, the attention notice, a message
// window, the About window, the viewer (with its Tools menu open) or the main window with its
// folder prompt; built and run by scripts/screenshots-dialogs.sh and scripts/screenshots-dpi.sh.
// Arguments: mask-standard | mask-customer | attention | message | about | viewer | viewer-menu |
// main, en | ru, seconds. Prints
// "ready <left> <top> <width> <height>" once the window is on screen
// and closes it after the given number of seconds.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "system/SystemInfo.h"
#include "tests/win/FindControl.h"
#include "ui/common/AboutWindow.h"
#include "ui/common/Cursors.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/AttentionNotice.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MaskDialog.h"
#include "viewer/ViewerWindow.h"

namespace {

HWND WaitForWindow(const wchar_t* className) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    HWND window = FindWindowW(className, nullptr);
    if (window && IsWindowVisible(window)) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// A small text file in the temporary folder for the viewer to show.
std::wstring ViewerSample() {
  wchar_t folder[MAX_PATH] = L"";
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"scourly-shot.txt";
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog.\r\n";
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  return path;
}

void PostClick(HWND control, int x, int y) {
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "mask-standard";
  const bool russian = argc > 2 && std::strcmp(argv[2], "ru") == 0;
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 3;
  // The program's cursors: the main window shows them; the other windows here have no owner of
  // ours to take them from and show the system's (the pictures do not show the pointer).
  const TCursorSet cursors;
  CurrentLanguage = russian ? LangRussian : LangEnglish;
  const bool attention = what == "attention";
  const bool customer = what == "mask-customer";
  const bool message = what == "message";
  const bool mainWindow = what == "main";
  const bool about = what == "about";
  const bool viewerMenu = what == "viewer-menu";
  const bool viewer = what == "viewer" || viewerMenu;
  tAboutHooks aboutHooks = DefaultAboutHooks();
  if (about) aboutHooks.ClockSeconds = [] { return 1; };  // drops in from the top
  const DWORD uiThread = GetCurrentThreadId();

  std::thread driver([&] {
    if (mainWindow) {
      // The first start opens the mask dialog first; once it is closed the window asks for
      // nothing and shows its folder prompt.
      if (const HWND mask = WaitForWindow(L"TfrmMask")) {
        PostMessageW(mask, WM_KEYDOWN, VK_ESCAPE, 0);
        for (int i = 0; i < 100 && IsWindowVisible(mask); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    const HWND window = WaitForWindow(attention ? L"TfrmAttention"
                                      : message ? L"TfrmOrvoMsg"
                                      : about ? AboutWindowClass
                                      : viewer ? ViewerWindowClass
                                      : mainWindow ? MainWindowClass
                                                   : L"TfrmMask");
    if (!window) {
      std::printf("no window\n");
      std::fflush(stdout);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (customer) {
      const HWND tabs = FindControl(window, TMaskDialog::idPageControl);
      RECT tab{};
      SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
      PostClick(tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
      const HWND edit = FindControl(window, TMaskDialog::idEdit);
      for (wchar_t c : std::wstring(L"tmp1")) PostMessageW(edit, WM_CHAR, c, 1);
    } else if (about) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // until it has arrived
    } else if (viewer) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the file loads at the first activation
      if (viewerMenu) PostClick(FindControl(window, TViewerWindow::idTools), 4, 4);
    } else if (!attention && !message && !mainWindow) {
      // Mask 3 switched on, so OK shows enabled.
      PostClick(FindControl(window, TMaskDialog::idImage1 + 2), 2, 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // let it paint
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("ready %ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (attention) {
      PostMessageW(FindControl(window, TAttentionNotice::idClose), BM_CLICK, 0, 0);
    } else if (mainWindow) {
      PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
    } else if (viewerMenu) {
      // The first Escape closes the menu, the second the viewer.
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    }
  });
  if (attention) {
    ShowAttentionNotice(nullptr);
  } else if (message) {
    // The scan summary: several lines with tabs.
    ShowMessageWindow(L"Mask:\t\t\t*.TMP *.BAK ~*.*\rScanned:\r\tfolders:\t\t1,204\r\tfiles:\t\t20,480\r"
                      L"Found for delete:\t37\rTime scan:\t\t00:00:04",
                      mkInformation);
  } else if (mainWindow) {
    SettingsFileExisted = false;
    TMainWindow window;
    window.SetCursors(&cursors);
    window.CreateMainWindow();
    window.Show();
    SetForegroundWindow(window.Handle());
    RunMessageLoop();
  } else if (about) {
    ShowAbout(L"1.3 BETA", L"2011-2012", aboutHooks);
  } else if (viewer) {
    ShowFileDump(ViewerSample(), false);
  } else {
    ShowMaskDialog();
  }
  driver.join();
  return 0;
}
