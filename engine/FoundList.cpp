#include "engine/FoundList.h"

#include <string_view>

#include "engine/MaskSet.h"
#include "engine/ScanState.h"

std::vector<FoundEntry> FoundEntries;
uint32_t MarkedCount = 0;
uint64_t MarkedBytes = 0;
bool RemoveToRecycleBin = true;
bool ResultsInteractive = false;
bool RemovalRunning = false;
IFoundListView* FoundListView = nullptr;

namespace {

// Rows from the one after `row` up to the next header (or the end).
size_t GroupEnd(size_t row) {
  size_t end = row + 1;
  while (end < FoundEntries.size() && !FoundEntries[end].IsHeader()) ++end;
  return end;
}

void SetMark(size_t row, bool excluded) {
  const TStateImage image = excluded ? TStateImage::KeepImage : TStateImage::NoImage;
  FoundEntry& entry = FoundEntries[row];
  entry.StateImage = image;
  entry.SetExcluded(excluded);
  if (entry.IsHeader()) {
    for (size_t i = row + 1, end = GroupEnd(row); i < end; ++i) {
      FoundEntries[i].StateImage = image;
      FoundEntries[i].SetExcluded(excluded);
    }
  }
  Recount();
}

}  // namespace

void FormEntries(const TKeepList* keep) {
  const size_t count = FoundFiles.size();
  FoundSizes.resize(count);  // a list made without sizes (tests, benchmarks) counts zero bytes
  FoundListView->BeginForming(count);
  FoundEntries.clear();
  FoundEntries.reserve(count + count / 8 + 1);
  uint32_t marked = 0;
  uint64_t bytes = 0;
  if (keep && keep->Empty()) keep = nullptr;
  // Whatever happens while forming, the list is shown with what was formed.
  auto finish = [&] {
    MarkedCount = marked;
    MarkedBytes = bytes;
    ResultsInteractive = true;
    FoundListView->EndForming();
  };
  try {
    std::wstring previous;
    bool folderKept = false, folderHasKeptFiles = false;  // of the current folder, by the keep-list
    size_t header = 0;
    bool headerAllKept = false;
    for (size_t k = 0; k < count; ++k) {
      FoundListView->FormingProgress(k);
      std::wstring& path = FoundFiles[k];
      const size_t mark = path.rfind(FolderMark);
      if (mark != std::wstring::npos) path[mark] = L'\\';
      const size_t split = path.rfind(L'\\') + 1;  // the folder part keeps its separator
      const std::wstring_view folder(path.data(), split);
      if (folder != previous) {  // exact comparison: letter case counts
        previous.assign(folder);
        if (keep) {
          folderKept = keep->KeepsFolder(previous);
          folderHasKeptFiles = keep->ListsFilesIn(previous);
        }
        header = FoundEntries.size();
        headerAllKept = true;
        // A folder the keep-list names is kept as a group, as if its header had been toggled.
        FoundEntries.push_back({FoundEntry::Pack(uint32_t(k), uint8_t(flFolderHeader | (folderKept ? flExcluded : 0))), previous});
      }
      const bool kept = folderKept || (folderHasKeptFiles && keep->KeepsFile(path));
      FoundEntries.push_back({FoundEntry::Pack(uint32_t(k), uint8_t(flFileEntry | (kept ? flExcluded : 0))), L"   " + path.substr(split),
                              IconNotLookedUp, kept ? TStateImage::KeepImage : TStateImage::NoImage});
      // The header shows the thumb up while every file so far is kept (as Recount would).
      headerAllKept = headerAllKept && kept;
      FoundEntries[header].StateImage = headerAllKept ? TStateImage::KeepImage : TStateImage::NoImage;
      if (!kept) {
        ++marked;
        bytes += FoundSizes[k];
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void MarkForRemoval(size_t row) { SetMark(row, false); }
void ExcludeFromRemoval(size_t row) { SetMark(row, true); }

void ToggleEntry(size_t row) {
  if (FoundEntries[row].IsExcluded())
    MarkForRemoval(row);
  else
    ExcludeFromRemoval(row);
}

void Recount() {
  MarkedCount = 0;
  MarkedBytes = 0;
  for (size_t i = 0; i < FoundEntries.size(); ++i) {
    FoundEntry& entry = FoundEntries[i];
    if (entry.IsHeader()) {
      // A header shows the thumb up when all its files are kept; outcomes belong to files only.
      const size_t end = GroupEnd(i);
      bool allKept = i + 1 < end;
      for (size_t j = i + 1; j < end && allKept; ++j) allKept = FoundEntries[j].StateImage == TStateImage::KeepImage;
      entry.StateImage = allKept ? TStateImage::KeepImage : TStateImage::NoImage;
    } else if (!entry.IsExcluded()) {
      ++MarkedCount;
      MarkedBytes += FoundSize(entry.FoundIndex());
    }
  }
  FoundListView->MarksChanged();
}

uint64_t EntryBytes(size_t row) {
  const FoundEntry& entry = FoundEntries[row];
  if (!entry.IsHeader()) return FoundSize(entry.FoundIndex());
  uint64_t sum = 0;
  for (size_t i = row + 1, end = GroupEnd(row); i < end; ++i)
    if (!FoundEntries[i].IsExcluded()) sum += FoundSize(FoundEntries[i].FoundIndex());
  return sum;
}

std::wstring TargetPath(size_t row) {
  const FoundEntry& entry = FoundEntries[row];
  return entry.IsHeader() ? entry.Caption : FoundFiles[entry.FoundIndex()];
}

void RemoveMarkedFiles(IFileRemover& remover, bool showAttention) {
  // There is no second removal of the same list, and nothing to do without marked files.
  if (!ResultsInteractive || RemovalRunning || MarkedCount == 0) return;
  IFoundListView& view = *FoundListView;
  if (SearchMode == TSearchMode::Customer || showAttention) view.ShowAttentionNotice();
  if (!ResultsInteractive || RemovalRunning) return;
  // What the question names is what is done: the mode and the marked rows, taken now.
  const bool toRecycleBin = RemoveToRecycleBin;
  std::vector<size_t> rows;
  for (size_t i = 0; i < FoundEntries.size(); ++i)
    if (!FoundEntries[i].IsHeader() && !FoundEntries[i].IsExcluded()) rows.push_back(i);
  if (rows.empty()) return;
  if (!view.ConfirmRemoval(rows.size(), toRecycleBin)) return;
  if (!ResultsInteractive || RemovalRunning) return;

  ResultsInteractive = false;
  RemovalRunning = true;
  bool failed = false;
  // Always, also when a fault interrupts the removal: the window takes commands again and an
  // interrupted removal never reads as a complete success.
  auto finish = [&](bool outcomeFailed) {
    RemovalRunning = false;
    view.EndRemoving(outcomeFailed);
  };
  try {
    view.BeginRemoving(rows.size());
    size_t done = 0;
    for (const size_t row : rows) {
      const std::wstring path = FoundFiles[FoundEntries[row].FoundIndex()];
      const tRemovalOutcome outcome = remover.Remove(path, toRecycleBin);
      FoundEntry& entry = FoundEntries[row];
      const bool removed = outcome.Result == tRemovalResult::Removed;
      entry.StateImage = removed ? TStateImage::RemovedImage : TStateImage::FailedImage;
      entry.Reason = removed ? tRemovalReason::None : outcome.Reason;
      entry.ReasonCode = removed ? 0 : outcome.Code;
      failed = failed || !removed;
      view.EntryRemoved(row, ++done);
    }
  } catch (...) {
    finish(true);
    throw;
  }
  finish(failed);
}
