#include "system/SafeRemoval.h"

#include "system/RemovalPathRules.h"
#include "system/RemovalSteps_win.h"
#include "system/ShellRecycle_win.h"

using namespace removal;

namespace {
// The deletion for good: through the handle the file was checked with. path and root are the
// acting ones; seams hear of the found path.
tRemovalOutcome RemoveForGood(const std::wstring& found, const std::wstring& path, const tFoundFacts& facts,
                              const tScanRoot& root, const tRemovalSeams& seams) {
  // The folders on the way, and the file itself, held without delete sharing from its check to
  // its deletion: nobody can rename or replace either meanwhile, so the name still leads to it at
  // the act (Wine deletes a file by the name it was opened with).
  tHeldFolders folders;
  if (const tRemovalOutcome onTheWay = folders.Hold(path, root); IsDecidedAgainst(onTheWay)) return onTheWay;
  UniqueHandle file = OpenFoundFileGuarded(path, FILE_WRITE_ATTRIBUTES);
  if (!file) return FailureOfCode(GetLastError());
  const tRemovalOutcome checked = CheckOpenFile(file.Get(), path, facts, root);
  if (checked.Reason != tRemovalReason::None) return checked;
  const auto identity = IdentityOf(file.Get());
  if (!identity) return FailureOfCode(GetLastError());
  if (seams.BeforeAct) seams.BeforeAct(found);
  // The handle would delete the checked file wherever it is now; it must still be the one the
  // user confirmed by its name.
  switch (NameLeadsTo(path, *identity)) {
    case tNameNow::HeldFile: break;
    case tNameNow::Nothing:
    case tNameNow::SomethingElse: return Failure(tRemovalReason::ChangedDuringRemoval);
  }
  const tRemovalOutcome deleted = DeleteByHandle(file.Get());
  file.Reset();  // the file goes when its last handle closes
  if (deleted.Reason != tRemovalReason::None) return deleted;
  return NameAfterDeletion(path, *identity) == tNameNow::HeldFile ? Failure(tRemovalReason::StillThere) : deleted;
}

// The move to the Recycle Bin: by the shell, by path, with the way to the file held. path and
// root are the acting ones; seams hear of the found path.
tRemovalOutcome RemoveToRecycleBin(const std::wstring& found, const std::wstring& path, const tFoundFacts& facts,
                                   const tScanRoot& root, const tRemovalSeams& seams) {
  tHeldFolders folders;
  const tRemovalOutcome onTheWay = folders.Hold(path, root);
  if (IsDecidedAgainst(onTheWay)) return onTheWay;
  tHeldFoundFile held;
  const tRemovalOutcome checked = CheckAndHold(path, facts, root, held, /*openForDeletion=*/true);
  if (IsDecidedAgainst(checked)) return checked;

  if (seams.BeforeAct) seams.BeforeAct(found);
  // The last check, as close to the shell's move as the platform lets the program come.
  tNameNow lastLook = tNameNow::HeldFile;
  const tRecycleOutcome outcome = MoveToRecycleBin({{path, [&] {
    lastLook = NameLeadsTo(path, held.Identity, tIdentityScope::HeldFolder);
    return lastLook == tNameNow::HeldFile;
  }}});
  switch (outcome.Fates.front()) {
    case tRecycleFate::ChangedBefore:
      return Failure(lastLook == tNameNow::Nothing ? tRemovalReason::Vanished : tRemovalReason::ChangedDuringRemoval);
    case tRecycleFate::NotReached: return FailureOfCode(outcome.Result ? DWORD(outcome.Result) : ERROR_CANCELLED);
    default: return VerdictAfterShell(path, root, held, outcome, 0, folders);
  }
}
}  // namespace

tRemovalOutcome CheckFoundFile(const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root) {
  if (!IsPathBelowRoot(path, root)) return Failure(tRemovalReason::NotRegularFile);
  tScanRoot acting;
  if (const tRemovalOutcome resolved = ResolveRoot(root, acting); IsDecidedAgainst(resolved)) return resolved;
  const std::wstring at = ActingPath(path, root);
  UniqueHandle file = OpenFoundFile(at, 0);
  if (!file) return FailureOfCode(GetLastError());
  return CheckOpenFile(file.Get(), at, facts, acting);
}

tRemovalOutcome RemoveFoundFile(const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root,
                                bool toRecycleBin, HWND owner, const tRemovalSeams& seams) {
  if (!IsPathBelowRoot(path, root)) return Failure(tRemovalReason::NotRegularFile);
  tScanRoot acting;
  if (const tRemovalOutcome resolved = ResolveRoot(root, acting); IsDecidedAgainst(resolved)) return resolved;
  const std::wstring at = ActingPath(path, root);
  if (!toRecycleBin) return RemoveForGood(path, at, facts, acting, seams);
  if (TooLongForShell(at)) {
    const tRemovalOutcome checked = CheckFoundFile(path, facts, root);
    if (checked.Reason != tRemovalReason::None) return checked;
    // The Recycle Bin is reached only through the shell, which cannot take the path.
    return Failure(tRemovalReason::TooLongForRecycleBin);
  }
  return RemoveToRecycleBin(path, at, facts, acting, seams);
}
