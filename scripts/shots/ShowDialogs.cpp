// Shows one window for screenshots: the mask dialog's pages, the attention notice, a message
// window, the About window, the viewer (with its Tools menu open) or the main window with its
// folder prompt; built and run by scripts/screenshots-dialogs.sh, scripts/screenshots-dpi.sh and
// scripts/screenshots-all.sh.
// Arguments: mask-standard | mask-customer | attention | message | about | viewer | viewer-menu |
// main, en | ru, then the number of seconds to keep the window or the name of a file to wait for.
// Prints "ready <left> <top> <width> <height>" once the window is on screen and settled, and
// closes it after those seconds or once that file exists.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "system/SystemInfo.h"
#include "tests/win/support/FindControl.h"
#include "ui/common/AboutWindow.h"
#include "ui/common/Cursors.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/AttentionNotice.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MaskDialog.h"
#include "scripts/shots/ShotSupport.h"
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

// Waits until the window has stopped moving (the About window flies in), up to ten seconds.
void WaitUntilStill(HWND window) {
  RECT last{};
  GetWindowRect(window, &last);
  int still = 0;
  for (int i = 0; i < 200 && still < 10; ++i) {
    Pause(50);
    RECT now{};
    GetWindowRect(window, &now);
    still = EqualRect(&now, &last) ? still + 1 : 0;
    last = now;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "mask-standard";
  const bool russian = argc > 2 && std::strcmp(argv[2], "ru") == 0;
  const std::string until = argc > 3 ? argv[3] : "3";
  // The program's cursors: the main window shows them; the other windows here have no owner of
  // ours to take them from and show the system's (the pictures do not show the pointer).
  const TCursorSet cursors;
  TPreferences preferences = UseLanguageSetting(russian);
  ParkPointer();
  const bool attention = what == "attention";
  const bool customer = what == "mask-customer";
  const bool message = what == "message";
  const bool mainWindow = what == "main";
  const bool about = what == "about";
  const bool viewerMenu = what == "viewer-menu";
  const bool viewer = what == "viewer" || viewerMenu;
  tAboutHooks aboutHooks = DefaultAboutHooks();
  if (about) {
    aboutHooks.ClockSeconds = [] { return 1; };                  // drops in from the top
    aboutHooks.CpuMHz = [](std::stop_token) { return 2000.0; };  // a measured clock differs from run to run
  }
  const DWORD uiThread = GetCurrentThreadId();

  std::thread driver([&] {
    if (mainWindow) {
      // The first start opens the mask dialog first; once it is closed the window asks for
      // nothing and shows its folder prompt.
      if (const HWND mask = WaitForWindow(L"TfrmMask")) {
        PostMessageW(mask, WM_KEYDOWN, VK_ESCAPE, 0);
        for (int i = 0; i < 100 && IsWindowVisible(mask); ++i) Pause(50);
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
    Pause(500);
    if (customer) {
      // The Customer tab, clicked, and a mask typed into its field.
      const HWND tabs = FindControl(window, TMaskDialog::idPageControl);
      RECT tab{};
      SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
      POINT at{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
      ClientToScreen(tabs, &at);
      ClickAt(at);
      for (WORD key : {WORD('T'), WORD('M'), WORD('P'), WORD('1')}) PressKey(key);
    } else if (about) {
      WaitUntilStill(window);
    } else if (viewer) {
      // The file loads at the first activation.
      const HWND bytes = FindControl(window, TViewerWindow::idByteView);
      for (int i = 0; i < 200 && !(bytes && IsWindowVisible(bytes)); ++i) Pause(50);
      if (viewerMenu) {
        // The pointer rests on the Tools button until its hint shows; the click hides the hint
        // and opens the menu, which holds the mouse from then on: nothing under it changes.
        const HWND tools = FindControl(window, TViewerWindow::idTools);
        PointAt(MiddleOf(tools));
        for (int i = 0; i < 60 && !HintOnShow(); ++i) Pause(50);
        const bool hinted = HintOnShow();
        int clicks = 0;
        while (clicks < 3 && !MenuOnShow()) {
          ClickOn(tools);
          ++clicks;
          for (int i = 0; i < 40 && !MenuOnShow(); ++i) Pause(50);
        }
        std::printf("hint %s, then %s; menu after %d click(s)\n", hinted ? "shown" : "not shown",
                    HintOnShow() ? "shown" : "hidden", clicks);
      }
    } else if (!attention && !message && !mainWindow) {
      // Mask 3 switched on, so OK shows enabled.
      ClickOn(FindControl(window, TMaskDialog::idImage1 + 2));
    }
    // The Tools menu is photographed with the pointer still on its button (a pointer that left
    // it while the menu holds the mouse may or may not take the button's hover look away).
    if (!viewerMenu) ParkPointer();
    Pause(700);  // let it paint
    SayReady("", ShotRect(window));
    WaitForScript(until);
    if (attention) {
      PostMessageW(FindControl(window, TAttentionNotice::idClose), BM_CLICK, 0, 0);
    } else if (mainWindow) {
      PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
    } else if (viewerMenu) {
      // The first Escape closes the menu, the second the viewer.
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
      Pause(500);
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    }
  });
  if (attention) {
    ShowAttentionNotice(preferences, nullptr);
  } else if (message) {
    // The scan summary: several lines with tabs.
    ShowMessageWindow(preferences,
                      L"Mask:\t\t\t*.TMP *.BAK ~*.*\rScanned:\r\tfolders:\t\t1,204\r\tfiles:\t\t20,480\r"
                      L"Found for delete:\t37\rTime scan:\t\t00:00:04",
                      mkInformation);
  } else if (mainWindow) {
    preferences.SettingsFileExisted = false;
    TMainWindow window(preferences);
    window.SetCursors(&cursors);
    window.CreateMainWindow();
    window.Show();
    SetForegroundWindow(window.Handle());
    RunMessageLoop();
  } else if (about) {
    ShowAbout(preferences, L"1.3 BETA", L"2011-2012", aboutHooks);
  } else if (viewer) {
    ShowFileDump(preferences, ViewerSample(), false);
  } else {
    ShowMaskDialog(preferences);
  }
  driver.join();
  return 0;
}
