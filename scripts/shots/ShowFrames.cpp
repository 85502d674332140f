// Shows the splash window and the already-running window for screenshots; built and run by
// scripts/screenshots-frame.sh and scripts/screenshots-all.sh.
// Arguments: the number of seconds to keep the windows or the name of a file to wait for, then
// en | ru (the language setting; neither window has texts of its own in it).
// Prints "ready splash <left> <top> <width> <height>" and "ready running ..." once both are on
// screen, and closes the already-running window with Escape after those seconds or once that
// file exists.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "scripts/shots/ShotSupport.h"
#include "system/ProgramValues.h"
#include "ui/common/AlreadyRunningWindow.h"
#include "ui/common/Cursors.h"
#include "ui/common/SplashWindow.h"

int main(int argc, char** argv) {
  const std::string until = argc > 1 ? argv[1] : "6";
  const bool russian = argc > 2 && std::strcmp(argv[2], "ru") == 0;
  const TCursorSet cursors;
  UseLanguageSetting(russian);
  ParkPointer();
  auto splash = ShowLoading(cursors);
  // Keep the splash clear of the centred already-running window.
  RECT r{};
  GetWindowRect(splash->Handle(), &r);
  SetWindowPos(splash->Handle(), nullptr, r.left, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HWND splashWindow = splash->Handle();

  std::thread closer([until, splashWindow] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    HWND running = nullptr;
    while (!running && std::chrono::steady_clock::now() < deadline) {
      running = FindWindowW(L"TfrmRunning", nullptr);
      if (!running || !IsWindowVisible(running)) {
        running = nullptr;
        Pause(50);
      }
    }
    Pause(700);  // let both paint
    SayReady("splash", ShotRect(splashWindow));
    if (running) SayReady("running", ShotRect(running));
    WaitForScript(until);
    if (running) PostMessageW(running, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  ShowRunning(cursors);
  closer.join();
  splash.reset();
  return 0;
}
