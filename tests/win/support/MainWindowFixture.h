#pragma once
// The main window's tests: the preferences a main window test starts from, what a failed
// test leaves open closed, the menu bar chosen with the pointer, and the fixture of a main window
// on a window thread of its own over a small folder (root: a.tmp, b.bak, keep.txt; sub: c.TMP),
// started and answered from the keyboard: the chooser's folder selected and Enter. After
// StartAndChooseWithEnter the rows are: the root's header, a.tmp, b.bak, the header of sub, c.TMP.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <memory>

#include "app/Catalogue.h"
#include "app/Preferences.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/ProgramValues.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/FolderChooserSupport.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/WinTestSupport.h"
#include "ui/common/Cursors.h"
#include "ui/main/MainWindow.h"
#include "viewer/ViewerWindow.h"

// As after the settings of an English run on a system without Cyrillic code pages: the default
// masks, the settings file present, the attention notice on; no settings file name, so nothing is
// stored beside it.
inline TPreferences MainWindowPreferences() {
  TPreferences preferences;
  preferences.SettingsFileExisted = true;
  return preferences;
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

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fixture.Path();
    WriteTestFile(root + L"a.tmp");
    WriteTestFile(root + L"b.bak");
    WriteTestFile(root + L"keep.txt");
    MakeFolder(root + L"sub");
    WriteTestFile(root + L"sub\\c.TMP");
    ui.Run([&] {
      frm = std::make_unique<TMainWindow>(preferences);
      frm->SetFileViewer([this](const std::wstring& path) { ShowFileDump(preferences, path, false); });
      frm->CreateMainWindow();
    });
    window = ui.Run([&] { return frm->Handle(); });
    list = FindControl(window, idListView);
  }
  void TearDown() override {
    // A scan or a removal that was started hands its last report to the window before it goes.
    WaitFor([&] { return ui.Run([&] { return frm->Mode() != TWindowMode::Scanning && frm->Mode() != TWindowMode::Removing; }); },
            std::chrono::seconds(30));
    CloseLeftOpenWindows(ui.ThreadId());
    Drain(ui);
    ui.Run([&] { frm.reset(); });
  }

  // Shows the window; its first activation opens the chooser, where the folder is selected
  // and Enter pressed.
  void StartAndChooseWithEnter() {
    ui.Post([&] {
      frm->Show();
      SetForegroundWindow(frm->Handle());
    });
    const HWND chooser = WaitForChooser(ui.ThreadId());
    ASSERT_TRUE(chooser) << "the folder chooser did not open";
    std::wstring path = root;
    path.pop_back();
    SelectInChooser(chooser, path, false);
    ASSERT_TRUE(input.BringToFront(chooser));
    input.Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); })) << "Enter did not answer the chooser";
    ASSERT_TRUE(WaitFor([&] { return ui.Run([&] { return frm->ShownPage(); }) == TWorkPage::Results; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitForScanEnd());
    ASSERT_TRUE(input.BringToFront(window));
  }
  bool WaitForScanEnd() {
    return WaitFor([&] { return ui.Run([&] { return frm->Mode() != TWindowMode::Scanning && frm->ListView().Cursor() == crHand3D; }); },
                   std::chrono::seconds(20));
  }

  HWND Focus() { return ui.Run([] { return GetFocus(); }); }
  int SelectedRow() { return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
  uint32_t Marked() { return ui.Run([&] { return frm->FoundList().MarkedCount(); }); }
  bool Kept(size_t row) { return ui.Run([&] { return frm->FoundList()[row].IsExcluded(); }); }
  // The window of class on the window thread once it is shown (and, for a message, placed).
  HWND WaitForWindow(const wchar_t* className) {
    HWND found = nullptr;
    WaitFor([&] {
      found = FindVisibleThreadWindow(ui.ThreadId(), className);
      return found && ScreenRect(found).top < GetSystemMetrics(SM_CYSCREEN);
    });
    return found;
  }
  // Waits until the window has the focus on the control.
  bool FocusReaches(HWND control) {
    return WaitFor([&] { return Focus() == control; });
  }

  TPreferences preferences = MainWindowPreferences();  // the window's, read and changed on its thread
  TempFolder fixture{L"keys"};
  std::wstring root;
  UiThread ui;
  RealInput input{ui};
  std::unique_ptr<TMainWindow> frm;
  HWND window = nullptr, list = nullptr;
};
