#pragma once
// The found-file list: one folder header per folder holding found files, followed by that
// folder's file entries. Every file starts marked for removal; the user excludes or re-marks
// single files or whole folders, then removes the marked files in one command.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/KeepList.h"
#include "system/RemovalOutcome.h"

enum class TStateImage : uint8_t { NoImage, KeepImage, RemovedImage, FailedImage };

// Flags, the high 8 bits of an entry's data word.
inline constexpr uint8_t flExcluded = 0x01;      // not to be removed (header: the last group choice)
inline constexpr uint8_t flFolderHeader = 0x02;
inline constexpr uint8_t flFileEntry = 0x04;

// Not looked up yet: the list asks the shell when the row is first drawn.
inline constexpr int IconNotLookedUp = -2;

struct FoundEntry {
  uint32_t Data = 0;        // FoundIndex in the low 24 bits, Flags in the high 8 bits
  std::wstring Caption;     // header: folder path ending with "\"; file: three blanks + name
  int IconIndex = IconNotLookedUp;
  TStateImage StateImage = TStateImage::NoImage;
  tRemovalReason Reason = tRemovalReason::None;  // why a failed removal left the file
  uint32_t ReasonCode = 0;                        // the shell's error code of ShellError

  static uint32_t Pack(uint32_t foundIndex, uint8_t flags) { return (foundIndex & 0xFFFFFFu) | (uint32_t(flags) << 24); }
  uint32_t FoundIndex() const { return Data & 0xFFFFFFu; }
  uint8_t Flags() const { return static_cast<uint8_t>(Data >> 24); }
  bool IsHeader() const { return (Flags() & flFolderHeader) != 0; }
  bool IsExcluded() const { return (Flags() & flExcluded) != 0; }
  void SetExcluded(bool excluded) { Data = Pack(FoundIndex(), excluded ? (Flags() | flExcluded) : (Flags() & ~flExcluded)); }
};

// The window side of the list: what forming, marking and removing show.
class IFoundListView {
 public:
  virtual ~IFoundListView() = default;
  // Forming mode: gauge up to fileCount, old rows cleared, column MaxTextWidth + 47, updates suspended.
  virtual void BeginForming(size_t fileCount) = 0;
  virtual void FormingProgress(size_t position) = 0;
  // Updates resumed, first row in view, delete button and Info/First-aid enabled, Results mode.
  virtual void EndForming() = 0;
  // MarkedCount or the state images changed: delete button caption and state, repaint.
  virtual void MarksChanged() = 0;
  virtual void ShowAttentionNotice() = 0;
  // The yes/no question before removal, naming the count and the mode that will be done; true
  // only for Yes.
  virtual bool ConfirmRemoval(size_t count, bool toRecycleBin) = 0;
  // Removing state: every command of the window is inert until EndRemoving.
  virtual void BeginRemoving(size_t fileCount) = 0;
  // The row's state image changed; done files of the removal's fileCount are through.
  virtual void EntryRemoved(size_t row, size_t done) = 0;
  virtual void EndRemoving(bool failed) = 0;
};

// Removes one found file: Removed only when it was the regular file that was found and is
// gone (or in the bin); otherwise the reason it stayed.
class IFileRemover {
 public:
  virtual ~IFileRemover() = default;
  virtual tRemovalOutcome Remove(const std::wstring& path, bool toRecycleBin) = 0;
};

extern std::vector<FoundEntry> FoundEntries;
// Number of file entries without flExcluded; shown on the delete button.
extern uint32_t MarkedCount;
// The bytes of those files (their sizes as the walk listed them); kept with MarkedCount.
extern uint64_t MarkedBytes;
// True at every start: removal sends files to the Recycle Bin; false deletes them for good.
extern bool RemoveToRecycleBin;
// True from the end of forming until a removal starts or a new scan starts.
extern bool ResultsInteractive;
// True while RemoveMarkedFiles works through its files: the window takes no command then.
extern bool RemovalRunning;
// The main window; the operations below report to it.
extern IFoundListView* FoundListView;

// Builds the entries from the sorted FoundFiles, rewriting each to its plain full path. Files
// the keep-list names (themselves or by a folder above them) come up kept.
void FormEntries(const TKeepList* keep = nullptr);
void MarkForRemoval(size_t row);
void ExcludeFromRemoval(size_t row);
void ToggleEntry(size_t row);
void Recount();
// A file entry's size; for a folder header, the sum of its marked files.
uint64_t EntryBytes(size_t row);
// The path the context commands work on: a header's folder (ending with "\"), a file's full path.
std::wstring TargetPath(size_t row);
// The Delete command: attention notice, confirmation, one removal per marked file, outcome.
// The notice comes first in Customer mode, and otherwise when showAttention (the user's choice).
// The Recycle Bin mode and the marked rows are taken once, when the question is asked; what
// the user does while the files go changes neither.
void RemoveMarkedFiles(IFileRemover& remover, bool showAttention);
