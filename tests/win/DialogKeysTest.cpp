// The dialogs from the keyboard, with real key strokes (SendInput): the mask dialog's tab order,
// Space on a mask, Enter for OK; the attention notice's keys and its mark; the first focus and
// Enter in each kind of question.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <memory>

#include "app/Catalogue.h"
#include "app/MessageKinds.h"
#include "app/Preferences.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/FindForm.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/AttentionNotice.h"
#include "ui/main/MaskDialog.h"
#include "viewer/ViewerWindow.h"

namespace {

class DialogKeys : public testing::Test {
 public:
  // Runs show on the window thread; returns the visible window of the class once it is placed.
  HWND Open(std::function<void()> show, const wchar_t* className) {
    done_ = false;
    ui_.Post([this, show] {
      show();
      done_ = true;
    });
    HWND window = nullptr;
    WaitFor([&] {
      window = FindVisibleThreadWindow(ui_.ThreadId(), className);
      return window && ScreenRect(window).top < GetSystemMetrics(SM_CYSCREEN);
    });
    Drain(ui_);
    if (window) input_.BringToFront(window);
    return window;
  }
  bool Done() { return WaitFor([&] { return done_.load(); }); }
  HWND Focus() { return ui_.Run([] { return GetFocus(); }); }
  bool FocusReaches(HWND control) {
    return control && WaitFor([&] { return Focus() == control; });
  }

  TPreferences preferences_;  // the dialogs', read and changed on the window thread
  UiThread ui_;
  RealInput input_{ui_};
  std::atomic<bool> done_{false};
};

TEST_F(DialogKeys, MaskDialogTabReachesTabsMasksHelpAndCloseAndEnterPressesOk) {
  const HWND dialog = Open([this] { ShowMaskDialog(preferences_); }, L"TfrmMask");
  ASSERT_TRUE(dialog);
  auto control = [&](int id) { return FindControl(dialog, id); };
  // The first control, the page tabs, has the focus; OK is disabled, so Tab passes it by.
  EXPECT_TRUE(FocusReaches(control(TMaskDialog::idPageControl)));
  std::vector<int> order;
  for (int n = 0; n < StandardMaskCount; ++n) order.push_back(TMaskDialog::idLabel1 + n);
  // The age filter's check box below the pages; its days field is off with it, so Tab passes it by.
  order.insert(order.end(), {TMaskDialog::idAgeFilter, TMaskDialog::idFirstAid, TMaskDialog::idClose,
                             TMaskDialog::idPageControl});
  for (int id : order) {
    input_.Key(VK_TAB);
    EXPECT_TRUE(FocusReaches(control(id))) << "Tab should reach control " << id;
  }
  input_.Key(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(FocusReaches(control(TMaskDialog::idClose)));

  // Mask 3 from the keyboard: Tab to its label, Space switches it on and OK comes alive.
  for (int i = 0; i < 4; ++i) input_.Key(VK_TAB);
  ASSERT_TRUE(FocusReaches(control(TMaskDialog::idLabel1 + 2)));
  input_.Key(VK_SPACE);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(control(TMaskDialog::idOk)) != FALSE; }));
  input_.Key(VK_RETURN);
  ASSERT_TRUE(Done()) << "Enter did not press OK";
  EXPECT_TRUE(ui_.Run([&] { return preferences_.Masks.Selection[2]; }));
}

TEST_F(DialogKeys, MaskDialogArrowsChooseThePageAndEnterConfirmsTheCustomMask) {
  const HWND dialog = Open([this] { ShowMaskDialog(preferences_); }, L"TfrmMask");
  ASSERT_TRUE(dialog);
  const HWND edit = FindControl(dialog, TMaskDialog::idEdit);
  ASSERT_TRUE(FocusReaches(FindControl(dialog, TMaskDialog::idPageControl)));
  input_.Key(VK_RIGHT);  // the Customer page; its edit takes the focus
  ASSERT_TRUE(FocusReaches(edit));
  // Enter while OK is disabled moves on, as the edit always did: to the next tab stop, the age
  // filter's check box below the pages.
  input_.Key(VK_RETURN);
  EXPECT_TRUE(FocusReaches(FindControl(dialog, TMaskDialog::idAgeFilter)));
  input_.Key(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(FocusReaches(edit));
  for (WORD key : {WORD('A'), WORD('B'), WORD('C')}) input_.Key(key);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(FindControl(dialog, TMaskDialog::idOk)) != FALSE; }));
  input_.Key(VK_RETURN);
  ASSERT_TRUE(Done());
  EXPECT_EQ(ui_.Run([&] { return preferences_.Masks.Mode; }), TSearchMode::Customer);
  EXPECT_EQ(ui_.Run([&] { return preferences_.Masks.CustomExtension; }), L".ABC");
}

class NoticeKeys : public DialogKeys {
 public:
  void SetUp() override {
    DialogKeys::SetUp();
    ui_.Run([this] { main_ = MakeHostForm(20, 20, 300, 200); });
  }
  void TearDown() override { ui_.Run([this] { main_.reset(); }); }
  HWND OpenNotice() {
    const HWND main = ui_.Run([this] { return main_->Handle(); });
    return Open([this, main] { ShowAttentionNotice(preferences_, main); }, L"TfrmAttention");
  }
  std::unique_ptr<THostForm> main_;
};

TEST_F(NoticeKeys, EnterAndEscapeCloseTheNoticeAsItsButtonDoes) {
  for (WORD key : {WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    const HWND notice = OpenNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(FocusReaches(FindControl(notice, TAttentionNotice::idClose)));
    input_.Key(key);
    ASSERT_TRUE(Done()) << "the key did not close the notice";
    EXPECT_TRUE(ui_.Run([&] { return preferences_.ShowAttention; }));
  }
}

TEST_F(NoticeKeys, TheMarkIsReachedWithTabAndSetWithSpace) {
  const HWND notice = OpenNotice();
  ASSERT_TRUE(notice);
  const HWND mark = FindControl(notice, TAttentionNotice::idShowAgainLabel);
  input_.Key(VK_TAB);
  ASSERT_TRUE(FocusReaches(mark));
  input_.Key(VK_SPACE);
  ASSERT_TRUE(WaitFor([&] {
    return ui_.Run([] {
      const auto* open = FindThreadForm<TAttentionNotice>(L"TfrmAttention");
      return open && open->Mark() == 1;
    });
  }));
  input_.Key(VK_RETURN);
  ASSERT_TRUE(Done());
  EXPECT_FALSE(ui_.Run([&] { return preferences_.ShowAttention; }))
      << "the mark set from the keyboard keeps the notice away";
}

TEST_F(DialogKeys, EachMessageFocusesTheAnswerACarefulUserGivesAndEnterPressesIt) {
  struct Case {
    const char* label;
    std::function<bool()> ask;
    int focused;
    bool enterAnswersYes;
  } cases[] = {
      {"a question whose Yes can be undone",
       [&] { return ShowMessageWindow(preferences_, L"Undo later?", mkWarningYesCancel, true); }, IDOK, true},
      {"a plain warning question", [&] { return ShowMessageWindow(preferences_, L"Sure?", mkWarningYesCancel); },
       IDCANCEL, false},
      {"the exit question", [&] { return ConfirmExit(preferences_); }, IDCANCEL, false},
      {"the stop question", [&] { return ConfirmStop(preferences_); }, IDCANCEL, false},
      {"an information", [&] { return ShowMessageWindow(preferences_, L"Note.", mkInformation); }, IDCANCEL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::atomic<int> answer{-1};
    const HWND message = Open([&answer, ask = c.ask] { answer = ask() ? 1 : 0; }, L"TfrmOrvoMsg");
    ASSERT_TRUE(message);
    for (int id : {IDOK, IDCANCEL}) {
      const HWND button = FindControl(message, id);
      EXPECT_TRUE(GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP) << "button " << id << " is no tab stop";
    }
    EXPECT_TRUE(FocusReaches(FindControl(message, c.focused)));
    input_.Key(VK_RETURN);
    ASSERT_TRUE(Done());
    EXPECT_EQ(answer.load(), c.enterAnswersYes ? 1 : 0);
  }
}

TEST_F(DialogKeys, ViewerTabGoesFromTheBytesThroughTheToolbarAndBack) {
  TempFolder folder(L"viewer-keys");
  const std::wstring path = folder.Path() + L"bytes.txt";
  WriteTestFile(path, "hello");
  const HWND viewer = Open([this, path] { ShowFileDump(preferences_, path, true); }, ViewerWindowClass);
  ASSERT_TRUE(viewer);
  const HWND bytes = FindControl(viewer, TViewerWindow::idByteView);
  ASSERT_TRUE(FocusReaches(bytes)) << "the viewer opens with the focus on the bytes";
  for (int id : {TViewerWindow::idClose, TViewerWindow::idOpen, TViewerWindow::idSearch, TViewerWindow::idTools,
                 TViewerWindow::idAbout}) {
    input_.Key(VK_TAB);
    EXPECT_TRUE(FocusReaches(FindControl(viewer, id))) << "Tab should reach toolbar button " << id;
  }
  input_.Key(VK_TAB);
  EXPECT_TRUE(FocusReaches(bytes));
  // Enter on the toolbar's Close closes the viewer.
  input_.Key(VK_TAB, {VK_SHIFT});
  input_.Key(VK_TAB, {VK_SHIFT});
  input_.Key(VK_TAB, {VK_SHIFT});
  input_.Key(VK_TAB, {VK_SHIFT});
  input_.Key(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(FocusReaches(FindControl(viewer, TViewerWindow::idClose)));
  input_.Key(VK_RETURN);
  EXPECT_TRUE(Done());
}

}  // namespace
