/*
 * Wraps the system tab control, keeping one page window per tab in pages_ at the tab's index;
 * PlacePages sizes every page to the display area, and ShowActivePage shows only the page of the
 * tab the control has selected. The selection changes by the user's click (Notify), by arrow keys
 * on button tabs (HandleMessage) or by the program (SetActivePageIndex), and only the first two
 * raise OnChange. Accessibility presents each tab as an item addressed by the same index.
 */
#include "ui/common/PageControl.h"

DWORD TPageControl::CreateStyle() const {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
  // The style is read when the window is created, so these flags only take effect if set before
  // then.
  if (buttonTabs_) style |= TCS_BUTTONS;
  if (ownerDraw_) style |= TCS_OWNERDRAWFIXED;
  return style;
}

TPage& TPageControl::AddPage(const std::wstring& caption, int id) {
  // The item takes a non-const text pointer, so the caption is copied into a buffer that lives
  // until the message returns.
  std::wstring buffer = caption;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer.data();
  // Inserting at the current count appends the tab, keeping tab i and pages_[i] in step.
  const int index = PageCount();
  SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  auto page = std::make_unique<TPage>();
  const RECT area = DisplayRect();
  page->Create(Handle(), area.left, area.top, area.right - area.left, area.bottom - area.top, id);
  pages_.push_back(std::move(page));
  // The tab row may have grown with the new tab.
  PlacePages();
  // Only the selected tab's page is shown; the new page stays hidden unless its tab is the
  // selected one.
  ShowActivePage();
  return *pages_.back();
}

std::wstring TPageControl::TabCaption(int index) const {
  // A caption longer than 255 characters comes back cut to the buffer; no window or a failed query
  // gives an empty string.
  wchar_t buffer[256] = L"";
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  if (!Handle() || !SendMessageW(Handle(), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
    return {};
  return item.pszText ? std::wstring(item.pszText) : std::wstring();
}

void TPageControl::SetTabCaption(int index, const std::wstring& caption) {
  if (!Handle()) return;
  std::wstring buffer = caption;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer.data();
  SendMessageW(Handle(), TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // A changed caption can change the tab widths and rows, and with them the display area, so the
  // pages are placed again.
  PlacePages();
  Invalidate();
  NotifyAccessible(EVENT_OBJECT_NAMECHANGE, Handle(), index);
}

RECT TPageControl::TabRect(int index) const {
  RECT rect{};
  // Without a window the rectangle stays empty.
  if (Handle()) SendMessageW(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

RECT TPageControl::DisplayRect() const {
  RECT rect{};
  if (!Handle()) return rect;
  GetClientRect(Handle(), &rect);
  // FALSE asks for the area inside the given rectangle: the client area less the tab row and the
  // control's border.
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

int TPageControl::ActivePageIndex() const {
  // -1 when there is no window, and also whatever the control gives when no tab is selected.
  return Handle() ? static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0)) : -1;
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range, or no window yet, changes nothing.
  if (!Handle() || index < 0 || index >= PageCount()) return;
  SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowActivePage();
  NotifyAccessible(EVENT_OBJECT_SELECTION, Handle(), index);
}

void TPageControl::ShowActivePage() {
  const int active = ActivePageIndex();
  // Page(i) belongs to tab i because AddPage inserts both at the same index.
  for (int i = 0; i < PageCount(); ++i) {
    TPage& page = Page(i);
    if (i == active) {
      page.SetVisible(true);
      // Children aligned while the page was hidden are laid out now.
      page.Realign();
    } else {
      page.SetVisible(false);
    }
  }
  Invalidate();
}

void TPageControl::PlacePages() {
  const RECT area = DisplayRect();
  for (auto& page : pages_)
    page->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TPageControl::Resized() {
  // A new size changes the display area, so the pages follow it.
  PlacePages();
  TWindow::Resized();
}

void TPageControl::FontChanged() {
  // The font sets the tab height and so the top of the display area.
  PlacePages();
  TWindow::FontChanged();
}

std::optional<LRESULT> TPageControl::Notify(NMHDR& header) {
  // Only the selection change is handled; other notifications go on to the default handling.
  if (header.code != TCN_SELCHANGE) return std::nullopt;
  // The control has already moved its selection by now, so ShowActivePage reads the new index.
  ShowActivePage();
  NotifyAccessible(EVENT_OBJECT_SELECTION, Handle(), ActivePageIndex());
  if (OnChange) OnChange(*this);
  return 0;
}

bool TPageControl::DrawItem(const DRAWITEMSTRUCT& item) {
  // Without OnDrawTab this returns false and the tab is not drawn here.
  if (!OnDrawTab) return false;
  // itemID is the tab index; ODS_SELECTED marks the selected tab.
  OnDrawTab(*this, item.hDC, item.rcItem, static_cast<int>(item.itemID), (item.itemState & ODS_SELECTED) != 0);
  return true;
}

TAccessibleItem TPageControl::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_PAGETABLIST;
  return item;
}

TAccessibleItem TPageControl::AccessibleItem(int index) const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_PAGETAB;
  // Captions carry blanks at either end for the drawing.
  const std::wstring caption = TabCaption(index);
  // Example: "  Files " gives first 2 and last 6, so substr(2, 5) is "Files"; a caption of blanks
  // only leaves Name empty.
  const size_t first = caption.find_first_not_of(L' ');
  if (first != std::wstring::npos) item.Name = caption.substr(first, caption.find_last_not_of(L' ') - first + 1);
  item.State = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (index == ActivePageIndex()) {
    item.State |= STATE_SYSTEM_SELECTED;
    // Focused only when the tab control itself has the keyboard focus, and then only on the
    // selected tab.
    if (GetFocus() == Handle()) item.State |= STATE_SYSTEM_FOCUSED;
  }
  return item;
}

int TPageControl::AccessibleItemAt(POINT client) const {
  // The hit test gives the index of the tab under the point, or -1 where there is none.
  TCHITTESTINFO hit{client, 0};
  return Handle() ? static_cast<int>(SendMessageW(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))) : -1;
}

void TPageControl::AccessibleSelectItem(int index) { SetActivePageIndex(index); }

LRESULT TPageControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The system's button tabs only move a focus mark on the arrow keys; these choose the page.
  if (message == WM_KEYDOWN && buttonTabs_ && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
    // Example: on tab 0, Left gives -1, which is out of range, so nothing changes.
    const int next = ActivePageIndex() + (wParam == VK_RIGHT ? 1 : -1);
    if (next >= 0 && next < PageCount()) {
      SetActivePageIndex(next);
      if (OnChange) OnChange(*this);
    }
    // The key is taken even at either end, so in button mode the control never sees these arrows.
    return 0;
  }
  return TWindow::HandleMessage(message, wParam, lParam);
}
