// The file viewer window on a window thread of its own, driven with real pointer and key input:
// stages, toolbar and size limits per language and Open button, the path line, find dialog,
// search again, the not-found question, a long search that leaves the window answering and ends
// by Escape or the close box, the Tools menu (Copy, review modes), About entry points and the
// calculator command (one running, and one the viewer starts).
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Catalogue.h"
#include "app/MessageKinds.h"
#include "system/ProgramValues.h"
#include "system/TextFormat.h"
#include "tests/win/support/DialogTestSupport.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/ViewerTestSupport.h"
#include "tests/win/support/WinTestSupport.h"
#include "ui/common/Cursors.h"
#include "ui/common/Hints.h"
#include "ui/common/MessageWindow.h"
#include "viewer/ViewerWindow.h"

using namespace viewer_test;

namespace {

// Controls of the common find dialog.
constexpr int FindTextEdit = 0x480;
constexpr int MatchCaseBox = 0x411;

// The screen point where the window's frame answers the hit-test code (HTCLOSE, ...); {-1, -1}
// when none does.
POINT HitTestPoint(HWND window, LRESULT code) {
  RECT r{};
  GetWindowRect(window, &r);
  // From the right edge: the caption's buttons are there.
  for (int x = r.right - 1; x > r.left; x -= 2)
    for (int y = r.top; y < r.top + 40 && y < r.bottom; y += 2)
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code) return POINT{x, y};
  return POINT{-1, -1};
}

// The pointer's shape on the screen.
HCURSOR ShownCursor() {
  CURSORINFO info{sizeof info};
  return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

class ViewerWindow : public testing::Test {
 public:
  void SetUp() override {
    ui_.Run([this] {
      // The main window's About action and cursors, which the viewer takes.
      program_ = std::make_unique<THostForm>();
      program_->CreateForm(nullptr, WS_OVERLAPPED, 0, 10, 10);
      program_->SetAboutAction([this] { ++about_; });
      program_->SetCursors(&cursors_);
    });
  }
  void TearDown() override {
    if (window_ && IsWindow(window_)) {
      ui_.Run([&] { Form().CloseClick(); });
      WaitFor([&] { return closed_.load(); });
    }
    ui_.Run([this] { program_.reset(); });
  }

  // Opens the viewer and returns once it shows the file.
  HWND Open(const std::wstring& path, bool openButton = false) {
    closed_ = false;
    window_ = nullptr;
    ui_.Post([this, path, openButton] {
      ShowFileDump(preferences_, path, openButton);
      closed_ = true;
    });
    EXPECT_TRUE(WaitFor([&] {
      window_ = FindVisibleThreadWindow(ui_.ThreadId(), ViewerWindowClass);
      return window_ != nullptr;
    })) << "the viewer did not appear";
    EXPECT_TRUE(WaitFor([&] {
      return ui_.Run([&] {
        form_ = dynamic_cast<TViewerWindow*>(TWindow::FromHandle(window_));
        return form_ && form_->Stage() == TViewerWindow::stViewer;
      });
    }));
    Drain(ui_);
    return window_;
  }
  // The open viewer's object, reached through its window.
  TViewerWindow& Form() { return *form_; }
  HWND Control(int id) { return FindControl(window_, id); }
  HWND Button(int id) { return Control(id + (preferences_.Language == LangRussian ? TViewerWindow::pageIdStep : 0)); }
  POINT Centre(HWND control) {
    RECT r = ScreenRect(control);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  std::pair<uint64_t, uint64_t> Selection() {
    return ui_.Run([&] { return std::make_pair(Form().byteView.SelStart(), Form().byteView.SelLength()); });
  }
  bool Enabled(UINT command) { return ui_.Run([&] { return Form().ItemEnabled(command); }); }
  bool Searching() { return ui_.Run([&] { return Form().byteView.Searching(); }); }
  void Front() {
    ASSERT_TRUE(input_.BringToFront(window_));
    ui_.Run([&] { SetFocus(Form().byteView.Handle()); });
  }
  HWND MessageWindow() { return FindVisibleThreadWindow(ui_.ThreadId(), L"TfrmOrvoMsg"); }
  // The message window once it is placed on the screen (it waits below the screen until its
  // first activation has sized it).
  TMessageWindow* Question() {
    TMessageWindow* found = nullptr;
    WaitFor([&] {
      HWND window = MessageWindow();
      if (!window || ScreenRect(window).top >= GetSystemMetrics(SM_CYSCREEN)) return false;
      found = ui_.Run([&] { return dynamic_cast<TMessageWindow*>(TWindow::FromHandle(window)); });
      return found != nullptr;
    });
    Drain(ui_);
    return found;
  }
  HWND PopupMenuWindow() { return FindVisibleThreadWindow(ui_.ThreadId(), L"#32768"); }

  // Views a small text file of that name and opens the Tools menu with a real click.
  void OpenToolsMenuOnAFile(const std::wstring& name) {
    const std::wstring path = folder_.Path() + name;
    WriteTestFile(path, "some text to look at");
    Open(path);
    Front();
    input_.Click(Centre(Button(TViewerWindow::idTools)));
    ASSERT_TRUE(WaitFor([&] { return PopupMenuWindow() != nullptr; }));
  }

  // Ctrl+F, the text typed into the dialog, its options, and a real click on Find Next.
  void FindFromTheDialog(const std::wstring& text, bool matchCase) {
    Front();
    input_.Key('F', {VK_CONTROL});
    HWND& dialog = findDialog_;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ui_.Run([&] { return Form().FindDialog(); })) != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }));
    SetWindowTextW(GetDlgItem(dialog, FindTextEdit), text.c_str());
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(FindTextEdit, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, FindTextEdit)));
    ASSERT_TRUE(input_.BringToFront(dialog));
    if ((IsDlgButtonChecked(dialog, MatchCaseBox) == BST_CHECKED) != matchCase)
      input_.Click(Centre(GetDlgItem(dialog, MatchCaseBox)));
    ASSERT_EQ(IsDlgButtonChecked(dialog, MatchCaseBox) == BST_CHECKED, matchCase);
    input_.Click(Centre(GetDlgItem(dialog, IDOK)));
  }
  // A search from the dialog through a file far too long to finish, under way.
  void StartEndlessSearch() {
    const std::wstring path = folder_.Path() + L"endless.bin";
    ASSERT_TRUE(MakeFileOfSize(path, 400ull << 30));  // zeros for minutes of reading
    Open(path);
    FindFromTheDialog(L"never", false);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(findDialog_); })) << "the dialog closes when a search starts";
    ASSERT_TRUE(WaitFor([&] { return Searching(); }));
  }

  const TCursorSet cursors_;  // outlives the window thread and every window on it
  TPreferences preferences_;  // the viewer's
  UiThread ui_;
  RealInput input_{ui_};
  TempFolder folder_{L"viewer"};
  HWND window_ = nullptr;
  TViewerWindow* form_ = nullptr;
  HWND findDialog_ = nullptr;  // the find dialog FindFromTheDialog used
  std::atomic<bool> closed_{false};
  std::atomic<int> about_{0};
  std::unique_ptr<THostForm> program_;
};

TEST_F(ViewerWindow, ToolbarAndMinimumSizeByLanguageAndOpenButton) {
  const std::wstring path = folder_.Path() + L"a.txt";
  WriteTestFile(path, "abc");
  struct Case {
    const char* label;
    TLanguage language;
    bool open;
    int minWidth;
    const wchar_t* caption;
  } cases[] = {
      {"English without Open", LangEnglish, false, 302, L"Viewing file in hexadecimal / binary format"},
      {"English with Open", LangEnglish, true, 372, L"Viewing file in hexadecimal / binary format"},
      {"Russian without Open", LangRussian, false, 411, L"Просмотр файла в шестнадцатеричном / двоичный формате"},
      {"Russian with Open", LangRussian, true, 496, L"Просмотр файла в шестнадцатеричном / двоичный формате"},
  };
  for (const Case& c : cases) {
    ui_.Run([&] { preferences_.Language = c.language; });
    Open(path, c.open);
    EXPECT_EQ(WindowText(window_), c.caption) << c.label;
    EXPECT_EQ(IsWindowVisible(Button(TViewerWindow::idOpen)) != FALSE, c.open) << c.label;
    EXPECT_EQ(WindowText(Button(TViewerWindow::idClose)), Tr(msgClose, c.language)) << c.label;
    EXPECT_EQ(WindowText(Button(TViewerWindow::idTools)), Tr(msgTools, c.language)) << c.label;
    // About stands at the right edge, Search right after Close (and Open).
    const RECT close = ScreenRect(Button(TViewerWindow::idClose)), search = ScreenRect(Button(TViewerWindow::idSearch));
    EXPECT_LT(search.left - close.right, c.open ? 100 : 10) << c.label;
    EXPECT_GT(ScreenRect(Button(TViewerWindow::idAbout)).left, search.right + 100) << c.label;
    ui_.Run([&] { SetWindowPos(window_, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER); });
    const RECT r = ScreenRect(window_);
    EXPECT_EQ(r.right - r.left, c.minWidth) << c.label;
    EXPECT_EQ(r.bottom - r.top, 121) << c.label;
    ui_.Run([&] { Form().CloseClick(); });
    ASSERT_TRUE(WaitFor([&] { return closed_.load(); })) << c.label;
    window_ = nullptr;
  }
}

TEST_F(ViewerWindow, PathLineShortensWithATooltipUntilItFits) {
  std::wstring folder = folder_.Path();
  for (int i = 0; i < 3; ++i) {
    folder += L"a-rather-long-folder-name-number-" + std::to_wstring(i) + L"\\";
    MakeFolder(folder);
  }
  const std::wstring path = folder + L"file.txt";
  WriteTestFile(path, "x");
  Open(path);
  HWND label = Control(TViewerWindow::idPath);
  ui_.Run([&] { SetWindowPos(window_, nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER); });
  Drain(ui_);
  const std::wstring shown = WindowText(label);
  EXPECT_NE(shown, path);
  EXPECT_NE(shown.find(L"..."), std::wstring::npos) << testing::PrintToString(shown);
  EXPECT_EQ(HintOf(label), L" " + path + L" |");
  ui_.Run([&] { SetWindowPos(window_, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), 300, SWP_NOMOVE | SWP_NOZORDER); });
  Drain(ui_);
  if (WindowText(label) != path) GTEST_SKIP() << "the screen is too narrow for the whole path";
  EXPECT_EQ(HintOf(label), L"");
}

TEST_F(ViewerWindow, SearchFromTheDialogThenAgainThenFromTheTop) {
  const std::wstring path = folder_.Path() + L"twice.txt";
  WriteTestFile(path, "xx abc yy abc zz");
  Open(path);
  // Before the dialog was ever shown, Search Again is greyed and F3 does nothing.
  EXPECT_FALSE(Enabled(TViewerWindow::cmAgain));
  Front();
  input_.Key(VK_F3);
  ASSERT_TRUE(Drain(ui_));
  EXPECT_EQ(MessageWindow(), nullptr);
  EXPECT_EQ(Selection().second, 0u);

  FindFromTheDialog(L"ABC", false);  // case ignored: ABC finds abc
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(3, 3); }));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(findDialog_); })) << "the dialog closes when a search starts";
  EXPECT_TRUE(Enabled(TViewerWindow::cmAgain));

  Front();
  input_.Key(VK_F3);
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(10, 3); }));
  input_.Key(VK_F3);
  TMessageWindow* message = Question();
  ASSERT_NE(message, nullptr);
  EXPECT_NE(WindowText(message->lblTitle.Handle()).find(L"«ABC»"), std::wstring::npos);
  input_.Click(Centre(message->btnOk.Handle()));  // Yes: from the top again
  EXPECT_TRUE(WaitFor([&] { return MessageWindow() == nullptr; }));
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(3, 3); }));
  // And on from there: the second one again.
  Front();
  input_.Key(VK_F3);
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(10, 3); }));
}

TEST_F(ViewerWindow, MatchCaseFindsOnlyTheSameCaseAndCancelKeepsTheStart) {
  const std::wstring path = folder_.Path() + L"case.txt";
  WriteTestFile(path, "abc ABC abc");
  Open(path);
  FindFromTheDialog(L"ABC", true);
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(4, 3); }))
      << "the lower-case ones are passed over";
  // No further one: the question, twice. Had Cancel taken the search back to the top, the
  // second F3 would select the match again without asking.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Front();
    input_.Key(VK_F3);
    TMessageWindow* message = Question();
    ASSERT_NE(message, nullptr);
    input_.Click(Centre(message->btnClose.Handle()));  // Cancel
    EXPECT_TRUE(WaitFor([&] { return MessageWindow() == nullptr; }));
    EXPECT_EQ(Selection(), (std::make_pair<uint64_t, uint64_t>(4, 3)));
  }
}

// The viewer shows the file in Windows-1251 here; "é" has no place there. (Wine's find dialog
// hands over only what its own code page holds, so the text is one that 1252 has.)
TEST_F(ViewerWindow, ATextTheCodePageCannotHoldIsReportedAndNotSearched) {
  const std::wstring path = folder_.Path() + L"marks.txt";
  WriteTestFile(path, "?? e what ??");
  Open(path);
  ui_.Run([&] { Form().byteView.SetCodePage(1251); });
  const std::wstring accented = L"\u00E9";
  FindFromTheDialog(accented, false);
  TMessageWindow* message = Question();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(WindowText(message->lblTitle.Handle()), FillPlaceholders(Tr(msgSearchTextNotInCodePage, LangEnglish), {accented}));
  EXPECT_EQ(Selection().second, 0u) << "neither its stand-in \"?\" nor a look-alike \"e\" was searched for";
  input_.Click(Centre(message->btnClose.Handle()));
  EXPECT_TRUE(WaitFor([&] { return MessageWindow() == nullptr; }));
  EXPECT_EQ(Selection().second, 0u);
}

// The search runs on a worker: meanwhile the window answers at once, paints what was uncovered
// and shows the search as busy (the busy pointer over the display, Search Again greyed). A real
// Escape ends the search, not the window: no question, no match, and the start stays.
TEST_F(ViewerWindow, ALongSearchLeavesTheWindowAnsweringAndEscapeEndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartEndlessSearch());
  const ULONGLONG asked = GetTickCount64();
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);
  EXPECT_LT(GetTickCount64() - asked, 500u) << "the window thread answered late";
  const HWND display = Form().byteView.Handle();
  const uint64_t paints = ui_.Run([&] { return Form().byteView.PaintCount(); });
  InvalidateRect(display, nullptr, FALSE);
  EXPECT_TRUE(WaitFor([&] { return ui_.Run([&] { return Form().byteView.PaintCount(); }) > paints; },
                      std::chrono::seconds(2)))
      << "the display was not painted again";
  EXPECT_FALSE(Enabled(TViewerWindow::cmAgain));
  Front();
  input_.MoveTo(MiddleOf(display));
  EXPECT_TRUE(WaitFor([&] { return ShownCursor() == CursorOf(&cursors_, crBusy3D); }, std::chrono::seconds(2)));
  ASSERT_TRUE(Searching()) << "the search ended by itself";

  input_.Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !Searching(); }, std::chrono::seconds(2)));
  EXPECT_EQ(ui_.Run([&] { return Form().byteView.LastSearchEnd(); }), TSearchEnd::Cancelled);
  ASSERT_TRUE(Drain(ui_));
  EXPECT_EQ(MessageWindow(), nullptr);
  EXPECT_EQ(Selection().second, 0u);
  EXPECT_TRUE(IsWindow(window_)) << "Escape ended the search, not the window";
  EXPECT_TRUE(Enabled(TViewerWindow::cmAgain));
  EXPECT_TRUE(WaitFor([&] { return ShownCursor() == CursorOf(&cursors_, crArrow3D); }, std::chrono::seconds(2)));
  // The start stayed at the top: put the text there, and F3 finds it at once.
  ASSERT_TRUE(WriteAtOffset(folder_.Path() + L"endless.bin", 0, "never"));
  Front();
  input_.Key(VK_F3);
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(0, 5); }));
}

// The close box during a long search closes the window at once; the search's worker ends on its
// own, and the next viewer searches as ever.
TEST_F(ViewerWindow, TheCloseBoxDuringALongSearchClosesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartEndlessSearch());
  Front();
  const POINT box = HitTestPoint(window_, HTCLOSE);
  ASSERT_NE(box.x, -1) << "no close box";
  const ULONGLONG clicked = GetTickCount64();
  input_.Click(box);
  ASSERT_TRUE(WaitFor([&] { return closed_.load(); }, std::chrono::seconds(5)));
  EXPECT_LT(GetTickCount64() - clicked, 1500u);
  window_ = nullptr;

  const std::wstring path = folder_.Path() + L"after.txt";
  WriteTestFile(path, "a needle here");
  Open(path);
  FindFromTheDialog(L"needle", false);
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(2, 6); }));
}

TEST_F(ViewerWindow, ToolsMenuGreysCopyWithoutSelectionAndSwitchesToBinary) {
  ASSERT_NO_FATAL_FAILURE(OpenToolsMenuOnAFile(L"tools.txt"));
  EXPECT_FALSE(Enabled(TViewerWindow::cmCopy));
  // Review mode, then Binary, with the pointer.
  RECT review{}, binary{};
  ASSERT_TRUE(GetMenuItemRect(nullptr, Form().ToolsMenu(), 1, &review));
  input_.MoveTo(POINT{(review.left + review.right) / 2, (review.top + review.bottom) / 2});
  ASSERT_TRUE(WaitFor([&] { return GetMenuItemRect(nullptr, Form().ReviewMenu(), 1, &binary) && binary.right > binary.left; }));
  input_.Click(POINT{(binary.left + binary.right) / 2, (binary.top + binary.bottom) / 2});
  EXPECT_TRUE(WaitFor([&] { return ui_.Run([&] { return Form().byteView.Mode() == vbmodeBinary; }); }));
  EXPECT_FALSE(Enabled(TViewerWindow::cmBin));
  EXPECT_TRUE(Enabled(TViewerWindow::cmHex));

  // After a selection the next opening enables Copy, and Ctrl+C copies it.
  ui_.Run([&] { Form().byteView.SetSelection(5, 4, true); });
  Front();
  input_.Click(Centre(Button(TViewerWindow::idTools)));
  ASSERT_TRUE(WaitFor([&] { return PopupMenuWindow() != nullptr; }));
  EXPECT_TRUE(Enabled(TViewerWindow::cmCopy));
  input_.Key(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return PopupMenuWindow() == nullptr; }));
  SetClipboardText(L"before");
  Front();
  input_.Key('C', {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] { return ClipboardText() == L"text"; })) << testing::PrintToString(ClipboardText());
}

// The menus' pictures are drawn by the viewer when the menu asks for them: the picture beside
// "Calculator" shows on the screen.
TEST_F(ViewerWindow, MenusShowTheirPictures) {
  ASSERT_NO_FATAL_FAILURE(OpenToolsMenuOnAFile(L"pictures.txt"));
  const HMENU tools = ui_.Run([&] { return Form().ToolsMenu(); });
  int position = -1;
  for (int i = 0; i < GetMenuItemCount(tools); ++i)
    if (GetMenuItemID(tools, i) == TViewerWindow::cmCalculator) position = i;
  ASSERT_GE(position, 0);
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(nullptr, tools, static_cast<UINT>(position), &item));
  // The picture (a red cross on a blue figure) sits at the item's left, before the text (black
  // on the menu's colour): count the coloured dots there.
  auto pictureDots = [&] {
    HDC screen = GetDC(nullptr);
    int dots = 0;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = item.left; x < item.left + 24 && x < item.right; ++x) {
        const COLORREF c = GetPixel(screen, x, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++dots;
      }
    ReleaseDC(nullptr, screen);
    return dots;
  };
  EXPECT_TRUE(WaitFor([&] { return pictureDots() > 20; })) << pictureDots() << " dots of picture";
  input_.Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return PopupMenuWindow() == nullptr; }));
}

TEST_F(ViewerWindow, AMissingFileIsReportedAndItsPropertiesSaySo) {
  const std::wstring path = folder_.Path() + L"gone.txt";
  BoxWatcher boxes;
  Open(path);  // the viewer still reaches its Viewer stage
  ASSERT_TRUE(WaitFor([&] { return !boxes.Boxes().empty(); }));
  EXPECT_EQ(boxes.Boxes()[0].Caption, L"Viewer");
  EXPECT_EQ(boxes.Boxes()[0].Text, L"Cannot open file: " + path);
  EXPECT_EQ(ui_.Run([&] { return Form().byteView.Mode(); }), vbmodeHex);

  Front();
  input_.Click(Centre(Button(TViewerWindow::idTools)));
  ASSERT_TRUE(WaitFor([&] { return PopupMenuWindow() != nullptr; }));
  RECT properties{};
  ASSERT_TRUE(GetMenuItemRect(nullptr, Form().ToolsMenu(), 3, &properties));
  input_.ClickAndGo(POINT{(properties.left + properties.right) / 2, (properties.top + properties.bottom) / 2});
  TMessageWindow* message = Question();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(WindowText(message->lblTitle.Handle()), msgFileNotFound.Text[LangEnglish]);
  input_.Click(Centre(message->btnClose.Handle()));
  EXPECT_TRUE(WaitFor([&] { return MessageWindow() == nullptr; }));
}

TEST_F(ViewerWindow, ReopeningStartsInHexadecimal) {
  const std::wstring path = folder_.Path() + L"mode.txt";
  WriteTestFile(path, "mode");
  Open(path);
  ui_.Run([&] { Form().pmHexBinClick(vbmodeBinary); });
  ui_.Run([&] { Form().CloseClick(); });
  ASSERT_TRUE(WaitFor([&] { return closed_.load(); }));
  Open(path);
  EXPECT_EQ(ui_.Run([&] { return Form().byteView.Mode(); }), vbmodeHex);
  EXPECT_FALSE(Enabled(TViewerWindow::cmHex));
  EXPECT_TRUE(Enabled(TViewerWindow::cmBin));
  EXPECT_FALSE(Enabled(TViewerWindow::cmAgain)) << "Search Again waits for the dialog in every new window";
}

TEST_F(ViewerWindow, TitleDoubleClickAndF1OpenAboutAndKeepTheSize) {
  const std::wstring path = folder_.Path() + L"about.txt";
  WriteTestFile(path, "about");
  Open(path);
  Front();
  const RECT before = ScreenRect(window_);
  input_.DoubleClick(POINT{before.left + 150, before.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
  EXPECT_TRUE(WaitFor([&] { return about_.load() == 1; }));
  const RECT after = ScreenRect(window_);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_FALSE(IsZoomed(window_));
  Front();
  input_.Key(VK_F1);
  EXPECT_TRUE(WaitFor([&] { return about_.load() == 2; }));
  input_.Click(Centre(Button(TViewerWindow::idAbout)));
  EXPECT_TRUE(WaitFor([&] { return about_.load() == 3; }));
  // Escape closes the viewer.
  Front();
  input_.Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return closed_.load(); }));
}

TEST_F(ViewerWindow, DraggedPartlyOffTheLeftAndTopEdgesItSnapsBack) {
  const std::wstring path = folder_.Path() + L"snap.txt";
  WriteTestFile(path, "snap");
  Open(path);
  Front();
  const RECT before = ScreenRect(window_);
  const POINT grip{before.left + 200, before.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  // Far enough that the window would stand 100 pixels beyond both edges.
  input_.Drag(grip, POINT{grip.x - before.left - 100, grip.y - before.top - 100}, 6);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(WaitFor([&] {
    const RECT now = ScreenRect(window_);
    return now.left == work.left && now.top == work.top;
  })) << ScreenRect(window_).left << "," << ScreenRect(window_).top;
  const RECT after = ScreenRect(window_);
  EXPECT_EQ(after.right - after.left, before.right - before.left) << "the size is not changed";
}

TEST_F(ViewerWindow, OpenButtonLoadsTheChosenFileThroughTheLabelledDialog) {
  const std::wstring first = folder_.Path() + L"first.txt", second = folder_.Path() + L"second.txt";
  WriteTestFile(first, "first");
  WriteTestFile(second, "second file");
  Open(first, true);
  Front();
  input_.ClickAndGo(Centre(Button(TViewerWindow::idOpen)));
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (HWND w : ThreadWindows(ui_.ThreadId(), L"#32770"))
          if (IsWindowVisible(w)) dialog = w;
        return dialog != nullptr && WindowText(GetDlgItem(dialog, IDCANCEL)) == L"Close";
      },
      std::chrono::seconds(20)));
  EXPECT_EQ(WindowText(GetDlgItem(dialog, IDOK)), L"Open");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 1090)), L"File name:");
  SetDlgItemTextW(dialog, 0x47C, second.c_str());  // the file-name box
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor(
      [&] {
        return ui_.Run([&] { return Form().Stage() == TViewerWindow::stViewer && Form().byteView.FileName() == second; });
      },
      std::chrono::seconds(20)));
  EXPECT_EQ(ui_.Run([&] { return Form().byteView.LineText(0); }).substr(62), L"second file");
  EXPECT_EQ(WindowText(Control(TViewerWindow::idPath)), second);
}

// A stand-in for the system calculator: a window of its class and title on a thread of its
// own that records the keys it receives.
class FakeCalculator {
 public:
  FakeCalculator() {
    thread_ = std::thread([this] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"SciCalc";
      RegisterClassW(&wc);
      window_ = CreateWindowW(L"SciCalc", L"Calculator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 200, 150, nullptr,
                              nullptr, wc.hInstance, nullptr);
      SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      ready_ = true;
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      DestroyWindow(window_);
      UnregisterClassW(L"SciCalc", wc.hInstance);
    });
    WaitFor([&] { return ready_.load(); });
  }
  ~FakeCalculator() {
    PostThreadMessageW(GetWindowThreadProcessId(window_, nullptr), WM_QUIT, 0, 0);
    thread_.join();
  }
  std::vector<WPARAM> Keys() {
    std::lock_guard<std::mutex> lock(m_);
    return keys_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FakeCalculator*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
      std::lock_guard<std::mutex> lock(self->m_);
      self->keys_.push_back(wParam);
      return 0;
    }
    if (message == WM_SYSKEYUP || message == WM_SYSCHAR) return 0;  // no menu loop of its own
    return DefWindowProcW(window, message, wParam, lParam);
  }
  std::thread thread_;
  HWND window_ = nullptr;
  std::atomic<bool> ready_{false};
  std::mutex m_;
  std::vector<WPARAM> keys_;
};

const std::vector<WPARAM> CalculatorKeys = {VK_MENU, VK_RIGHT, VK_RETURN, VK_DOWN, VK_RETURN};

TEST_F(ViewerWindow, CalculatorGetsItsFiveKeysOnlyWhenItIsInFront) {
  const std::wstring path = folder_.Path() + L"calc.txt";
  WriteTestFile(path, "calc");
  Open(path);
  auto keysOnTheirWay = [&] { return ui_.Run([&] { return Form().calculatorKeys.Running(); }); };
  {
    FakeCalculator calculator;
    // The command returns at once; the keys follow half a second apart.
    const ULONGLONG started = GetTickCount64();
    ui_.Run([&] { Form().pmCalculatorClick(); });
    EXPECT_LT(GetTickCount64() - started, 300u);
    EXPECT_TRUE(keysOnTheirWay());
    EXPECT_TRUE(WaitFor([&] { return calculator.Keys().size() >= CalculatorKeys.size(); }));
    EXPECT_EQ(calculator.Keys(), CalculatorKeys);
    EXPECT_TRUE(WaitFor([&] { return !keysOnTheirWay(); }));
  }
  // Without a calculator no key is sent: the viewer, in front, sees none of them. (Starting
  // "Calc" fails here; the shell may say so in a box of its own.)
  BoxWatcher boxes;
  Front();
  std::atomic<int> seen{0};
  HHOOK hook = ui_.Run([&] {
    static std::atomic<int>* counter = nullptr;
    counter = &seen;
    return SetWindowsHookExW(
        WH_KEYBOARD, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (code == HC_ACTION) ++*counter;
          return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
  });
  ui_.Run([&] { Form().pmCalculatorClick(); });
  EXPECT_TRUE(WaitFor([&] { return !keysOnTheirWay(); }, std::chrono::seconds(15)));
  Drain(ui_);
  ui_.Run([&] { UnhookWindowsHookEx(hook); });
  EXPECT_EQ(seen.load(), 0);
}

// The variable that makes this test program the calculator's stand-in: the file for its keys.
constexpr wchar_t StandInVariable[] = L"SCOURLY_CALCULATOR_KEYS";

std::vector<WPARAM> KeysInFile(const std::wstring& path) {
  std::vector<WPARAM> keys;
  std::ifstream in{std::filesystem::path(path)};
  unsigned long long key = 0;
  while (in >> key) keys.push_back(static_cast<WPARAM>(key));
  return keys;
}

// A calculator the viewer starts is found through the process it started, not by its title:
// the stand-in is this program again, with a calculator's window class under another title.
TEST_F(ViewerWindow, AStartedCalculatorIsFoundByItsProcessAndGetsTheKeys) {
  const std::wstring path = folder_.Path() + L"started.txt";
  WriteTestFile(path, "calc");
  Open(path);
  const std::wstring keys = folder_.Path() + L"keys.txt";
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // The started process takes this environment.
  SetEnvironmentVariableW(StandInVariable, keys.c_str());
  Front();
  ui_.Run([&] {
    Form().calculatorKeys.SetProgram(self, L"--gtest_brief=1 --gtest_filter=ViewerCalculatorStandIn.*");
    Form().pmCalculatorClick();
  });
  SetEnvironmentVariableW(StandInVariable, nullptr);
  EXPECT_TRUE(KeysInFile(keys).empty()) << "the command waited for the calculator";
  // Between the keys the viewer answers at once.
  EXPECT_TRUE(WaitFor([&] { return !KeysInFile(keys).empty(); }, std::chrono::seconds(30)));
  const ULONGLONG asked = GetTickCount64();
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);
  EXPECT_LT(GetTickCount64() - asked, 300u) << "the window thread answered late";
  EXPECT_TRUE(WaitFor([&] { return KeysInFile(keys).size() >= CalculatorKeys.size(); }, std::chrono::seconds(10)));
  EXPECT_EQ(KeysInFile(keys), CalculatorKeys);
  EXPECT_TRUE(WaitFor([&] { return !ui_.Run([&] { return Form().calculatorKeys.Running(); }); }));
}

// The stand-in itself, run only as the process the test above starts: a window in front that
// writes each key it gets to the file and ends after five of them (or half a minute).
TEST(ViewerCalculatorStandIn, WritesTheKeysItGets) {
  wchar_t file[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(StandInVariable, file, MAX_PATH)) GTEST_SKIP() << "only as the viewer's calculator";
  static std::wstring keysFile;
  keysFile = file;
  // A calculator has no console: the one the shell gave this program goes.
  if (HWND console = GetConsoleWindow()) ShowWindow(console, SW_HIDE);
  FreeConsole();
  WNDCLASSW wc{};
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"SciCalc";
  wc.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    static size_t got = 0;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
      std::ofstream(std::filesystem::path(keysFile), std::ios::app) << static_cast<unsigned long long>(wParam) << "\n";
      if (++got == CalculatorKeys.size()) PostQuitMessage(0);
      return 0;
    }
    if (message == WM_SYSKEYUP || message == WM_SYSCHAR) return 0;  // no menu loop of its own
    if (message == WM_TIMER) PostQuitMessage(1);
    return DefWindowProcW(window, message, wParam, lParam);
  };
  ASSERT_TRUE(RegisterClassW(&wc));
  HWND window = CreateWindowW(wc.lpszClassName, L"Stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 520, 120, 220, 160,
                              nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  SetForegroundWindow(window);
  SetTimer(window, 1, 30000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  DestroyWindow(window);
  EXPECT_EQ(message.wParam, 0u) << "the five keys did not come";
}

}  // namespace
