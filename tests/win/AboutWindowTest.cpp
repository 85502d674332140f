// The About window on a window thread of its own: its texts, the processor line that arrives
// when the measurement is done, the ten entry movements chosen by the clock and their exits, a
// close during the entry, re-activation, the pull-back after a move, and the real window opened
// from the main window's entry points. The test gives the window its own clock, processor
// measurement and a short pause between steps, and records the window's place and size after
// every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/Settings.h"
#include "ScourlyVersion.h"  // made by the build from the VERSION file
#include "system/ProgramValues.h"
#include "system/SystemInfo.h"
#include "system/WindowOps.h"
#include "tests/win/support/AccessibleSupport.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/WinTestSupport.h"
#include "ui/common/AboutMaker.h"
#include "ui/common/AboutWindow.h"
#include "ui/common/Cursors.h"
#include "ui/main/MainWindow.h"

namespace {

struct Step {
  RECT bounds;
  int clientHeight;
  DWORD waitMs;
};

HWND Control(HWND form, int id) {
  for (HWND child : ChildWindows(form, L""))
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

int ClientHeightOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r.bottom;
}

// The screen point where the window's frame answers the hit-test code (HTCLOSE, ...); {-1, -1}
// when none does.
POINT HitTestPoint(HWND window, LRESULT code) {
  RECT r{};
  GetWindowRect(window, &r);
  for (int y = r.top; y < r.top + 40 && y < r.bottom; y += 2)
    for (int x = r.right - 1; x > r.left; x -= 2)
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code) return POINT{x, y};
  return POINT{-1, -1};
}

// The outer size of the designed window.
SIZE FullSize() {
  RECT r{0, 0, TAboutWindow::FormWidth, TAboutWindow::FormHeight};
  AdjustWindowRectEx(&r, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE, WS_EX_DLGMODALFRAME);
  return SIZE{r.right - r.left, r.bottom - r.top};
}
// Where the window comes to rest: its client area centred in the work area, or (after growing)
// the whole window centred.
RECT AtTarget() {
  const tWindowPos t = CentreInWorkArea(TAboutWindow::FormWidth, TAboutWindow::FormHeight);
  const SIZE s = FullSize();
  return RECT{t.Left, t.Top, t.Left + s.cx, t.Top + s.cy};
}
RECT Centred() {
  const SIZE s = FullSize();
  const tWindowPos t = CentreInWorkArea(s.cx, s.cy);
  return RECT{t.Left, t.Top, t.Left + s.cx, t.Top + s.cy};
}

bool InsideWorkArea(const RECT& r) {
  const tWorkArea area = GetWorkArea();
  return r.left >= area.Left && r.top >= area.Top && r.right <= area.Left + area.Width() &&
         r.bottom <= area.Top + area.Height();
}

int Sign(int value) { return (value > 0) - (value < 0); }

// The About window opened as the program opens it, with the clock set to chosen seconds.
class AboutWindow : public testing::Test {
 protected:
  void SetUp() override {
    hooks_.ClockSeconds = [this] { return seconds_.load(); };
    hooks_.CpuMHz = [](std::stop_token) { return 2400.0; };
    hooks_.PauseMs = 1;
    hooks_.AfterStep = [this](DWORD waitMs) {
      const HWND about = FindWindowW(AboutWindowClass, nullptr);
      std::lock_guard lock(m_);
      Step step{ScreenRect(about), ClientHeightOf(about), waitMs};
      steps_.push_back(step);
    };
  }
  void TearDown() override {
    release_ = true;
    if (form_ && IsWindow(form_)) PostMessageW(form_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return ended_.load(); }));
  }

  // Opens the window at a time whose seconds are given and waits until it is at rest.
  HWND Open(int seconds) {
    seconds_ = seconds;
    ended_ = false;
    ClearSteps();
    ui_.Post([this] {
      ShowAbout(preferences_, L"1.3 BETA", L"2011-2012", hooks_);
      ended_ = true;
    });
    form_ = nullptr;
    WaitFor([&] { return (form_ = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmAbout")) != nullptr; });
    return form_;
  }
  // Waits until the entry movement has ended with the window at rest where it should be.
  bool ArrivedAt(const RECT& expected) {
    const bool there = WaitFor([&] {
      const RECT now = ScreenRect(form_);
      return EqualRect(&now, &expected) != FALSE;
    });
    if (!there) {
      const RECT now = ScreenRect(form_);
      ADD_FAILURE() << "at rest at (" << now.left << ", " << now.top << ") - (" << now.right << ", " << now.bottom
                    << "), client height " << ClientHeightOf(form_) << "; expected (" << expected.left << ", "
                    << expected.top << ") - (" << expected.right << ", " << expected.bottom << ")";
    }
    // Work handed to the window thread runs only once the movement has let go of it.
    return there && Drain(ui_);
  }
  bool Ended() {
    const bool ended = WaitFor([&] { return ended_.load() && !IsWindow(form_); });
    if (!ended)
      ADD_FAILURE() << "still open: window " << IsWindow(form_) << ", visible " << IsWindowVisible(form_)
                    << ", foreground " << (GetForegroundWindow() == form_) << ", client height "
                    << ClientHeightOf(form_) << ", top " << ScreenRect(form_).top;
    return ended;
  }

  std::vector<Step> TakeSteps() {
    std::lock_guard lock(m_);
    std::vector<Step> taken;
    taken.swap(steps_);
    return taken;
  }
  void ClearSteps() { TakeSteps(); }

  // Closes the window by one of the user's three ways.
  void CloseBy(int way) {
    ASSERT_TRUE(input_.BringToFront(form_));
    switch (way) {
      case 0:
        input_.Key(VK_ESCAPE);
        break;
      case 1:
        input_.Click(MiddleOf(Control(form_, TAboutWindow::idClose)));
        break;
      default: {
        const POINT box = HitTestPoint(form_, HTCLOSE);
        ASSERT_NE(box.x, -1) << "no close box";
        input_.Click(box);
        break;
      }
    }
  }

  const TPreferences preferences_;  // the About window's: English
  UiThread ui_;
  RealInput input_{ui_};
  tAboutHooks hooks_;
  std::atomic<int> seconds_{0};
  std::atomic<bool> release_{false};  // lets a held processor measurement finish
  std::atomic<bool> ended_{true};
  HWND form_ = nullptr;
  std::mutex m_;
  std::vector<Step> steps_;
};

TEST_F(AboutWindow, ShowsTheProgramVersionMakerAndSystemLines) {
  ASSERT_TRUE(Open(11));
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  RECT client{};
  GetClientRect(form_, &client);
  EXPECT_EQ(client.right, 456);
  EXPECT_EQ(client.bottom, 179);
  const LONG style = GetWindowLongW(form_, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_EQ(WindowText(form_), L" About for «win_tests» ...");
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idTitle)), L"Scourly");
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idVersion)), L"1.3 BETA");
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idCopyright)), CopyrightLine(L"2011-2012"));
  EXPECT_NE(WindowText(Control(form_, TAboutWindow::idCopyright)).find(L"2011-2012"), std::wstring::npos);
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idMail)), MakerContactText);
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idLicense)), MakerTermsLine);
  const TWindowsVersion windows = DetectWindowsVersion();
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idWindows)), WindowsLine(windows.Name, windows.Build, windows.ServicePack));
  EXPECT_EQ(windows.Name.rfind(L"Windows ", 0), 0u) << "the detected version has a name";

  // The processor line of this machine: a named 64-bit processor, the measured clock as GHz and
  // the real memory (more than 4 GB shows as such). It comes once the measurement is done.
  ASSERT_TRUE(WaitFor([&] { return !WindowText(Control(form_, TAboutWindow::idInfo)).empty(); }));
  const std::wstring info = WindowText(Control(form_, TAboutWindow::idInfo));
  EXPECT_EQ(info.rfind(L"x64, ", 0), 0u) << "a 64-bit build names its processor: " << info.c_str();
  EXPECT_NE(info.find(L"CPU, 2" + UserDecimalPoint() + L"40 GHz, "), std::wstring::npos) << info.c_str();
  const std::wstring memory = MemoryText(TotalPhysicalMemory(), UserThousandSeparator(), UserDecimalPoint());
  EXPECT_NE(info.find(L", " + memory + L" RAM"), std::wstring::npos) << info.c_str();

  // The copyright line is centred in its row.
  const RECT line = ScreenRect(Control(form_, TAboutWindow::idCopyright));
  const RECT row = ScreenRect(GetParent(Control(form_, TAboutWindow::idCopyright)));
  EXPECT_LE(std::abs((line.left - row.left) - (row.right - line.right)), 6);
}

// The measurement takes half a second of sleeping; the window does not wait for it. Held here
// until the test lets it go, it neither keeps the window from moving in and out nor from taking
// the user's close, and its clock shows once it is done.
TEST_F(AboutWindow, MovesInAndOutWhileTheProcessorIsMeasured) {
  std::atomic<int> measuring{0};
  hooks_.CpuMHz = [this, &measuring](std::stop_token) {
    ++measuring;
    WaitFor([this] { return release_.load(); });
    return 3000.0;
  };
  const HWND info = [&] {
    EXPECT_TRUE(Open(32));
    return Control(form_, TAboutWindow::idInfo);
  }();
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  EXPECT_EQ(measuring.load(), 1);
  EXPECT_EQ(WindowText(info), L"") << "no clock before it is measured";
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idVersion)), L"1.3 BETA") << "the other texts are there";
  release_ = true;
  EXPECT_TRUE(WaitFor([&] { return WindowText(info).find(L"CPU, 3" + UserDecimalPoint() + L"00 GHz, ") != std::wstring::npos; }))
      << WindowText(info).c_str();
  CloseBy(0);
  ASSERT_TRUE(Ended());

  // Closed while the measurement still runs: it falls off the screen, and is gone once the
  // measurement is over.
  release_ = false;
  ASSERT_TRUE(Open(35));
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  CloseBy(0);
  EXPECT_TRUE(WaitFor([&] { return ScreenRect(form_).top >= GetSystemMetrics(SM_CYSCREEN); })) << "fell off";
  EXPECT_EQ(measuring.load(), 2);
  release_ = true;
  ASSERT_TRUE(Ended());
}

// A close asked for while the window comes in waits for it to arrive; then it leaves.
TEST_F(AboutWindow, ACloseDuringTheEntryLeavesFromThePlaceOfRest) {
  hooks_.PauseMs = 60;
  ASSERT_TRUE(Open(33));  // comes in from the right
  CloseBy(0);
  ASSERT_TRUE(Ended());
  const RECT rest = AtTarget();
  const std::vector<Step> steps = TakeSteps();
  size_t falls = 0;
  for (const Step& step : steps) {
    if (step.bounds.top == rest.top) continue;
    ++falls;
    EXPECT_EQ(step.bounds.left, rest.left) << "falls only from where it came to rest";
    EXPECT_GT(step.bounds.top, rest.top);
  }
  EXPECT_GE(falls, 2u);
  EXPECT_GT(steps.size(), falls + 2) << "came in by several steps first";
}

TEST_F(AboutWindow, F1TitleDoubleClickAndASecondRequestOpenNoSecondWindow) {
  std::atomic<int> requests{0};
  // A form of the thread that holds an About action, as the main window does.
  std::unique_ptr<THostForm> program;
  ui_.Run([&] {
    program = std::make_unique<THostForm>();
    program->CreateForm(nullptr, WS_OVERLAPPED, 0, 10, 10);
    program->SetAboutAction([&] { ++requests; });
  });
  ASSERT_TRUE(Open(1));
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  ASSERT_TRUE(input_.BringToFront(form_));
  input_.Key(VK_F1);
  input_.DoubleClick(TitleBarPoint(form_));
  ASSERT_TRUE(Drain(ui_));
  ui_.Run([&] { program.reset(); });
  EXPECT_EQ(requests.load(), 0) << "the About window asks for no About window";
  const RECT now = ScreenRect(form_);
  const RECT target = AtTarget();
  EXPECT_TRUE(EqualRect(&now, &target)) << "neither maximised nor moved";
  EXPECT_TRUE(IsWindowVisible(form_));
  // A further request while it is open (from another window's entry point) opens no second one.
  std::atomic<bool> returned{false};
  ui_.Post([&] {
    ShowAbout(preferences_, L"9.9", L"1999", hooks_);
    returned = true;
  });
  EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
  EXPECT_EQ(ThreadWindows(ui_.ThreadId(), L"TfrmAbout").size(), 1u);
  EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idVersion)), L"1.3 BETA");
  CloseBy(1);
  ASSERT_TRUE(Ended());
}

// From the keyboard: the window opens on Close; Tab goes to the two links and back to Close,
// and Enter on Close closes it. The links read as links.
TEST_F(AboutWindow, TabReachesTheLinksAndCloseFromTheKeyboard) {
  ASSERT_TRUE(Open(1));
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  ASSERT_TRUE(input_.BringToFront(form_));
  const auto focus = [&] { return ui_.Run([] { return GetFocus(); }); };
  const HWND close = Control(form_, TAboutWindow::idClose);
  EXPECT_TRUE(WaitFor([&] { return focus() == close; }));
  for (int id : {TAboutWindow::idCopyright, TAboutWindow::idMail, TAboutWindow::idClose}) {
    input_.Key(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return focus() == Control(form_, id); })) << "Tab should reach " << id;
  }
  for (int id : {TAboutWindow::idCopyright, TAboutWindow::idMail}) {
    const TAccessibleRead link = ui_.Run([&] { return ReadAccessible(Control(form_, id)); });
    EXPECT_EQ(link.Role, ROLE_SYSTEM_LINK) << id;
    EXPECT_FALSE(link.Name.empty()) << id;
  }
  input_.Key(VK_RETURN);
  EXPECT_TRUE(Ended());
}

TEST_F(AboutWindow, HoveringTheLinksUnderlinesThemInTheirOwnColour) {
  ASSERT_TRUE(Open(1));
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  ASSERT_TRUE(input_.BringToFront(form_));
  struct Case {
    int id;
    COLORREF colour;
  } cases[] = {{TAboutWindow::idCopyright, RGB(0, 0, 255)}, {TAboutWindow::idMail, RGB(0, 0, 128)}};
  const auto look = [&](HWND label) {
    return ui_.Run([&] {
      const TFont& font = TWindow::FromHandle(label)->Font();
      return std::make_pair(font.Style(), font.Color());
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const HWND label = Control(form_, c.id);
    EXPECT_EQ(look(label), std::make_pair(TFontStyles(fsBold), c.colour));
    input_.MoveTo(MiddleOf(label));
    EXPECT_TRUE(WaitFor([&] { return look(label) == std::make_pair(TFontStyles(fsBold | fsUnderline), c.colour); }));
    input_.MoveTo(MiddleOf(Control(form_, TAboutWindow::idInfo)));
    EXPECT_TRUE(WaitFor([&] { return look(label) == std::make_pair(TFontStyles(fsBold), c.colour); }));
  }
  CloseBy(0);
  ASSERT_TRUE(Ended());
}

// How each of the ten movements looks to the user, chosen by the last digit of the seconds.
enum class TEntry { Slide, Unroll, Grow };
struct Movement {
  int kind;
  const char* label;
  TEntry entry;
  int dx, dy;  // of a slide: which way it travels
};
constexpr Movement Movements[] = {
    {0, "unrolls downwards in place", TEntry::Unroll, 0, 0},
    {1, "drops in from the top", TEntry::Slide, 0, 1},
    {2, "comes down from the top right", TEntry::Slide, -1, 1},
    {3, "comes in from the right", TEntry::Slide, -1, 0},
    {4, "rises from the bottom right", TEntry::Slide, -1, -1},
    {5, "rises from the bottom", TEntry::Slide, 0, -1},
    {6, "rises from the bottom left", TEntry::Slide, 1, -1},
    {7, "comes in from the left", TEntry::Slide, 1, 0},
    {8, "comes down from the top left", TEntry::Slide, 1, 1},
    {9, "grows in the middle", TEntry::Grow, 0, 0},
};

// The entry: several steps towards the place of rest, never past it, from outside the work area
// (slides), from a sliver (unroll) or from a small window (growth).
void ExpectEntry(const Movement& m, const std::vector<Step>& steps, const RECT& rest) {
  ASSERT_GE(steps.size(), 2u) << "moves in several steps";
  const SIZE full = FullSize();
  const tWorkArea area = GetWorkArea();
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const RECT& now = steps[i].bounds;
    const int width = now.right - now.left, height = now.bottom - now.top;
    // Moves are paced so the eye can follow them; the roll repaints at every pixel instead.
    EXPECT_EQ(steps[i].waitMs > 0, m.entry != TEntry::Unroll);
    switch (m.entry) {
      case TEntry::Slide: {
        EXPECT_EQ(width, full.cx);
        EXPECT_EQ(height, full.cy);
        if (i == 0) {
          EXPECT_FALSE(InsideWorkArea(now)) << "comes in from beyond the edge";
        } else {
          const RECT& before = steps[i - 1].bounds;
          EXPECT_EQ(Sign(now.left - before.left), m.dx);
          EXPECT_EQ(Sign(now.top - before.top), m.dy);
        }
        // The leading direction never goes past the place of rest.
        if (m.dy != 0) {
          EXPECT_LE((now.top - rest.top) * m.dy, 0) << now.top;
        } else {
          EXPECT_LE((now.left - rest.left) * m.dx, 0) << now.left;
        }
        break;
      }
      case TEntry::Unroll:
        EXPECT_EQ(now.left, rest.left);
        EXPECT_EQ(now.top, rest.top);
        EXPECT_EQ(width, full.cx);
        if (i == 0) {
          EXPECT_LE(steps[i].clientHeight, 2) << "starts as a sliver";
        } else {
          EXPECT_GT(steps[i].clientHeight, steps[i - 1].clientHeight);
        }
        break;
      case TEntry::Grow: {
        EXPECT_LE(width, full.cx);
        EXPECT_LE(height, full.cy);
        if (i == 0) {
          EXPECT_LT(width, full.cx / 2) << "starts small";
          EXPECT_LT(height, full.cy / 2) << "starts small";
        } else {
          const RECT& before = steps[i - 1].bounds;
          const int growX = width - (before.right - before.left), growY = height - (before.bottom - before.top);
          EXPECT_GT(growX, 0);
          EXPECT_GT(growY, 0);
          // Centred in the work area, give or take the last step's growth.
          EXPECT_LE(std::abs((now.left + now.right) - (2 * area.Left + area.Width())), growX + 1);
          EXPECT_LE(std::abs((now.top + now.bottom) - (2 * area.Top + area.Height())), growY + 1);
        }
        break;
      }
    }
  }
}

// The exit: rolled up in place to a sliver, or fallen by steps until off the bottom of the screen.
void ExpectExit(const Movement& m, const std::vector<Step>& steps, const RECT& rest) {
  ASSERT_GE(steps.size(), 2u) << "moves in several steps";
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const RECT& now = steps[i].bounds;
    EXPECT_EQ(now.left, rest.left);
    EXPECT_EQ(steps[i].waitMs > 0, m.entry != TEntry::Unroll);
    if (m.entry == TEntry::Unroll) {
      EXPECT_EQ(now.top, rest.top);
      if (i > 0) {
        EXPECT_LT(steps[i].clientHeight, steps[i - 1].clientHeight);
      }
    } else {
      EXPECT_EQ(now.bottom - now.top, rest.bottom - rest.top);
      EXPECT_GT(now.top, i > 0 ? steps[i - 1].bounds.top : rest.top);
    }
  }
  if (m.entry == TEntry::Unroll) {
    EXPECT_EQ(steps.back().clientHeight, 1) << "rolled up";
  } else {
    EXPECT_GE(steps.back().bounds.top, GetSystemMetrics(SM_CYSCREEN)) << "off the screen";
  }
}

TEST_F(AboutWindow, EachMovementComesToRestInsideTheWorkAreaAndLeavesByItsExit) {
  for (const Movement& m : Movements) {
    SCOPED_TRACE(m.label);
    // Seconds ending in the kind, in the second half of the minute.
    ASSERT_TRUE(Open(30 + m.kind));
    const RECT rest = m.entry == TEntry::Grow ? Centred() : AtTarget();
    ASSERT_TRUE(InsideWorkArea(rest));
    ASSERT_TRUE(ArrivedAt(rest));
    EXPECT_EQ(ClientHeightOf(form_), TAboutWindow::FormHeight);
    EXPECT_EQ(WindowText(Control(form_, TAboutWindow::idVersion)), L"1.3 BETA") << "shows its texts";
    ExpectEntry(m, TakeSteps(), rest);

    // Each of the three ways out runs the exit movement.
    const int way = m.kind % 3;
    SCOPED_TRACE(way == 0 ? "Escape" : way == 1 ? "Close button" : "close box");
    CloseBy(way);
    ASSERT_TRUE(Ended());
    ExpectExit(m, TakeSteps(), rest);
  }
}

// A window of another thread that the user can switch to and back from.
class OtherWindow {
 public:
  OtherWindow() {
    ui_.Run([&] {
      window_ = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
    });
  }
  ~OtherWindow() {
    ui_.Run([&] { DestroyWindow(window_); });
  }
  UiThread& Ui() { return ui_; }
  HWND Handle() const { return window_; }

 private:
  UiThread ui_;
  HWND window_ = nullptr;
};

TEST_F(AboutWindow, ReactivationReturnsTheMovedWindowToItsTargetByItsKind) {
  const SIZE full = FullSize();
  OtherWindow other;
  struct Case {
    int kind;
    bool left, top;  // which coordinates come back
  } cases[] = {{1, false, true}, {5, false, true}, {3, true, false}, {7, true, false},
               {2, true, true},  {8, true, true},  {9, true, true},  {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    ASSERT_TRUE(Open(c.kind));
    const RECT rest = c.kind == 9 ? Centred() : AtTarget();
    ASSERT_TRUE(ArrivedAt(rest));
    // The user moved it away, another window took the focus, and the user clicks it again.
    const POINT moved{rest.left - 30, rest.top - 40};
    SetWindowPos(form_, nullptr, moved.x, moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(RealInput(other.Ui()).BringToFront(other.Handle()));
    input_.Click(MiddleOf(Control(form_, TAboutWindow::idInfo)));
    const POINT expected{c.left ? rest.left : moved.x, c.top ? rest.top : moved.y};
    EXPECT_TRUE(WaitFor([&] {
      const RECT now = ScreenRect(form_);
      return now.left == expected.x && now.top == expected.y && GetForegroundWindow() == form_;
    })) << "at " << ScreenRect(form_).left << ", " << ScreenRect(form_).top;
    ASSERT_TRUE(Drain(ui_));
    const RECT now = ScreenRect(form_);
    EXPECT_EQ(now.left, expected.x);
    EXPECT_EQ(now.top, expected.y);
    EXPECT_EQ(now.right - now.left, full.cx);
    EXPECT_EQ(ClientHeightOf(form_), 179);
    CloseBy(0);
    ASSERT_TRUE(Ended());
  }
}

TEST_F(AboutWindow, DraggedPartlyOffTheWorkAreaComesBackInside) {
  ASSERT_TRUE(Open(1));
  ASSERT_TRUE(ArrivedAt(AtTarget()));
  const tWorkArea area = GetWorkArea();
  ASSERT_TRUE(input_.BringToFront(form_));
  // Drag the title bar so that the window hangs over the left and top edges.
  const RECT before = ScreenRect(form_);
  const POINT grab = TitleBarPoint(form_);
  input_.MoveTo(grab);
  input_.Press();
  const POINT drop{grab.x - (before.left - area.Left) - 60, grab.y - (before.top - area.Top) - 5};
  for (int i = 1; i <= 4; ++i)
    input_.MoveTo(POINT{grab.x + (drop.x - grab.x) * i / 4, grab.y + (drop.y - grab.y) * i / 4});
  input_.Release();
  EXPECT_TRUE(WaitFor([&] {
    const RECT now = ScreenRect(form_);
    return now.left == area.Left && now.top == area.Top;
  })) << "at " << ScreenRect(form_).left << ", " << ScreenRect(form_).top;
  CloseBy(0);
  ASSERT_TRUE(Ended());
}

// The main window's entry points open the real About window, by real input: with the real
// clock (any of the movements), processor measurement and pauses.
class AboutFromMainWindow : public testing::Test {
 protected:
  void SetUp() override {
    preferences_.SettingsFileExisted = true;
    ui_.Run([&] {
      main_ = std::make_unique<TMainWindow>(preferences_);
      main_->SetCursors(&cursors_);
      main_->CreateMainWindow();
      window_ = main_->Handle();
      main_->Show();
      SetForegroundWindow(window_);
    });
    // The first activation asks for a folder; the user cancels the chooser.
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
          for (HWND w : ThreadWindows(ui_.ThreadId(), L"#32770"))
            if (IsWindowVisible(w)) chooser = w;
          return chooser != nullptr;
        },
        std::chrono::seconds(20)));
    PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser) && IsWindowEnabled(window_); }));
    ASSERT_TRUE(Drain(ui_));
  }
  void TearDown() override {
    if (HWND about = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmAbout")) PostMessageW(about, WM_CLOSE, 0, 0);
    WaitFor([&] { return !FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmAbout"); });
    Drain(ui_);
    ui_.Run([&] { main_.reset(); });
  }

  // Waits for the About window, checks it is the real one over the disabled main window, and
  // closes it with Escape.
  void ExpectAboutAndClose() {
    HWND about = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (about = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmAbout")) != nullptr; }));
    EXPECT_EQ(WindowText(Control(about, TAboutWindow::idVersion)), SCOURLY_VERSION_WIDE) << "the VERSION file's";
    EXPECT_NE(WindowText(Control(about, TAboutWindow::idCopyright)).find(L"2011-2012"), std::wstring::npos);
    EXPECT_FALSE(IsWindowEnabled(window_));
    const RECT target = AtTarget(), centred = Centred();
    ASSERT_TRUE(WaitFor([&] {
      const RECT now = ScreenRect(about);
      return EqualRect(&now, &target) || EqualRect(&now, &centred);
    })) << "came to rest";
    ASSERT_TRUE(input_.BringToFront(about));
    input_.Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(about) && IsWindowEnabled(window_); }));
    EXPECT_FALSE(IsZoomed(window_)) << "the title double click does not maximise";
  }

  const TCursorSet cursors_;
  TPreferences preferences_;  // the main window's
  UiThread ui_;
  RealInput input_{ui_};
  std::unique_ptr<TMainWindow> main_;
  HWND window_ = nullptr;
};

TEST_F(AboutFromMainWindow, HelpMenuF1TitleDoubleClickAndSystemMenu) {
  struct Case {
    const char* label;
    std::function<void()> gesture;
  } cases[] = {
      {"F1", [&] { input_.Key(VK_F1); }},
      {"title-bar double click", [&] { input_.DoubleClick(TitleBarPoint(window_)); }},
      {"system menu", [&] {
         input_.Key(VK_SPACE, {VK_MENU});  // Alt+Space opens the window's system menu
         ASSERT_TRUE(WaitForPopupMenu(ui_.ThreadId()));
         // "&About..." is the last entry (Wine's own menu has another entry starting with A).
         input_.Key(VK_UP);
         input_.Key(VK_RETURN);
       }},
      {"Help menu", [&] {
         const HMENU bar = GetMenu(window_);
         input_.Click(MenuItemPoint(window_, bar, GetMenuItemCount(bar) - 1));
         ASSERT_TRUE(WaitForPopupMenu(ui_.ThreadId()));
         input_.Key(VK_DOWN);
         input_.Key(VK_RETURN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(input_.BringToFront(window_));
    c.gesture();
    ExpectAboutAndClose();
  }
}

}  // namespace
