#pragma once
// The process-wide state a main window test starts from.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "tests/win/RealInput.h"
#include "tests/win/UiThread.h"

// As after the settings of an English run on a system without Cyrillic code pages: the default
// masks, the settings file present, the attention notice on.
inline void ResetMainWindowState() {
  ResetMaskSet();
  CurrentLanguage = SharedLanguage = LangEnglish;
  SettingsFileExisted = true;
  ShowAttention = true;
  CodePageClass = 0;
}

// Closes what a failed test left open over the main window (a notice, a question, a dialog),
// so the window is never destroyed from inside one of their modal loops.
inline void CloseLeftOpenWindows(DWORD threadId) {
  for (int round = 0; round < 100; ++round) {
    bool open = false;
    for (const wchar_t* kind : {L"TfrmAttention", L"TfrmOrvoMsg", L"TfrmMask", L"TfrmFlDumpER", L"TfrmAbout", L"#32770"})
      if (const HWND window = FindVisibleThreadWindow(threadId, kind)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        open = true;
      }
    if (!open) return;
    Sleep(100);
  }
}

// Chooses an item of the window's menu bar with the pointer: the positions of the menu, of the
// submenus on the way and of the item.
inline void ChooseFromMenuBar(RealInput& input, UiThread& ui, HWND window, std::initializer_list<int> positions) {
  ASSERT_TRUE(input.BringToFront(window));
  HMENU menu = GetMenu(window);
  auto position = positions.begin();
  input.Click(MenuItemPoint(window, menu, *position));
  for (auto next = position + 1; next != positions.end(); position = next++) {
    menu = GetSubMenu(menu, *position);
    const HWND popup = WaitForPopupMenu(ui.ThreadId(), menu);
    ASSERT_TRUE(popup) << "the menu at " << *position << " did not open";
    input.ChooseMenuItem(popup, *next);
  }
  ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
  Drain(ui);
}
