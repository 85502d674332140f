#pragma once
// The found-file list: one folder header per folder holding found files, followed by that
// folder's file entries. Every file starts marked for removal; the user excludes or re-marks
// single files or whole folders, then removes the marked files in one command.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeepList.h"
#include "system/FoundFacts.h"
#include "system/RemovalOutcome.h"

enum class TStateImage : uint8_t {
  NoImage,
  KeepImage,
  RemovedImage,
  FailedImage,
  DeletedForGoodImage,  // meant for the Recycle Bin, but the shell deleted it for good
};

// Flags, the high 8 bits of an entry's data word.
inline constexpr uint8_t flExcluded = 0x01;      // not to be removed (header: the last group choice)
inline constexpr uint8_t flFolderHeader = 0x02;
inline constexpr uint8_t flFileEntry = 0x04;

// Not looked up yet: the list asks the shell when the row is first drawn.
inline constexpr int IconNotLookedUp = -2;

// Members in an order that leaves no holes: 16 bytes a row. The caption is the found path's
// own (TFoundList::Caption), not a copy per row.
struct FoundEntry {
  uint32_t Data = 0;        // FoundIndex in the low 24 bits, Flags in the high 8 bits
  int IconIndex = IconNotLookedUp;
  uint32_t ReasonCode = 0;  // the shell's error code of ShellError
  TStateImage StateImage = TStateImage::NoImage;
  tRemovalReason Reason = tRemovalReason::None;  // why a failed removal left the file

  static uint32_t Pack(uint32_t foundIndex, uint8_t flags) { return (foundIndex & 0xFFFFFFu) | (uint32_t(flags) << 24); }
  uint32_t FoundIndex() const { return Data & 0xFFFFFFu; }
  uint8_t Flags() const { return static_cast<uint8_t>(Data >> 24); }
  bool IsHeader() const { return (Flags() & flFolderHeader) != 0; }
  bool IsExcluded() const { return (Flags() & flExcluded) != 0; }
  void SetExcluded(bool excluded) { Data = Pack(FoundIndex(), excluded ? (Flags() | flExcluded) : (Flags() & ~flExcluded)); }
};
static_assert(sizeof(FoundEntry) == 16, "a million rows are formed within the program's memory budget");

// The window side of the list: what forming shows.
class IFoundListView {
 public:
  virtual ~IFoundListView() = default;
  // Forming mode: gauge up to fileCount, old rows cleared, column MaxTextWidth + 47, updates suspended.
  virtual void BeginForming(size_t fileCount) = 0;
  virtual void FormingProgress(size_t position) = 0;
  // Updates resumed, first row in view, delete button and Info/First-aid enabled, Results mode.
  virtual void EndForming() = 0;
};

// Removes one found file: Removed only when it was the regular file that was found, as the
// scan saw it (facts), and is gone (or in the bin); otherwise the reason it stayed. Called on
// the removal's worker.
class IFileRemover {
 public:
  virtual ~IFileRemover() = default;
  virtual tRemovalOutcome Remove(const std::wstring& path, const tFoundFacts& facts, bool toRecycleBin) = 0;
  // Several files at once (facts parallel to paths), each with the outcome Remove would give
  // it, in the order given. A remover that can do better than one file after the other
  // overrides it.
  virtual std::vector<tRemovalOutcome> RemoveBatch(const std::vector<std::wstring>& paths,
                                                   const std::vector<tFoundFacts>& facts, bool toRecycleBin) {
    std::vector<tRemovalOutcome> outcomes;
    outcomes.reserve(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) outcomes.push_back(Remove(paths[i], facts[i], toRecycleBin));
    return outcomes;
  }
};

// A marked file handed to removal: its row, its full path and what the scan saw of it.
struct TRemovalItem {
  size_t Row = 0;
  std::wstring Path;
  tFoundFacts Facts;
};

// The found files of one scan as the results list shows them, with the user's marks and, after a
// removal, each file's outcome. Owned by the main window and used on its thread only.
class TFoundList {
 public:
  const std::vector<FoundEntry>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }
  const FoundEntry& operator[](size_t row) const { return entries_[row]; }
  // Number of file entries without flExcluded; shown on the delete button.
  uint32_t MarkedCount() const { return markedCount_; }
  // The bytes of those files (their sizes as the walk listed them); kept with MarkedCount.
  uint64_t MarkedBytes() const { return markedBytes_; }

  // Builds the entries from a scan's sorted found files, rewriting each to its plain full path.
  // facts runs parallel to found (missing facts count zero bytes) and stays the scan's: the
  // list keeps pointing into both. Files the keep-list names (themselves or by a folder above
  // them) come up kept.
  void Form(std::vector<std::wstring>& found, const std::vector<tFoundFacts>& facts, IFoundListView& view,
            const TKeepScope* keep = nullptr);
  void Form(std::vector<std::wstring>& found, IFoundListView& view) { Form(found, NoFacts(), view); }
  void Clear();
  void MarkForRemoval(size_t row) { SetMark(row, false); }
  void ExcludeFromRemoval(size_t row) { SetMark(row, true); }
  void ToggleEntry(size_t row);
  // Excludes every entry the keep-list keeps (a folder's header and all below it), then Recount.
  void ExcludeKept(const TKeepScope& keep);
  // A file entry's size; for a folder header, the sum of its marked files.
  uint64_t EntryBytes(size_t row) const;
  // The path the context commands work on: a header's folder (ending with "\"), a file's full path.
  std::wstring TargetPath(size_t row) const;
  // What the list shows in the row: a header's folder (ending with "\"), a file's name after
  // three blanks.
  std::wstring Caption(size_t row) const;
  // The marked files, in list order.
  std::vector<TRemovalItem> MarkedFiles() const;
  // A removed file's outcome: its state image (a Recycle Bin removal the shell made for good has
  // its own), and the reason when it stayed.
  void SetOutcome(size_t row, const tRemovalOutcome& outcome);
  // The files whose removal failed for that reason, in list order, for a removal of their own.
  std::vector<TRemovalItem> FilesFailedFor(tRemovalReason reason) const;
  bool AnyFailed() const;
  // The row's shell icon, once looked up.
  void SetIconIndex(size_t row, int index) { entries_[row].IconIndex = index; }
  // Recounts the marked files and the headers' pictures after marks or outcomes changed.
  void Recount();

 private:
  static const std::vector<tFoundFacts>& NoFacts();
  size_t GroupEnd(size_t row) const;
  void SetMark(size_t row, bool excluded);
  tFoundFacts FactsOf(size_t k) const { return k < facts_->size() ? (*facts_)[k] : tFoundFacts{}; }
  uint64_t FoundSize(size_t k) const { return k < facts_->size() ? (*facts_)[k].Size : 0; }
  // The entry's folder within its found path, ending with "\".
  std::wstring_view FolderOf(const FoundEntry& entry) const;

  std::vector<FoundEntry> entries_;
  const std::vector<std::wstring>* found_ = nullptr;    // the formed scan's plain full paths
  const std::vector<tFoundFacts>* facts_ = &NoFacts();  // the formed scan's facts, parallel to found_
  uint32_t markedCount_ = 0;
  uint64_t markedBytes_ = 0;
};
