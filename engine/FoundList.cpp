#include "engine/FoundList.h"

#include <string_view>

#include "engine/ScanState.h"

size_t TFoundList::GroupEnd(size_t row) const {
  size_t end = row + 1;
  while (end < entries_.size() && !entries_[end].IsHeader()) ++end;
  return end;
}

void TFoundList::SetMark(size_t row, bool excluded) {
  const TStateImage image = excluded ? TStateImage::KeepImage : TStateImage::NoImage;
  FoundEntry& entry = entries_[row];
  entry.StateImage = image;
  entry.SetExcluded(excluded);
  if (entry.IsHeader()) {
    for (size_t i = row + 1, end = GroupEnd(row); i < end; ++i) {
      entries_[i].StateImage = image;
      entries_[i].SetExcluded(excluded);
    }
  }
  Recount();
}

void TFoundList::Form(std::vector<std::wstring>& found, IFoundListView& view) {
  const size_t count = found.size();
  view.BeginForming(count);
  entries_.clear();
  entries_.reserve(count + count / 8 + 1);
  found_ = &found;
  uint32_t files = 0;
  // Whatever happens while forming, the list is shown with what was formed.
  auto finish = [&] {
    markedCount_ = files;
    view.EndForming();
  };
  try {
    std::wstring previous;
    for (size_t k = 0; k < count; ++k) {
      view.FormingProgress(k);
      std::wstring& path = found[k];
      const size_t mark = path.rfind(FolderMark);
      if (mark != std::wstring::npos) path[mark] = L'\\';
      const size_t split = path.rfind(L'\\') + 1;  // the folder part keeps its separator
      const std::wstring_view folder(path.data(), split);
      if (folder != previous) {  // exact comparison: letter case counts
        previous.assign(folder);
        entries_.push_back({FoundEntry::Pack(uint32_t(k), flFolderHeader), previous});
      }
      entries_.push_back({FoundEntry::Pack(uint32_t(k), flFileEntry), L"   " + path.substr(split)});
      ++files;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TFoundList::Clear() {
  entries_.clear();
  found_ = nullptr;
  markedCount_ = 0;
}

void TFoundList::ToggleEntry(size_t row) {
  if (entries_[row].IsExcluded())
    MarkForRemoval(row);
  else
    ExcludeFromRemoval(row);
}

void TFoundList::Recount() {
  markedCount_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    FoundEntry& entry = entries_[i];
    if (entry.IsHeader()) {
      // A header shows the thumb up when all its files are kept; outcomes belong to files only.
      const size_t end = GroupEnd(i);
      bool allKept = i + 1 < end;
      for (size_t j = i + 1; j < end && allKept; ++j) allKept = entries_[j].StateImage == TStateImage::KeepImage;
      entry.StateImage = allKept ? TStateImage::KeepImage : TStateImage::NoImage;
    } else if (!entry.IsExcluded()) {
      ++markedCount_;
    }
  }
}

std::wstring TFoundList::TargetPath(size_t row) const {
  const FoundEntry& entry = entries_[row];
  return entry.IsHeader() ? entry.Caption : (*found_)[entry.FoundIndex()];
}

std::vector<TRemovalItem> TFoundList::MarkedFiles() const {
  std::vector<TRemovalItem> files;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].IsHeader() && !entries_[i].IsExcluded()) files.push_back({i, (*found_)[entries_[i].FoundIndex()]});
  return files;
}

void TFoundList::SetOutcome(size_t row, const tRemovalOutcome& outcome) {
  FoundEntry& entry = entries_[row];
  const bool removed = outcome.Result == tRemovalResult::Removed;
  entry.StateImage = removed ? TStateImage::RemovedImage : TStateImage::FailedImage;
  entry.Reason = removed ? tRemovalReason::None : outcome.Reason;
  entry.ReasonCode = removed ? 0 : outcome.Code;
}
