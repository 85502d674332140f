// The already-running window, shown modally on a window thread of its own and driven by
// messages: its elliptical outline, its texts, the ways it ends and dragging it about.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>

#include "UiThread.h"
#include "app/SharedState.h"
#include "system/Handles.h"
#include "system/WindowOps.h"
#include "ui/common/OrvoCursor.h"
#include "ui/common/OrvoRunning.h"

namespace {

HWND ControlById(HWND form, int id) {
  for (HWND child : ChildWindows(form, L""))
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

// Opens the window the way start-up does and closes it again at the end of the test.
class RunningWindow : public testing::Test {
 protected:
  void SetUp() override {
    ui_ = std::make_unique<UiThread>();
    ui_->Run([] {
      ProgramTitle = L"Scourly check";
      InstallCursors();
    });
    ui_->Post([this] {
      ShowRunning();
      ended_ = true;
    });
    ASSERT_TRUE(WaitFor([&] { return (form_ = FindVisibleThreadWindow(ui_->ThreadId(), L"TfrmRunning")) != nullptr; }));
  }
  void TearDown() override {
    if (!ended_ && form_) PostMessageW(form_, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitFor([&] { return ended_.load(); }));
    ui_->Run([] { RestoreCursors(); });
    ui_.reset();
  }
  bool Ended() { return WaitFor([&] { return ended_.load() && !IsWindow(form_); }); }

  std::unique_ptr<UiThread> ui_;
  std::atomic<bool> ended_{false};
  HWND form_ = nullptr;
};

TEST_F(RunningWindow, IsAnEllipseOfItsOuterRectangle) {
  RECT client{};
  GetClientRect(form_, &client);
  EXPECT_EQ(client.right, 500);
  EXPECT_EQ(client.bottom, 160);
  EXPECT_EQ(GetWindowLongW(form_, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0) << "no border";

  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(form_, region.Get()), ERROR);
  struct Case {
    const char* label;
    int x, y;
    bool inside;
  } cases[] = {{"top-left corner", 2, 2, false},        {"top-right corner", 497, 2, false},
               {"bottom-left corner", 2, 157, false},    {"bottom-right corner", 497, 157, false},
               {"centre", 250, 80, true},                {"top edge middle", 250, 3, true},
               {"left edge middle", 3, 80, true},        {"near a corner but outside", 40, 12, false}};
  for (const Case& c : cases) EXPECT_EQ(PtInRegion(region.Get(), c.x, c.y) != FALSE, c.inside) << c.label;
}

TEST_F(RunningWindow, ShowsTheProgramTitleAndItsOwnTexts) {
  HWND title = ControlById(form_, TfrmRunning::idTitle);
  HWND text = ControlById(form_, TfrmRunning::idText);
  HWND close = ControlById(form_, TfrmRunning::idClose);
  ASSERT_TRUE(title && text && close);
  EXPECT_EQ(WindowText(title), L"Scourly check");
  EXPECT_EQ(WindowText(text), L"Program is already running");
  EXPECT_EQ(WindowText(close), L"Close");
  EXPECT_EQ(GetWindowLongW(close, GWL_STYLE) & WS_TABSTOP, 0) << "the button is not a tab stop";
  // The title spans the width the layout gives it, on the form at (30, 60).
  RECT form = ScreenRect(form_), box = ScreenRect(title);
  EXPECT_EQ(box.left - form.left, 30);
  EXPECT_EQ(box.top - form.top, 60);
  EXPECT_EQ(box.right - box.left, 440);
}

TEST_F(RunningWindow, EscapeEndsTheModalRun) {
  PostMessageW(form_, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(Ended());
}

TEST_F(RunningWindow, EscapeEndsTheRunAlsoWhenTheButtonHasTheFocus) {
  HWND close = ControlById(form_, TfrmRunning::idClose);
  ui_->Run([&] { SetFocus(close); });
  PostMessageW(close, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(Ended());
}

TEST_F(RunningWindow, CloseButtonEndsTheModalRun) {
  PostMessageW(ControlById(form_, TfrmRunning::idClose), BM_CLICK, 0, 0);
  EXPECT_TRUE(Ended());
}

TEST_F(RunningWindow, DraggingMovesTheWindowAndReleasingSnapsItBackIntoTheWorkArea) {
  const tWorkArea area = GetWorkArea();
  const POINT topLeftEdge{area.Left, area.Top};
  const POINT bottomRightEdge{area.Width() - 500, area.Height() - 160};
  struct Case {
    const char* label;
    int target;  // control id; 0 = the form itself (its black ring)
    POINT press;
    POINT dropAt;    // where the drag leaves the window's top-left corner
    POINT expected;  // where it is after the release
  } cases[] = {
      {"by the title, partly off the top-left", TfrmRunning::idTitle, {40, 10},
       {area.Left - 120, area.Top - 45}, topLeftEdge},
      {"by the ring, within the work area", 0, {250, 4}, {area.Left + 37, area.Top + 23}, {area.Left + 37, area.Top + 23}},
      {"by the ellipse, partly off the bottom-right", TfrmRunning::idShape, {240, 70},
       {area.Left + area.Width() - 300, area.Top + area.Height() - 60}, bottomRightEdge},
      {"by the text, within the work area", TfrmRunning::idText, {20, 8}, {area.Left + 300, area.Top + 200},
       {area.Left + 300, area.Top + 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each drag starts with the window centred.
    const tWindowPos start = CentreInWorkArea(500, 160);
    ui_->Run([&] { SetWindowPos(form_, nullptr, start.Left, start.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
    HWND target = c.target ? ControlById(form_, c.target) : form_;
    ASSERT_TRUE(target);
    const POINT delta{c.dropAt.x - start.Left, c.dropAt.y - start.Top};

    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.press.x, c.press.y));
    EXPECT_EQ(ui_->Run([] { return GetCursor(); }), AppCursor(crMove3D)) << "the move cursor while dragging";
    // The control moves with the window, so the pointer's new place in its coordinates is the
    // press point plus the distance moved.
    SendMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.press.x + delta.x, c.press.y + delta.y));
    RECT moved = ScreenRect(form_);
    EXPECT_EQ(moved.left, c.dropAt.x) << "the window follows the pointer";
    EXPECT_EQ(moved.top, c.dropAt.y);
    SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(c.press.x + delta.x, c.press.y + delta.y));

    RECT released = ScreenRect(form_);
    EXPECT_EQ(released.left, c.expected.x);
    EXPECT_EQ(released.top, c.expected.y);
    EXPECT_EQ(ui_->Run([] { return GetCursor(); }), AppCursor(crArrow3D)) << "the arrow after the release";
    // A move after the release no longer drags.
    SendMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(c.press.x + 50, c.press.y + 50));
    EXPECT_EQ(ScreenRect(form_).left, released.left);
  }
}

}  // namespace
