// The main window's removal: the notice and the question, the removal's worker and its
// outcomes, and the question about files the Recycle Bin refused.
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

struct TRemovalTools {
  TRemovalTools(std::shared_ptr<TWindowHandOff> handOff, HWND window, tScanRoot root)
      : Remover(window, std::move(root)), HandOff(std::move(handOff)) {}
  TShellRemover Remover;
  std::shared_ptr<TWindowHandOff> HandOff;
};

}  // namespace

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
