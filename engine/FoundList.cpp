/*
 * Builds and keeps the results list's rows. Form turns the scan's sorted paths into a header per
 * folder followed by its file rows, and tallies the marked files. Marks change through SetMark and
 * ExcludeKept, both ending in Recount, which rebuilds the counts and the headers' pictures. Each
 * row refers to its path and facts by a 24-bit index into vectors the list only points into.
 */
#include "engine/FoundList.h"

#include <string_view>

#include "engine/ScanState.h"

const std::vector<tFoundFacts>& TFoundList::NoFacts() {
  static const std::vector<tFoundFacts> none;
  return none;
}

size_t TFoundList::GroupEnd(size_t row) const {
  // A group runs from the row after its header to the next header or the end: for header, file,
  // file, header, file, GroupEnd(0) is 3.
  size_t end = row + 1;
  while (end < entries_.size() && !entries_[end].IsHeader()) ++end;
  return end;
}

void TFoundList::SetMark(size_t row, bool excluded) {
  // On a header the mark goes to the header and every file row of its group alike.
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

void TFoundList::Form(std::vector<std::wstring>& found, const std::vector<tFoundFacts>& facts, IFoundListView& view,
                      const TKeepScope* keep) {
  const size_t count = found.size();
  view.BeginForming(count);
  entries_.clear();
  // Room for every file plus one header per eight files; more headers just grow the vector.
  entries_.reserve(count + count / 8 + 1);
  found_ = &found;
  facts_ = &facts;
  uint32_t marked = 0;
  uint64_t bytes = 0;
  // An empty keep-list is treated as none, so no lookups are made per folder.
  if (keep && keep->Empty()) keep = nullptr;
  // Whatever happens while forming, the list is shown with what was formed.
  auto finish = [&] {
    markedCount_ = marked;
    markedBytes_ = bytes;
    view.EndForming();
  };
  try {
    std::wstring previous;
    bool folderKept = false, folderHasKeptFiles = false;  // of the current folder, by the keep-list
    size_t header = 0;
    bool headerAllKept = false;
    for (size_t k = 0; k < count; ++k) {
      view.FormingProgress(k);
      std::wstring& path = found[k];
      const size_t mark = path.rfind(FolderMark);
      // The last FolderMark in the path is rewritten to a backslash, leaving the plain full path
      // that found[k] keeps from now on.
      if (mark != std::wstring::npos) path[mark] = L'\\';
      // The folder is cut at the last backslash: for C:\a\b.txt split is 5 and the folder is
      // C:\a\.
      const size_t split = path.rfind(L'\\') + 1;  // the folder part keeps its separator
      const std::wstring_view folder(path.data(), split);
      // Files of one folder arrive together because found is sorted; each change of folder text
      // opens a new group.
      if (folder != previous) {  // exact comparison: letter case counts
        previous.assign(folder);
        if (keep) {
          folderKept = keep->KeepsFolder(previous);
          folderHasKeptFiles = keep->ListsFilesIn(previous);
        }
        header = entries_.size();
        headerAllKept = true;
        // A folder the keep-list names is kept as a group, as if its header had been toggled.
        entries_.push_back({.Data = FoundEntry::Pack(uint32_t(k), uint8_t(flFolderHeader | (folderKept ? flExcluded : 0)))});
      }
      // folderHasKeptFiles is only ever set while keep is non-null, so keep is not dereferenced as
      // null here.
      const bool kept = folderKept || (folderHasKeptFiles && keep->KeepsFile(path));
      entries_.push_back({.Data = FoundEntry::Pack(uint32_t(k), uint8_t(flFileEntry | (kept ? flExcluded : 0))),
                          .StateImage = kept ? TStateImage::KeepImage : TStateImage::NoImage});
      // The header shows the thumb up while every file so far is kept (as Recount would).
      headerAllKept = headerAllKept && kept;
      entries_[header].StateImage = headerAllKept ? TStateImage::KeepImage : TStateImage::NoImage;
      if (!kept) {
        ++marked;
        // FoundSize counts zero bytes for a file with no facts.
        bytes += FoundSize(k);
      }
    }
  } catch (...) {
    // The view leaves forming mode and the counts are stored even when forming throws partway.
    finish();
    throw;
  }
  finish();
}

void TFoundList::Clear() {
  entries_.clear();
  found_ = nullptr;
  // facts_ goes back to the shared empty vector, so FoundSize and FactsOf stay callable and give
  // zero.
  facts_ = &NoFacts();
  markedCount_ = 0;
  markedBytes_ = 0;
}

void TFoundList::ToggleEntry(size_t row) {
  if (entries_[row].IsExcluded())
    MarkForRemoval(row);
  else
    ExcludeFromRemoval(row);
}

void TFoundList::ExcludeKept(const TKeepScope& keep) {
  if (keep.Empty()) return;
  bool folderKept = false, folderHasKeptFiles = false;
  for (FoundEntry& entry : entries_) {
    if (entry.IsHeader()) {
      folderKept = keep.KeepsFolder(FolderOf(entry));
      folderHasKeptFiles = keep.ListsFilesIn(FolderOf(entry));
      // Only adds exclusions: rows the keep-list does not name keep their marks, and headers get
      // their picture from Recount.
      if (folderKept) entry.SetExcluded(true);
    } else if (folderKept || (folderHasKeptFiles && keep.KeepsFile((*found_)[entry.FoundIndex()]))) {
      entry.SetExcluded(true);
      entry.StateImage = TStateImage::KeepImage;
    }
  }
  Recount();
}

void TFoundList::Recount() {
  markedCount_ = 0;
  markedBytes_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    FoundEntry& entry = entries_[i];
    if (entry.IsHeader()) {
      // A header shows the thumb up when all its files are kept; outcomes belong to files only.
      const size_t end = GroupEnd(i);
      // A header with no file rows never shows the thumb up.
      bool allKept = i + 1 < end;
      for (size_t j = i + 1; j < end && allKept; ++j) allKept = entries_[j].StateImage == TStateImage::KeepImage;
      entry.StateImage = allKept ? TStateImage::KeepImage : TStateImage::NoImage;
    } else if (!entry.IsExcluded()) {
      ++markedCount_;
      markedBytes_ += FoundSize(entry.FoundIndex());
    }
  }
}

uint64_t TFoundList::EntryBytes(size_t row) const {
  const FoundEntry& entry = entries_[row];
  if (!entry.IsHeader()) return FoundSize(entry.FoundIndex());
  uint64_t sum = 0;
  // A header's bytes are those of its marked files only.
  for (size_t i = row + 1, end = GroupEnd(row); i < end; ++i)
    if (!entries_[i].IsExcluded()) sum += FoundSize(entries_[i].FoundIndex());
  return sum;
}

std::wstring_view TFoundList::FolderOf(const FoundEntry& entry) const {
  const std::wstring& path = (*found_)[entry.FoundIndex()];
  return std::wstring_view(path).substr(0, path.rfind(L'\\') + 1);
}

std::wstring TFoundList::TargetPath(size_t row) const {
  const FoundEntry& entry = entries_[row];
  return entry.IsHeader() ? std::wstring(FolderOf(entry)) : (*found_)[entry.FoundIndex()];
}

std::wstring TFoundList::Caption(size_t row) const {
  const FoundEntry& entry = entries_[row];
  if (entry.IsHeader()) return std::wstring(FolderOf(entry));
  const std::wstring& path = (*found_)[entry.FoundIndex()];
  const size_t name = path.rfind(L'\\') + 1;
  std::wstring caption;
  // Three blanks plus the name after the last backslash.
  caption.reserve(3 + path.size() - name);
  caption.append(L"   ").append(path, name);
  return caption;
}

std::vector<TRemovalItem> TFoundList::MarkedFiles() const {
  std::vector<TRemovalItem> files;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const FoundEntry& entry = entries_[i];
    if (!entry.IsHeader() && !entry.IsExcluded())
      files.push_back({i, (*found_)[entry.FoundIndex()], FactsOf(entry.FoundIndex())});
  }
  return files;
}

void TFoundList::SetOutcome(size_t row, const tRemovalOutcome& outcome) {
  FoundEntry& entry = entries_[row];
  const bool removed = outcome.Result == tRemovalResult::Removed;
  // A failed removal shows the failure picture; a removal meant for the bin that the shell made
  // for good gets its own picture.
  entry.StateImage = !removed                ? TStateImage::FailedImage
                     : outcome.DeletedForGood ? TStateImage::DeletedForGoodImage
                                              : TStateImage::RemovedImage;
  // Reason and code are cleared on success so a row removed on retry no longer matches
  // FilesFailedFor.
  entry.Reason = removed ? tRemovalReason::None : outcome.Reason;
  entry.ReasonCode = removed ? 0 : outcome.Code;
}

std::vector<TRemovalItem> TFoundList::FilesFailedFor(tRemovalReason reason) const {
  std::vector<TRemovalItem> files;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const FoundEntry& entry = entries_[i];
    if (entry.StateImage == TStateImage::FailedImage && entry.Reason == reason)
      files.push_back({i, (*found_)[entry.FoundIndex()], FactsOf(entry.FoundIndex())});
  }
  return files;
}

bool TFoundList::AnyFailed() const {
  for (const FoundEntry& entry : entries_)
    if (entry.StateImage == TStateImage::FailedImage) return true;
  return false;
}
