// Shows the splash window and the already-running window for screenshots; built and run by
// scripts/screenshots-frame.sh. Prints "ready" once both are on screen and closes the
// already-running window with Escape after the given number of seconds.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "system/ProgramValues.h"
#include "ui/common/AlreadyRunningWindow.h"
#include "ui/common/Cursors.h"
#include "ui/common/SplashWindow.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 6;
  const TCursorSet cursors;
  auto splash = ShowLoading(cursors);
  // Keep the splash clear of the centred already-running window.
  RECT r{};
  GetWindowRect(splash->Handle(), &r);
  SetWindowPos(splash->Handle(), nullptr, r.left, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  std::thread closer([seconds] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    HWND running = nullptr;
    while (!running && std::chrono::steady_clock::now() < deadline) {
      running = FindWindowW(L"TfrmRunning", nullptr);
      if (!running || !IsWindowVisible(running)) {
        running = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // let both paint
    std::printf("ready\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (running) PostMessageW(running, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  ShowRunning(cursors);
  closer.join();
  splash.reset();
  return 0;
}
