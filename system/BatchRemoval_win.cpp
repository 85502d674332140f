// The removal of a batch of found files: the steps of one file's removal, with the folders held
// once and one shell operation for all files that pass.
#include <stdexcept>

#include "system/RemovalSteps_win.h"
#include "system/SafeRemoval.h"
#include "system/ShellRecycle_win.h"

using namespace removal;

namespace {

// One batch's files and what became of them; a file left undecided is removed again on its own.
class tBatch {
 public:
  tBatch(const std::vector<std::wstring>& paths, const std::vector<tFoundFacts>& facts, const tScanRoot& root,
         const tRemovalSeams& seams)
      : paths_(paths), facts_(facts), root_(root), seams_(seams), outcomes_(paths.size()), decided_(paths.size(), false) {}

  // Every path as the removal acts on it, below the root's final path; false, with every file
  // decided, when the chosen folder no longer leads where the scan found it.
  bool ResolveRoot();
  void ToRecycleBin();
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
  tScanRoot acting_;                // the root by its final path
  std::vector<std::wstring> at_;    // the acting path of each file ("" where it is not below the root)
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

bool tBatch::ResolveRoot() {
  const tRemovalOutcome resolved = removal::ResolveRoot(root_, acting_);
  at_.assign(paths_.size(), std::wstring());
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (IsDecidedAgainst(resolved))
      Decide(i, IsPathBelowRoot(paths_[i], root_) ? resolved : Failure(tRemovalReason::NotRegularFile));
    else if (IsPathBelowRoot(paths_[i], root_))
      at_[i] = ActingPath(paths_[i], root_);
  }
  return !IsDecidedAgainst(resolved);
}

bool tBatch::StillReadyToAct(const tActing& file) const {
  // Opened for deletion: a program that opened the file meanwhile without delete sharing is
  // found here, before the shell runs into it.
  // (A file deleted meanwhile by another program cannot be opened while its deletion is pending.)
  UniqueHandle now = OpenFoundFile(at_[file.Index], 0);
  return now && IdentityOf(now.Get(), tIdentityScope::HeldFolder) == file.Held.Identity;
}

void tBatch::ToRecycleBin() {
  tHeldFolders folders;
  std::vector<tActing> acting;
  acting.reserve(paths_.size());
  for (size_t i = 0; i < paths_.size(); ++i) {
    const std::wstring& path = at_[i];
    // Refused or too long for the shell: one removal at a time gives the reason.
    if (path.empty() || TooLongForShell(path)) continue;
    const tRemovalOutcome onTheWay = folders.Hold(path, acting_);
    if (IsDecidedAgainst(onTheWay)) {
      Decide(i, onTheWay);
      continue;
    }
    tActing file{i, {}};
    const tRemovalOutcome checked = CheckAndHold(path, facts_[i], acting_, file.Held, /*openForDeletion=*/false);
    if (IsDecidedAgainst(checked)) {
      Decide(i, checked);
      continue;
    }
    acting.push_back(std::move(file));
  }
  if (acting.empty()) return;
  if (seams_.BeforeBatchAct) seams_.BeforeBatchAct(PathsOf(acting));

  // The last checks, each as close to the shell's act on its file as the platform allows; a
  // file that changed is left to its own removal.
  std::vector<tRecycleItem> items;
  items.reserve(acting.size());
  for (const tActing& file : acting) items.push_back({at_[file.Index], [this, &file] { return StillReadyToAct(file); }});
  std::function<void()> afterChecks;
  if (seams_.AfterLastChecks) afterChecks = [&] { seams_.AfterLastChecks(PathsOf(acting)); };
  const tRecycleOutcome shell = MoveToRecycleBin(items, afterChecks);
  for (size_t k = 0; k < acting.size(); ++k) {
    tActing& file = acting[k];
    switch (shell.Fates[k]) {
      case tRecycleFate::ChangedBefore:
      case tRecycleFate::NotReached:
        file.Held.File.Reset();
        continue;  // left to its own removal
      default: break;
    }
    const tRemovalOutcome verdict = VerdictAfterShell(at_[file.Index], acting_, file.Held, shell, k, folders);
    // One operation for all (Wine's) may stop at one file and leave the rest of its list, or stop
    // at a file the bin cannot take: the files still in place go on their own, each then learns
    // its own reason. Where the shell reported each file, its reason stands.
    const bool perItem = shell.Fates[k] != tRecycleFate::Unknown;
    if (!IsDecidedAgainst(verdict) || verdict.Reason == tRemovalReason::ChangedDuringRemoval || perItem)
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
    const std::wstring& path = at_[i];
    if (path.empty()) continue;
    // A folder that cannot be held (another program has it open for deletion, or it changed)
    // leaves the file to its own removal, which holds no folder and gives its own reason.
    if (IsDecidedAgainst(folders.Hold(path, acting_))) continue;
    tChecked file{i, OpenFoundFileGuarded(path, FILE_WRITE_ATTRIBUTES), {}};
    if (!file.File) {
      // Open for deletion elsewhere: one removal at a time gives the reason.
      if (const DWORD error = GetLastError(); error != ERROR_SHARING_VIOLATION) Decide(i, FailureOfCode(error));
      continue;
    }
    const tRemovalOutcome check =
        CheckOpenFile(file.File.Get(), path, facts_[i], acting_, &file.Identity, tIdentityScope::HeldFolder);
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
        NameAfterDeletion(at_[file.Index], file.Identity, tIdentityScope::HeldFolder) == tNameNow::HeldFile;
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
  if (!batch.ResolveRoot()) return batch.Finish(toRecycleBin, owner);
  if (toRecycleBin)
    batch.ToRecycleBin();
  else
    batch.ForGood();
  return batch.Finish(toRecycleBin, owner);
}
