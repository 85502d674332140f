// The removal of a batch of found files: the steps of one file's removal, with the folders held
// once and one shell operation for all files that pass.
#include <stdexcept>

#include "system/FileOperation.h"
#include "system/SafeRemoval.h"
#include "system/RemovalSteps_win.h"

using namespace removal;

namespace {

// One batch's files and what became of them; a file left undecided is removed again on its own.
class tBatch {
 public:
  tBatch(const std::vector<std::wstring>& paths, const std::vector<tFoundFacts>& facts, const tScanRoot& root,
         const tRemovalSeams& seams)
      : paths_(paths), facts_(facts), root_(root), seams_(seams), outcomes_(paths.size()), decided_(paths.size(), false) {}

  void ToRecycleBin(HWND owner);
  void ForGood();
  // Removes every undecided file on its own, and returns every file's outcome.
  std::vector<tRemovalOutcome> Finish(bool toRecycleBin, HWND owner);

 private:
  struct tActing {
    size_t Index = 0;
    tHeldFoundFile Held;
  };

  void Decide(size_t index, const tRemovalOutcome& outcome) {
    outcomes_[index] = outcome;
    decided_[index] = true;
  }
  std::vector<std::wstring> PathsOf(const std::vector<tActing>& acting) const;
  // True when the name still leads to the held file and nobody holds it against deletion.
  bool StillReadyToAct(const tActing& file) const;

  const std::vector<std::wstring>& paths_;
  const std::vector<tFoundFacts>& facts_;  // parallel to paths_
  const tScanRoot& root_;
  const tRemovalSeams& seams_;
  std::vector<tRemovalOutcome> outcomes_;
  std::vector<bool> decided_;
};

std::vector<std::wstring> tBatch::PathsOf(const std::vector<tActing>& acting) const {
  std::vector<std::wstring> paths;
  paths.reserve(acting.size());
  for (const tActing& file : acting) paths.push_back(paths_[file.Index]);
  return paths;
}

bool tBatch::StillReadyToAct(const tActing& file) const {
  // Opened for deletion: a program that opened the file meanwhile without delete sharing is
  // found here, before the shell runs into it.
  // (A file deleted meanwhile by another program cannot be opened while its deletion is pending.)
  UniqueHandle now = OpenFoundFile(paths_[file.Index], 0);
  return now && IdentityOf(now.Get(), tIdentityScope::HeldFolder) == file.Held.Identity;
}

void tBatch::ToRecycleBin(HWND owner) {
  tHeldFolders folders;
  std::vector<tActing> acting;
  acting.reserve(paths_.size());
  for (size_t i = 0; i < paths_.size(); ++i) {
    const std::wstring& path = paths_[i];
    // Refused or too long for the shell: one removal at a time gives the reason.
    if (!IsPathBelowRoot(path, root_) || TooLongForShell(path)) continue;
    const tRemovalOutcome onTheWay = folders.Hold(path, root_);
    if (IsDecidedAgainst(onTheWay)) {
      Decide(i, onTheWay);
      continue;
    }
    tActing file{i, {}};
    const tRemovalOutcome checked = CheckAndHold(path, facts_[i], root_, file.Held, /*openForDeletion=*/false);
    if (IsDecidedAgainst(checked)) {
      Decide(i, checked);
      continue;
    }
    acting.push_back(std::move(file));
  }
  if (seams_.BeforeBatchAct && !acting.empty()) seams_.BeforeBatchAct(PathsOf(acting));

  // The last checks, as close to the shell's move as the program can come; a file that changed
  // is left to its own removal.
  std::erase_if(acting, [&](tActing& file) {
    if (StillReadyToAct(file)) return false;
    file.Held.File.Reset();
    return true;
  });
  if (acting.empty()) return;
  const tFileOpOutcome shell = RunDeletionOfList(PathsOf(acting), owner, true, DeletePresetOptions(RemovalOptions, true),
                                                 RemovalProgressTitle);
  for (tActing& file : acting) {
    const tRemovalOutcome verdict = VerdictAfterShell(paths_[file.Index], root_, file.Held, shell);
    // The shell may stop at one file and leave the rest of its list: those go on their own. A
    // user who declined is not asked again.
    if (!IsDecidedAgainst(verdict) || verdict.Reason == tRemovalReason::ChangedDuringRemoval ||
        verdict.Reason == tRemovalReason::DeletionDeclined)
      Decide(file.Index, verdict);
  }
}

void tBatch::ForGood() {
  // Checked, and held without delete sharing through the handle the file will be deleted with:
  // with its folders held too, nobody can rename, replace or delete it until its act, so its
  // name still leads to it then without another look.
  struct tChecked {
    size_t Index = 0;
    UniqueHandle File;
    tFileIdentity Identity;
  };
  tHeldFolders folders;
  std::vector<tChecked> checked;
  checked.reserve(paths_.size());
  for (size_t i = 0; i < paths_.size(); ++i) {
    const std::wstring& path = paths_[i];
    if (!IsPathBelowRoot(path, root_)) continue;
    // A folder that cannot be held (another program has it open for deletion, or it changed)
    // leaves the file to its own removal, which holds no folder and gives its own reason.
    if (IsDecidedAgainst(folders.Hold(path, root_))) continue;
    tChecked file{i, OpenFoundFileGuarded(path, FILE_WRITE_ATTRIBUTES), {}};
    if (!file.File) {
      // Open for deletion elsewhere: one removal at a time gives the reason.
      if (const DWORD error = GetLastError(); error != ERROR_SHARING_VIOLATION) Decide(i, FailureOfCode(error));
      continue;
    }
    const tRemovalOutcome check =
        CheckOpenFile(file.File.Get(), path, facts_[i], root_, &file.Identity, tIdentityScope::HeldFolder);
    if (IsDecidedAgainst(check)) {
      Decide(i, check);
      continue;
    }
    checked.push_back(std::move(file));
  }
  if (seams_.BeforeBatchAct && !checked.empty()) {
    std::vector<std::wstring> batch;
    for (const tChecked& file : checked) batch.push_back(paths_[file.Index]);
    seams_.BeforeBatchAct(batch);
  }

  for (tChecked& file : checked) {
    const tRemovalOutcome outcome = DeleteByHandle(file.File.Get());
    // The file goes when its last handle closes: another program's handle may keep its name.
    file.File.Reset();
    if (IsDecidedAgainst(outcome)) {
      Decide(file.Index, outcome);
      continue;
    }
    const bool stayed =
        NameAfterDeletion(paths_[file.Index], file.Identity, tIdentityScope::HeldFolder) == tNameNow::HeldFile;
    Decide(file.Index, stayed ? Failure(tRemovalReason::StillThere) : tRemovalOutcome{tRemovalResult::Removed});
  }
}

std::vector<tRemovalOutcome> tBatch::Finish(bool toRecycleBin, HWND owner) {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (!decided_[i]) outcomes_[i] = RemoveFoundFile(paths_[i], facts_[i], root_, toRecycleBin, owner, seams_);
  return std::move(outcomes_);
}

}  // namespace

std::vector<tRemovalOutcome> RemoveFoundFiles(const std::vector<std::wstring>& paths,
                                              const std::vector<tFoundFacts>& facts, const tScanRoot& root,
                                              bool toRecycleBin, HWND owner, const tRemovalSeams& seams) {
  if (facts.size() != paths.size()) throw std::invalid_argument("every found file needs the scan's facts");
  tBatch batch(paths, facts, root, seams);
  if (toRecycleBin)
    batch.ToRecycleBin(owner);
  else
    batch.ForGood();
  return batch.Finish(toRecycleBin, owner);
}
