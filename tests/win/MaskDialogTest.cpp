// The mask dialog on a window thread of its own, driven by real input to its real controls:
// the OK rule on both pages, the effects of OK on the preferences, ways out without changes, the
// hints, the edit's limits, the help button, the About entry points and the layout.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "app/Catalogue.h"
#include "app/MessageKinds.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "system/WindowOps.h"
#include "tests/win/support/DialogTestSupport.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Cursors.h"
#include "ui/common/Hints.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/MaskDialog.h"

namespace {

using Selection = std::array<bool, StandardMaskCount>;
// The selection a fresh TPreferences is expected to hold: masks 2, 4 and 8 (the *.~*, *.BAK and
// *.TMP labels) on, the rest off. Tests compare both the pictures at opening and the stored
// preferences after a dismissal against it.
constexpr Selection DefaultSelection{false, true, false, true, false, false, false, true};

// Fixture that owns the preferences the dialog edits and the UI thread it runs on. ShowMaskDialog
// runs inside a task posted to that thread, so the test thread drives the dialog from outside with
// real input and learns that it returned through closed_.
class MaskDialog : public testing::Test {
 public:
  // If a test ends with the dialog still open, for example after a failed assertion, Escape closes
  // it. The posted task then finishes before the fixture and its window thread go away.
  void TearDown() override {
    if (window_ && IsWindow(window_)) {
      PostKey(window_, VK_ESCAPE);
      WaitFor([&] { return closed_.load(); });
    }
  }

  // Opens the dialog and returns once its first activation has run.
  HWND Open() {
    // Both are reset before posting so that, in tests that open the dialog several times, the
    // waits below cannot see the handle or the closed flag left by the previous opening.
    closed_ = false;
    window_ = nullptr;
    // closed_ is set only after ShowMaskDialog returns, that is, once the dialog has been
    // dismissed.
    ui_.Post([this] {
      ShowMaskDialog(preferences_);
      closed_ = true;
    });
    const bool shown = WaitFor([&] {
      // Looks on the UI thread's visible windows for the dialog's class name; window_ stays null
      // until it shows.
      window_ = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmMask");
      return window_ != nullptr;
    });
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. Callers check the returned handle with ASSERT_TRUE(Open()) instead.
    EXPECT_TRUE(shown) << "the mask dialog did not appear";
    // The first activation ends by stacking the Customer page; it lets messages run in
    // between, so a drained queue alone does not tell that it is over.
    EXPECT_TRUE(WaitFor([&] { return ui_.Run([&] { return Form().lblMaskMax.Align() == TAlign::Top; }); }));
    // After the Customer page is stacked, whatever is still queued is processed so that the test
    // starts from a settled dialog.
    Drain(ui_);
    return window_;
  }
  // Waits until the dialog has closed and ShowMaskDialog has returned.
  bool WaitClosed() {
    const bool closed = WaitFor([&] { return closed_.load(); });
    // Clearing the handle keeps TearDown from posting Escape to a window that is gone, or to a
    // handle the system has reused.
    if (closed) window_ = nullptr;
    return closed;
  }

  // Dereferences without a null check, so it is valid only while the dialog is open. Callers use
  // it inside ui_.Run, because the form belongs to the window thread.
  TMaskDialog& Form() { return *dynamic_cast<TMaskDialog*>(TWindow::FromHandle(window_)); }
  HWND Control(int id) { return FindControl(window_, id); }
  // The picture and label ids are consecutive and the numbers start at 1: Picture(3) is idImage1 +
  // 2, and Label(3) is idLabel1 + 2.
  HWND Picture(int number) { return Control(TMaskDialog::idImage1 + number - 1); }
  HWND Label(int number) { return Control(TMaskDialog::idLabel1 + number - 1); }
  // Turns the Win32 BOOL into a bool, so tests can compare it with a plain true or false.
  bool OkEnabled() { return IsWindowEnabled(Control(TMaskDialog::idOk)) != FALSE; }
  // The user's click in the middle of a control, the dialog in front.
  void Click(HWND control) {
    RealInput input(ui_);
    // The dialog is brought to the front so that the synthesized click at the control's screen
    // point lands on the dialog and not on a window covering it.
    input.BringToFront(window_);
    input.Click(MiddleOf(control));
  }
  void Type(const std::wstring& text) {
    PostTyping(Control(TMaskDialog::idEdit), text);
    // The typed text is only posted, so the UI thread has to handle it before the caller reads the
    // edit or the state of OK.
    Drain(ui_);
  }
  // The user picks a tab with the mouse.
  void ChooseTab(int index) {
    const HWND tabs = Control(TMaskDialog::idPageControl);
    RECT rect{};
    // TCM_GETITEMRECT returns the tab's rectangle in the tab control's client coordinates, and the
    // click goes to its centre: a tab spanning x 2 to 80 is clicked at x 41.
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    RealInput input(ui_);
    input.BringToFront(window_);
    input.Click(ScreenPoint(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  }
  // The Customer page's edit holding the typed text, the dialog in front; null if it did not open.
  HWND EditHolding(const std::wstring& text) {
    // If the dialog does not open, this returns null, and callers guard with ASSERT_TRUE.
    if (!Open()) return nullptr;
    ChooseTab(TMaskDialog::pageCustomer);
    Type(text);
    // Typing does not raise the window, so it is brought to the front again for the caller's own
    // real input.
    RealInput(ui_).BringToFront(window_);
    return Control(TMaskDialog::idEdit);
  }
  int ActivePage() {
    // TCM_GETCURSEL gives the zero-based index of the selected tab, or -1 when no tab is selected.
    return static_cast<int>(SendMessageW(Control(TMaskDialog::idPageControl), TCM_GETCURSEL, 0, 0));
  }
  // Which pictures show the green ball.
  Selection GreenPictures() {
    // The images are read on the window thread, and Run hands back the lambda's result.
    return ui_.Run([&] {
      Selection green{};
      for (int i = 0; i < StandardMaskCount; ++i) {
        const TImage& image = Form().Images[i];
        // Every picture must use ImageList32, so a wrong image list cannot pass unnoticed. Only
        // the image index then tells on from off.
        EXPECT_EQ(image.ImageList(), ImageList32());
        green[i] = image.ImageIndex() == imMaskOn;
      }
      return green;
    });
  }
  std::wstring Tooltip(HWND control) {
    // ShownHintOf is the tooltip as displayed. HintOf, used elsewhere, is the stored hint, which
    // the tests expect to carry a trailing "|".
    return ui_.Run([&] { return ShownHintOf(control); });
  }
  std::wstring EditText() { return WindowText(Control(TMaskDialog::idEdit)); }

  TPreferences preferences_;  // the dialog's, read and changed on the window thread
  // Runs the dialog and every Run or Post task on one thread, separate from the test thread.
  UiThread ui_;
  HWND window_ = nullptr;
  // Atomic because the posted task writes it on the UI thread while the test thread polls it.
  std::atomic<bool> closed_{false};
};

TEST_F(MaskDialog, DefaultsShowTheStoredSelectionAndOkFollowsTheClicks) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(ActivePage(), TMaskDialog::pageStandard);
  EXPECT_EQ(GreenPictures(), DefaultSelection);
  // OK is disabled at opening because the selection on the page equals the stored one.
  EXPECT_FALSE(OkEnabled());

  // Clicking mask 3 changes the selection; clicking it again restores the stored one.
  Click(Picture(3));
  EXPECT_TRUE(GreenPictures()[2]);
  EXPECT_TRUE(OkEnabled());
  // A click on the label toggles the same mask as a click on its picture.
  Click(Label(3));
  EXPECT_FALSE(GreenPictures()[2]);
  EXPECT_FALSE(OkEnabled());

  // Every mask off differs from the stored selection, but selects nothing.
  for (int number : {2, 4, 8}) Click(Picture(number));
  EXPECT_EQ(GreenPictures(), Selection{});
  EXPECT_FALSE(OkEnabled());
  // Mask 5 alone is both different from the stored selection and not empty, which is the only
  // combination that enables OK here.
  Click(Label(5));
  EXPECT_TRUE(OkEnabled());

  // OK stores the dialog's selection and keeps Standard mode.
  Click(Control(TMaskDialog::idOk));
  ASSERT_TRUE(WaitClosed());
  ui_.Run([&] {
    // Only the fifth entry, mask 5, is stored as on.
    EXPECT_EQ(preferences_.Masks.Selection, (Selection{false, false, false, false, true, false, false, false}));
    EXPECT_EQ(preferences_.Masks.Mode, TSearchMode::Standard);
    // OK on the Standard page leaves the custom extension empty.
    EXPECT_EQ(preferences_.Masks.CustomExtension, L"");
  });
}

TEST_F(MaskDialog, LabelsShowTheDisplayFormsOfTheMasks) {
  ASSERT_TRUE(Open());
  // The expected label texts, indexed by mask number minus one.
  const wchar_t* expected[StandardMaskCount] = {L"~*.*", L"*.~*", L"*.$$$", L"*.BAK",
                                                L"*.CHK", L"*.OLD", L"*.GID", L"*.TMP"};
  for (int number = 1; number <= StandardMaskCount; ++number)
    EXPECT_EQ(WindowText(Label(number)), expected[number - 1]) << "mask " << number;
}

TEST_F(MaskDialog, MaskTooltipsNameTheDescriptionAndTheClickAction) {
  struct Case {
    const char* label;
    TLanguage language;
    int mask;
    // Masks 4 and 1 differ in default state: mask 4 starts on, so its tooltip offers Reset until
    // it is clicked. Mask 1 starts off, so it offers Set until clicked. Mask 1 has no description
    // and shows only the action line.
    bool clickFirst;  // toggles the mask before the tooltip is read
    const wchar_t* shown;
  } cases[] = {
      {"mask 4 on, English", LangEnglish, 4, false, L" «Backup File» \r\r click me to “Reset” mask "},
      {"mask 4 off, English", LangEnglish, 4, true, L" «Backup File» \r\r click me to “Set” mask "},
      {"mask 4 on, Russian", LangRussian, 4, false,
       L" «Файл резервного копирования» \r\r нажмите, чтобы “Сбросить” маску "},
      {"mask 4 off, Russian", LangRussian, 4, true,
       L" «Файл резервного копирования» \r\r нажмите, чтобы “Установить” маску "},
      {"mask 1 off, no description", LangEnglish, 1, false, L" click me to “Set” mask "},
      {"mask 1 on, no description", LangEnglish, 1, true, L" click me to “Reset” mask "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The language is changed while no dialog is showing, before the next Open.
    ui_.Run([&] { preferences_.Language = c.language; });
    ASSERT_TRUE(Open());
    if (c.clickFirst) Click(Picture(c.mask));
    EXPECT_EQ(Tooltip(Picture(c.mask)), c.shown);
    EXPECT_EQ(Tooltip(Label(c.mask)), c.shown);
    // The stored hint is the shown text followed by "|".
    EXPECT_EQ(ui_.Run([&] { return HintOf(Label(c.mask)); }), std::wstring(c.shown) + L"|");
    // Each case closes its dialog and waits for ShowMaskDialog to return before the next case
    // opens another.
    PostKey(window_, VK_ESCAPE);
    ASSERT_TRUE(WaitClosed());
  }
}

TEST_F(MaskDialog, CustomerPageTypedExtensionBecomesTheCustomerMode) {
  ASSERT_TRUE(Open());
  ChooseTab(TMaskDialog::pageCustomer);
  EXPECT_EQ(ActivePage(), TMaskDialog::pageCustomer);
  // Choosing the Customer tab hides the help button's panel; compare the opening in Customer mode
  // below, where the panel stays visible.
  EXPECT_FALSE(IsWindowVisible(Control(TMaskDialog::idFirstAidPanel)));
  EXPECT_EQ(ui_.Run([] { return GetFocus(); }), Control(TMaskDialog::idEdit));
  // With the edit still empty, OK stays disabled.
  EXPECT_FALSE(OkEnabled());

  Type(L"abc");
  // Typed letters are stored in upper case.
  EXPECT_EQ(EditText(), L"ABC");
  EXPECT_TRUE(OkEnabled());
  Click(Control(TMaskDialog::idOk));
  ASSERT_TRUE(WaitClosed());
  ui_.Run([&] {
    EXPECT_EQ(preferences_.Masks.Mode, TSearchMode::Customer);
    // The extension is stored with a leading dot, while the standard selection is left as it was.
    EXPECT_EQ(preferences_.Masks.CustomExtension, L".ABC");
    EXPECT_EQ(preferences_.Masks.Selection, DefaultSelection);
  });
}

TEST_F(MaskDialog, ReopenedInCustomerModeOkDependsOnTheStandardSelection) {
  struct Case {
    const char* label;
    Selection stored;
    bool okAtOpening;
  } cases[] = {
      {"standard masks selected", DefaultSelection, true},
      {"no standard mask selected", Selection{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui_.Run([&] {
      preferences_.Masks.Selection = c.stored;
      preferences_.Masks.Mode = TSearchMode::Customer;
      preferences_.Masks.CustomExtension = L".ABC";
    });
    // With Customer mode stored, the dialog opens on the Customer page and shows the extension
    // without its dot.
    ASSERT_TRUE(Open());
    EXPECT_EQ(ActivePage(), TMaskDialog::pageCustomer);
    EXPECT_TRUE(IsWindowVisible(Control(TMaskDialog::idCustomerPage)));
    EXPECT_FALSE(IsWindowVisible(Control(TMaskDialog::idStandardPage)));
    EXPECT_EQ(EditText(), L"ABC");
    // The help button's panel shows at opening whatever the page.
    EXPECT_TRUE(IsWindowVisible(Control(TMaskDialog::idFirstAidPanel)));
    // At opening, OK depends only on whether the stored standard selection is non-empty:
    // DefaultSelection enables it, and an empty selection does not.
    EXPECT_EQ(OkEnabled(), c.okAtOpening);
    // OK as offered at opening keeps the extension.
    if (c.okAtOpening) {
      Click(Control(TMaskDialog::idOk));
      ASSERT_TRUE(WaitClosed());
      ui_.Run([&] {
        EXPECT_EQ(preferences_.Masks.Mode, TSearchMode::Customer);
        EXPECT_EQ(preferences_.Masks.CustomExtension, L".ABC");
      });
      // The dialog is reopened so that the typing checks below run on a fresh dialog in both
      // cases.
      ASSERT_TRUE(Open());
      EXPECT_TRUE(OkEnabled());
    }
    // Any typing disables OK while a custom extension is in force.
    Type(L"D");
    EXPECT_EQ(EditText(), L"ABCD");
    EXPECT_FALSE(OkEnabled());
    PostKey(window_, VK_ESCAPE);
    ASSERT_TRUE(WaitClosed());
    // Escape after typing keeps the stored extension.
    ui_.Run([&] { EXPECT_EQ(preferences_.Masks.CustomExtension, L".ABC"); });
  }
}

TEST_F(MaskDialog, FromCustomerModeTheStandardPageEnablesOkAndReturnsToStandard) {
  ui_.Run([&] {
    preferences_.Masks.Mode = TSearchMode::Customer;
    preferences_.Masks.CustomExtension = L".LOG";
  });
  ASSERT_TRUE(Open());
  // In Customer mode, typing disables OK, as shown in the previous test.
  Type(L"X");
  EXPECT_FALSE(OkEnabled());
  ChooseTab(TMaskDialog::pageStandard);
  EXPECT_EQ(ActivePage(), TMaskDialog::pageStandard);
  EXPECT_TRUE(IsWindowVisible(Control(TMaskDialog::idFirstAidPanel)));
  // The Standard page enables OK even though its selection equals the stored one, because OK there
  // switches the mode back to Standard.
  EXPECT_TRUE(OkEnabled());
  Click(Control(TMaskDialog::idOk));
  ASSERT_TRUE(WaitClosed());
  ui_.Run([&] {
    EXPECT_EQ(preferences_.Masks.Mode, TSearchMode::Standard);
    // Going back to Standard clears the extension, and the unchanged default selection stays
    // stored.
    EXPECT_EQ(preferences_.Masks.CustomExtension, L"");
    EXPECT_EQ(preferences_.Masks.Selection, DefaultSelection);
  });
}

TEST_F(MaskDialog, EscapeOrCloseLeaveTheMaskSetUnchanged) {
  struct Case {
    const char* label;
    // The cases use lambdas without captures, which convert to this plain function pointer.
    void (*leave)(MaskDialog& test);
  } cases[] = {
      {"Escape to the window",
       [](MaskDialog& t) {
         // SetFocus acts on windows of the calling thread, so it is called on the dialog's own
         // thread.
         t.ui_.Run([&] { SetFocus(t.window_); });
         RealInput(t.ui_).Key(VK_ESCAPE);
       }},
      {"Escape in the edit",
       [](MaskDialog& t) {
         t.Click(t.Control(TMaskDialog::idEdit));
         RealInput(t.ui_).Key(VK_ESCAPE);
       }},
      {"Close button", [](MaskDialog& t) { t.Click(t.Control(TMaskDialog::idClose)); }},
      {"Alt+F4", [](MaskDialog& t) { RealInput(t.ui_).Key(VK_F4, {VK_MENU}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(Open());
    // Mask 1 goes on and mask 8 goes off, then an extension is typed, so there are pending changes
    // for the way out to discard.
    Click(Picture(1));
    Click(Picture(8));
    ChooseTab(TMaskDialog::pageCustomer);
    Type(L"zip");
    // Confirms the changes would have been accepted, so unchanged preferences prove the way out
    // discarded them.
    ASSERT_TRUE(OkEnabled());
    c.leave(*this);
    ASSERT_TRUE(WaitClosed());
    ui_.Run([&] {
      EXPECT_EQ(preferences_.Masks.Selection, DefaultSelection);
      EXPECT_EQ(preferences_.Masks.Mode, TSearchMode::Standard);
      EXPECT_EQ(preferences_.Masks.CustomExtension, L"");
    });
    // Reopening checks that the dialog itself starts again from the stored state and not from the
    // abandoned one.
    ASSERT_TRUE(Open());
    EXPECT_EQ(GreenPictures(), DefaultSelection);
    EXPECT_EQ(EditText(), L"");
    PostKey(window_, VK_ESCAPE);
    ASSERT_TRUE(WaitClosed());
  }
}

TEST_F(MaskDialog, EditTakesSevenUpperCaseCharactersAndEnterMovesOn) {
  ASSERT_TRUE(Open());
  ChooseTab(TMaskDialog::pageCustomer);
  // Eight letters are typed and the eighth is dropped at the 7-character limit.
  Type(L"abcdefgh");
  EXPECT_EQ(EditText(), L"ABCDEFG");
  Type(L"\b");
  EXPECT_EQ(EditText(), L"ABCDEF");
  // After the backspace only one place is free, so "X" fits and "Y" is dropped.
  Type(L"xy");
  EXPECT_EQ(EditText(), L"ABCDEFX");

  // Enter is not typed into the field; the focus goes on to the next control in tab order, the
  // age filter's check box below the pages.
  Type(L"\r");
  EXPECT_EQ(EditText(), L"ABCDEFX");
  EXPECT_EQ(ui_.Run([] { return GetFocus(); }), Control(TMaskDialog::idAgeFilter));
}

TEST_F(MaskDialog, EditOffersNoContextMenu) {
  ASSERT_TRUE(Open());
  ChooseTab(TMaskDialog::pageCustomer);
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(window_));
  input.Click(MiddleOf(Control(TMaskDialog::idEdit)), TMouseButton::Right);
  // "#32768" is the system class name of popup menus, so any context menu on the UI thread is
  // found here.
  const HWND menu = FindVisibleThreadWindow(ui_.ThreadId(), L"#32768");
  EXPECT_EQ(menu, nullptr) << "a context menu was shown";
  // A stray menu is closed so it cannot swallow the input of later steps.
  if (menu) PostKey(menu, VK_ESCAPE);
}

TEST_F(MaskDialog, EditTooltipShowsTheWholeTextOnlyWhenItDoesNotFit) {
  ASSERT_TRUE(Open());
  ChooseTab(TMaskDialog::pageCustomer);
  const HWND edit = Control(TMaskDialog::idEdit);
  struct Case {
    const wchar_t* text;
    const wchar_t* hint;
  } cases[] = {
      {L"ABCDEFGHIJKLMNOPQRST", L" ABCDEFGHIJKLMNOPQRST |"},  // set by the program, beyond the limit
      {L"AB", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
    // WM_SETTEXT bypasses the typing limit, so the program can put 20 characters in the edit.
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
    // A mouse move inside the edit, handled by Drain, comes before each hint is read. The long
    // text gets a hint with the whole text in it, and the short text gets none.
    PostMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Drain(ui_);
    EXPECT_EQ(ui_.Run([&] { return HintOf(edit); }), c.hint);
  }
}

TEST_F(MaskDialog, HelpButtonShowsTheMaskHelpAsInformation) {
  ASSERT_TRUE(Open());
  Click(Control(TMaskDialog::idFirstAid));
  HWND message = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    message = FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg");
    return message != nullptr;
  }));
  Drain(ui_);
  const std::wstring shown = ui_.Run([&] {
    auto* box = dynamic_cast<TMessageWindow*>(TWindow::FromHandle(message));
    // If the window is not a TMessageWindow, this yields an empty string, and the comparison below
    // fails.
    return box ? box->lblTitle.Text() : std::wstring();
  });
  EXPECT_EQ(shown, msgMaskHelp.Text[LangEnglish]);
  // Kind 0: information, no Yes button.
  EXPECT_FALSE(IsWindowVisible(FindControl(message, IDOK)));
  // While the message is open, the dialog is disabled.
  EXPECT_FALSE(IsWindowEnabled(window_));
  PostKey(message, VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(message); }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(window_) != FALSE; }));
  // Closing the message leaves the dialog open.
  EXPECT_FALSE(closed_.load());
}

TEST_F(MaskDialog, AboutOpensFromF1TitleDoubleClickAndSystemMenu) {
  std::atomic<int> abouts{0};
  // The main window's About action, taken by the dialog it opens.
  std::unique_ptr<THostForm> program;
  ui_.Run([&] {
    program = std::make_unique<THostForm>();
    // The host window is created on the UI thread, so it belongs to the same thread as the dialog.
    program->CreateForm(nullptr, WS_OVERLAPPED, 0, 10, 10);
    // Atomic because the action runs on the UI thread while the test thread polls the count.
    program->SetAboutAction([&] { ++abouts; });
  });
  ASSERT_TRUE(Open());
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(window_));

  // Each way in must raise the count by exactly one: 1 for F1, 2 for F1 in the edit, 3 for the
  // title bar, 4 for the system menu.
  input.Key(VK_F1);
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 1; })) << "F1";
  ChooseTab(TMaskDialog::pageCustomer);
  input.Click(MiddleOf(Control(TMaskDialog::idEdit)));
  ASSERT_EQ(ui_.Run([] { return GetFocus(); }), Control(TMaskDialog::idEdit));
  input.Key(VK_F1);  // seen by the form before the edit
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 2; })) << "F1 in the edit";

  input.DoubleClick(TitleBarPoint(window_));
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 3; })) << "title-bar double click";
  // The double click on the title bar opens About instead of maximizing the dialog.
  EXPECT_FALSE(IsZoomed(window_));

  // Alt+Space opens the system menu, and its last entry must be the About command.
  input.Key(VK_SPACE, {VK_MENU});
  const HWND popup = WaitForPopupMenu(ui_.ThreadId());
  ASSERT_TRUE(popup) << "the system menu did not open";
  const int last = GetMenuItemCount(MenuOfPopup(popup)) - 1;
  ASSERT_EQ(GetMenuItemID(MenuOfPopup(popup), last), UINT(AboutCommandId));
  input.ChooseMenuItem(popup, last);
  EXPECT_TRUE(WaitFor([&] { return abouts.load() == 4; })) << "system menu";
  EXPECT_FALSE(closed_.load());

  input.Key(VK_ESCAPE);
  EXPECT_TRUE(WaitClosed()) << "Escape closes the dialog";
  // The host window is destroyed on the thread that created it, after the dialog has closed.
  ui_.Run([&] { program.reset(); });
}

TEST_F(MaskDialog, DoubleClickInTheEditSelectsTheWord) {
  const HWND edit = EditHolding(L"abc");
  ASSERT_TRUE(edit);
  RealInput input(ui_);
  // x 6 falls within the first letters of "ABC", and y is half the client height read from the
  // form on its thread.
  input.DoubleClick(ScreenPoint(edit, 6, ui_.Run([&] { return Form().edMask.ClientHeight(); }) / 2));
  // Starting from an impossible selection (start 1, end 0) makes an unanswered EM_GETSEL fail the
  // checks. The expected 0 to 3 covers the whole word "ABC".
  DWORD start = 1, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
}

TEST_F(MaskDialog, FirstActivationSetsTheShortTitleAndStacksTheCustomerPage) {
  struct Case {
    TLanguage language;
    const wchar_t* caption;
  } cases[] = {{LangEnglish, L"Removing temporary files."}, {LangRussian, L"Удаление временных файлов."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.language));
    ui_.Run([&] { preferences_.Language = c.language; });
    ASSERT_TRUE(Open());
    EXPECT_EQ(WindowText(window_), c.caption);
    ChooseTab(TMaskDialog::pageCustomer);
    // The three bounds are read together on the window thread. If the title ends at y 30, the row
    // must span 55 to 95 and the limit text must start at 95.
    const auto [title, row, limit] = ui_.Run([&] {
      TMaskDialog& form = Form();
      return std::tuple(form.lblUser_Title.Bounds(), form.pnlEditRow.Bounds(), form.lblMaskMax.Bounds());
    });
    // Title, a 25-pixel spacer, the 40-pixel edit row, then the limit text.
    EXPECT_EQ(row.top, title.bottom + 25);
    EXPECT_EQ(row.bottom - row.top, 40);
    EXPECT_EQ(limit.top, row.bottom);
    EXPECT_EQ(WindowText(Control(TMaskDialog::idMaskMax)),
              c.language == LangEnglish ? L"Maximum 7 characters" : L"Максимум 7 символов");
    PostKey(window_, VK_ESCAPE);
    ASSERT_TRUE(WaitClosed());
  }
}

TEST_F(MaskDialog, LayoutPlacesTheControlsAsDesigned) {
  ASSERT_TRUE(Open());
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, TMaskDialog::FormClientWidth);
  EXPECT_EQ(client.bottom, TMaskDialog::FormClientHeight);
  const RECT outer = ScreenRect(window_);
  // The expected centred position is computed for the same outer size as the dialog's.
  const tWindowPos centred = CentreInWorkArea(outer.right - outer.left, outer.bottom - outer.top);
  EXPECT_EQ(outer.left, centred.Left);
  EXPECT_EQ(outer.top, centred.Top);
  // No minimize or maximize box and no sizing frame.
  EXPECT_FALSE(GetWindowLongW(window_, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

  // Bounds relative to a parent window.
  auto within = [](HWND control, HWND parent) {
    RECT r = ScreenRect(control);
    // A null source window means screen coordinates. The RECT is mapped as its two corner POINTs.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const HWND standard = Control(TMaskDialog::idStandardPage);
  // Picture positions on the Standard page. Each label starts 32 pixels to the right and 4 pixels
  // higher: mask 3's picture is at (108, 70), so its label is at (140, 66).
  const POINT pictures[StandardMaskCount] = {{0, 26},   {108, 26},  {108, 70},  {108, 114},
                                             {108, 158}, {268, 70}, {268, 114}, {268, 158}};
  for (int number = 1; number <= StandardMaskCount; ++number) {
    SCOPED_TRACE(testing::Message() << "mask " << number);
    const RECT picture = within(Picture(number), standard);
    EXPECT_EQ(picture.left, pictures[number - 1].x);
    EXPECT_EQ(picture.top, pictures[number - 1].y);
    EXPECT_EQ(picture.right - picture.left, 32);
    EXPECT_EQ(picture.bottom - picture.top, 32);
    const RECT label = within(Label(number), standard);
    EXPECT_EQ(label.left, pictures[number - 1].x + 32);
    EXPECT_EQ(label.top, pictures[number - 1].y - 4);
  }
  const HWND header = Control(TMaskDialog::idHeader);
  const RECT headerRect = within(header, standard);
  EXPECT_EQ(headerRect.top, 0);
  EXPECT_EQ(headerRect.bottom - headerRect.top, 20);
  const auto sections = ui_.Run([&] {
    THeaderControl& h = Form().hdrMasks;
    return std::tuple(h.SectionCount(), h.SectionWidth(0), h.SectionWidth(1), h.SectionText(0), h.SectionText(1),
                      h.Width());
  });
  EXPECT_EQ(std::get<0>(sections), 2);
  EXPECT_EQ(std::get<1>(sections), 100);
  // The second section takes the rest of the header: a 400-pixel header leaves it 300 pixels.
  EXPECT_EQ(std::get<2>(sections), std::get<5>(sections) - 100);
  EXPECT_EQ(std::get<3>(sections), L"File name");
  EXPECT_EQ(std::get<4>(sections), L"File extension");

  struct Sized {
    int id;
    int width, height;
  } sized[] = {{TMaskDialog::idOk, 75, 25},
               {TMaskDialog::idClose, 95, 25},
               {TMaskDialog::idFirstAid, 23, 22},
               {TMaskDialog::idEdit, 151, 33}};
  for (const Sized& s : sized) {
    SCOPED_TRACE(testing::Message() << "control " << s.id);
    const RECT r = ScreenRect(Control(s.id));
    EXPECT_EQ(r.right - r.left, s.width);
    EXPECT_EQ(r.bottom - r.top, s.height);
  }
  EXPECT_EQ(WindowText(Control(TMaskDialog::idOk)), L"OK");
  EXPECT_EQ(WindowText(Control(TMaskDialog::idClose)), L"Close");
  EXPECT_EQ(WindowText(Control(TMaskDialog::idTitle)), L"Masks to search:");
  EXPECT_EQ(WindowText(Control(TMaskDialog::idMaskMode)), L"Search mode:");
  // OK and Close at the right end of the button row, Close rightmost.
  EXPECT_LT(ScreenRect(Control(TMaskDialog::idOk)).right, ScreenRect(Control(TMaskDialog::idClose)).left);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  // Close ends 5 pixels inside the right edge of the client area.
  EXPECT_EQ(ScreenRect(Control(TMaskDialog::idClose)).right, origin.x + TMaskDialog::FormClientWidth - 5);
}

TEST_F(MaskDialog, CtrlKeysCutUndoAndPasteInTheEdit) {
  const HWND edit = EditHolding(L"abc");
  ASSERT_TRUE(edit);
  RealInput input(ui_);
  input.Click(MiddleOf(edit));
  ASSERT_EQ(ui_.Run([] { return GetFocus(); }), edit);
  // Selects all of "ABC", so Ctrl+X cuts it to the clipboard and Ctrl+Z then has an edit to undo.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  // The key filter lets the editing commands through.
  input.Key('X', {VK_CONTROL});
  EXPECT_EQ(EditText(), L"") << "Ctrl+X";
  input.Key('Z', {VK_CONTROL});
  EXPECT_EQ(EditText(), L"ABC") << "Ctrl+Z";
  SendMessageW(edit, EM_SETSEL, 3, 3);
  input.Key('V', {VK_CONTROL});
  // The paste at the end takes the "ABC" cut earlier, giving 6 characters, which is within the
  // 7-character limit.
  EXPECT_EQ(EditText(), L"ABCABC") << "Ctrl+V";
}

TEST_F(MaskDialog, HeaderSectionsCannotBeResizedByTheUser) {
  ASSERT_TRUE(Open());
  RealInput input(ui_);
  ASSERT_TRUE(input.BringToFront(window_));
  const HWND header = Control(TMaskDialog::idHeader);
  const int divider = ui_.Run([&] { return Form().hdrMasks.SectionWidth(0); });
  ASSERT_EQ(divider, 100);
  // A drag of the first divider to the right, then a double click on it.
  const POINT on = ScreenPoint(header, divider, 8);
  input.MoveTo(on);
  input.Press();
  // The drag moves right in two steps of 30 pixels, 60 in all.
  input.MoveTo(POINT{on.x + 30, on.y});
  input.MoveTo(POINT{on.x + 60, on.y});
  input.Release();
  EXPECT_EQ(ui_.Run([&] { return Form().hdrMasks.SectionWidth(0); }), 100) << "drag";
  input.DoubleClick(on);
  EXPECT_EQ(ui_.Run([&] { return Form().hdrMasks.SectionWidth(0); }), 100) << "double click";
}

TEST_F(MaskDialog, MovedOffTheWorkAreaItIsPulledBackWhenTheMoveEnds) {
  ASSERT_TRUE(Open());
  const RECT before = ScreenRect(window_);
  const int width = before.right - before.left, height = before.bottom - before.top;
  const tWorkArea area = GetWorkArea();
  // Places the dialog half past the right edge of the work area and 30 pixels above its top
  // without resizing or activating it.
  SetWindowPos(window_, nullptr, area.Width() - width / 2, -30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The posted WM_EXITSIZEMOVE marks the end of a move, and the dialog corrects its position when
  // it handles it.
  PostMessageW(window_, WM_EXITSIZEMOVE, 0, 0);
  Drain(ui_);
  const RECT after = ScreenRect(window_);
  // The expected corrected position comes from KeepInWorkArea with the same inputs, so the dialog
  // must end flush with the right edge and the top of the work area.
  const tWindowPos kept = KeepInWorkArea(area.Width() - width / 2, -30, width, height);
  EXPECT_EQ(after.left, kept.Left);
  EXPECT_EQ(after.top, kept.Top);
  EXPECT_EQ(after.right, area.Width());
  EXPECT_EQ(after.top, area.Top);
}

TEST_F(MaskDialog, ClickableControlsShowTheHandAndContainersTheArrow) {
  ASSERT_TRUE(Open());
  ui_.Run([&] {
    TMaskDialog& form = Form();
    for (int i = 0; i < StandardMaskCount; ++i) {
      EXPECT_EQ(form.Images[i].Cursor(), crHand3D) << "picture " << i + 1;
      EXPECT_EQ(form.maskLabels[i].Cursor(), crHand3D) << "label " << i + 1;
    }
    for (TWindow* hand : std::initializer_list<TWindow*>{&form.PageControl, &form.btnFirstAid, &form.btnOk, &form.btnClose})
      EXPECT_EQ(hand->Cursor(), crHand3D);
    // The form, its working panel, both pages and the header keep the arrow.
    for (TWindow* arrow : std::initializer_list<TWindow*>{&form, &form.pnlWorking, &form.PageControl.Page(0),
                                                           &form.PageControl.Page(1), &form.hdrMasks})
      EXPECT_EQ(arrow->Cursor(), crArrow3D);
    // The edit keeps the system's text cursor.
    EXPECT_EQ(form.edMask.Cursor(), 0);
  });
}

}  // namespace
