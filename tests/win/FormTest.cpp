// Forms: modal runs and their results, key preview, the exception barrier of the window
// procedure, cursors and clicks.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ExceptionLog.h"
#include "system/ProgramValues.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Buttons.h"
#include "ui/common/Cursors.h"
#include "ui/common/Label.h"

namespace {

// A dialog-like form: Yes button (result mrYes), plain button, Escape closes when previewing keys,
// F1 is counted.
class TTestDialog : public TForm {
 public:
  // Its ModalResult of mrYes makes a click on it end a modal run with mrYes.
  TBitBtn btnYes;
  TBitBtn btnOther;
  // Counts FormKeyDown calls and Escapes that reach the form; helpKeys counts F1 alone.
  int keysSeen = 0;
  int helpKeys = 0;
  int closeQueries = 0;
  // When set, only the first close query is refused, so one close attempt fails and the next
  // succeeds.
  bool refuseFirstClose = false;
  bool closed = false;
  // One-shot: the next ShowModalWindow throws instead of showing the form.
  bool failNextShow = false;

 protected:
  const wchar_t* ClassName() const override { return L"TTestDialog"; }
  void FormCreate() override {
    btnYes.SetText(L"Yes");
    btnYes.ModalResult = mrYes;
    btnYes.Create(Handle(), 10, 10, 75, 25);
    btnOther.SetText(L"Other");
    btnOther.Create(Handle(), 100, 10, 75, 25);
  }
  void FormKeyDown(WORD&, TShiftState) override { ++keysSeen; }
  // Escape closes the form and reports the key as handled. The close still passes through
  // FormCloseQuery, and the modal result of such a close is mrCancel.
  bool EscapePressed() override {
    ++keysSeen;
    Close();
    return true;
  }
  bool HelpPressed() override {
    ++helpKeys;
    return true;
  }
  // The counter rises on every query, whether refusing or not. With refuseFirstClose set, the
  // first query gives 1 > 1 false and !true false, so it refuses; every later query allows the
  // close.
  bool FormCloseQuery() override { return ++closeQueries > 1 || !refuseFirstClose; }
  void FormClose() override { closed = true; }
  // The flag is cleared before the throw, so only one run fails. The base is never reached, so the
  // form is not shown.
  void ShowModalWindow() override {
    if (failNextShow) {
      failNextShow = false;
      throw std::runtime_error("cannot show");
    }
    TForm::ShowModalWindow();
  }
};

class Forms : public testing::Test {
 protected:
  // The windows are made and later destroyed on the UI thread, because a window belongs to the
  // thread that created it. The dialog is owned by the host form and starts with key preview on.
  void SetUp() override {
    ui_.Run([&] {
      owner_ = MakeHostForm(50, 50, 500, 400);
      dialog_ = std::make_unique<TTestDialog>();
      dialog_->SetKeyPreview(true);
      dialog_->CreateForm(owner_->Handle(), WS_CAPTION | WS_SYSMENU, 0, 200, 60, 150, 150);
    });
  }
  void TearDown() override {
    ui_.Run([&] {
      // The dialog goes before its owner.
      dialog_.reset();
      owner_.reset();
    });
  }

  // Starts the modal run; the result arrives in result_.
  void StartModal() {
    // Cleared first, so WaitResult waits for this run's result and not one left by an earlier
    // case.
    result_ = std::nullopt;
    // Posted rather than run: ShowModal blocks until the run ends, so the test thread must stay
    // free to drive it.
    ui_.Post([&] { result_ = dialog_->ShowModal(); });
    // Input is only sent once the dialog is visible, so it cannot arrive before the form can take
    // it.
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dialog_->Handle()) != FALSE; }));
  }
  std::optional<int> WaitResult() {
    // If the wait times out, the still-empty optional is returned and the caller's check fails.
    WaitFor([&] { return result_.load().has_value(); });
    return result_.load();
  }

  UiThread ui_;
  std::unique_ptr<THostForm> owner_;
  std::unique_ptr<TTestDialog> dialog_;
  // Written on the UI thread when ShowModal returns and read on the test thread, hence atomic.
  std::atomic<std::optional<int>> result_;
};

TEST_F(Forms, ModalRunDisablesTheOwnerAndEndsWithTheResultOfTheWayItWasClosed) {
  RealInput input(ui_);
  struct Case {
    const char* label;
    std::function<void(TTestDialog&)> close;
    int expected;
  } cases[] = {
      {"Yes button", [&](TTestDialog& d) { input.Click(MiddleOf(d.btnYes.Handle())); }, mrYes},
      {"Escape on a button (key preview)",
       [&](TTestDialog& d) {
         // SetFocus only acts on windows of the calling thread's queue, so it runs on the UI
         // thread. Escape on a button reaches the form only through key preview.
         ui_.Run([&] { SetFocus(d.btnOther.Handle()); });
         input.Key(VK_ESCAPE);
       },
       mrCancel},
      {"Escape on the form",
       [&](TTestDialog& d) {
         ui_.Run([&] { SetFocus(d.Handle()); });
         input.Key(VK_ESCAPE);
       },
       mrCancel},
      {"Alt+F4", [&](TTestDialog&) { input.Key(VK_F4, {VK_MENU}); }, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartModal();
    EXPECT_FALSE(IsWindowEnabled(owner_->Handle()));
    // Real input goes to the foreground window, so the dialog must be in front first.
    ASSERT_TRUE(input.BringToFront(dialog_->Handle()));
    c.close(*dialog_);
    const auto result = WaitResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.expected);
    EXPECT_TRUE(IsWindowEnabled(owner_->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog_->Handle()));
    // closed is read and reset on the UI thread so that each case starts unclosed.
    EXPECT_TRUE(ui_.Run([&] { return dialog_->closed; }));
    ui_.Run([&] { dialog_->closed = false; });
  }
}

TEST_F(Forms, CloseQueryCanKeepTheModalFormOpen) {
  ui_.Run([&] { dialog_->refuseFirstClose = true; });
  StartModal();
  // The first close query is refused, so the run must go on.
  PostMessageW(dialog_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitFor([&] { return ui_.Run([&] { return dialog_->closeQueries; }) == 1; }));
  EXPECT_FALSE(result_.load().has_value());
  EXPECT_TRUE(IsWindowVisible(dialog_->Handle()));
  // The second query allows the close, and the Yes button's result ends the run.
  PostMessageW(dialog_->btnYes.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(WaitResult(), std::optional<int>(mrYes));
}

// ShowModal holds up every shown window of the thread, ShowModalOver only the one it is given.
TEST_F(Forms, ModalRunOverOneWindowLeavesTheOtherWindowsEnabled) {
  // A second top-level form of the same thread, to see which windows a modal run disables.
  std::unique_ptr<THostForm> bystander;
  ui_.Run([&] { bystander = MakeHostForm(600, 50, 200, 100); });
  RealInput input(ui_);
  struct Case {
    const char* label;
    bool overOwner;
    bool bystanderEnabled;
  } cases[] = {{"ShowModal", false, false}, {"ShowModalOver the owner", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    result_ = std::nullopt;
    const bool overOwner = c.overOwner;
    // overOwner is copied into the lambda because the posted call runs later, after the loop has
    // moved on to another case.
    ui_.Post([&, overOwner] { result_ = overOwner ? dialog_->ShowModalOver(owner_->Handle()) : dialog_->ShowModal(); });
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dialog_->Handle()) != FALSE; }));
    EXPECT_FALSE(IsWindowEnabled(owner_->Handle()));
    // ShowModal disables the bystander too; ShowModalOver leaves it enabled.
    EXPECT_EQ(IsWindowEnabled(bystander->Handle()) != FALSE, c.bystanderEnabled);
    ASSERT_TRUE(input.BringToFront(dialog_->Handle()));
    input.Click(MiddleOf(dialog_->btnYes.Handle()));
    EXPECT_EQ(WaitResult(), std::optional<int>(mrYes));
    EXPECT_TRUE(IsWindowEnabled(owner_->Handle()));
    EXPECT_TRUE(IsWindowEnabled(bystander->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog_->Handle()));
  }
  ui_.Run([&] { bystander.reset(); });
}

// A failure while the form comes into view ends the run as a close would: the owner takes
// input again and the form can run modally again.
TEST_F(Forms, FailureWhileTheModalFormShowsEndsTheRunCleanly) {
  // ShowModal is called inside Run so that the exception is caught on the UI thread. Run hands
  // back the lambda's value.
  const bool thrown = ui_.Run([&] {
    dialog_->failNextShow = true;
    try {
      dialog_->ShowModal();
    } catch (const std::runtime_error&) {
      return true;
    }
    return false;
  });
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(IsWindowEnabled(owner_->Handle()));
  // After the failure the form no longer counts as being in a modal run.
  EXPECT_FALSE(ui_.Run([&] { return dialog_->IsModal(); }));

  // A second, ordinary run shows the failed one left nothing behind. A plain WM_CLOSE ends it with
  // mrCancel.
  StartModal();
  PostMessageW(dialog_->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitResult(), std::optional<int>(mrCancel));
  EXPECT_TRUE(IsWindowEnabled(owner_->Handle()));
}

// F1 is the form's before any control's, with or without key preview.
TEST_F(Forms, WithoutKeyPreviewTheFormDoesNotSeeItsControlsKeysButF1) {
  ui_.Run([&] { dialog_->SetKeyPreview(false); });
  StartModal();
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(dialog_->Handle()));
  ui_.Run([&] { SetFocus(dialog_->btnOther.Handle()); });
  // Without key preview the focused button keeps Escape, so keysSeen stays 0 and the run goes on.
  input.Key(VK_ESCAPE);
  // F1 still reaches the form, as the helpKeys count of 1 shows.
  input.Key(VK_F1);
  EXPECT_TRUE(WaitFor([&] { return ui_.Run([&] { return dialog_->helpKeys; }) == 1; }));
  EXPECT_EQ(ui_.Run([&] { return dialog_->keysSeen; }), 0);
  EXPECT_FALSE(result_.load().has_value());
  // With preview back on, the same Escape closes the form (mrCancel) and keysSeen becomes 1.
  ui_.Run([&] { dialog_->SetKeyPreview(true); });
  input.Key(VK_ESCAPE);
  EXPECT_EQ(WaitResult(), std::optional<int>(mrCancel));
  EXPECT_EQ(ui_.Run([&] { return dialog_->keysSeen; }), 1);
}

TEST_F(Forms, ADoubleClickOnAButtonIsTwoClicks) {
  std::atomic<int> clicks{0};
  ui_.Run([&] {
    // The handler runs on the UI thread while the test thread reads the count, so clicks is
    // atomic.
    dialog_->btnOther.OnClick = [&](TWindow&) { ++clicks; };
    dialog_->Show();
  });
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(dialog_->Handle()));
  input.DoubleClick(MiddleOf(dialog_->btnOther.Handle()));
  EXPECT_TRUE(WaitFor([&] { return clicks.load() == 2; })) << clicks.load() << " clicks";
}

TEST_F(Forms, NonModalCloseDestroysTheWindowAfterTheCloseQuery) {
  // The handle is kept beforehand because the form's own Handle becomes null once the window is
  // destroyed.
  const HWND window = dialog_->Handle();
  ui_.Run([&] { dialog_->Show(); });
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));
  EXPECT_TRUE(ui_.Run([&] { return dialog_->closed && dialog_->Handle() == nullptr; }));
}

TEST_F(Forms, SizeLimitsHoldForProgramSizesToo) {
  ui_.Run([&] {
    // Asking for 100x50 under a 218x114 minimum yields the minimum. A later 400x300, which is
    // above it, is kept as asked.
    dialog_->SetMinSize(218, 114);
    dialog_->SetSize(100, 50);
  });
  const RECT rect = ScreenRect(dialog_->Handle());
  EXPECT_EQ(rect.right - rect.left, 218);
  EXPECT_EQ(rect.bottom - rect.top, 114);
  ui_.Run([&] { dialog_->SetSize(400, 300); });
  const RECT bigger = ScreenRect(dialog_->Handle());
  EXPECT_EQ(bigger.right - bigger.left, 400);
  EXPECT_EQ(bigger.bottom - bigger.top, 300);
}

// The program hands its cursors to its first forms; the others show those of their owner, else
// those of another form of their thread.
TEST_F(Forms, CursorNumberIsShownOverTheControlInTheCursorsItsFormShares) {
  const TCursorSet cursors;
  // Sets the cursor number on the button and clears the current cursor. It then sends WM_SETCURSOR
  // as for a mouse move over the client area and returns the cursor that results, all within one
  // Run.
  auto shownOver = [&](int number) {
    return ui_.Run([&] {
      dialog_->btnOther.SetCursor(number);
      SetCursor(nullptr);
      const HWND button = dialog_->btnOther.Handle();
      SendMessageW(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      return GetCursor();
    });
  };
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // With no form holding a set, the system's arrow is shown.
  EXPECT_EQ(shownOver(crHand3D), arrow) << "no form of the thread holds cursors: the system's arrow";

  std::unique_ptr<THostForm> other;
  struct Case {
    const char* label;
    std::function<void()> hand;  // who holds the set
  } cases[] = {
      {"the dialog itself", [&] { dialog_->SetCursors(&cursors); }},
      {"its owner", [&] { owner_->SetCursors(&cursors); }},
      {"another form of the thread", [&] {
         other = std::make_unique<THostForm>();
         other->CreateForm(nullptr, WS_OVERLAPPED, 0, 10, 10);
         other->SetCursors(&cursors);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui_.Run(c.hand);
    for (int number : {crHand3D, crArrow3D, crBusy3D}) {
      // Guards the test: if a registered cursor were the arrow, the comparison below could not
      // tell a hit from the fallback.
      ASSERT_NE(cursors.Registered(number), arrow);
      EXPECT_EQ(shownOver(number), cursors.Registered(number)) << "number " << number;
    }
    // Every holder is cleared and the extra form destroyed, so the next case starts with no set
    // held.
    ui_.Run([&] {
      dialog_->SetCursors(nullptr);
      owner_->SetCursors(nullptr);
      other.reset();
    });
  }
  EXPECT_EQ(shownOver(crHand3D), arrow);
}

TEST_F(Forms, ClickOnAnOwnControlRunsItsClickEvent) {
  auto label = ui_.Run([&] {
    auto l = std::make_unique<TLabel>();
    l->SetText(L"click me");
    l->Create(owner_->Handle(), 10, 10, 0, 0);
    // The label is handed out in a shared_ptr that deletes it when released. It is reset on the UI
    // thread at the end, so its window is destroyed there.
    return std::shared_ptr<TLabel>(l.release(), [](TLabel* p) { std::unique_ptr<TLabel> owned(p); });
  });
  std::atomic<int> clicks{0};
  ui_.Run([&] { label->OnClick = [&](TWindow&) { ++clicks; }; });
  // Press inside, release inside: a click. Press inside, release outside: none.
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(owner_->Handle()));
  const POINT inside = ScreenPoint(label->Handle(), 2, 2);
  input.Click(inside);
  ASSERT_TRUE(WaitFor([&] { return clicks.load() == 1; }));
  // The press is inside the label and the release 300 pixels to the right. The count must stay at
  // 1.
  input.MoveTo(inside);
  input.Press();
  input.MoveTo(ScreenPoint(label->Handle(), 300, 2));
  input.Release();
  EXPECT_EQ(clicks.load(), 1);
  ui_.Run([&] { label.reset(); });
}

// The failure box of the exception handler: a dialog of the window thread.
HWND WaitForFailureBox(DWORD thread) {
  HWND box = nullptr;
  // #32770 is the system's dialog window class. Null comes back if no such box shows up in time.
  WaitFor([&] { return (box = FindVisibleThreadWindow(thread, L"#32770")) != nullptr; });
  return box;
}

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(Forms, FailureInAHandlerIsLoggedAndReportedAndTheWindowGoesOn) {
  // As the start-up does: for as long as the scope lasts the log receives what escapes a handler
  // (here the log beside the program).
  tExceptClass exceptionLog;
  // For the rest of the test, failures that escape a handler go to this log.
  const TFailureSinkScope failureSink(exceptionLog);
  const std::wstring log = ReplaceExtension(ExecutablePath(), L".log");
  // The old log is removed first, so the search below finds only this test's entry.
  DeleteFileW(log.c_str());
  std::atomic<int> clicks{0};
  ui_.Run([&] {
    dialog_->Show();
    dialog_->btnOther.OnClick = [&](TWindow&) {
      ++clicks;
      // The exception escapes the click handler into the window procedure, whose barrier logs it
      // and shows the failure box.
      throw std::runtime_error("button handler failed");
    };
  });
  PostMessageW(dialog_->btnOther.Handle(), BM_CLICK, 0, 0);
  const HWND box = WaitForFailureBox(ui_.ThreadId());
  ASSERT_NE(box, nullptr);
  bool sawKind = false;
  // The box must name the exception's kind in one of its static texts.
  for (HWND child : ChildWindows(box, L"Static"))
    sawKind = sawKind || WindowText(child).find(L"std::runtime_error") != std::wstring::npos;
  EXPECT_TRUE(sawKind);
  // Answers the box with OK, as a user would, so the UI thread can carry on.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  const std::string written = ReadAll(log);
  // The entry's message field follows a tab and ends with the added full stop and '\r'.
  EXPECT_NE(written.find("\tbutton handler failed.\r"), std::string::npos) << written;
  // The window thread is alive and the button still works.
  ui_.Run([&] { dialog_->btnOther.OnClick = [&](TWindow&) { ++clicks; }; });
  PostMessageW(dialog_->btnOther.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return clicks.load() == 2; }));
  DeleteFileW(log.c_str());
}

}  // namespace
