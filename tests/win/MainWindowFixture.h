#pragma once
// A main window on a window thread of its own over a small folder (root: a.tmp, b.bak, keep.txt;
// sub: c.TMP), started and answered from the keyboard: the chooser's folder selected and Enter.
// After StartAndChooseWithEnter the rows are: the root's header, a.tmp, b.bak, the header of
// sub, c.TMP.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "engine/FoundList.h"
#include "engine/ScanState.h"
#include "FolderChooserSupport.h"
#include "MainWindowSupport.h"
#include "RealInput.h"
#include "tests/win/FindControl.h"
#include "ui/common/Cursors.h"
#include "ui/main/MainWindow.h"
#include "viewer/ViewerWindow.h"
#include "UiThread.h"
#include "WinTestSupport.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMainWindowState();
    root = fixture.Path();
    WriteTestFile(root + L"a.tmp");
    WriteTestFile(root + L"b.bak");
    WriteTestFile(root + L"keep.txt");
    MakeFolder(root + L"sub");
    WriteTestFile(root + L"sub\\c.TMP");
    ui.Run([&] {
      frm = std::make_unique<TMainWindow>();
      frm->SetFileViewer([](const std::wstring& path) { ShowFileDump(path, false); });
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
    ResetMaskSet();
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

  TempFolder fixture{L"keys"};
  std::wstring root;
  UiThread ui;
  RealInput input{ui};
  std::unique_ptr<TMainWindow> frm;
  HWND window = nullptr, list = nullptr;
};
