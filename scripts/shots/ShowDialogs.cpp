// Shows one of the mask dialog's pages, the attention notice or the About window for screenshots;
// built and run by scripts/screenshots-dialogs.sh. Arguments: mask-standard | mask-customer |
// attention | about, en | ru, seconds. Prints "ready <left> <top> <width> <height>" once the window is on screen
// and closes it after the given number of seconds.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/OrvoLanguage.h"
#include "app/SharedState.h"
#include "engine/MaskSet.h"
#include "system/SystemInfo.h"
#include "ui/common/OrvoAbout.h"
#include "ui/common/OrvoCursor.h"
#include "ui/main/uAttention.h"
#include "ui/main/uMask.h"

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

HWND FindId(HWND root, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      root,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(window) != s->id) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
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
  InitSharedState();
  InstallCursors();
  CurrentLanguage = russian ? LangRussian : LangEnglish;
  const bool attention = what == "attention";
  const bool customer = what == "mask-customer";
  const bool about = what == "about";
  if (about) {
    ProgramTitle = L"Scourly";
    DetectWindowsVersion();
    AboutHooks.ClockSeconds = [] { return 1; };  // drops in from the top
  }

  std::thread driver([&] {
    const HWND window = WaitForWindow(attention ? L"TfrmAttention" : about ? L"TfrmAbout" : L"TfrmMask");
    if (!window) {
      std::printf("no window\n");
      std::fflush(stdout);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (customer) {
      const HWND tabs = FindId(window, TfrmMask::idPageControl);
      RECT tab{};
      SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
      PostClick(tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
      const HWND edit = FindId(window, TfrmMask::idEdit);
      for (wchar_t c : std::wstring(L"tmp1")) PostMessageW(edit, WM_CHAR, c, 1);
    } else if (about) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // until it has arrived
    } else if (!attention) {
      // Mask 3 switched on, so OK shows enabled.
      PostClick(FindId(window, TfrmMask::idImage1 + 2), 2, 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // let it paint
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("ready %ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (attention)
      PostMessageW(FindId(window, TfrmAttention::idClose), BM_CLICK, 0, 0);
    else
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  if (attention)
    ShowAttentionNotice(nullptr);
  else if (about)
    ShowAbout(L"1.3 BETA", L"2011-2012");
  else
    ShowMaskDialog();
  driver.join();
  RestoreCursors();
  return 0;
}
