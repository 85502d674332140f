#include "system/ShellRecycle_win.h"

#include "system/FileOperation.h"
#include "system/NoWindowsOnThread_win.h"
#include "system/RecycleItemByItem_win.h"

namespace {
// The shell's own progress title, never shown (the shell shows nothing here).
constexpr const wchar_t* ProgressTitle = L"Delete selected files";
// Silent, no question but the one before the shell would destroy a file the bin cannot take,
// which the thread's guard refuses.
constexpr tFileOpOptions Options = fooNoConfirmation | fooSilent | fooNoErrorUI | fooWantNukeWarning;

tRecycleOutcome MoveAsOneList(const std::vector<tRecycleItem>& items, const std::function<void()>& afterChecks) {
  tRecycleOutcome outcome;
  outcome.Fates.assign(items.size(), tRecycleFate::Unknown);
  outcome.Codes.assign(items.size(), 0);
  std::vector<std::wstring> paths;
  paths.reserve(items.size());
  // The last checks, as close to the shell's move as one operation for all allows.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].StillTheCheckedFile && !items[i].StillTheCheckedFile())
      outcome.Fates[i] = tRecycleFate::ChangedBefore;
    else
      paths.push_back(items[i].Path);
  }
  if (paths.empty()) return outcome;
  if (afterChecks) afterChecks();
  TNoWindowsOnThisThread noWindows;
  if (!noWindows.Active()) {
    // Without the guard the shell might ask, and a Yes would destroy by path: nothing is done.
    std::fill(outcome.Fates.begin(), outcome.Fates.end(), tRecycleFate::NotReached);
    outcome.Result = int(GetLastError());
    outcome.Aborted = true;
    return outcome;
  }
  const tFileOpOutcome shell =
      RunDeletionOfList(paths, nullptr, /*reportAbort=*/false, DeletePresetOptions(Options, true), ProgressTitle);
  outcome.Result = shell.Result;
  outcome.Aborted = shell.Aborted;
  return outcome;
}
}  // namespace

tRecycleOutcome MoveToRecycleBin(const std::vector<tRecycleItem>& items, const std::function<void()>& afterChecks) {
  tRecycleOutcome outcome;
  if (items.empty()) return outcome;
  if (RecycleItemByItem(items, outcome)) return outcome;
  return MoveAsOneList(items, afterChecks);
}
