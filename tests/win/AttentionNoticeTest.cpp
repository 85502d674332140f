// The attention notice on a window thread of its own, with a real main window: size by
// language, the mark and the preferences' ShowAttention, Customer mode, the disabled main
// window, dragging and the pull back into the work area, and closing by other means than the
// Close button.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/Catalogue.h"
#include "app/Preferences.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "system/WindowOps.h"
#include "tests/win/support/DialogTestSupport.h"
#include "tests/win/support/FindForm.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Cursors.h"
#include "ui/common/Hints.h"
#include "ui/common/ImageMenu.h"
#include "ui/main/AttentionNotice.h"

namespace {

// The notice while one is open, else null; on the window thread.
TAttentionNotice* OpenNotice() { return FindThreadForm<TAttentionNotice>(L"TfrmAttention"); }

// The fixture gives the notice a window thread of its own and a host form as its main window.
// ShowAttentionNotice is posted to that thread, so the test thread can drive the notice with real
// input while the call waits. ended_ turns true on the window thread only once the call has
// returned.
class AttentionNotice : public testing::Test {
 public:
  void SetUp() override {
    // The main window is made on the window thread, so that thread serves its messages and the
    // notice's.
    ui_.Run([this] { main_ = MakeHostForm(20, 20, 300, 200); });
  }
  void TearDown() override {
    // A test that leaves the notice open would leave ShowAttentionNotice waiting on the window
    // thread. Clicking Close by message ends it, and waiting for ended_ keeps main_ alive for as
    // long as the call can still use it.
    if (notice_ && IsWindow(notice_)) {
      PostMessageW(FindControl(notice_, TAttentionNotice::idClose), BM_CLICK, 0, 0);
      WaitFor([&] { return ended_.load(); });
    }
    // Destroyed on the window thread, which created it.
    ui_.Run([this] { main_.reset(); });
  }

  // Shows the notice for the main window; returns it once it has been filled.
  HWND Open() {
    // Both are reset before posting, so the waits below can only see this opening.
    ended_ = false;
    notice_ = nullptr;
    const HWND main = main_->Handle();
    // Post, not Run: the call returns only when the notice closes, so Run would block the very
    // thread that has to close it.
    ui_.Post([this, main] {
      ShowAttentionNotice(preferences_, main);
      ended_ = true;
    });
    // The window can be visible before its text is set, so the wait also needs the text; otherwise
    // the checks that follow would race the filling.
    const bool shown = WaitFor([&] {
      notice_ = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmAttention");
      return notice_ && !WindowText(FindControl(notice_, TAttentionNotice::idText)).empty();
    });
    EXPECT_TRUE(shown) << "the notice did not appear";
    // The window thread is drained before returning, so a test starts from a notice with nothing
    // left in its queue.
    Drain(ui_);
    return notice_;
  }
  bool WaitEnded() {
    const bool ended = WaitFor([&] { return ended_.load(); });
    // notice_ is cleared only on success; after a timeout it keeps the handle, and TearDown still
    // closes the notice.
    if (ended) notice_ = nullptr;
    return ended;
  }
  HWND Control(int id) { return FindControl(notice_, id); }
  // The user's click on Close.
  void CloseWithButton() { RealInput(ui_).Click(MiddleOf(Control(TAttentionNotice::idClose))); }
  // Read on the window thread, where the notice object lives; -1 stands for no open notice.
  int MarkPicture() {
    return ui_.Run([] {
      const TAttentionNotice* notice = OpenNotice();
      return notice ? notice->imgShowAgain.ImageIndex() : -1;
    });
  }

  // Set before Open to choose what the notice shows, and read back after WaitEnded to see what
  // closing wrote.
  TPreferences preferences_;  // the notice's, read and changed on the window thread
  UiThread ui_;
  std::unique_ptr<THostForm> main_;
  HWND notice_ = nullptr;
  // Atomic because the window thread writes it and the test thread polls it.
  std::atomic<bool> ended_{false};
};

// Each language opens and closes the notice in turn. The Russian one is 44 pixels taller (299
// against 255) at the same width of 527, and both sizes are checked in full.
TEST_F(AttentionNotice, SizeAndTextsFollowTheLanguage) {
  struct Case {
    TLanguage language;
    int width, height;
    const wchar_t* title;
    const wchar_t* close;
  } cases[] = {
      {LangEnglish, 527, 255, L"Attention!", L"Close"},
      {LangRussian, 527, 299, L"Внимание!", L"Закрыть"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.language));
    // Set before Open, so the notice is built in that language.
    ui_.Run([&] { preferences_.Language = c.language; });
    ASSERT_TRUE(Open());
    const RECT rect = ScreenRect(notice_);
    EXPECT_EQ(rect.right - rect.left, c.width);
    EXPECT_EQ(rect.bottom - rect.top, c.height);
    // The expected place comes from the expected size, so a wrong size also shows up as a wrong
    // place.
    const tWindowPos centred = CentreInWorkArea(c.width, c.height);
    EXPECT_EQ(rect.left, centred.Left);
    EXPECT_EQ(rect.top, centred.Top);
    // The notice has no caption, system menu or frame, so it is moved only by the drag tested
    // below.
    EXPECT_FALSE(GetWindowLongW(notice_, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER));

    EXPECT_EQ(WindowText(Control(TAttentionNotice::idTitle)), c.title);
    EXPECT_EQ(WindowText(Control(TAttentionNotice::idClose)), c.close);
    EXPECT_EQ(WindowText(Control(TAttentionNotice::idText)),
              c.language == LangEnglish ? L"The program is not responsible for deleting files."
                                        : L"Программа не несет ответственности за удаление файлов.");
    EXPECT_EQ(WindowText(Control(TAttentionNotice::idShowAgainLabel)),
              c.language == LangEnglish ? L"Do not show this message." : L"Больше не показывать это сообщение.");
    // A tab stop, and the first focus: the notice closes from the keyboard.
    EXPECT_TRUE(GetWindowLongW(Control(TAttentionNotice::idClose), GWL_STYLE) & WS_TABSTOP);
    // The text fits between the title and the bottom row.
    EXPECT_LE(ScreenRect(Control(TAttentionNotice::idText)).bottom, ScreenRect(Control(TAttentionNotice::idBottomPanel)).top);
    // Closed in each round, so the next Open finds a new notice, and WaitEnded confirms that the
    // posted call returned.
    CloseWithButton();
    ASSERT_TRUE(WaitEnded());
  }
}

// Clicks alternate between the picture and the label, so both work as targets. An odd count marks,
// for example three clicks going picture, label, picture give a green tick and turn ShowAttention
// off; an even count leaves a red cross and ShowAttention on.
TEST_F(AttentionNotice, MarkDecidesWhetherTheNoticeIsShownAgain) {
  struct Case {
    const char* label;
    int clicks;  // on the picture and the label in turn
    int picture;
    bool showAttention;
  } cases[] = {
      {"not marked", 0, imRedCross, true},
      {"marked", 1, imGreenTick, false},
      {"marked and unmarked", 2, imRedCross, true},
      {"marked three times", 3, imGreenTick, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The opposite value before, so the notice must write it.
    ui_.Run([&] { preferences_.ShowAttention = !c.showAttention; });
    ASSERT_TRUE(Open());
    EXPECT_TRUE(IsWindowVisible(Control(TAttentionNotice::idAgainPanel)));
    // Every opening starts unmarked, whatever ShowAttention held before.
    EXPECT_EQ(MarkPicture(), imRedCross);
    RealInput input(ui_);
    for (int i = 0; i < c.clicks; ++i)
      input.Click(MiddleOf(Control(i % 2 == 0 ? TAttentionNotice::idShowAgainImage : TAttentionNotice::idShowAgainLabel)));
    EXPECT_EQ(MarkPicture(), c.picture);
    // Mark() is compared with clicks % 2: 1 after an odd count, 0 after an even one.
    EXPECT_EQ(ui_.Run([] { return OpenNotice()->Mark(); }), c.clicks % 2);
    CloseWithButton();
    ASSERT_TRUE(WaitEnded());
    // Read after WaitEnded, once the notice's call has returned.
    EXPECT_EQ(ui_.Run([&] { return preferences_.ShowAttention; }), c.showAttention);
  }
}

// With the search mode set to Customer, the mark's panel is hidden. Closing still turns
// ShowAttention on, although it was off before.
TEST_F(AttentionNotice, CustomerModeHidesTheMarkAndClosingTurnsTheNoticeOn) {
  ui_.Run([&] {
    preferences_.Masks.Mode = TSearchMode::Customer;
    preferences_.Masks.CustomExtension = L".LOG";
    preferences_.ShowAttention = false;
  });
  ASSERT_TRUE(Open());
  EXPECT_FALSE(IsWindowVisible(Control(TAttentionNotice::idAgainPanel)));
  EXPECT_TRUE(IsWindowVisible(Control(TAttentionNotice::idClose)));
  CloseWithButton();
  ASSERT_TRUE(WaitEnded());
  EXPECT_TRUE(ui_.Run([&] { return preferences_.ShowAttention; }));
}

// The notice waits like a modal box: the main window stays disabled, other messages go on being
// served, and closing re-enables the main window and gives it the focus.
TEST_F(AttentionNotice, MainWindowIsDisabledWhileWaitingAndGetsTheFocusBack) {
  const HWND main = main_->Handle();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_NE(ui_.Run([] { return OpenNotice(); }), nullptr);
  // Other windows keep being served while the notice waits.
  EXPECT_TRUE(Drain(ui_));
  // Still waiting after the drain: serving messages did not end the call.
  EXPECT_FALSE(ended_.load());
  EXPECT_EQ(ShownHintOf(Control(TAttentionNotice::idClose)), L" close window ");

  CloseWithButton();
  ASSERT_TRUE(WaitEnded());
  EXPECT_TRUE(IsWindowEnabled(main));
  // GetFocus answers for the calling thread, so it is asked on the window thread.
  EXPECT_EQ(ui_.Run([] { return GetFocus(); }), main);
  EXPECT_EQ(ui_.Run([] { return OpenNotice(); }), nullptr);
  // No TfrmAttention window is left on the thread, so the notice was destroyed, not merely hidden.
  EXPECT_TRUE(ThreadWindows(ui_.ThreadId(), L"TfrmAttention").empty());
}

// Pressing on the title starts a drag, shown by the move cursor. A drop past the right and bottom
// edges is pulled back on release so that those edges meet the work area's, and the notice stays
// open.
TEST_F(AttentionNotice, DraggedPartlyOffTheScreenItComesBackOnRelease) {
  ASSERT_TRUE(Open());
  const RECT start = ScreenRect(notice_);
  const RECT titleRect = ScreenRect(Control(TAttentionNotice::idTitle));
  auto panelCursor = [&] { return ui_.Run([] { return OpenNotice()->pnlWorkingPanel.Cursor(); }); };
  EXPECT_EQ(panelCursor(), crArrow3D);

  RealInput input(ui_);
  // The point MoveTo returns is used, not the one asked for, so the offsets below match where the
  // pointer really went.
  const POINT press = input.MoveTo(POINT{titleRect.left + 20, titleRect.top + 20});
  input.Press();
  ASSERT_TRUE(WaitFor([&] { return panelCursor() == crMove3D; })) << "the drag did not begin";

  // Down and to the right, so the notice leaves the screen at the right and the bottom.
  const POINT drop = input.MoveTo(POINT{press.x + 600, press.y + 500});
  // The notice moves by the pointer's offset: a pointer that went 600 right and 500 down puts the
  // left at start.left + 600 and the top at start.top + 500.
  const LONG expectedLeft = start.left + (drop.x - press.x), expectedTop = start.top + (drop.y - press.y);
  EXPECT_TRUE(WaitFor([&] {
    const RECT r = ScreenRect(notice_);
    return r.left == expectedLeft && r.top == expectedTop;
  })) << "the notice did not follow the pointer";
  const RECT dragged = ScreenRect(notice_);
  const tWorkArea area = GetWorkArea();
  // These make sure the drag really went past the work area before the release is tested.
  ASSERT_GT(dragged.right, area.Width());
  ASSERT_GT(dragged.bottom, area.Height());

  input.Release();
  // 527 x 255 is the size the first test expects in English.
  const tWindowPos kept = KeepInWorkArea(dragged.left, dragged.top, 527, 255);
  EXPECT_TRUE(WaitFor([&] {
    const RECT r = ScreenRect(notice_);
    return r.left == kept.Left && r.top == kept.Top;
  })) << "the notice stayed off the work area";
  const RECT released = ScreenRect(notice_);
  EXPECT_EQ(released.right, area.Width());
  EXPECT_EQ(released.bottom, area.Height());
  EXPECT_EQ(panelCursor(), crArrow3D);
  // Neither the drag nor the release ends the wait.
  EXPECT_FALSE(ended_.load());
}

// Alt+F4 and WM_CLOSE end the call as the Close button does, and the mark is still written: marked
// leaves ShowAttention off.
TEST_F(AttentionNotice, ClosingByOtherMeansEndsTheWaitAsCloseDoes) {
  RealInput input(ui_);
  struct Case {
    const char* label;
    bool mark;
    std::function<void(HWND notice)> close;
  } cases[] = {
      {"Alt+F4, marked", true, [&](HWND) { input.Key(VK_F4, {VK_MENU}); }},
      {"close request, marked", true, [](HWND n) { PostMessageW(n, WM_CLOSE, 0, 0); }},
      {"Alt+F4, not marked", false, [&](HWND) { input.Key(VK_F4, {VK_MENU}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(Open());
    // Alt+F4 goes to the foreground window, so the notice is brought to the front first.
    ASSERT_TRUE(input.BringToFront(notice_));
    if (c.mark) input.Click(MiddleOf(Control(TAttentionNotice::idShowAgainImage)));
    EXPECT_EQ(MarkPicture(), c.mark ? imGreenTick : imRedCross);
    c.close(notice_);
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(ui_.Run([&] { return preferences_.ShowAttention; }), !c.mark);
    EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
    EXPECT_TRUE(ThreadWindows(ui_.ThreadId(), L"TfrmAttention").empty());
    // Set back to true, so each case starts alike; each case checks its result as !c.mark.
    ui_.Run([&] { preferences_.ShowAttention = true; });
  }
}

// F1 in the notice runs the main window's About action, and the notice stays open.
TEST_F(AttentionNotice, F1OpensTheAboutWindowAndTheWaitGoesOn) {
  std::atomic<int> abouts{0};
  // The main window's About action; the notice it owns runs it.
  ui_.Run([&] { main_->SetAboutAction([&] { ++abouts; }); });
  ASSERT_TRUE(Open());
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(notice_));
  input.Key(VK_F1);
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 1; }));
  EXPECT_FALSE(ended_.load());
}

TEST_F(AttentionNotice, OwnedByTheMainWindowWhichIsActiveAgainWhenItCloses) {
  const HWND main = main_->Handle();
  RealInput input(ui_);
  // The main window is in front before the notice opens, so the program holds the activation that
  // should come back to it.
  ASSERT_TRUE(input.BringToFront(main));
  ASSERT_TRUE(Open());
  // Owned: no taskbar button of its own, always in front of the window it blocks.
  EXPECT_EQ(GetWindow(notice_, GW_OWNER), main);
  input.Click(MiddleOf(Control(TAttentionNotice::idClose)));
  ASSERT_TRUE(WaitEnded());
  // The foreground is checked from the test thread; GetActiveWindow is per thread, so it is asked
  // on the window thread.
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; })) << "the activation left the program";
  EXPECT_EQ(ui_.Run([] { return GetActiveWindow(); }), main);
}

}  // namespace
