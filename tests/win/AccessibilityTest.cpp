// What a screen reader gets from every control of ours, in process (MSAA: Wine answers the
// query only inside the process): a name and the right role for each visible control of the
// main window, the mask dialog, the viewer and the message window; the results list's rows with
// their marks, and the events that tell a reader of a change.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/MessageKinds.h"
#include "system/ProgramValues.h"
#include "tests/win/support/AccessibleSupport.h"
#include "tests/win/support/MainWindowFixture.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/MaskDialog.h"
#include "viewer/ViewerWindow.h"

namespace {

// The roles a control of each class of ours may take.
const std::map<std::wstring, std::set<long>>& RolesByClass() {
  // The map is built once, on the first call, and every test shares it. A control class missing
  // from it fails ExpectNamedWithTheirRoles with "a class of ours without a role", so a new
  // control class needs an entry here. A set with two roles lets a class answer with either one: a
  // TLabel may be plain static text, or a check box such as a mask label in the mask dialog.
  static const std::map<std::wstring, std::set<long>> roles = {
      {L"TSpeedButton", {ROLE_SYSTEM_PUSHBUTTON}},
      {L"TBitBtn", {ROLE_SYSTEM_PUSHBUTTON}},
      {L"TOrvoBitBtn", {ROLE_SYSTEM_PUSHBUTTON}},
      {L"TLabel", {ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_CHECKBUTTON}},
      {L"TRxLabel", {ROLE_SYSTEM_STATICTEXT}},
      {L"TOrvoLabel", {ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_CHECKBUTTON}},
      {L"TOrvoRxLabel", {ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_LINK}},
      {L"TPanel", {ROLE_SYSTEM_PANE}},
      {L"TPage", {ROLE_SYSTEM_PANE}},
      {L"TNotebook", {ROLE_SYSTEM_PANE}},
      {L"TBevel", {ROLE_SYSTEM_SEPARATOR}},
      {L"TImage", {ROLE_SYSTEM_GRAPHIC, ROLE_SYSTEM_GRIP}},
      {L"TGauge", {ROLE_SYSTEM_PROGRESSBAR}},
      {L"TProgressBar", {ROLE_SYSTEM_PROGRESSBAR}},
      {L"TResultsList", {ROLE_SYSTEM_LIST}},
      {L"TPageControl", {ROLE_SYSTEM_PAGETABLIST}},
      {L"THeaderControl", {ROLE_SYSTEM_LIST}},
      {L"TEdit", {ROLE_SYSTEM_TEXT}},
      {L"TCheckBox", {ROLE_SYSTEM_CHECKBUTTON}},
      {L"TByteView", {ROLE_SYSTEM_DOCUMENT}},
  };
  return roles;
}

// A snapshot of one control: the class name, window text and dialog id come from the window, and
// Read holds what the accessible query returned. Find matches on Id.
struct TControlRead {
  std::wstring ClassName, Text;
  int Id = 0;
  TAccessibleRead Read;
};

// Every visible control of ours inside window, as a reader gets it. Run on the window thread.
std::vector<TControlRead> ReadVisibleControls(HWND window) {
  // EnumChildWindows visits every descendant, not only the direct children, so controls nested in
  // panels and pages are included. The vector reaches the callback through LPARAM, and returning
  // TRUE keeps the walk going.
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  std::vector<TControlRead> reads;
  for (HWND child : children) {
    // Hidden windows are skipped, and so are windows with no TWindow of ours behind them, where
    // FromHandle gives null. A hidden control such as the gauge must therefore be read directly.
    if (!IsWindowVisible(child) || !TWindow::FromHandle(child)) continue;
    reads.push_back({ClassNameOf(child), WindowText(child), GetDlgCtrlID(child), ReadAccessible(child)});
  }
  return reads;
}

// Each control answers with a role of its class and a name, except containers, lines and
// labels that show no text.
void ExpectNamedWithTheirRoles(const std::vector<TControlRead>& reads) {
  // More than three reads guards against a walk that found almost nothing, which would let the
  // loop below pass without checking anything.
  EXPECT_GT(reads.size(), 3u);
  for (const TControlRead& c : reads) {
    // The trace tags every failure in the loop with the control's class and id. Each wchar_t is
    // narrowed to a char, which leaves ASCII class names readable.
    SCOPED_TRACE(testing::Message() << "class " << std::string(c.ClassName.begin(), c.ClassName.end()) << ", id "
                                    << c.Id);
    // ASSERT stops at the first control that did not answer, because its role and name would mean
    // nothing.
    ASSERT_TRUE(c.Read.Answered);
    const auto roles = RolesByClass().find(c.ClassName);
    ASSERT_NE(roles, RolesByClass().end()) << "a class of ours without a role";
    EXPECT_TRUE(roles->second.count(c.Read.Role)) << "role " << c.Read.Role;
    // Panes and separators may be nameless, and static text may be nameless only when its window
    // text is empty. A TLabel with text "" and role STATICTEXT passes with no name, but the same
    // label answering as a check button still needs one.
    const bool mayBeNameless = c.Read.Role == ROLE_SYSTEM_PANE || c.Read.Role == ROLE_SYSTEM_SEPARATOR ||
                               (c.Read.Role == ROLE_SYSTEM_STATICTEXT && c.Text.empty());
    if (!mayBeNameless) {
      EXPECT_FALSE(c.Read.Name.empty()) << "no name";
    }
  }
}

// A linear search by dialog id that returns the first match or nullptr. With duplicate ids, only
// the first one counts, and callers ASSERT on the result before using it.
const TControlRead* Find(const std::vector<TControlRead>& reads, int id) {
  for (const TControlRead& c : reads)
    if (c.Id == id) return &c;
  return nullptr;
}

using MainWindowAccessibility = MainWindowFixture;

TEST_F(MainWindowAccessibility, EveryVisibleControlHasANameAndItsRole) {
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  const auto reads = ui.Run([&] { return ReadVisibleControls(window); });
  ExpectNamedWithTheirRoles(reads);
  // Picture-only buttons are named by their tooltips.
  ASSERT_TRUE(Find(reads, idBtnInfoE));
  EXPECT_EQ(Find(reads, idBtnInfoE)->Read.Name, L"view scan results");
  ASSERT_TRUE(Find(reads, idBtnOpenE));
  EXPECT_EQ(Find(reads, idBtnOpenE)->Read.Name, L"Open");
  ASSERT_TRUE(Find(reads, idImgResize));
  EXPECT_EQ(Find(reads, idImgResize)->Read.Role, ROLE_SYSTEM_GRIP);
  // The gauge, hidden now, still tells how far forming came.
  const TAccessibleRead gauge = ui.Run([&] { return ReadAccessible(FindControl(window, idGauge)); });
  // The gauge is hidden, so ReadVisibleControls leaves it out, and it is read here through
  // FindControl instead.
  EXPECT_EQ(gauge.Role, ROLE_SYSTEM_PROGRESSBAR);
  EXPECT_EQ(gauge.Name, L"Progress");
  EXPECT_EQ(gauge.Value, L"100%");
}

TEST_F(MainWindowAccessibility, TheListHasARowPerEntryCheckedWhileMarked) {
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  const TAccessibleRead self = ui.Run([&] { return ReadAccessible(list); });
  EXPECT_EQ(self.Role, ROLE_SYSTEM_LIST);
  EXPECT_EQ(self.Name, L"Found files");
  // Five children, one for each row below. MSAA numbers the children from 1, because 0 is
  // CHILDID_SELF, the list itself.
  EXPECT_EQ(self.Children, 5);
  struct Row {
    long child;
    std::wstring name;
  } rows[] = {{1, root}, {2, L"a.tmp"}, {3, L"b.bak"}, {4, root + L"sub\\"}, {5, L"c.TMP"}};
  for (const Row& row : rows) {
    const TAccessibleRead item = ui.Run([&] { return ReadAccessible(list, row.child); });
    EXPECT_EQ(item.Role, ROLE_SYSTEM_LISTITEM) << row.child;
    EXPECT_EQ(item.Name, row.name);
    EXPECT_TRUE(item.State & STATE_SYSTEM_CHECKED) << row.child << " starts marked";
  }
  // Right after start-up the focus is on child 1, the first row.
  EXPECT_TRUE(ui.Run([&] { return ReadAccessible(list, 1); }).State & STATE_SYSTEM_FOCUSED);

  // Keeping a.tmp from the keyboard unchecks it for the reader.
  input.Key(VK_DOWN);
  // Row indexes start at 0 and child ids at 1, so the selected row 1 is accessible child 2, which
  // is a.tmp.
  ASSERT_TRUE(WaitFor([&] { return SelectedRow() == 1; }));
  EXPECT_TRUE(ui.Run([&] { return ReadAccessible(list, 2); }).State & STATE_SYSTEM_SELECTED);
  input.Key(VK_SPACE);
  // Kept takes a row index, so Kept(1) concerns child 2.
  ASSERT_TRUE(WaitFor([&] { return Kept(1); }));
  const TAccessibleRead kept = ui.Run([&] { return ReadAccessible(list, 2); });
  EXPECT_FALSE(kept.State & STATE_SYSTEM_CHECKED);
  // The default action always offers the opposite of the row's current state.
  EXPECT_EQ(kept.DefaultAction, L"Remove") << "the context menu's word for marking it again";
  const TAccessibleRead marked = ui.Run([&] { return ReadAccessible(list, 3); });
  EXPECT_TRUE(marked.State & STATE_SYSTEM_CHECKED);
  EXPECT_EQ(marked.DefaultAction, L"Do not remove");

  // A reader's default action on b.bak keeps it, as Space would.
  EXPECT_EQ(ui.Run([&] { return DoAccessibleDefaultAction(list, 3); }), S_OK);
  EXPECT_TRUE(WaitFor([&] { return Kept(2); }));
  EXPECT_EQ(Marked(), 1u);
}

// The win events a reader listens to, recorded on the window thread.
struct TEventLog {
  // The hook callback and Has both touch events, so each holds this lock while reading or
  // appending.
  std::mutex lock;
  std::vector<std::tuple<DWORD, HWND, LONG>> events;
  bool Has(DWORD event, HWND window, LONG child) {
    std::lock_guard<std::mutex> guard(lock);
    for (const auto& [e, w, c] : events)
      if (e == event && w == window && c == child) return true;
    return false;
  }
};
// A global, because a WinEvent callback gets no user pointer. It is set before the hook is
// installed and cleared after the unhook, and RecordEvent drops events while it is null.
TEventLog* eventLog = nullptr;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  // Only client-object events are kept. Child is CHILDID_SELF for the control itself, or the
  // 1-based id of an item.
  if (!eventLog || object != OBJID_CLIENT) return;
  std::lock_guard<std::mutex> guard(eventLog->lock);
  eventLog->events.emplace_back(event, window, child);
}

TEST_F(MainWindowAccessibility, ChangesAreAnnouncedToReaders) {
  TEventLog log;
  eventLog = &log;
  // The hook is installed on the window thread, because an out-of-context hook delivers its
  // callbacks on the thread that set it, through that thread's message loop. The range from FOCUS
  // to VALUECHANGE covers the selection, state and name events checked below. The process id
  // filter keeps only events from this process.
  const HWINEVENTHOOK hook = ui.Run([] {
    return SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, RecordEvent,
                           GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  });
  ASSERT_TRUE(hook);
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  input.Key(VK_DOWN);
  input.Key(VK_SPACE);
  ASSERT_TRUE(WaitFor([&] { return Kept(1); }));
  // Each poll first drains the window thread, so queued events reach the log before it is
  // searched. Selection and focus are checked only once the state change has arrived.
  EXPECT_TRUE(WaitFor([&] { return Drain(ui) && log.Has(EVENT_OBJECT_STATECHANGE, list, 2); })) << "toggle";
  EXPECT_TRUE(log.Has(EVENT_OBJECT_SELECTION, list, 2)) << "selection";
  EXPECT_TRUE(log.Has(EVENT_OBJECT_FOCUS, list, 2)) << "focus";
  const HWND gauge = FindControl(window, idGauge);
  // The gauge reported its value changes earlier, while forming ran during start-up.
  EXPECT_TRUE(log.Has(EVENT_OBJECT_VALUECHANGE, gauge, CHILDID_SELF)) << "forming progress";
  ui.Run([&] { frm->SwitchLanguage(LangRussian); });
  const HWND title = FindControl(window, idLblFoundTitle);
  EXPECT_TRUE(WaitFor([&] { return Drain(ui) && log.Has(EVENT_OBJECT_NAMECHANGE, title, CHILDID_SELF); }))
      << "language switch";
  // The English language is restored and the hook removed on the same thread that installed it.
  ui.Run([&] {
    frm->SwitchLanguage(LangEnglish);
    UnhookWinEvent(hook);
  });
  // Cleared after the unhook, so no late callback can write into the log, which ends with this
  // scope.
  eventLog = nullptr;
}

// Each test gets its own window thread and preferences. Members are destroyed in reverse order, so
// ui_ ends its thread before preferences_ is destroyed.
class DialogAccessibility : public testing::Test {
 public:
  // Runs show on the window thread; the visible window of the class once it is placed.
  HWND Open(std::function<void()> show, const wchar_t* className) {
    // done_ is reset before the post so that Closed reflects only this show.
    done_ = false;
    // Post, not Run, because show runs modally and returns only when the window closes. done_
    // turns true at that point.
    ui_.Post([this, show] {
      show();
      done_ = true;
    });
    HWND window = nullptr;
    // The wait ends once the window exists and its top is above the bottom of the screen, meaning
    // it has been placed. The result of WaitFor is ignored, so the window may be null, and callers
    // ASSERT on it.
    WaitFor([&] {
      window = FindVisibleThreadWindow(ui_.ThreadId(), className);
      return window && ScreenRect(window).top < GetSystemMetrics(SM_CYSCREEN);
    });
    Drain(ui_);
    return window;
  }
  // True once show has returned, meaning the window thread left its modal run.
  bool Closed() { return WaitFor([&] { return done_.load(); }); }

  TPreferences preferences_;  // the dialogs', read and changed on the window thread
  UiThread ui_;
  std::atomic<bool> done_{false};
};

TEST_F(DialogAccessibility, MaskDialogNamesItsTabsMasksAndEdit) {
  const HWND dialog = Open([this] { ShowMaskDialog(preferences_); }, L"TfrmMask");
  ASSERT_TRUE(dialog);
  ExpectNamedWithTheirRoles(ui_.Run([&] { return ReadVisibleControls(dialog); }));
  const HWND tabs = FindControl(dialog, TMaskDialog::idPageControl);
  const TAccessibleRead tabList = ui_.Run([&] { return ReadAccessible(tabs); });
  EXPECT_EQ(tabList.Children, 2);
  const TAccessibleRead standard = ui_.Run([&] { return ReadAccessible(tabs, 1); });
  EXPECT_EQ(standard.Role, ROLE_SYSTEM_PAGETAB);
  EXPECT_EQ(standard.Name, L"Standard");
  EXPECT_TRUE(standard.State & STATE_SYSTEM_SELECTED);
  EXPECT_EQ(ui_.Run([&] { return ReadAccessible(tabs, 2); }).Name, L"Customer");
  // The masks are check boxes: 2 is on by default, 1 is off; the description says what it is.
  const TAccessibleRead mask1 = ui_.Run([&] { return ReadAccessible(FindControl(dialog, TMaskDialog::idLabel1)); });
  // The fourth mask is taken as idLabel1 + 3, so this relies on the mask label ids being
  // consecutive.
  const TAccessibleRead mask4 = ui_.Run([&] { return ReadAccessible(FindControl(dialog, TMaskDialog::idLabel1 + 3)); });
  EXPECT_EQ(mask1.Role, ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_FALSE(mask1.State & STATE_SYSTEM_CHECKED);
  EXPECT_TRUE(mask4.State & STATE_SYSTEM_CHECKED);
  EXPECT_EQ(mask4.Description, L"Backup File");
  EXPECT_TRUE(mask4.State & STATE_SYSTEM_FOCUSABLE);
  EXPECT_EQ(mask1.DefaultAction, L"Check");
  EXPECT_EQ(mask4.DefaultAction, L"Uncheck");
  // The reader's action switches mask 1 on, as a click does.
  const HWND label1 = FindControl(dialog, TMaskDialog::idLabel1);
  EXPECT_EQ(ui_.Run([&] { return DoAccessibleDefaultAction(label1); }), S_OK);
  // The check state is polled, because the action's effect may land after
  // DoAccessibleDefaultAction returns.
  EXPECT_TRUE(WaitFor([&] { return (ui_.Run([&] { return ReadAccessible(label1); }).State & STATE_SYSTEM_CHECKED) != 0; }));

  // The Customer page: the edit is named by the prompt above it.
  ui_.Run([&] { dynamic_cast<TMaskDialog*>(TWindow::FromHandle(dialog))->PageControl.SetActivePageIndex(1); });
  ExpectNamedWithTheirRoles(ui_.Run([&] { return ReadVisibleControls(dialog); }));
  const TAccessibleRead edit = ui_.Run([&] { return ReadAccessible(FindControl(dialog, TMaskDialog::idEdit)); });
  EXPECT_EQ(edit.Name, L"Please enter value of \"Masks\"");
  // Closing the window ends the modal show, which sets done_ for Closed.
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Closed());
}

TEST_F(DialogAccessibility, MessageWindowNamesItsButtonsAndIcon) {
  const HWND message = Open([this] { ShowMessageWindow(preferences_, L"Sure?", mkWarningYesCancel); }, L"TfrmOrvoMsg");
  ASSERT_TRUE(message);
  const auto reads = ui_.Run([&] { return ReadVisibleControls(message); });
  ExpectNamedWithTheirRoles(reads);
  ASSERT_TRUE(Find(reads, IDOK) && Find(reads, IDCANCEL));
  EXPECT_EQ(Find(reads, IDOK)->Read.Name, L"Yes");
  EXPECT_EQ(Find(reads, IDOK)->Read.DefaultAction, L"Press");
  EXPECT_EQ(Find(reads, IDCANCEL)->Read.Name, L"Cancel");
  EXPECT_TRUE(Find(reads, IDCANCEL)->Read.State & STATE_SYSTEM_FOCUSED);
  // Each graphic found overwrites the flag, so only the last graphic's name decides the result.
  bool icon = false;
  for (const TControlRead& c : reads)
    if (c.Read.Role == ROLE_SYSTEM_GRAPHIC) icon = c.Read.Name == L"Warning";
  EXPECT_TRUE(icon) << "the icon tells the kind";
  const TAccessibleRead window = ui_.Run([&] { return ReadAccessible(message); });
  EXPECT_EQ(window.Role, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(window.Description, L"Sure?");
  PostMessageW(message, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Closed());
}

// The buttons and the icon take the language from the preferences their window was handed,
// not from any window that happens to be open.
TEST_F(DialogAccessibility, AMessageWindowsControlsSpeakItsLanguage) {
  // Set on the window thread, which is where the dialogs read preferences_.
  ui_.Run([&] { preferences_.Language = LangRussian; });
  const HWND message = Open([this] { ShowMessageWindow(preferences_, L"?", mkWarningYesCancel); }, L"TfrmOrvoMsg");
  ASSERT_TRUE(message);
  const auto reads = ui_.Run([&] { return ReadVisibleControls(message); });
  ASSERT_TRUE(Find(reads, IDOK));
  EXPECT_EQ(Find(reads, IDOK)->Read.Name, msgYes.Text[LangRussian]);
  EXPECT_EQ(Find(reads, IDOK)->Read.DefaultAction, msgAccPress.Text[LangRussian]);
  bool icon = false;
  for (const TControlRead& c : reads)
    if (c.Read.Role == ROLE_SYSTEM_GRAPHIC) icon = c.Read.Name == msgAccWarning.Text[LangRussian];
  EXPECT_TRUE(icon) << "the icon's name in Russian";
  PostMessageW(message, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Closed());
}

TEST_F(DialogAccessibility, ViewerShowsTheFileAsAReadOnlyDocument) {
  TempFolder folder(L"viewer-acc");
  const std::wstring path = folder.Path() + L"bytes.txt";
  WriteTestFile(path, "hello");
  const HWND viewer = Open([this, path] { ShowFileDump(preferences_, path, true); }, ViewerWindowClass);
  ASSERT_TRUE(viewer);
  // The viewer is checked only after it reaches stViewer, so its byte view exists by then.
  ASSERT_TRUE(WaitFor([&] {
    return ui_.Run([&] {
      auto* form = dynamic_cast<TViewerWindow*>(TWindow::FromHandle(viewer));
      return form && form->Stage() == TViewerWindow::stViewer;
    });
  }));
  Drain(ui_);
  ExpectNamedWithTheirRoles(ui_.Run([&] { return ReadVisibleControls(viewer); }));
  const TAccessibleRead bytes = ui_.Run([&] { return ReadAccessible(FindControl(viewer, TViewerWindow::idByteView)); });
  EXPECT_EQ(bytes.Role, ROLE_SYSTEM_DOCUMENT);
  // The byte view is named by the full path of the file it shows.
  EXPECT_EQ(bytes.Name, path);
  EXPECT_TRUE(bytes.State & STATE_SYSTEM_READONLY);
  EXPECT_TRUE(bytes.State & STATE_SYSTEM_FOCUSED) << "the viewer opens with the focus on the bytes";
  PostMessageW(viewer, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Closed());
}

}  // namespace
