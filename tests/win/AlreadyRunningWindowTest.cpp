// The already-running window, shown modally on a window thread of its own and driven by
// messages: its elliptical outline, its texts, the ways it ends and dragging it about.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <memory>

#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/WindowOps.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/AlreadyRunningWindow.h"
#include "ui/common/Cursors.h"

namespace {

// Opens the window the way start-up does and closes it again at the end of the test.
class RunningWindow : public testing::Test {
 protected:
  void SetUp() override {
    ui_ = std::make_unique<UiThread>();
    ui_->Post([this] {
      ShowRunning(cursors_);
      ended_ = true;
    });
    ASSERT_TRUE(WaitFor([&] { return (form_ = FindVisibleThreadWindow(ui_->ThreadId(), L"TfrmRunning")) != nullptr; }));
  }
  void TearDown() override {
    if (!ended_ && form_) PostMessageW(form_, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitFor([&] { return ended_.load(); }));
    ui_.reset();
  }
  bool Ended() { return WaitFor([&] { return ended_.load() && !IsWindow(form_); }); }

  const TCursorSet cursors_;  // the program's, handed to the window as start-up does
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
  HWND title = FindControl(form_, TAlreadyRunningWindow::idTitle);
  HWND text = FindControl(form_, TAlreadyRunningWindow::idText);
  HWND close = FindControl(form_, TAlreadyRunningWindow::idClose);
  ASSERT_TRUE(title && text && close);
  EXPECT_EQ(WindowText(title), ProgramTitle);
  EXPECT_EQ(WindowText(text), L"Program is already running");
  EXPECT_EQ(WindowText(close), L"Close");
  EXPECT_NE(GetWindowLongW(close, GWL_STYLE) & WS_TABSTOP, 0) << "the button is reachable with Tab";
  // The title spans the width the layout gives it, on the form at (30, 60).
  RECT form = ScreenRect(form_), box = ScreenRect(title);
  EXPECT_EQ(box.left - form.left, 30);
  EXPECT_EQ(box.top - form.top, 60);
  EXPECT_EQ(box.right - box.left, 440);
}

TEST_F(RunningWindow, EscapeEndsTheModalRun) {
  RealInput input(*ui_);
  ASSERT_TRUE(input.BringToFront(form_));
  input.Key(VK_ESCAPE);
  EXPECT_TRUE(Ended());
}

TEST_F(RunningWindow, EscapeEndsTheRunAlsoWhenTheButtonHasTheFocus) {
  HWND close = FindControl(form_, TAlreadyRunningWindow::idClose);
  RealInput input(*ui_);
  ASSERT_TRUE(input.BringToFront(form_));
  ui_->Run([&] { SetFocus(close); });
  input.Key(VK_ESCAPE);
  EXPECT_TRUE(Ended());
}

TEST_F(RunningWindow, CloseButtonEndsTheModalRun) {
  PostMessageW(FindControl(form_, TAlreadyRunningWindow::idClose), BM_CLICK, 0, 0);
  EXPECT_TRUE(Ended());
}

bool WindowAt(HWND window, POINT topLeft) {
  RECT r = ScreenRect(window);
  return r.left == topLeft.x && r.top == topLeft.y;
}

bool Near(const RECT& r, POINT p) { return std::abs(r.left - p.x) <= 24 && std::abs(r.top - p.y) <= 24; }

// The window's place once it has stopped moving (three equal looks in a row).
RECT SettledRect(HWND window) {
  RECT last = ScreenRect(window);
  int same = 0;
  WaitFor([&] {
    RECT now = ScreenRect(window);
    same = EqualRect(&now, &last) ? same + 1 : 0;
    last = now;
    Sleep(20);
    return same >= 3;
  });
  return last;
}

TEST_F(RunningWindow, DraggingMovesTheWindowAndReleasingSnapsItBackIntoTheWorkArea) {
  const tWorkArea area = GetWorkArea();
  const POINT topLeftEdge{area.Left, area.Top};
  const POINT bottomRightEdge{area.Width() - 500, area.Height() - 160};
  struct Case {
    const char* label;
    int target;      // control id; 0 = the form itself (its black ring)
    POINT press;     // in the target's coordinates; stays on the screen throughout
    POINT dropAt;    // where the drag leaves the window's top-left corner
    bool snaps;      // whether the release pulls it back into the work area
    POINT snapTo;
  } cases[] = {
      {"by the title, partly off the top-left", TAlreadyRunningWindow::idTitle, {200, 10},
       {area.Left - 120, area.Top - 45}, true, topLeftEdge},
      {"by the ring, within the work area", 0, {250, 4}, {area.Left + 37, area.Top + 23}, false, {}},
      {"by the ellipse, partly off the bottom-right", TAlreadyRunningWindow::idShape, {400, 95},
       {area.Left + area.Width() - 420, area.Top + area.Height() - 120}, true, bottomRightEdge},
      {"by the text, within the work area", TAlreadyRunningWindow::idText, {20, 8}, {area.Left + 300, area.Top + 200}, false, {}},
  };
  RealInput input(*ui_);
  ASSERT_TRUE(input.BringToFront(form_));
  // The pointer exactly there, or false.
  auto pointerTo = [&](POINT p) {
    const POINT now = input.MoveTo(p);
    return now.x == p.x && now.y == p.y;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each drag starts with the window centred.
    const tWindowPos start = CentreInWorkArea(500, 160);
    ui_->Run([&] { SetWindowPos(form_, nullptr, start.Left, start.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
    HWND target = c.target ? FindControl(form_, c.target) : form_;
    ASSERT_TRUE(target);
    POINT at = c.press;
    ClientToScreen(target, &at);
    ASSERT_TRUE(pointerTo(at));
    ASSERT_EQ(WindowFromPoint(at), target) << "the pointer is over the target";

    input.Press();
    EXPECT_TRUE(WaitFor([&] { return ui_->Run([] { return GetCursor(); }) == CursorOf(&cursors_, crMove3D); }))
        << "the move cursor while dragging";
    ASSERT_TRUE(pointerTo({at.x + c.dropAt.x - start.Left, at.y + c.dropAt.y - start.Top}));
    // Wine adds a stray pointer report now and then while a window moves under the pointer, so
    // the drop place is checked to a few pixels and then taken as it is.
    EXPECT_TRUE(WaitFor([&] { return Near(ScreenRect(form_), c.dropAt); })) << "the window follows the pointer";
    const RECT dropped = SettledRect(form_);
    input.Release();
    EXPECT_TRUE(WaitFor([&] { return ui_->Run([] { return GetCursor(); }) == CursorOf(&cursors_, crArrow3D); }))
        << "the arrow after the release";
    const POINT expected = c.snaps ? c.snapTo : POINT{dropped.left, dropped.top};
    EXPECT_TRUE(WaitFor([&] { return WindowAt(form_, expected); }))
        << (c.snaps ? "snapped back to the edge" : "left where it was dropped");
  }
}

}  // namespace
