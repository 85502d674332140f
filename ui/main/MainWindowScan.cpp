// The main window's commands, the scanner's reports and the found-file list's window steps.
#include <future>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/AgeFilter.h"
#include "engine/FolderScanner.h"
#include "engine/MaskSet.h"
#include "engine/RemovalRun.h"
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

// A forming that ends sooner goes straight to the results, without the gauge's page.
constexpr uint32_t FormingShownAfterMs = 150;

// Removal of found files through the shell, in batches, with the checks that keep each to the
// file that was found below the scan's root. Runs on the removal's worker; the shell's
// questions belong to the main window.
class TShellRemover : public IFileRemover {
 public:
  TShellRemover(HWND owner, tScanRoot root) : owner_(owner), root_(std::move(root)) {}
  tRemovalOutcome Remove(const std::wstring& path, const tFoundFacts& facts, bool toRecycleBin) override {
    return RemoveFoundFile(path, facts, root_, toRecycleBin, owner_);
  }
  std::vector<tRemovalOutcome> RemoveBatch(const std::vector<std::wstring>& paths, const std::vector<tFoundFacts>& facts,
                                           bool toRecycleBin) override {
    return RemoveFoundFiles(paths, facts, root_, toRecycleBin, owner_);
  }

 private:
  HWND owner_;
  tScanRoot root_;
};

// What a scan's worker uses, alive as long as the worker: the window may go first.
struct TScanTools {
  TScanTools(std::shared_ptr<TWindowHandOff> handOff, HFONT folderFont, HFONT fileFont)
      : HandOff(std::move(handOff)), Measurer(folderFont, fileFont) {}
  TWinDirectoryListing Listing;
  std::shared_ptr<TWindowHandOff> HandOff;
  TCaptionMeasurer Measurer;
};

struct TRemovalTools {
  TRemovalTools(std::shared_ptr<TWindowHandOff> handOff, HWND window, tScanRoot root)
      : Remover(window, std::move(root)), HandOff(std::move(handOff)) {}
  TShellRemover Remover;
  std::shared_ptr<TWindowHandOff> HandOff;
};

// Opens the way for a scan's reports when it goes: the window has switched to the scan, or
// failed to and handed the failure on; either way the worker must not wait for ever.
class TWindowReadyGate {
 public:
  TWindowReadyGate() : future_(ready_.get_future().share()) {}
  ~TWindowReadyGate() { ready_.set_value(); }
  TWindowReadyGate(const TWindowReadyGate&) = delete;
  TWindowReadyGate& operator=(const TWindowReadyGate&) = delete;
  std::shared_future<void> Future() const { return future_; }

 private:
  std::promise<void> ready_;
  std::shared_future<void> future_;
};

// A label's new text during a scan. Every change costs the window a measure, often a re-layout
// of its row and a repaint, while a listing thread waits: unchanged texts are left alone.
void ShowIfChanged(TLabel& label, const std::wstring& text) {
  if (label.Text() != text) label.SetText(text);
}

}  // namespace

void TMainWindow::btnOpenClick() {
  std::wstring folder;
  if (!BrowseForFolder(Handle(), folder, Tr(msgSelectSourceFolder))) return;
  StartScan(folder);
}

void TMainWindow::StartScan(const std::wstring& folder) {
  const bool info = commandPages_[0].btnInfo.Enabled();  // for the case that no worker can be started
  auto scan = std::make_shared<TScanState>();
  scan->RootFolder = folder;
  if (scan->RootFolder.empty() || scan->RootFolder.back() != L'\\') scan->RootFolder += L'\\';
  // Where the root really is, taken before the walk: found files are checked against it.
  scan->RootFinalPath = FolderFinalPath(scan->RootFolder);
  TakeScan(scan);

  // The worker's tools are its own: the caption fonts are copies, which a DPI change of the
  // window cannot delete under it.
  auto tools = std::make_shared<TScanTools>(handOff_, folderCaptionFont_.Handle(), fileCaptionFont_.Handle());
  TScanEnvironment env;
  env.Listing = &tools->Listing;
  env.Reports = this;
  env.WindowThread = tools->HandOff.get();
  env.Measurer = &tools->Measurer;
  env.Tick = [] { return static_cast<uint32_t>(GetTickCount()); };
  // About four updates a second: what a person can read, and little of the listing threads' time.
  env.ReportInterval = 250;
  env.Tools = tools;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);  // UTC, as the listing's times are
  // The scan's own copy: the mask dialog changes the next scan's choice, never this one's.
  env.Choice = preferences_.ScanChoiceAt((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  // The worker lists while the window switches to the scan; its first report that waits on the
  // window waits for the switch (opened however the switch ends).
  TWindowReadyGate switched;
  env.WindowReady = switched.Future();
  try {
    TFolderScanner::Start(std::move(env), scan);
  } catch (...) {
    // No scan runs. The old rows are gone already: the window shows its message page with the
    // commands of an idle window, and the failure goes to its handler.
    SetViewMode(vmMessages);
    SetMode(TWindowMode::Idle);
    SetInfoEnabled(info);
    throw;
  }
  ShowScanStart();
}

void TMainWindow::FollowScan(std::shared_ptr<TScanState> scan) {
  TakeScan(std::move(scan));
  ShowScanStart();
}

void TMainWindow::TakeScan(std::shared_ptr<TScanState> scan) {
  scan_ = std::move(scan);
  shownReason_.clear();
  // The old entries index found files of the old scan: no row may reach them.
  listView_.SetRowCount(0);
  foundList_.Clear();
}

void TMainWindow::ShowScanStart() {
  FormResize();
  SetInfoEnabled(false);
  SetFirstAidEnabled(false);
  ShowMarkedTotal();
  lblDirName.SetText(L"");
  lblFileName.SetText(L"");
  lblFolder.SetText(L"0");
  lblFile.SetText(L"0");
  lblFound.SetText(L"0");
  lblTime.SetText(L"00:00:00");
  SetMode(TWindowMode::Scanning);
  // Painted when the window is next idle, while the worker lists: nothing waits for it.
  SetViewMode(vmScanning, false);
}

void TMainWindow::btnMaskClick() {
  ShowMaskDialog(preferences_);
  SetFocus(Handle());
}

std::wstring TMainWindow::ScanSummaryText() const {
  std::wstring text = FillPlaceholders(Tr(msgScanSummary),
                                       {MaskSummaryText(scan_->Masks), FormatCount(scan_->FolderCount), FormatCount(scan_->FileCount),
                                        FormatCount(scan_->Found.size()), lblTime.Text()});
  uint64_t found = 0;
  for (size_t k = 0; k < scan_->Found.size(); ++k) found += scan_->FoundSize(k);
  text += FillPlaceholders(Tr(msgFoundTotal), {FormatByteSize(found)});
  if (scan_->AgeFilterDays != 0)
    text += FillPlaceholders(Tr(msgAgeFilterSummary),
                             {FormatCount(scan_->AgeFilterDays), FormatCount(scan_->TooRecentCount)});
  return text;
}

void TMainWindow::btnInfoClick() { ShowMessageWindow(preferences_, ScanSummaryText(), mkInformation); }

void TMainWindow::btnFirstAidClick() { ShowMessageWindow(preferences_, Tr(msgListHelp), mkInformation); }

void TMainWindow::btnStopClick() {
  // The scan asked about is the one stopped, even if it ended while the question was open.
  const std::shared_ptr<TScanState> scan = scan_;
  if (ConfirmStop(preferences_)) scan->StopRequested = true;
}

// The Delete command: attention notice, question, then the removal on its worker. The notice
// comes first in Customer mode, and otherwise when the user has not turned it off. The Recycle
// Bin mode and the marked files are taken once, when the question is asked.
void TMainWindow::btnDeleteClick() {
  // A keep-list that cannot be read protects files nobody can see: nothing goes until it can.
  if (!KeepListReadable()) return;
  if (preferences_.Masks.Mode == TSearchMode::Customer || preferences_.ShowAttention) ShowAttentionNotice();
  std::vector<TRemovalItem> files = foundList_.MarkedFiles();
  if (files.empty()) return;
  const bool toRecycleBin = removeToRecycleBin_;
  if (!ConfirmRemoval(files.size(), toRecycleBin)) return;
  // On a drive without a Recycle Bin the question said the files go for good: they are deleted
  // through their checked handles, never left to the shell to decide.
  const bool hasBin = !toRecycleBin || ScannedDriveHasRecycleBin();
  StartRemoval(std::move(files), toRecycleBin && hasBin, toRecycleBin && !hasBin);
}

// --- Scanner reports -------------------------------------------------------------------------

void TMainWindow::OnFolderEntered() {
  const TScanProgress progress = scan_->Progress();
  if (windowVisible_) {
    SetApplicationTitle(ProgramTitle);
    ShowIfChanged(lblFolder, FormatCount(progress.FolderCount));
    const std::wstring& current = progress.CurrentFolder;
    const size_t rootLength = std::min(current.size(), scan_->RootFolder.size());
    ShowIfChanged(lblDirName, L"...\\" + current.substr(rootLength));
  } else {
    SetApplicationTitle(L" " + std::to_wstring(progress.FolderCount) + L":" + std::to_wstring(progress.FileCount) + L" ");
  }
}

void TMainWindow::OnTimeTick() {
  if (!windowVisible_) return;
  ApplyTimeTick(*scan_, GetTickCount());
  ShowIfChanged(lblTime, scan_->ElapsedText);  // changes once a second
}

void TMainWindow::OnFileSeen() {
  const TScanProgress progress = scan_->Progress();
  if (windowVisible_) {
    SetApplicationTitle(ProgramTitle);
    ShowIfChanged(lblFileName, progress.CurrentFileName);
    ShowIfChanged(lblFile, FormatCount(progress.FileCount));
  } else {
    SetApplicationTitle(L" " + std::to_wstring(progress.FolderCount) + L":" + std::to_wstring(progress.FileCount) + L" ");
  }
}

void TMainWindow::OnFileFound() {
  if (windowVisible_) ShowIfChanged(lblFound, FormatCount(scan_->Progress().FoundCount));
}

void TMainWindow::OnSortStarted() {
  sortBarPosition_ = 0;
  ProgressBar.SetPosition(0);
}

void TMainWindow::OnSortStep(uint32_t steps) {
  // The first step comes a report interval into the sort: a short sort is never shown.
  if (ViewMode != vmSorting) SetViewMode(vmSorting);
  sortBarPosition_ = AdvanceSortBar(sortBarPosition_, steps);
  ProgressBar.SetPosition(static_cast<int>(sortBarPosition_));
}

void TMainWindow::OnResultsReady() {
  // A list that could not be read is tried again with every scan.
  if (!keepListReadable_) LoadKeptFiles();
  const TKeepScope keep = KeepScope();
  foundList_.Form(scan_->Found, scan_->FoundFacts, *this, &keep);
}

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
  if (scan_->ElapsedSeconds == 0) lblTime.SetText(ClockText(1));
  if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
  // Only now, with the worker's last hand-off done, may a new scan start.
  SetMode(foundList_.Size() > 0 ? TWindowMode::Results : TWindowMode::Idle);
}

void TMainWindow::OnScanFailure(const std::exception_ptr& failure) { ReportFailure(failure); }

// --- Forming and removing --------------------------------------------------------------------

void TMainWindow::BeginForming(size_t fileCount) {
  formingStartTick_ = GetTickCount();
  Gauge.SetRange(0, static_cast<int>(fileCount));
  Gauge.SetProgress(0);
  Gauge.SetVisible(true);
  gaugePercent_ = -1;
  // The list is virtual: dropping its row count first keeps the switch to list style from
  // laying out every old row (half a minute for a million rows under Wine).
  listView_.SetRowCount(0);
  ClearListViewFast(listView_.Handle());
  listView_.SetColumnWidth(scan_->MaxTextWidth + Scale(47));
  listView_.SuspendUpdates(true);
}

void TMainWindow::FormingProgress(size_t position) {
  if (!GaugePercentChanged(position)) return;
  if (ViewMode != vmForming) {
    if (GetTickCount() - formingStartTick_ < FormingShownAfterMs) return;
    SetViewMode(vmForming);
  }
  ShowGaugeAt(position);
}

bool TMainWindow::GaugePercentChanged(size_t position) {
  const int max = Gauge.MaxValue();
  const int percent = max > 0 ? static_cast<int>(uint64_t(position) * 100 / uint64_t(max)) : 0;
  if (percent == gaugePercent_) return false;
  gaugePercent_ = percent;
  return true;
}

void TMainWindow::ShowGaugeAt(size_t position) {
  // The gauge is the only thing that moves while forming or removing: it is repainted when its
  // percent changes.
  Gauge.SetProgress(static_cast<int>(position));
  Gauge.Update();
}

void TMainWindow::EndForming() {
  Gauge.SetProgress(Gauge.MaxValue());
  listView_.SetRowCount(foundList_.Size());
  listView_.SuspendUpdates(false);
  if (foundList_.Size() > 0) {
    ListView_EnsureVisible(listView_.Handle(), 0, FALSE);
    // The keyboard starts on the first row.
    listView_.Select(0);
  }
  MarksChanged();
  SetInfoEnabled(true);
  SetFirstAidEnabled(true);
  // Painted once the scan's last report has set the commands too, as the window goes idle:
  // painted here, the command bar would be painted twice and the worker kept waiting for it.
  SetViewMode(vmResults, false);
}

void TMainWindow::MarksChanged() {
  btnDelete.SetText(FillPlaceholders(Tr(msgDeleteButton), {FormatCount(foundList_.MarkedCount())}));
  ApplyCommandStates();
  ShowMarkedTotal();
  listView_.Invalidate();
}

void TMainWindow::ShowMarkedTotal() {
  // Only results have a total; after a removal the outcome speaks instead.
  const bool shown = ViewMode == vmResults || ViewMode == vmForming;
  const std::wstring text = shown && mode_ == TWindowMode::Results
                                ? MarkedTotalText(Language(), foundList_.MarkedCount(),
                                                  FormatByteSize(foundList_.MarkedBytes()), removeToRecycleBin_)
                                : std::wstring();
  if (lblTotal.Text() == text) return;
  lblTotal.SetText(text);
  pnlStatus.Realign();
  FormResize();  // the path's room changed
}

void TMainWindow::ShowAttentionNotice() { ::ShowAttentionNotice(preferences_, Handle()); }

bool TMainWindow::ScannedDriveHasRecycleBin() const {
  const std::wstring& root = scan_->RootFolder;
  return DriveHasRecycleBin(root, driveTypeOf_ ? driveTypeOf_(root) : VolumeDriveType(root));
}

bool TMainWindow::ConfirmRemoval(size_t count, bool toRecycleBin) {
  // Found files all lie on the scanned folder's drive: where it has no Recycle Bin they can
  // only be deleted for good, and the question must say so.
  const bool hasBin = !toRecycleBin || ScannedDriveHasRecycleBin();
  // Yes has the focus first only for a removal that can be undone (from the Recycle Bin).
  return ShowMessageWindow(preferences_, RemovalQuestion(Language(), count, toRecycleBin, hasBin), mkWarningYesCancel,
                           toRecycleBin && hasBin);
}

void TMainWindow::StartRemoval(std::vector<TRemovalItem> files, bool toRecycleBin, bool forGoodInsteadOfBin) {
  removalForGoodInsteadOfBin_ = forGoodInsteadOfBin;
  // Until the removal ends the window paints and shows progress but takes no command.
  SetMode(TWindowMode::Removing);
  SetFirstAidEnabled(false);
  Notebook.SetPageIndex(cbGauge);
  Gauge.SetRange(0, static_cast<int>(files.size()));
  Gauge.SetProgress(0);
  gaugePercent_ = -1;
  // The delete button goes from view; the list keeps the focus.
  SetActiveControl(listView_.Handle());
  nbDelBtn.SetPageIndex(daText);
  UpdateWindow(Handle());

  auto tools = std::make_shared<TRemovalTools>(handOff_, Handle(),
                                               tScanRoot{scan_->RootFolder, scan_->RootFinalPath, scan_->NewestWriteTime});
  TRemovalEnvironment env;
  env.Remover = &tools->Remover;
  env.Reports = this;
  env.WindowThread = tools->HandOff.get();
  env.Tick = [] { return static_cast<uint32_t>(GetTickCount()); };
  // About ten updates a second: each file's picture shows soon after its file is decided.
  env.ReportInterval = 100;
  env.Tools = tools;
  try {
    TRemovalRun::Start(std::move(env), std::move(files), toRecycleBin);
  } catch (...) {
    // Nothing was removed: the marks stay and the window takes commands again.
    Notebook.SetPageIndex(CommandPage());
    nbDelBtn.SetPageIndex(daButton);
    SetFirstAidEnabled(true);
    SetMode(TWindowMode::Results);
    throw;
  }
}

void TMainWindow::OnEntriesDecided(const std::vector<TDecidedEntry>& decided, size_t done) {
  const int selected = listView_.Selected(), pointed = listView_.PointedRow();
  bool shownRow = false;
  for (const TDecidedEntry& entry : decided) {
    tRemovalOutcome outcome = entry.Outcome;
    if (removalForGoodInsteadOfBin_ && outcome.Result == tRemovalResult::Removed) outcome.DeletedForGood = true;
    foundList_.SetOutcome(entry.Row, outcome);
    listView_.RedrawRow(entry.Row);
    listView_.NotifyOutcome(entry.Row);
    shownRow = shownRow || static_cast<int>(entry.Row) == selected || static_cast<int>(entry.Row) == pointed;
  }
  if (GaugePercentChanged(done)) ShowGaugeAt(done);
  if (shownRow) ShowEntryReason();
}

void TMainWindow::OnRemovalFailure(const std::exception_ptr& failure) { ReportFailure(failure); }

void TMainWindow::OnRemovalEnded(bool failed) {
  foundList_.Recount();
  // A removal that follows another (the files the bin refused, for good) ends as the whole did.
  failed = failed || foundList_.AnyFailed();
  SetMode(TWindowMode::Done);
  MarksChanged();
  SetFirstAidEnabled(false);
  listView_.SetCursor(crArrow3D);
  SetControlCursor(listView_.Handle(), crArrow3D);
  Notebook.SetPageIndex(CommandPage());
  nbDelBtn.SetPageIndex(failed ? daDeleteError : daDeleteOk);
  SetActiveControl(listView_.Handle());
  // The question waits until this report has returned and the worker has gone.
  if (!foundList_.FilesFailedFor(tRemovalReason::NotRecyclable).empty())
    handOff_->Post([this] { AskAboutNotRecyclable(); });
}

void TMainWindow::AskAboutNotRecyclable() {
  if (mode_ != TWindowMode::Done) return;
  std::vector<TRemovalItem> files = foundList_.FilesFailedFor(tRemovalReason::NotRecyclable);
  if (files.empty()) return;
  // Cancel has the focus first: nothing is destroyed by a hasty Enter.
  if (ShowMessageWindow(preferences_, NotRecyclableQuestion(Language(), files.size()), mkWarningYesCancel, false)) {
    StartRemoval(std::move(files), /*toRecycleBin=*/false, /*forGoodInsteadOfBin=*/true);
    return;
  }
  for (const TRemovalItem& file : files) {
    foundList_.SetOutcome(file.Row, {tRemovalResult::Failed, tRemovalReason::DeletionDeclined});
    listView_.RedrawRow(file.Row);
    listView_.NotifyOutcome(file.Row);
  }
  ShowEntryReason();
}

// --- The results list ------------------------------------------------------------------------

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

void TMainWindow::ShowResultsOf(std::shared_ptr<TScanState> scan) {
  scan_ = std::move(scan);
  OnResultsReady();
  SetMode(foundList_.Size() > 0 ? TWindowMode::Results : TWindowMode::Idle);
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
  if (ViewMode == vmResults && btnDelete.Enabled() && IsWindowVisible(btnDelete.Handle())) btnDeleteClick();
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
