// The main window's scan: Open, Stop, the scanner's reports and forming the results.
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

// What a scan's worker uses, alive as long as the worker: the window may go first.
struct TScanTools {
  TScanTools(std::shared_ptr<TWindowHandOff> handOff, HFONT folderFont, HFONT fileFont)
      : HandOff(std::move(handOff)), Measurer(folderFont, fileFont) {}
  TWinDirectoryListing Listing;
  std::shared_ptr<TWindowHandOff> HandOff;
  TCaptionMeasurer Measurer;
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
    ShowPage(TWorkPage::Messages);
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
  ShowPage(TWorkPage::Scanning, false);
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
  if (shownPage_ != TWorkPage::Sorting) ShowPage(TWorkPage::Sorting);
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
  ShowMessageState(TMessageState::NothingFound);
  ShowPage(TWorkPage::Messages);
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
  if (shownPage_ != TWorkPage::Forming) {
    if (GetTickCount() - formingStartTick_ < FormingShownAfterMs) return;
    ShowPage(TWorkPage::Forming);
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
  ShowPage(TWorkPage::Results, false);
}

void TMainWindow::ShowResultsOf(std::shared_ptr<TScanState> scan) {
  scan_ = std::move(scan);
  OnResultsReady();
  SetMode(foundList_.Size() > 0 ? TWindowMode::Results : TWindowMode::Idle);
}
