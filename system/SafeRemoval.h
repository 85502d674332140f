#pragma once
// The removal of one found file: the shell removal with the checks that keep it to exactly
// the file the user marked.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "system/FoundFacts.h"
#include "system/RemovalOutcome.h"
#include "system/ScanRoot.h"

// Checks that the path still names the regular file the scan found below root: a plain full
// path below root.Folder; opened without following links it is no folder, no device and no
// name surrogate (other reparse points, such as cloud placeholders, are ordinary files); and
// its final path is root.FinalPath followed by its path below root.Folder, so a link inside the
// tree, or a folder swapped for one, is refused. Under Wine a Unix symlink to a file looks like
// a plain file; its final path is its target's, which tells it apart. Also refuses a file
// another program holds open for everyone but itself. Last, the file must still be as the
// scan found it (facts: its index where recorded, size and last-write time) and pass the
// scan's age filter: otherwise ChangedSinceScan. Reason None when it may be removed.
tRemovalOutcome CheckFoundFile(const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root);

// Where a test stands in for another program that changes the tree at the worst moment.
struct tRemovalSeams {
  // Called once the file is checked and held, right before the act (the last identity check,
  // then the shell's move or the deletion through the checked handle).
  std::function<void(const std::wstring& path)> BeforeAct;
  // Called once per batch of RemoveFoundFiles once its files are checked and held, right before
  // their last identity checks and the batch's act (the shell's move or the deletions).
  std::function<void(const std::vector<std::wstring>& batch)> BeforeBatchAct;
  // Called once per batch for the Recycle Bin right after the last identity checks of all its
  // files, where the platform runs them all before one shell operation (as found paths).
  std::function<void(const std::vector<std::wstring>& batch)> AfterLastChecks;
};

// Removes one found file into the Recycle Bin or for good. Nothing is removed unless
// CheckFoundFile passes, and nothing through a name that no longer leads to the checked file
// (ChangedDuringRemoval). Every path is acted on below the root's final path, never through the
// chosen folder's own name: should that be a link re-pointed since the scan, the file fails as
// ChangedDuringRemoval and nothing elsewhere is touched.
// For good: the checked file is deleted through the handle it was checked with, at any path
// length; no path is looked up again.
// To the Recycle Bin: the folders from the root down to the file's folder are held open without
// delete sharing, so none can be renamed or replaced, and the checked file is held too; right
// before the shell's move the name is checked to lead to that very file (on Windows from inside
// the shell's operation, right before it acts on the item), and afterwards the held file must
// have left its place for the bin. The shell never deletes anything for good and never asks: a
// file the bin cannot take stays and fails as NotRecyclable. Paths the shell cannot take (260
// characters and longer) fail with their reason. owner is not used: the shell shows nothing.
tRemovalOutcome RemoveFoundFile(const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root,
                                bool toRecycleBin, HWND owner, const tRemovalSeams& seams = {});

// Removes several found files of one scan with the outcome RemoveFoundFile gives each, in fewer
// steps: the folders on the way are held once for all files below them, every file is checked
// (as CheckFoundFile checks) and held, and the files that pass go to the Recycle Bin in one shell
// operation (or are deleted through their checked handles). Right before the shell acts each
// name must still lead to its held file, which nobody else may hold against deletion: on Windows
// each item is checked right before the shell acts on it; where the system has no per-item
// operation (Wine) all are checked right before the one operation, and a file found afterwards
// still in its folder under another name fails as ChangedDuringRemoval. Afterwards each file is
// judged from its held state as one removal at a time would judge it; a file not decided so (it
// changed, another program holds it, or it is still in place after the shell's operation) is
// removed again on its own by RemoveFoundFile, which gives its outcome and reason. Outcomes in
// the order of paths. facts parallel to paths.
std::vector<tRemovalOutcome> RemoveFoundFiles(const std::vector<std::wstring>& paths,
                                              const std::vector<tFoundFacts>& facts, const tScanRoot& root,
                                              bool toRecycleBin, HWND owner, const tRemovalSeams& seams = {});
