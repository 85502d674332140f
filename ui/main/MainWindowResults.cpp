// The main window's results commands: marks, the item menu's commands, the keep-list's commands
// and the list's keys.
// and Help commands.
#include <windows.h>
#include <shellapi.h>

#include "app/Catalogue.h"
#include "app/KeepListFile.h"
#include "app/Settings.h"
#include "engine/ScanState.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/Shell.h"
#include "system/TextFormat.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/MainWindow.h"

void TMainWindow::MarksChanged() {
  btnDelete.SetText(FillPlaceholders(Tr(msgDeleteButton), {FormatCount(foundList_.MarkedCount())}));
  ApplyCommandStates();
  ShowMarkedTotal();
  listView_.Invalidate();
}

void TMainWindow::ShowMarkedTotal() {
  // Only results have a total; after a removal the outcome speaks instead.
  const bool shown = shownPage_ == TWorkPage::Results || shownPage_ == TWorkPage::Forming;
  const std::wstring text = shown && mode_ == TWindowMode::Results
                                ? MarkedTotalText(Language(), foundList_.MarkedCount(),
                                                  FormatByteSize(foundList_.MarkedBytes()), removeToRecycleBin_)
                                : std::wstring();
  if (lblTotal.Text() == text) return;
  lblTotal.SetText(text);
  pnlStatus.Realign();
  FormResize();  // the path's room changed
}

// Marks change only while the results are open to the user: not while scanning, removing or
// once the outcomes are shown.
void TMainWindow::ListViewDblClick() {
  const int row = listView_.Selected();
  if (row >= 0) ToggleEntry(static_cast<size_t>(row));
}

void TMainWindow::ToggleEntry(size_t row) {
  if (mode_ != TWindowMode::Results || row >= foundList_.Size()) return;
  foundList_.ToggleEntry(row);
  MarksChanged();
  NotifyToggled(row);
}

void TMainWindow::NotifyToggled(size_t row) {
  size_t last = row;
  if (foundList_[row].IsHeader())
    while (last + 1 < foundList_.Size() && !foundList_[last + 1].IsHeader()) ++last;
  listView_.NotifyMarksChanged(row, last);
}

void TMainWindow::ListViewMouseDown() {
  POINT at;
  GetCursorPos(&at);
  PopupContextMenu(listView_.Selected(), at);
}

void TMainWindow::ListViewContextKey() {
  const int row = listView_.Selected();
  if (row < 0) return;
  // Below the selected row's caption, as the system places a menu opened from the keyboard.
  ListView_EnsureVisible(listView_.Handle(), row, FALSE);
  const RECT caption = listView_.RowRect(row);
  POINT at{caption.left, caption.bottom};
  ClientToScreen(listView_.Handle(), &at);
  PopupContextMenu(row, at);
}

void TMainWindow::PopupContextMenu(int row, POINT at) {
  if (mode_ != TWindowMode::Results || row < 0) return;
  const FoundEntry& entry = foundList_[static_cast<size_t>(row)];
  BuildContextMenu(entry.IsHeader(), entry.IsExcluded());
  contextTarget_ = foundList_.TargetPath(static_cast<size_t>(row));
  PopupMenuAt(pmListView_.Get(), at.x, at.y, Handle());
}

void TMainWindow::ListViewDeleteKey() {
  // The same command as the delete button, and only when that button could be pressed.
  if (shownPage_ == TWorkPage::Results && btnDelete.Enabled() && IsWindowVisible(btnDelete.Handle())) btnDeleteClick();
}

// A failed entry tells why in the status line while the pointer is on it or, failing that,
// while it is selected; otherwise the line shows the scanned folder.
void TMainWindow::ShowEntryReason() {
  auto reasonOf = [this](int row) {
    return row >= 0 && static_cast<size_t>(row) < foundList_.Size()
               ? FailureReasonText(Language(), foundList_[size_t(row)])
               : std::wstring();
  };
  std::wstring reason = reasonOf(listView_.PointedRow());
  if (reason.empty()) reason = reasonOf(listView_.Selected());
  if (reason == shownReason_) return;
  shownReason_ = reason;
  FormResize();
}

void TMainWindow::pmDeleteClick() {
  const int row = listView_.Selected();
  if (row < 0) return;
  foundList_.MarkForRemoval(static_cast<size_t>(row));
  MarksChanged();
  NotifyToggled(static_cast<size_t>(row));
}

void TMainWindow::pmUndeleteClick() {
  const int row = listView_.Selected();
  if (row < 0) return;
  foundList_.ExcludeFromRemoval(static_cast<size_t>(row));
  MarksChanged();
  NotifyToggled(static_cast<size_t>(row));
}

// The entry's path joins the keep-list for later scans, and the entry is kept now.
void TMainWindow::pmAlwaysKeepClick() {
  const int row = listView_.Selected();
  if (row < 0 || mode_ != TWindowMode::Results) return;
  // Saving now would put this one path in place of a list the program could not read.
  if (!KeepListReadable()) return;
  const std::wstring path = foundList_.TargetPath(static_cast<size_t>(row));
  // Kept now as the next scan will keep it: a folder with everything below it.
  TKeepList added(PlatformPathFold);
  added.Add(path);
  foundList_.ExcludeKept(TKeepScope(added));
  MarksChanged();
  NotifyToggled(static_cast<size_t>(row));
  const bool isNew = keepList_.Add(path, ResolvedKeepPath(path));
  RefreshForgetItem();
  if (isNew && !keepListFile_.empty()) SaveKeepList(keepListFile_, keepList_);
}

void TMainWindow::mnForgetKeptClick() {
  if (mode_ == TWindowMode::Removing || keepList_.Empty()) return;
  const std::wstring question = FillPlaceholders(Tr(msgConfirmForgetKept), {FormatCount(keepList_.Paths().size())});
  if (!ShowMessageWindow(preferences_, question, mkWarningYesCancel))
    return;
  keepList_.Clear();
  if (!keepListFile_.empty()) SaveKeepList(keepListFile_, keepList_);
  RefreshForgetItem();
}

void TMainWindow::LoadKeptFiles() {
  TKeepListLoad load = LoadKeepList(keepListFile_, logFile_);
  keepList_ = std::move(load.List);
  keepListReadable_ = load.Readable;
  RefreshForgetItem();
}

bool TMainWindow::KeepListReadable() {
  if (keepListReadable_) return true;
  LoadKeptFiles();
  if (keepListReadable_) {
    // Read at last: the results keep what it names, as the scan would have.
    if (mode_ == TWindowMode::Results) {
      foundList_.ExcludeKept(KeepScope());
      MarksChanged();
    }
    return true;
  }
  ShowMessageWindow(preferences_, FillPlaceholders(Tr(msgKeepListUnreadable), {keepListFile_}), mkError);
  return false;
}

// Forgetting needs a keep-list, and no removal under way.
void TMainWindow::RefreshForgetItem() {
  const bool enabled = !keepList_.Empty() && mode_ != TWindowMode::Removing;
  EnableMenuItem(mnTools_, cmForgetKept, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TMainWindow::pmOpenFolderClick() { ExploreFolder(contextTarget_, SW_SHOWNORMAL); }

void TMainWindow::pmOpenWithClick() { OpenWithDialog(contextTarget_); }

void TMainWindow::pmViewerClick() {
  if (openFileViewer_) openFileViewer_(contextTarget_);
}

void TMainWindow::pmPropertiesClick() { ShowPropertiesOrNotFound(preferences_, contextTarget_); }
