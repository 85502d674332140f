// Shows the About window at rest for a screenshot; built and run by scripts/screenshots-about.sh.
// Prints "ready" once the window has arrived and closes it with Escape after the given number
// of seconds.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/SharedState.h"
#include "system/SystemInfo.h"
#include "ui/common/OrvoAbout.h"
#include "ui/common/OrvoCursor.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 6;
  InitSharedState();
  DetectWindowsVersion();
  InstallCursors();
  ProgramTitle = L"Scourly";
  AboutHooks.ClockSeconds = [] { return 1; };  // drops in from the top

  std::thread closer([seconds] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    HWND about = nullptr;
    while (!about && std::chrono::steady_clock::now() < deadline) {
      about = FindWindowW(L"TfrmAbout", nullptr);
      if (!about || !IsWindowVisible(about)) {
        about = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // let it arrive and paint
    std::printf("ready\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (about) PostMessageW(about, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  ShowAbout(L"1.3 BETA", L"2011-2012");
  closer.join();
  RestoreCursors();
  return 0;
}
