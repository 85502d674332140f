// The message window: sizing to the text, buttons and look per kind, answers, the About entry
// points, the system menu and the pull back into the work area.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MessageKinds.h"
#include "system/ProgramValues.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Colors.h"
#include "ui/common/MessageWindow.h"

namespace {

// The work area comes from SPI_GETWORKAREA, the primary monitor's desktop without the taskbar.
RECT WorkAreaRect() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// A stand-in About window: a modal form of its own class.
class TTestAbout : public TForm {
 protected:
  // This class name is how the About test finds the window on the window thread.
  const wchar_t* ClassName() const override { return L"TTestAbout"; }
};

class MessageWindow : public testing::Test {
 public:
  // Opens a message on the window thread; returns the window once it has been sized and placed.
  HWND Open(std::function<bool()> show) {
    // Cleared so an answer from the previous message cannot satisfy Answer.
    result_ = std::nullopt;
    ui_.Post([this, show] { result_ = show(); });
    HWND window = nullptr;
    const bool placed = WaitFor([&] {
      window = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg");
      // A window still below the bottom of the screen counts as not yet placed.
      return window && ScreenRect(window).top < GetSystemMetrics(SM_CYSCREEN);
    });
    EXPECT_TRUE(placed);
    // Lets pending messages on the window thread finish before the test reads the window.
    Drain(ui_);
    // Null on timeout, so the callers' ASSERT_NE stops the test.
    return placed ? window : nullptr;
  }
  HWND Open(const std::wstring& text, TMessageKind kind) {
    return Open([this, text, kind] { return ShowMessageWindow(preferences_, text, kind); });
  }
  std::optional<bool> Answer() {
    // Returns nullopt if no answer came in time, because the WaitFor result is ignored.
    WaitFor([&] { return result_.load().has_value(); });
    return result_.load();
  }
  // The handle must belong to a TMessageWindow; the cast result is dereferenced without a check.
  TMessageWindow& Form(HWND window) { return *dynamic_cast<TMessageWindow*>(TWindow::FromHandle(window)); }
  // Buttons are children of pnlButton: IDOK is Yes, IDCANCEL the other button.
  HWND Button(HWND window, int id) { return GetDlgItem(Form(window).pnlButton.Handle(), id); }
  // The user's Escape key, the window in front.
  void PressEscape(HWND window) {
    // Real keyboard input goes to the foreground window, so the message is brought to the front
    // first.
    RealInput input(ui_);
    input.BringToFront(window);
    input.Key(VK_ESCAPE);
  }

  TPreferences preferences_;  // the messages', read and changed on the window thread
  UiThread ui_;
  // Written on the window thread when show returns and read on the test thread, hence atomic.
  std::atomic<std::optional<bool>> result_;
};

TEST_F(MessageWindow, OneWordGivesTheSmallestWindowWithCloseAtTheBottomRight) {
  const HWND window = Open(L"Done", 0);
  ASSERT_NE(window, nullptr);
  const RECT rect = ScreenRect(window);
  // 218 x 114 is the smallest size, taken by a one-word message.
  EXPECT_EQ(rect.right - rect.left, 218);
  EXPECT_EQ(rect.bottom - rect.top, 114);
  const RECT area = WorkAreaRect();
  EXPECT_EQ(rect.left, (area.right - area.left - 218) / 2);
  EXPECT_EQ(rect.top, (area.bottom - area.top - 114) / 2);
  EXPECT_EQ(WindowText(window), ProgramTitle);

  // For kind 0 the Yes button exists but is hidden; only the close button shows.
  const HWND yes = Button(window, IDOK), close = Button(window, IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(yes));
  EXPECT_TRUE(IsWindowVisible(close));
  EXPECT_EQ(WindowText(close), L"Close");
  // A tab stop, so a message can be answered from the keyboard.
  EXPECT_TRUE(GetWindowLongW(close, GWL_STYLE) & WS_TABSTOP);
  // The button panel sits in the bottom-right corner of the client area.
  RECT client{};
  GetClientRect(window, &client);
  RECT panel = ScreenRect(GetParent(close));
  // Converts the panel's screen corners to the window's client coordinates to compare with the
  // client rect.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&panel), 2);
  EXPECT_EQ(panel.right, client.right);
  EXPECT_EQ(panel.bottom, client.bottom);
  EXPECT_EQ(panel.right - panel.left, 175);
  EXPECT_EQ(panel.bottom - panel.top, 30);
  // The information icon at the top left; the text beside it.
  const auto [icon, iconBounds, titleBounds] = ui_.Run([&] {
    TMessageWindow& form = Form(window);
    return std::tuple(form.imgIcon.Icon(), form.imgIcon.Bounds(), form.lblTitle.Bounds());
  });
  // System icons are shared, so LoadIconW returns the same handle the window uses.
  EXPECT_EQ(icon, LoadIconW(nullptr, IDI_ASTERISK));
  EXPECT_EQ(iconBounds.left, 8);
  EXPECT_EQ(iconBounds.top, 8);
  EXPECT_EQ(iconBounds.right - iconBounds.left, 32);
  // The text starts at 48: the icon's 8 margin, its 32 width and another 8.
  EXPECT_EQ(titleBounds.left, 48);
  EXPECT_EQ(titleBounds.top, 10);
  EXPECT_EQ(WindowText(Form(window).lblTitle.Handle()), L"Done");
  // Escape answers false and destroys the window.
  PressEscape(window);
  EXPECT_EQ(Answer(), std::optional<bool>(false));
  EXPECT_FALSE(IsWindow(window));
}

// Kind 9 is outside the table and falls back to kind 0. The sound is checked through
// MessageKindStyle, not by playing it.
TEST_F(MessageWindow, EachKindHasItsIconButtonsAndFont) {
  struct Case {
    TMessageKind kind;
    LPCWSTR icon;
    bool yes;
    const wchar_t* other;
    COLORREF color;
    int height;
    bool bold;
    TMessageSound sound;
  } cases[] = {
      {0, IDI_ASTERISK, false, L"Close", clBlue, 16, false, TMessageSound::Warning},
      {1, IDI_HAND, false, L"Close", clBlue, 16, false, TMessageSound::Warning},
      {2, IDI_EXCLAMATION, true, L"Cancel", clBlue, 16, false, TMessageSound::Information},
      {3, IDI_QUESTION, true, L"No", clBlue, 16, false, TMessageSound::Information},
      {4, IDI_QUESTION, true, L"Cancel", clPurple, 19, true, TMessageSound::Program},
      {5, IDI_EXCLAMATION, false, L"Close", clRed, 32, true, TMessageSound::Information},
      {6, IDI_QUESTION, true, L"No", clFuchsia, 19, true, TMessageSound::Information},
      {7, IDI_EXCLAMATION, false, L"Close", clFuchsia, 19, true, TMessageSound::Information},
      {9, IDI_ASTERISK, false, L"Close", clBlue, 16, false, TMessageSound::Warning},  // unknown: as kind 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
    const HWND window = Open(L"Message text", c.kind);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(IsWindowVisible(Button(window, IDOK)) != FALSE, c.yes);
    if (c.yes) {
      EXPECT_EQ(WindowText(Button(window, IDOK)), L"Yes");
    }
    EXPECT_EQ(WindowText(Button(window, IDCANCEL)), c.other);
    const auto [icon, font] = ui_.Run([&] {
      TMessageWindow& form = Form(window);
      return std::pair(form.imgIcon.Icon(), form.lblTitle.Font());
    });
    EXPECT_EQ(icon, LoadIconW(nullptr, c.icon));
    EXPECT_EQ(font.Name(), L"Times New Roman");
    EXPECT_EQ(font.Color(), c.color);
    EXPECT_EQ(font.Height(), c.height);
    EXPECT_EQ((font.Style() & fsBold) != 0, c.bold);
    EXPECT_EQ(font.CharSet(), 204);
    EXPECT_EQ(MessageKindStyle(c.kind).Sound, c.sound);
    // The click is posted, so it is handled on the window thread and answers false through the
    // other button.
    PostMessageW(Button(window, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(Answer(), std::optional<bool>(false));
  }
}

TEST_F(MessageWindow, OnlyYesAnswersTrue) {
  struct Case {
    const char* label;
    std::function<void(MessageWindow&, HWND)> answer;
    bool expected;
  } cases[] = {
      {"Escape", [](MessageWindow& t, HWND w) { t.PressEscape(w); }, false},
      {"Escape while a button has the focus",
       [](MessageWindow& t, HWND w) {
         RealInput input(t.ui_);
         input.BringToFront(w);
         // Focus is set on the window thread because SetFocus only reaches windows of the calling
         // thread.
         t.ui_.Run([&] { SetFocus(t.Button(w, IDOK)); });
         input.Key(VK_ESCAPE);
       },
       false},
      {"Cancel", [](MessageWindow& t, HWND w) { RealInput(t.ui_).Click(MiddleOf(t.Button(w, IDCANCEL))); }, false},
      {"Alt+F4",
       [](MessageWindow& t, HWND w) {
         RealInput input(t.ui_);
         input.BringToFront(w);
         input.Key(VK_F4, {VK_MENU});
       },
       false},
      {"Yes", [](MessageWindow& t, HWND w) { RealInput(t.ui_).Click(MiddleOf(t.Button(w, IDOK))); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Kind 2 shows Yes and Cancel, so every gesture here has a button to act on.
    const HWND window = Open(L"Are you sure you want to send these 3 files to the «Recycle Bin»?", 2);
    ASSERT_NE(window, nullptr);
    c.answer(*this, window);
    EXPECT_EQ(Answer(), std::optional<bool>(c.expected));
    EXPECT_FALSE(IsWindow(window));
  }
  // The next message starts unanswered again.
  const HWND window = Open(L"Again", 2);
  PressEscape(window);
  EXPECT_EQ(Answer(), std::optional<bool>(false));
}

TEST_F(MessageWindow, MultiLineSummaryGrowsToShowEveryLine) {
  // Lines are separated by \r: six lines in all.
  const std::wstring summary =
      L"Mask:\t\t\t*.~*  *.BAK  *.TMP\rScanned:\r\tfolders:\t\t1,234\r\tfiles:\t\t56,789\r"
      L"Found for delete:\t12\rTime scan:\t\t00:01:05";
  // One line, and the widest line alone, for comparison.
  const HWND oneLine = Open(L"Mask:", 0);
  const int lineHeight = ui_.Run([&] { return Form(oneLine).lblTitle.Height(); });
  PressEscape(oneLine);
  // Waiting for the answer makes sure the previous window is gone before the next Open.
  Answer();
  const HWND widest = Open(L"Mask:\t\t\t*.~*  *.BAK  *.TMP", 0);
  const int widestWidth = ui_.Run([&] { return Form(widest).lblTitle.Width(); });
  PressEscape(widest);
  Answer();

  const HWND window = Open(summary, 0);
  ASSERT_NE(window, nullptr);
  const RECT title = ui_.Run([&] { return Form(window).lblTitle.Bounds(); });
  EXPECT_EQ(title.bottom - title.top, 6 * lineHeight);
  // Tabs line the values up: the label is as wide as its widest line shown alone.
  EXPECT_EQ(title.right - title.left, widestWidth);
  const RECT rect = ScreenRect(window);
  const int captionHeight = GetSystemMetrics(SM_CYCAPTION), edgeHeight = GetSystemMetrics(SM_CYEDGE);
  // Height is the 10 top margin, plus the text, plus 40 below it, plus the caption and four edges.
  // Width is the 48 left offset, plus the text, plus an 8 right margin and four edges.
  EXPECT_EQ(rect.bottom - rect.top, 10 + (title.bottom - title.top) + 40 + captionHeight + 4 * edgeHeight);
  EXPECT_EQ(rect.right - rect.left, 48 + (title.right - title.left) + 8 + 4 * edgeHeight);
  // Larger than the one-word minimum of 114.
  EXPECT_GT(rect.bottom - rect.top, 114);
  PressEscape(window);
  EXPECT_EQ(Answer(), std::optional<bool>(false));
}

TEST_F(MessageWindow, TextLargerThanTheWorkAreaIsShownWholeAtTheOrigin) {
  std::wstring text;
  // 90 lines make the text taller than the work area.
  for (int i = 0; i < 90; ++i) text += L"A line of a very long message\r";
  const HWND window = Open(text, 0);
  ASSERT_NE(window, nullptr);
  const RECT rect = ScreenRect(window);
  const RECT area = WorkAreaRect();
  EXPECT_GT(rect.bottom - rect.top, area.bottom - area.top);
  // Too tall to centre vertically, it is pinned at the top. It is still centred horizontally.
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.left, (area.right - area.left - (rect.right - rect.left)) / 2);
  PressEscape(window);
  Answer();
}

TEST_F(MessageWindow, StopHintAndConfirmationsInBothLanguages) {
  struct Case {
    const char* label;
    TLanguage language;
    std::function<bool()> show;
    const wchar_t* text;
    const wchar_t* other;
    COLORREF color;
  } cases[] = {
      {"stop hint without a name, English", LangEnglish, [this] { ShowStopHint(preferences_); return false; },
       L"If you want to stop this process,\rplease click button «STOP»", L"Close", clFuchsia},
      {"stop hint without a name, Russian", LangRussian, [this] { ShowStopHint(preferences_); return false; },
       L"Если вы хотите остановить этот процесс,\rпожалуйста нажмите кнопку «СТОП»", L"Закрыть", clFuchsia},
      {"stop hint with the button's name", LangEnglish, [this] { ShowStopHint(preferences_, L"Stop scanning"); return false; },
       L"If you want to stop this process,\rplease click button «Stop scanning»", L"Close", clFuchsia},
      {"exit question, English", LangEnglish, [this] { return ConfirmExit(preferences_); },
       L"Are you sure do you want to close this application\r\n\t     and Exit from program?", L"Cancel", clPurple},
      {"stop question, Russian", LangRussian, [this] { return ConfirmStop(preferences_); }, L"Вы хотите остановить этот процесс?",
       L"Нет", clFuchsia},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Set on the window thread, where the message reads preferences_.
    ui_.Run([&] { preferences_.Language = c.language; });
    // The stop-hint lambdas always return false, so those cases expect false as their answer.
    const HWND window = Open(c.show);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(Form(window).lblTitle.Handle()), c.text);
    EXPECT_EQ(WindowText(Button(window, IDCANCEL)), c.other);
    EXPECT_EQ(ui_.Run([&] { return Form(window).lblTitle.Font().Color(); }), c.color);
    PostMessageW(Button(window, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(Answer(), std::optional<bool>(false));
  }
  // The questions answer true on Yes.
  const HWND window = Open([this] { return ConfirmExit(preferences_); });
  // Yes on a question answers true.
  PostMessageW(Button(window, IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(Answer(), std::optional<bool>(true));
}

TEST_F(MessageWindow, TitleDoubleClickF1AndSystemMenuOpenAboutOverTheMessage) {
  std::atomic<int> abouts{0};
  std::unique_ptr<TTestAbout> about;
  // The program's main window holds the About action; a message of no owner of ours takes it
  // from the form of its thread that has one.
  std::unique_ptr<THostForm> program;
  ui_.Run([&] {
    // The program form has no parent and holds the About action that the message picks up.
    program = std::make_unique<THostForm>();
    program->CreateForm(nullptr, WS_OVERLAPPED, 0, 10, 10);
    program->SetAboutAction([&] {
      ++abouts;
      about = std::make_unique<TTestAbout>();
      // Owned by the active window, the message, so About opens over it. ShowModal blocks until
      // About closes, then the window is released.
      about->CreateForm(GetActiveWindow(), WS_CAPTION | WS_SYSMENU, 0, 100, 50, 10, 10);
      about->ShowModal();
      about.reset();
    });
  });
  const HWND window = Open(L"Message", 0);
  ASSERT_NE(window, nullptr);
  RealInput input(ui_);
  struct Case {
    const char* label;
    std::function<void()> gesture;
  } cases[] = {{"title-bar double click", [&] { input.DoubleClick(TitleBarPoint(window)); }},
               {"F1", [&] { input.Key(VK_F1); }},
               {"system menu About", [&] {
                  input.Key(VK_SPACE, {VK_MENU});
                  const HWND popup = WaitForPopupMenu(ui_.ThreadId());
                  ASSERT_TRUE(popup) << "the system menu did not open";
                  // The last item of the system menu is About, as checked in the next test.
                  input.ChooseMenuItem(popup, GetMenuItemCount(MenuOfPopup(popup)) - 1);
                }}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(input.BringToFront(window));
    c.gesture();
    HWND aboutWindow = nullptr;
    // The assignment inside the lambda keeps the found handle; it is non-null once About is shown.
    ASSERT_TRUE(WaitFor([&] { return (aboutWindow = FindVisibleThreadWindow(ui_.ThreadId(), L"TTestAbout")); }));
    EXPECT_EQ(abouts.load(), ++expected);
    EXPECT_TRUE(IsWindowVisible(window));
    // While the modal About is open, its owner, the message, is disabled but stays visible.
    EXPECT_FALSE(IsWindowEnabled(window));
    PostMessageW(aboutWindow, WM_CLOSE, 0, 0);
    // The owner is enabled again before the About window goes away; the next case must not
    // find this one still on screen.
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(window) != FALSE && !IsWindow(aboutWindow); }));
    EXPECT_TRUE(IsWindowVisible(window));
    // None of the gestures answers the message.
    EXPECT_FALSE(result_.load().has_value());
  }
  // Without an About action a double click changes nothing.
  ui_.Run([&] { program.reset(); });
  ASSERT_TRUE(input.BringToFront(window));
  const RECT before = ScreenRect(window);
  input.DoubleClick(TitleBarPoint(window));
  const RECT after = ScreenRect(window);
  // The double click neither moves nor resizes the message.
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_TRUE(IsWindowVisible(window));
  input.Key(VK_ESCAPE);
  EXPECT_EQ(Answer(), std::optional<bool>(false));
}

TEST_F(MessageWindow, SystemMenuKeepsMoveAndCloseAndEndsWithAbout) {
  const HWND window = Open(L"Message", 0);
  ASSERT_NE(window, nullptr);
  const HMENU menu = GetSystemMenu(window, FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  // The last item carries command id 2024.
  EXPECT_EQ(GetMenuItemID(menu, count - 1), 2024u);
  wchar_t text[64] = L"";
  GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&About...");
  EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
  struct Entry {
    const char* label;
    UINT command;
    bool present;
  } entries[] = {{"Move", SC_MOVE, true},         {"Close", SC_CLOSE, true},     {"Restore", SC_RESTORE, false},
                 {"Size", SC_SIZE, false},        {"Minimize", SC_MINIMIZE, false}, {"Maximize", SC_MAXIMIZE, false}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.label);
    // GetMenuState returns -1 for a command the menu lacks.
    EXPECT_EQ(GetMenuState(menu, e.command, MF_BYCOMMAND) != static_cast<UINT>(-1), e.present);
  }
  PressEscape(window);
  Answer();
}

TEST_F(MessageWindow, MovedWindowIsPulledBackIntoTheWorkArea) {
  const HWND window = Open(L"Message", 0);
  ASSERT_NE(window, nullptr);
  const RECT area = WorkAreaRect();
  const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  const RECT start = ScreenRect(window);
  const int w = start.right - start.left, h = start.bottom - start.top;
  struct Case {
    const char* label;
    int x, y;
    int expectedX, expectedY;
  } cases[] = {
      {"off the top left", -40, -30, area.left, area.top},
      {"off the bottom right", areaWidth - 50, areaHeight - 20, areaWidth - w, areaHeight - h},
      {"touching the left edge counts as off", 0, 200, area.left, 200},
      {"inside stays", 100, 120, 100, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The window is moved on its own thread without resizing or activating it.
    ui_.Run([&] { SetWindowPos(window, nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); });
    // The pull-back happens when the window handles WM_EXITSIZEMOVE, the message that ends a
    // user's move.
    PostMessageW(window, WM_EXITSIZEMOVE, 0, 0);
    // Waits until the posted message has been handled before the position is read.
    ASSERT_TRUE(Drain(ui_));
    const RECT now = ScreenRect(window);
    EXPECT_EQ(now.left, c.expectedX);
    EXPECT_EQ(now.top, c.expectedY);
  }
  PressEscape(window);
  Answer();
}

}  // namespace
