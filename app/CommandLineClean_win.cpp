#include <windows.h>

#include "app/CommandLineClean.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FolderScanner.h"
#include "engine/ScanState.h"
#include "system/NoWindowsOnThread_win.h"
#include "system/SafeRemoval.h"

namespace {

// Nobody watches a command-line walk: the reports are dropped and the hand-offs run at once
// on the walking thread.
class TSilentReports : public TUnwatchedReports, public IWindowThread, public ICaptionMeasurer {
 public:
  void RunAndWait(const std::function<void()>& work) override { work(); }
  int TextWidth(std::wstring_view, TCaptionFont) override { return 0; }
};

}  // namespace

TCommandLineClean::TCommandLineClean(std::wstring root) : root_(std::move(root)) {
  if (root_.empty() || root_.back() != L'\\') root_ += L'\\';
  rootFinalPath_ = FolderFinalPath(root_);
}

std::vector<TCommandLineClean::TFound> TCommandLineClean::FindMatchingFiles(const TMaskChoice& masks,
                                                                            uint32_t olderDays) {
  // A walk of its own, as each of the window's scans has.
  auto scan = std::make_shared<TScanState>();
  scan->RootFolder = root_;
  scan->RootFinalPath = rootFinalPath_;
  TWinDirectoryListing listing;
  TSilentReports silent;
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &silent;
  env.WindowThread = &silent;
  env.Measurer = &silent;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  env.Choice = {masks, TAgeFilter::NotChangedFor(olderDays, (uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime)};
  TFolderScanner(std::move(env), scan).Execute();
  if (silent.Failure()) std::rethrow_exception(silent.Failure());
  newestWriteTime_ = scan->NewestWriteTime;
  std::vector<TFound> found;
  found.reserve(scan->Found.size());
  for (size_t k = 0; k < scan->Found.size(); ++k) {
    std::wstring& path = scan->Found[k];
    const size_t mark = path.rfind(FolderMark);
    if (mark != std::wstring::npos) path[mark] = L'\\';
    found.push_back({std::move(path), k < scan->FoundFacts.size() ? scan->FoundFacts[k] : tFoundFacts{}});
  }
  return found;
}

tRemovalOutcome TCommandLineClean::Remove(const TFound& file, bool toRecycleBin) {
  TNoWindowsOnThisThread noWindows;
  if (!noWindows.Active()) return {tRemovalResult::Failed, tRemovalReason::ShellError, GetLastError()};
  tRemovalOutcome outcome =
      RemoveFoundFile(file.Path, file.Facts, {root_, rootFinalPath_, newestWriteTime_}, toRecycleBin, nullptr);
  // A deletion for good cannot be cancelled by anyone here; a refused box is the only way to it.
  if (outcome.Result == tRemovalResult::Cancelled) outcome.Result = tRemovalResult::Failed;
  return outcome;
}
