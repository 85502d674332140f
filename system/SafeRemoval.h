#pragma once
// The removal of one found file: the shell removal with the checks that keep it to exactly
// the file the user marked.
#include <windows.h>

#include <string>

#include "system/FileOpRules.h"
#include "system/RemovalOutcome.h"

// The removal's progress title and options (no confirmation, simple progress).
inline constexpr const wchar_t* RemovalProgressTitle = L"Delete selected files";
inline constexpr tFileOpOptions RemovalOptions = fooNoConfirmation | fooSimpleProgress;

// The folder a scan started from: as chosen, and where it really is. Both end with "\".
struct tScanRoot {
  std::wstring Folder;
  std::wstring FinalPath;
};

// Where the folder really is: its final path (drive mappings, SUBST drives and links on the
// way resolved) without the "\\?\" prefix, ending with "\"; empty when it cannot be opened.
std::wstring FolderFinalPath(const std::wstring& folder);

// Checks that the path still names the regular file the scan found below root: a plain full
// path below root.Folder; opened without following links it is no folder, no device and no
// name surrogate (other reparse points, such as cloud placeholders, are ordinary files); and
// its final path is root.FinalPath followed by its path below root.Folder, so a link inside the
// tree, or a folder swapped for one, is refused. Under Wine a Unix symlink to a file looks like
// a plain file; its final path is its target's, which tells it apart. Also refuses a file
// another program holds open for everyone but itself. Reason None when it may be removed.
tRemovalOutcome CheckFoundFile(const std::wstring& path, const tScanRoot& root);

// Removes one found file into the Recycle Bin or for good, owner being the window the shell's
// questions belong to. Nothing is removed unless CheckFoundFile passes. Paths the shell cannot
// take (260 characters and longer) are deleted for good through the checked handle, and fail
// with their reason in Recycle Bin mode: never a silent deletion for good. To the Recycle Bin
// the shell asks before destroying a file the bin cannot take; a No there leaves the file and
// fails as declined. A user abort of a deletion for good gives Cancelled and shows the
// system's "cancelled" text in a box.
tRemovalOutcome RemoveFoundFile(const std::wstring& path, const tScanRoot& root, bool toRecycleBin, HWND owner);
