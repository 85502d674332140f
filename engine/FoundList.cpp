#include "engine/FoundList.h"

#include <string_view>

#include "app/OrvoLanguage.h"
#include "app/Settings.h"
#include "app/uDataLanguage.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/TextFormat.h"

std::vector<FoundEntry> FoundEntries;
uint32_t MarkedCount = 0;
bool RemoveToRecycleBin = true;
bool ResultsInteractive = false;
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

void FormEntries() {
  const size_t count = FoundFiles.size();
  FoundListView->BeginForming(count);
  FoundEntries.clear();
  FoundEntries.reserve(count + count / 8 + 1);
  uint32_t files = 0;
  // Whatever happens while forming, the list is shown with what was formed.
  auto finish = [&] {
    MarkedCount = files;
    ResultsInteractive = true;
    FoundListView->EndForming();
  };
  try {
    std::wstring previous;
    for (size_t k = 0; k < count; ++k) {
      FoundListView->FormingProgress(k);
      std::wstring& path = FoundFiles[k];
      const size_t mark = path.rfind(FolderMark);
      if (mark != std::wstring::npos) path[mark] = L'\\';
      const size_t split = path.rfind(L'\\') + 1;  // the folder part keeps its separator
      const std::wstring_view folder(path.data(), split);
      if (folder != previous) {  // exact comparison: letter case counts
        previous.assign(folder);
        FoundEntries.push_back({FoundEntry::Pack(uint32_t(k), flFolderHeader), previous});
      }
      FoundEntries.push_back({FoundEntry::Pack(uint32_t(k), flFileEntry), L"   " + path.substr(split)});
      ++files;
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
  for (size_t i = 0; i < FoundEntries.size(); ++i) {
    FoundEntry& entry = FoundEntries[i];
    if (entry.IsHeader()) {
      // A header shows its files' picture when they all share it.
      const size_t end = GroupEnd(i);
      TStateImage image = i + 1 < end ? FoundEntries[i + 1].StateImage : TStateImage::NoImage;
      for (size_t j = i + 2; j < end && image != TStateImage::NoImage; ++j)
        if (FoundEntries[j].StateImage != image) image = TStateImage::NoImage;
      entry.StateImage = image;
    } else if (!entry.IsExcluded()) {
      ++MarkedCount;
    }
  }
  FoundListView->MarksChanged();
}

std::wstring TargetPath(size_t row) {
  const FoundEntry& entry = FoundEntries[row];
  return entry.IsHeader() ? entry.Caption : FoundFiles[entry.FoundIndex()];
}

void RemoveMarkedFiles(IFileRemover& remover) {
  // There is no second removal of the same list, and nothing to do without marked files.
  if (!ResultsInteractive || MarkedCount == 0) return;
  IFoundListView& view = *FoundListView;
  if (SearchMode == TSearchMode::Customer || ShowAttention) view.ShowAttentionNotice();
  const LangPair& question = RemoveToRecycleBin ? msgConfirmRecycle : msgConfirmDelete;
  if (!view.ConfirmRemoval(FillPlaceholders(Tr(question), {std::to_wstring(MarkedCount)}))) return;

  view.BeginRemoving();
  bool failed = false;
  try {
    for (size_t i = 0; i < FoundEntries.size(); ++i) {
      FoundEntry& entry = FoundEntries[i];
      if (entry.IsHeader() || entry.IsExcluded()) continue;
      const bool removed = remover.Remove(FoundFiles[entry.FoundIndex()], RemoveToRecycleBin);
      entry.StateImage = removed ? TStateImage::RemovedImage : TStateImage::FailedImage;
      failed = failed || !removed;
      view.EntryRemoved(i);
    }
  } catch (...) {
    // An interrupted removal never reads as a complete success.
    ResultsInteractive = false;
    view.EndRemoving(true);
    throw;
  }
  ResultsInteractive = false;
  view.EndRemoving(failed);
}
