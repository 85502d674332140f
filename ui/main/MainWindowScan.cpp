// The main window's commands, the scanner's reports and the found-file list's window steps.
#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/AgeFilter.h"
#include "engine/FolderScanner.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"
#include "system/SafeRemoval.h"
#include "system/Shell.h"
#include "system/TextFormat.h"
#include "system/WindowOps.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/AttentionNotice.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MaskDialog.h"

namespace {

// Removal of one found file through the shell, with the checks that keep it to the file that
// was found below the scan's root.
class TShellRemover : public IFileRemover {
 public:
  TShellRemover(HWND owner, tScanRoot root) : owner_(owner), root_(std::move(root)) {}
  tRemovalOutcome Remove(const std::wstring& path, bool toRecycleBin) override {
    return RemoveFoundFile(path, root_, toRecycleBin, owner_);
  }

 private:
  HWND owner_;
  tScanRoot root_;
};

// A label's new text during a scan. Every change costs the window a measure, often a re-layout
// of its row and a repaint, while a listing thread waits: unchanged texts are left alone.
void ShowIfChanged(TLabel& label, const std::wstring& text) {
  if (label.Text() != text) label.SetText(text);
}

}  // namespace

void TMainWindow::btnOpenClick() {
  if (CommandsInert()) return;
  std::wstring folder;
  if (!BrowseForFolder(Handle(), folder, Tr(msgSelectSourceFolder))) return;
  StartScan(folder);
}

void TMainWindow::StartScan(const std::wstring& folder) {
  const bool info = commandPages_[0].btnInfo.Enabled();  // for the case that no worker can be started
  ScanState.RootFolder = folder;
  if (ScanState.RootFolder.empty() || ScanState.RootFolder.back() != L'\\') ScanState.RootFolder += L'\\';
  // Where the root really is, taken before the walk: found files are checked against it.
  ScanState.RootFinalPath = FolderFinalPath(ScanState.RootFolder);
  shownReason_.clear();
  FormResize();
  SetInfoEnabled(false);
  SetFirstAidEnabled(false);
  ResultsInteractive = false;
  // The old entries index found files that the new scan replaces: no row may reach them.
  listView_.SetRowCount(0);
  FoundEntries.clear();
  MarkedCount = 0;
  MarkedBytes = 0;
  ShowMarkedTotal();
  lblDirName.SetText(L"");
  lblFileName.SetText(L"");
  lblFolder.SetText(L"0");
  lblFile.SetText(L"0");
  lblFound.SetText(L"0");
  lblTime.SetText(L"00:00:00");
  SetViewMode(vmScanning);

  // The worker's tools live as long as the process: its last hand-off comes after Running was
  // cleared, when the window may already be closing.
  static TWinDirectoryListing listing;
  static TWindowHandOff handOff;
  static TCaptionMeasurer measurer;
  handOff.SetWindow(Handle());
  measurer.SetFonts(folderCaptionFont_.Handle(), fileCaptionFont_.Handle());
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = this;
  env.WindowThread = &handOff;
  env.Measurer = &measurer;
  env.Tick = [] { return static_cast<uint32_t>(GetTickCount()); };
  FILETIME now;
  GetSystemTimeAsFileTime(&now);  // UTC, as the listing's times are
  env.AgeFilter = TAgeFilter::NotChangedFor(AgeFilterOn ? AgeFilterDays : 0,
                                            (uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  try {
    TFolderScanner::Start(std::move(env));
  } catch (...) {
    // No scan runs. The old rows are gone already: the window shows its message page with the
    // commands of an idle window, and the failure goes to its handler.
    SetViewMode(vmMessages);
    SetInfoEnabled(info);
    throw;
  }
}

void TMainWindow::btnMaskClick() {
  if (CommandsInert()) return;
  ShowMaskDialog();
  SetFocus(Handle());
}

std::wstring TMainWindow::ScanSummaryText() const {
  std::wstring text = FillPlaceholders(Tr(msgScanSummary), {MaskSummaryText(), FormatCount(ScanState.FolderCount),
                                                            FormatCount(ScanState.FileCount),
                                                            FormatCount(FoundFiles.size()), lblTime.Text()});
  uint64_t found = 0;
  for (size_t k = 0; k < FoundFiles.size(); ++k) found += FoundSize(k);
  text += FillPlaceholders(Tr(msgFoundTotal), {FormatByteSize(found)});
  if (ScanState.AgeFilterDays != 0)
    text += FillPlaceholders(Tr(msgAgeFilterSummary),
                             {FormatCount(ScanState.AgeFilterDays), FormatCount(ScanState.TooRecentCount)});
  return text;
}

void TMainWindow::btnInfoClick() {
  if (!CommandsInert()) ShowMessageWindow(ScanSummaryText(), mkInformation);
}

void TMainWindow::btnFirstAidClick() {
  if (!CommandsInert()) ShowMessageWindow(Tr(msgListHelp), mkInformation);
}

void TMainWindow::btnStopClick() {
  if (ConfirmStop()) ScanState.StopRequested = true;
}

void TMainWindow::btnDeleteClick() {
  if (RemovalRunning) return;
  TShellRemover remover(Handle(), {ScanState.RootFolder, ScanState.RootFinalPath});
  RemoveMarkedFiles(remover, ShowAttention);
}

// --- Scanner reports -------------------------------------------------------------------------

void TMainWindow::OnFolderEntered() {
  if (ScanState.WindowVisible) {
    SetApplicationTitle(ProgramTitle);
    ShowIfChanged(lblFolder, FormatCount(ScanState.FolderCount));
    const std::wstring& current = ScanState.CurrentFolder;
    const size_t rootLength = std::min(current.size(), ScanState.RootFolder.size());
    ShowIfChanged(lblDirName, L"...\\" + current.substr(rootLength));
  } else {
    SetApplicationTitle(L" " + std::to_wstring(ScanState.FolderCount) + L":" + std::to_wstring(ScanState.FileCount) + L" ");
  }
}

void TMainWindow::OnTimeTick() {
  if (!ScanState.WindowVisible) return;
  ApplyTimeTick(GetTickCount());
  ShowIfChanged(lblTime, ScanState.ElapsedText);  // changes once a second
}

void TMainWindow::OnFileSeen() {
  if (ScanState.WindowVisible) {
    SetApplicationTitle(ProgramTitle);
    ShowIfChanged(lblFileName, ScanState.CurrentFileName);
    ShowIfChanged(lblFile, FormatCount(ScanState.FileCount));
  } else {
    SetApplicationTitle(L" " + std::to_wstring(ScanState.FolderCount) + L":" + std::to_wstring(ScanState.FileCount) + L" ");
  }
}

void TMainWindow::OnFileFound() {
  if (ScanState.WindowVisible) ShowIfChanged(lblFound, FormatCount(FoundFiles.size()));
}

void TMainWindow::OnSortStarted() {
  sortBarPosition_ = 0;
  ProgressBar.SetPosition(0);
  SetViewMode(vmSorting);
}

void TMainWindow::OnSortStep(uint32_t steps) {
  sortBarPosition_ = AdvanceSortBar(sortBarPosition_, steps);
  ProgressBar.SetPosition(static_cast<int>(sortBarPosition_));
}

void TMainWindow::OnResultsReady() { FormEntries(&keepList_); }

void TMainWindow::OnNothingFound() {
  for (auto& page : commandPages_) page.pnlInfoHelp.SetVisible(true);
  SetInfoEnabled(true);
  ShowMessageState(1);
  SetViewMode(vmMessages);
}

void TMainWindow::OnScanEnded() {
  SetApplicationTitle(ProgramTitle);
  listView_.SetCursor(crHand3D);
  SetControlCursor(listView_.Handle(), crHand3D);
  if (ScanState.ElapsedSeconds == 0) lblTime.SetText(ClockText(1));
  if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
}

void TMainWindow::OnScanFailure(const std::exception_ptr& failure) { ReportFailure(failure); }

// --- Forming and removing --------------------------------------------------------------------

void TMainWindow::BeginForming(size_t fileCount) {
  SetViewMode(vmForming);
  Gauge.SetRange(0, static_cast<int>(fileCount));
  Gauge.SetProgress(0);
  Gauge.SetVisible(true);
  gaugePercent_ = -1;
  // The list is virtual: dropping its row count first keeps the switch to list style from
  // laying out every old row (half a minute for a million rows under Wine).
  listView_.SetRowCount(0);
  ClearListViewFast(listView_.Handle());
  listView_.SetColumnWidth(ScanState.MaxTextWidth + Scale(47));
  listView_.SuspendUpdates(true);
}

void TMainWindow::FormingProgress(size_t position) {
  // The gauge is the only thing that moves while forming: repaint it when its percent changes.
  const int max = Gauge.MaxValue();
  const int percent = max > 0 ? static_cast<int>(uint64_t(position) * 100 / uint64_t(max)) : 0;
  if (percent == gaugePercent_) return;
  gaugePercent_ = percent;
  Gauge.SetProgress(static_cast<int>(position));
  Gauge.Update();
}

void TMainWindow::EndForming() {
  Gauge.SetProgress(Gauge.MaxValue());
  listView_.SetRowCount(FoundEntries.size());
  listView_.SuspendUpdates(false);
  if (!FoundEntries.empty()) ListView_EnsureVisible(listView_.Handle(), 0, FALSE);
  MarksChanged();
  SetInfoEnabled(true);
  SetFirstAidEnabled(true);
  SetViewMode(vmResults);
}

void TMainWindow::MarksChanged() {
  btnDelete.SetText(FillPlaceholders(Tr(msgDeleteButton), {FormatCount(MarkedCount)}));
  btnDelete.SetEnabled(MarkedCount > 0);
  ShowMarkedTotal();
  listView_.Invalidate();
}

void TMainWindow::ShowMarkedTotal() {
  // Only results have a total; after a removal the outcome speaks instead.
  const bool shown = ViewMode == vmResults || ViewMode == vmForming;
  const std::wstring text = shown && ResultsInteractive
                                ? MarkedTotalText(MarkedCount, FormatByteSize(MarkedBytes), RemoveToRecycleBin)
                                : std::wstring();
  if (lblTotal.Text() == text) return;
  lblTotal.SetText(text);
  pnlStatus.Realign();
  FormResize();  // the path's room changed
}

void TMainWindow::ShowAttentionNotice() { ::ShowAttentionNotice(Handle()); }

bool TMainWindow::ConfirmRemoval(size_t count, bool toRecycleBin) {
  // Found files all lie on the scanned folder's drive: where it has no Recycle Bin the shell
  // deletes them for good, and the question must say so.
  const std::wstring& root = ScanState.RootFolder;
  const bool hasBin = !toRecycleBin || DriveHasRecycleBin(root, driveTypeOf_ ? driveTypeOf_(root) : VolumeDriveType(root));
  return ShowMessageWindow(RemovalQuestion(count, toRecycleBin, hasBin), mkWarningYesCancel);
}

void TMainWindow::BeginRemoving(size_t fileCount) {
  // Until the removal ends the window paints and shows progress but takes no command.
  SetCommandsEnabled(false);
  SetFirstAidEnabled(false);
  Notebook.SetPageIndex(cbGauge);
  Gauge.SetRange(0, static_cast<int>(fileCount));
  Gauge.SetProgress(0);
  gaugePercent_ = -1;
  nbDelBtn.SetPageIndex(daText);
  ProcessMessages();
}

void TMainWindow::EntryRemoved(size_t row, size_t done) {
  listView_.RedrawRow(row);
  FormingProgress(done);
  if (static_cast<int>(row) == listView_.Selected() || static_cast<int>(row) == listView_.PointedRow())
    ShowEntryReason();
  ProcessMessages();
}

void TMainWindow::EndRemoving(bool failed) {
  Recount();
  SetCommandsEnabled(true);
  SetFirstAidEnabled(false);
  listView_.SetCursor(crArrow3D);
  SetControlCursor(listView_.Handle(), crArrow3D);
  Notebook.SetPageIndex(CommandPage());
  nbDelBtn.SetPageIndex(failed ? daDeleteError : daDeleteOk);
}

// --- The results list ------------------------------------------------------------------------

void TMainWindow::ListViewDblClick() {
  const int row = listView_.Selected();
  if (!ResultsInteractive || RemovalRunning || row < 0) return;
  ToggleEntry(static_cast<size_t>(row));
}

void TMainWindow::ListViewMouseDown() {
  const int row = listView_.Selected();
  if (!ResultsInteractive || RemovalRunning || row < 0) return;
  POINT at;
  GetCursorPos(&at);
  const FoundEntry& entry = FoundEntries[static_cast<size_t>(row)];
  BuildContextMenu(entry.IsHeader(), entry.IsExcluded());
  contextTarget_ = TargetPath(static_cast<size_t>(row));
  PopupMenuAt(pmListView_.Get(), at.x, at.y, Handle());
}

// A failed entry tells why in the status line while the pointer is on it or, failing that,
// while it is selected; otherwise the line shows the scanned folder.
void TMainWindow::ShowEntryReason() {
  auto reasonOf = [](int row) {
    return row >= 0 && static_cast<size_t>(row) < FoundEntries.size() ? FailureReasonText(FoundEntries[size_t(row)])
                                                                       : std::wstring();
  };
  std::wstring reason = reasonOf(listView_.PointedRow());
  if (reason.empty()) reason = reasonOf(listView_.Selected());
  if (reason == shownReason_) return;
  shownReason_ = reason;
  FormResize();
}
