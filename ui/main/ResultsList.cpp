/*
 * Drives a virtual list view over a TFoundList. The control keeps only a row count and asks for
 * each row's text, icon and state picture through LVN_GETDISPINFOW, which FillRow answers from the
 * entries. CustomDraw picks a font and colour for each row and each sizes cell. The key and
 * message handlers turn Space, Enter, Delete and the menu keys into the owner's callbacks. The
 * accessibility methods present each row as a checkable list item; several of them dereference
 * entries_ without a check, so they rely on SetEntries having been called.
 */
#include "ui/main/ResultsList.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "engine/FoundList.h"
#include "app/Catalogue.h"
#include "system/Shell.h"
#include "system/TextFormat.h"
#include "ui/common/Colors.h"
#include "ui/common/ImageMenu.h"

// A result of -1 means no picture, which FillRow turns into an empty state-image mask.
int StatePicture(TStateImage image) {
  switch (image) {
    case TStateImage::KeepImage:
      return imThumbUp;
    case TStateImage::RemovedImage:
      return imGreenTick;
    case TStateImage::FailedImage:
      return imRedBall;
    case TStateImage::DeletedForGoodImage:
      return imNoEntryDisc;  // the picture of removal for good, as in the Tools menu
    default:
      return -1;
  }
}

// LVS_OWNERDATA makes the list store no items, only the count from SetRowCount.
// LVS_SHAREIMAGELISTS keeps the control from destroying the image lists it is given, among them
// the shell's system list. LVS_SINGLESEL makes the first selected item that Selected finds the
// only one.
DWORD TResultsList::CreateStyle() const {
  return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDATA |
         LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
}

void TResultsList::Created() {
  const HWND list = Handle();
  // Column 0 holds the captions; SetColumnWidth later replaces this starting width.
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 100;
  ListView_InsertColumn(list, 0, &column);
  // Sizes, right-aligned: a file's own, a folder header's sum of its marked files.
  column.mask = LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  column.fmt = LVCFMT_RIGHT;
  column.cx = Scale(SizeColumnWidth);
  column.iSubItem = 1;
  ListView_InsertColumn(list, 1, &column);
  ListView_SetExtendedListViewStyle(list, LVS_EX_DOUBLEBUFFER);
  // The shell's small icons (a shared list: never destroyed) and our state pictures.
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX the call returns the handle of the system small-icon list, not an
  // icon; the path only serves to ask for that list.
  auto icons = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ListView_SetImageList(list, icons, LVSIL_SMALL);
  ListView_SetImageList(list, ImageMenu(Dpi()), LVSIL_STATE);
  // The control stores no state images and asks for them with LVIF_STATE, so FillRow supplies them
  // from each entry's StateImage whenever a row is drawn.
  ListView_SetCallbackMask(list, LVIS_STATEIMAGEMASK);
  // The same colour is used for the background and the text background, so text cells match the
  // rest of the list.
  const COLORREF yellow = GetSysColor(COLOR_INFOBK);
  ListView_SetBkColor(list, yellow);
  ListView_SetTextBkColor(list, yellow);
  // The hit test gives -1 over empty space, and SetPointedRow reports only actual changes of row.
  OnMouseMove = [this](TWindow&, const TMouseEvent& event) {
    LVHITTESTINFO hit{};
    hit.pt = {event.X, event.Y};
    SetPointedRow(ListView_HitTest(Handle(), &hit));
  };
}

void TResultsList::MouseLeave() { SetPointedRow(-1); }

void TResultsList::SetPointedRow(int row) {
  if (row == pointedRow_) return;
  pointedRow_ = row;
  if (OnPointedRowChanged) OnPointedRowChanged();
}

void TResultsList::DpiChanged(int) {
  // ImageMenu gives pictures sized for the current DPI, so the state list is replaced and the
  // sizes column is rescaled from design pixels.
  ListView_SetImageList(Handle(), ImageMenu(Dpi()), LVSIL_STATE);
  ListView_SetColumnWidth(Handle(), 1, Scale(SizeColumnWidth));
}

void TResultsList::SetCaptionFonts(HFONT folderFont, HFONT fileFont) {
  folderFont_ = folderFont;
  fileFont_ = fileFont;
  // The file font becomes the control's own font, which sets the row height; the folder font
  // reaches the screen only through CustomDraw.
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fileFont), TRUE);
}

void TResultsList::SetColumnWidth(int width) { ListView_SetColumnWidth(Handle(), 0, width); }

void TResultsList::SetRowCount(size_t rows) {
  // With LVSICF_NOINVALIDATEALL the list repaints only when affected rows are in view, not the
  // whole list.
  ListView_SetItemCountEx(Handle(), static_cast<int>(rows), LVSICF_NOINVALIDATEALL);
}

int TResultsList::Selected() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

void TResultsList::Select(int row) {
  // Item -1 applies the change to every row, so selection and focus are cleared everywhere first;
  // a negative row leaves nothing selected.
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row >= 0) ListView_SetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void TResultsList::RedrawRow(size_t row) { ListView_RedrawItems(Handle(), static_cast<int>(row), static_cast<int>(row)); }

void TResultsList::SuspendUpdates(bool suspend) {
  SendMessageW(Handle(), WM_SETREDRAW, suspend ? FALSE : TRUE, 0);
  // Paints skipped while redraw was off are not repeated, so the whole client area is invalidated
  // on resuming.
  if (!suspend) InvalidateRect(Handle(), nullptr, TRUE);
}

void TResultsList::FillRow(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  // No entries, or a row past their end while the count is out of step, leaves the request
  // unanswered.
  if (!entries_ || item.iItem < 0 || static_cast<size_t>(item.iItem) >= entries_->Size()) return;
  const size_t row = static_cast<size_t>(item.iItem);
  const FoundEntry& entry = (*entries_)[row];
  if (item.iSubItem == 1) {
    // Formed when drawn: a header's sum changes with every mark below it.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
      lstrcpynW(item.pszText, FormatByteSize(entries_->EntryBytes(row)).c_str(), item.cchTextMax);
    return;
  }
  if (item.mask & LVIF_TEXT) {
    // Formed when asked for from the found path: the rows hold no text of their own.
    std::wstring& caption = shownCaptions_[nextCaption_];
    nextCaption_ = (nextCaption_ + 1) % shownCaptions_.size();
    caption = entries_->Caption(row);
    item.pszText = caption.data();
  }
  if (item.mask & LVIF_IMAGE) {
    // Looked up once, when the row is first shown: forming a million rows asks the shell nothing.
    if (entry.IconIndex == IconNotLookedUp) entries_->SetIconIndex(row, icons_.IndexOf(entries_->TargetPath(row)));
    item.iImage = entry.IconIndex;
  }
  if (item.mask & LVIF_STATE) {
    const int picture = StatePicture(entry.StateImage);
    // A state-image mask of 0 means none, so picture p is stored as p + 1. Setting stateMask tells
    // the control that these bits are supplied.
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) | (picture >= 0 ? INDEXTOSTATEIMAGEMASK(picture + 1) : 0);
    item.stateMask |= LVIS_STATEIMAGEMASK;
  }
}

LRESULT TResultsList::CustomDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
    // The item stage sets the whole row. With sub-item notifications each cell comes back: a
    // header's caption keeps the folder font, its sizes cell takes the file font. Headers are
    // maroon, excluded files silver, other files blue.
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const size_t row = draw.nmcd.dwItemSpec;
      if (!entries_ || row >= entries_->Size()) return CDRF_DODEFAULT;
      const FoundEntry& entry = (*entries_)[row];
      // Sizes are all in the file font: a header's sum lines up with its files' sizes and fits
      // the column, whatever the folder font's width.
      const bool sizeColumn = (draw.nmcd.dwDrawStage & CDDS_SUBITEM) && draw.iSubItem == 1;
      if (entry.IsHeader()) {
        SelectObject(draw.nmcd.hdc, sizeColumn ? fileFont_ : folderFont_);
        draw.clrText = clMaroon;
      } else {
        SelectObject(draw.nmcd.hdc, fileFont_);
        draw.clrText = entry.IsExcluded() ? clSilver : clBlue;
      }
      // Only the item stage asks for sub-item notifications; the sub-item stage just reports its
      // new font.
      return (draw.nmcd.dwDrawStage & CDDS_SUBITEM) ? CDRF_NEWFONT : (CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW);
    }
    default:
      return CDRF_DODEFAULT;
  }
}

// Codes not handled return nullopt, leaving them to the caller's default handling.
std::optional<LRESULT> TResultsList::Notify(NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW:
      FillRow(reinterpret_cast<NMLVDISPINFOW&>(header));
      return 0;
    case NM_CUSTOMDRAW:
      return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    case NM_DBLCLK:
      if (OnDblClick) OnDblClick();
      return 0;
    case NM_RCLICK:
      if (OnRightClick) OnRightClick();
      return 0;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // XOR of the new and old states gives the bits that changed, counted only when the state
      // part changed. Focus is announced only while the list has keyboard focus.
      // OnSelectionChanged fires on deselection too.
      const UINT changed = (change.uChanged & LVIF_STATE) ? (change.uNewState ^ change.uOldState) : 0;
      if ((changed & LVIS_FOCUSED) && (change.uNewState & LVIS_FOCUSED) && GetFocus() == Handle())
        NotifyAccessible(EVENT_OBJECT_FOCUS, Handle(), change.iItem);
      if ((changed & LVIS_SELECTED) && (change.uNewState & LVIS_SELECTED))
        NotifyAccessible(EVENT_OBJECT_SELECTION, Handle(), change.iItem);
      if ((changed & LVIS_SELECTED) && OnSelectionChanged) OnSelectionChanged();
      return 0;
    }
    default:
      return std::nullopt;
  }
}

RECT TResultsList::RowRect(int row) const {
  // LVM_GETITEMRECT reads the part to measure from rect.left, which LVIR_LABEL initialises as the
  // first member.
  RECT rect{LVIR_LABEL};
  if (Handle()) SendMessageW(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

bool TResultsList::CommandKey(UINT message, WPARAM key) {
  // A negative GetKeyState means the key is down.
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  std::function<void()>* command = nullptr;
  if (message == WM_KEYDOWN && !ctrl && !alt) {
    if (key == VK_SPACE || key == VK_RETURN) command = &OnToggleKey;
    if (key == VK_APPS) command = &OnContextKey;
    if (key == VK_DELETE && !shift) command = &OnDeleteKey;
  }
  // F10 comes as a system key.
  if (key == VK_F10 && shift && !ctrl) command = &OnContextKey;
  if (!command) return false;
  // The key counts as taken even when the owner set no handler, so the list never acts on it
  // itself.
  if (*command) (*command)();
  return true;
}

LRESULT TResultsList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (CommandKey(message, wParam)) return 0;
      break;
    case WM_CHAR:
      // The characters of the command keys would start the list's search by typed letters
      // (entries begin with blanks).
      if (wParam == L' ' || wParam == L'\r') return 0;
      break;
    case WM_CONTEXTMENU:
      // The menu keys are taken above; the right button raises NM_RCLICK.
      return 0;
    case WM_GETDLGCODE:
      // Enter toggles here instead of pressing a window's default button.
      if (wParam == VK_RETURN) return DefaultHandling(message, wParam, lParam) | DLGC_WANTALLKEYS;
      break;
    case WM_SETFOCUS: {
      // Default handling runs first so the control sets its own focus. LVN_ITEMCHANGED does not
      // fire when focus merely returns, so the focused row is announced here.
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      const int focused = AccessibleFocusedItem();
      if (focused >= 0) NotifyAccessible(EVENT_OBJECT_FOCUS, Handle(), focused);
      return result;
    }
    default:
      break;
  }
  return TWindow::HandleMessage(message, wParam, lParam);
}

void TResultsList::NotifyMarksChanged(size_t first, size_t last) {
  // Rows are clipped to the entries' size; first greater than last announces nothing.
  for (size_t row = first; row <= last && row < entries_->Size(); ++row)
    NotifyAccessible(EVENT_OBJECT_STATECHANGE, Handle(), static_cast<int>(row));
}

void TResultsList::NotifyOutcome(size_t row) {
  NotifyAccessible(EVENT_OBJECT_STATECHANGE, Handle(), static_cast<int>(row));
  NotifyAccessible(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), static_cast<int>(row));
}

TAccessibleItem TResultsList::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_LIST;
  item.Name = Tr(msgAccFoundFiles);
  return item;
}

int TResultsList::AccessibleItemCount() const {
  if (!Handle()) return 0;
  const auto rows = static_cast<size_t>(ListView_GetItemCount(Handle()));
  // The smaller of the two counts, so a control count out of step never exposes rows that have no
  // entry.
  return static_cast<int>(std::min(rows, entries_->Size()));
}

TAccessibleItem TResultsList::AccessibleItem(int index) const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_LISTITEM;
  if (index < 0 || static_cast<size_t>(index) >= entries_->Size()) return item;
  const FoundEntry& entry = (*entries_)[static_cast<size_t>(index)];
  // A file's caption is indented with blanks; the reader hears the name alone.
  const std::wstring caption = entries_->Caption(static_cast<size_t>(index));
  const size_t first = caption.find_first_not_of(L' ');
  // A caption of only blanks gives an empty name.
  item.Name = first == std::wstring::npos ? std::wstring() : caption.substr(first);
  item.State = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  // Checked means marked for removal, that is, not excluded; the default action names what the
  // toggle would do next.
  if (!entry.IsExcluded()) item.State |= STATE_SYSTEM_CHECKED;
  // The context menu's words for the toggle.
  item.DefaultAction = Tr(entry.IsExcluded() ? msgRemove : msgDoNotRemove);
  const UINT shown = ListView_GetItemState(Handle(), index, LVIS_SELECTED | LVIS_FOCUSED);
  if (shown & LVIS_SELECTED) item.State |= STATE_SYSTEM_SELECTED;
  if ((shown & LVIS_FOCUSED) && GetFocus() == Handle()) item.State |= STATE_SYSTEM_FOCUSED;
  RECT visible = RowRect(index), client{};
  GetClientRect(Handle(), &client);
  // A row that does not overlap the client area is reported offscreen.
  if (!IntersectRect(&visible, &visible, &client)) item.State |= STATE_SYSTEM_OFFSCREEN;
  // Only outcomes get a description: a removal gets a fixed text, a failure or a removal for good
  // gets its reason.
  if (entry.StateImage == TStateImage::RemovedImage)
    item.Description = Tr(msgAccRemoved);
  else if (entry.StateImage == TStateImage::FailedImage || entry.StateImage == TStateImage::DeletedForGoodImage)
    item.Description = FailureReasonText(Language(), entry);
  return item;
}

int TResultsList::AccessibleItemAt(POINT client) const {
  LVHITTESTINFO hit{};
  hit.pt = client;
  return Handle() ? ListView_HitTest(Handle(), &hit) : -1;
}

int TResultsList::AccessibleFocusedItem() const {
  return Handle() ? ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED) : -1;
}

void TResultsList::AccessibleItemAction(int index) {
  if (index < 0 || index >= AccessibleItemCount()) return;
  // The toggle acts on the selected entry, so the row is selected first.
  Select(index);
  if (OnToggleKey) OnToggleKey();
}
