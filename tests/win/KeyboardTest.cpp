// The whole program from the keyboard alone, in process: real key strokes (SendInput) through
// the main window, its results list, the attention notice and the removal question, the tab
// order of the main window, and the list's keys.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "app/Settings.h"
#include "tests/win/support/AccessibleSupport.h"
#include "tests/win/support/MainWindowFixture.h"

namespace {

using KeyboardTest = MainWindowFixture;

// The whole clean-up: choose the folder, Enter; Down and Space keep a file; the context-menu
// key opens the item menu; Delete asks; Enter answers.
TEST_F(KeyboardTest, TheWholeCleanUpRunsFromTheKeyboardAlone) {
  ui.Run([&] { frm->SetRemovesToRecycleBin(false); });  // for good: the machine's real trash stays untouched
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  // Rows: root header, a.tmp, b.bak, sub header, c.TMP. The list has the focus on the first.
  EXPECT_TRUE(FocusReaches(list));
  EXPECT_EQ(SelectedRow(), 0);

  input.Key(VK_DOWN);
  input.Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return SelectedRow() == 2; }));
  input.Key(VK_SPACE);  // keep b.bak
  ASSERT_TRUE(WaitFor([&] { return Kept(2); }));
  EXPECT_EQ(Marked(), 2u);
  EXPECT_EQ(SelectedRow(), 2) << "Space must not start the list's search by typed letters";

  // The item menu of the selected row: b.bak is kept, so it offers Remove again.
  input.Key(VK_APPS);
  HWND popup = WaitForPopupMenu(ui.ThreadId());
  ASSERT_TRUE(popup) << "the context-menu key opened no menu";
  const HMENU menu = MenuOfPopup(popup);
  EXPECT_NE(GetMenuState(menu, cmPmDelete, MF_BYCOMMAND), UINT(-1));
  EXPECT_EQ(GetMenuState(menu, cmPmUndelete, MF_BYCOMMAND), UINT(-1));
  input.Key(VK_ESCAPE);
  ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
  EXPECT_TRUE(FocusReaches(list));

  // Delete asks: the notice first (Enter closes it), then the question. Removing for good
  // cannot be undone, so Cancel has the focus first and Enter answers Cancel.
  input.Key(VK_DELETE);
  HWND notice = WaitForWindow(L"TfrmAttention");
  ASSERT_TRUE(notice) << "Delete did not run the Delete command";
  input.Key(VK_RETURN);
  HWND question = WaitForWindow(L"TfrmOrvoMsg");
  ASSERT_TRUE(question);
  EXPECT_FALSE(IsWindow(notice) && IsWindowVisible(notice));
  EXPECT_TRUE(FocusReaches(FindControl(question, IDCANCEL)));
  input.Key(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  EXPECT_TRUE(FileExists(root + L"a.tmp")) << "Cancel removes nothing";
  EXPECT_TRUE(FocusReaches(list)) << "the focus returns to the list after the question";

  // Again, and this time Tab to Yes and Enter.
  input.Key(VK_DELETE);
  notice = WaitForWindow(L"TfrmAttention");
  ASSERT_TRUE(notice);
  input.Key(VK_ESCAPE);
  question = WaitForWindow(L"TfrmOrvoMsg");
  ASSERT_TRUE(question);
  ASSERT_TRUE(FocusReaches(FindControl(question, IDCANCEL)));
  input.Key(VK_TAB);
  ASSERT_TRUE(FocusReaches(FindControl(question, IDOK)));
  input.Key(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(FindControl(window, idLblDeleteOk)); }));
  EXPECT_FALSE(FileExists(root + L"a.tmp"));
  EXPECT_FALSE(FileExists(root + L"sub\\c.TMP"));
  EXPECT_TRUE(FileExists(root + L"b.bak")) << "the kept file stays";
  EXPECT_TRUE(FileExists(root + L"keep.txt"));
  EXPECT_TRUE(FocusReaches(list)) << "the focus returns to the list after the removal";
  // A reader hears each row's outcome.
  const TAccessibleRead removed = ui.Run([&] { return ReadAccessible(list, 2); });  // a.tmp
  EXPECT_EQ(removed.Name, L"a.tmp");
  EXPECT_EQ(removed.Description, L"Removed.");
  const TAccessibleRead kept = ui.Run([&] { return ReadAccessible(list, 3); });  // b.bak
  EXPECT_EQ(kept.Description, L"");
  EXPECT_FALSE(kept.State & STATE_SYSTEM_CHECKED);
}

TEST_F(KeyboardTest, ListKeysFollowTheWindowsListConventions) {
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  ASSERT_TRUE(FocusReaches(list));

  input.Key(VK_END);
  ASSERT_TRUE(WaitFor([&] { return SelectedRow() == 4; }));
  input.Key(VK_RETURN);  // Enter toggles as a double click does
  ASSERT_TRUE(WaitFor([&] { return Kept(4); }));
  input.Key(VK_HOME);
  ASSERT_TRUE(WaitFor([&] { return SelectedRow() == 0; }));
  input.Key(VK_SPACE);  // the root's header keeps both its files
  ASSERT_TRUE(WaitFor([&] { return Kept(1) && Kept(2); }));
  EXPECT_EQ(Marked(), 0u);
  EXPECT_FALSE(IsWindowEnabled(FindControl(window, idBtnDelete)));

  // Delete with nothing marked does what the disabled button does: nothing.
  input.Key(VK_DELETE);
  Drain(ui);
  EXPECT_FALSE(FindVisibleThreadWindow(ui.ThreadId(), L"TfrmAttention"));
  EXPECT_FALSE(FindVisibleThreadWindow(ui.ThreadId(), L"TfrmOrvoMsg"));

  input.Key(VK_NEXT);  // Page Down: to the last row of this short list
  ASSERT_TRUE(WaitFor([&] { return SelectedRow() == 4; }));
  input.Key(VK_F10, {VK_SHIFT});  // Shift+F10 opens the item menu too
  HWND popup = WaitForPopupMenu(ui.ThreadId());
  ASSERT_TRUE(popup) << "Shift+F10 opened no menu";
  // The menu stands at the selected row.
  RECT row{LVIR_LABEL};
  SendMessageW(list, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&row));
  const POINT below = ScreenPoint(list, row.left, row.bottom);
  const RECT shown = ScreenRect(popup);
  EXPECT_LE(std::abs(shown.top - below.y), 4);
  // Choosing from it by keys: the first item (Remove) marks c.TMP again.
  input.Key(VK_DOWN);
  input.Key(VK_RETURN);
  ASSERT_TRUE(PopupMenuGone(ui.ThreadId()));
  EXPECT_TRUE(WaitFor([&] { return !Kept(4); }));
}

TEST_F(KeyboardTest, TabMovesThroughTheMainWindowInVisualOrder) {
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  ASSERT_TRUE(FocusReaches(list));
  const std::vector<int> order = {idBtnDelete, idBtnExitE, idBtnOpenE, idBtnMaskE, idBtnInfoE, idBtnFirstAidE,
                                  idListView};
  for (int id : order) {
    input.Key(VK_TAB);
    EXPECT_TRUE(FocusReaches(FindControl(window, id))) << "Tab should reach control " << id;
  }
  input.Key(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(FocusReaches(FindControl(window, idBtnFirstAidE)));

  // Enter presses the focused button: First aid shows its help, and the focus comes back.
  input.Key(VK_RETURN);
  HWND help = WaitForWindow(L"TfrmOrvoMsg");
  ASSERT_TRUE(help);
  EXPECT_TRUE(FocusReaches(FindControl(help, IDCANCEL))) << "a message has the focus on Close";
  input.Key(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(help); }));
  EXPECT_TRUE(FocusReaches(FindControl(window, idBtnFirstAidE)));
}

TEST_F(KeyboardTest, ALanguageSwitchKeepsTheFocusOnTheSameButton) {
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWithEnter());
  const HWND mask = FindControl(window, idBtnMaskE);
  ui.Run([&] { SetFocus(mask); });
  ui.Run([&] { frm->SwitchLanguage(LangRussian); });
  EXPECT_EQ(Focus(), FindControl(window, idBtnMaskR));
  ui.Run([&] { frm->SwitchLanguage(LangEnglish); });
  EXPECT_EQ(Focus(), mask);
}

}  // namespace
