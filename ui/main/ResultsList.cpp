#include "ui/main/ResultsList.h"

#include <windows.h>
#include <shellapi.h>

#include "engine/FoundList.h"
#include "engine/ScanState.h"
#include "system/Shell.h"
#include "system/TextFormat.h"
#include "ui/common/Colors.h"
#include "ui/common/ImageMenu.h"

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

DWORD TResultsList::CreateStyle() const {
  return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDATA |
         LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
}

void TResultsList::Created() {
  const HWND list = Handle();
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
  auto icons = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ListView_SetImageList(list, icons, LVSIL_SMALL);
  ListView_SetImageList(list, ImageMenu(Dpi()), LVSIL_STATE);
  ListView_SetCallbackMask(list, LVIS_STATEIMAGEMASK);
  const COLORREF yellow = GetSysColor(COLOR_INFOBK);
  ListView_SetBkColor(list, yellow);
  ListView_SetTextBkColor(list, yellow);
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
  ListView_SetImageList(Handle(), ImageMenu(Dpi()), LVSIL_STATE);
  ListView_SetColumnWidth(Handle(), 1, Scale(SizeColumnWidth));
}

void TResultsList::SetCaptionFonts(HFONT folderFont, HFONT fileFont) {
  folderFont_ = folderFont;
  fileFont_ = fileFont;
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fileFont), TRUE);
}

void TResultsList::SetColumnWidth(int width) { ListView_SetColumnWidth(Handle(), 0, width); }

void TResultsList::SetRowCount(size_t rows) {
  ListView_SetItemCountEx(Handle(), static_cast<int>(rows), LVSICF_NOINVALIDATEALL);
}

int TResultsList::Selected() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

void TResultsList::Select(int row) {
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row >= 0) ListView_SetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void TResultsList::RedrawRow(size_t row) { ListView_RedrawItems(Handle(), static_cast<int>(row), static_cast<int>(row)); }

void TResultsList::SuspendUpdates(bool suspend) {
  SendMessageW(Handle(), WM_SETREDRAW, suspend ? FALSE : TRUE, 0);
  if (!suspend) InvalidateRect(Handle(), nullptr, TRUE);
}

void TResultsList::FillRow(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= FoundEntries.size()) return;
  FoundEntry& entry = FoundEntries[static_cast<size_t>(item.iItem)];
  if (item.iSubItem == 1) {
    // Formed when drawn: a header's sum changes with every mark below it.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
      lstrcpynW(item.pszText, FormatByteSize(EntryBytes(size_t(item.iItem))).c_str(), item.cchTextMax);
    return;
  }
  if (item.mask & LVIF_TEXT) item.pszText = const_cast<wchar_t*>(entry.Caption.c_str());
  if (item.mask & LVIF_IMAGE) {
    // Looked up once, when the row is first shown: forming a million rows asks the shell nothing.
    if (entry.IconIndex == IconNotLookedUp) entry.IconIndex = GetSmallIconIndex(TargetPath(size_t(item.iItem)));
    item.iImage = entry.IconIndex;
  }
  if (item.mask & LVIF_STATE) {
    const int picture = StatePicture(entry.StateImage);
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) | (picture >= 0 ? INDEXTOSTATEIMAGEMASK(picture + 1) : 0);
    item.stateMask |= LVIS_STATEIMAGEMASK;
  }
}

LRESULT TResultsList::CustomDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const size_t row = draw.nmcd.dwItemSpec;
      if (row >= FoundEntries.size()) return CDRF_DODEFAULT;
      const FoundEntry& entry = FoundEntries[row];
      if (entry.IsHeader()) {
        SelectObject(draw.nmcd.hdc, folderFont_);
        draw.clrText = clMaroon;
      } else {
        SelectObject(draw.nmcd.hdc, fileFont_);
        draw.clrText = entry.IsExcluded() ? clSilver : clBlue;
      }
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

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
      if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) &&
          OnSelectionChanged)
        OnSelectionChanged();
      return 0;
    }
    default:
      return std::nullopt;
  }
}
