#pragma once
// The removal of one found file: the shell removal with the checks that keep it to exactly
// the file the user marked.
#include <windows.h>

#include <string>

#include "system/FileOpRules.h"

enum class tRemovalResult {
  Removed,    // the shell reported success and the file is gone from its path
  Failed,     // not removed: not a plain regular file any more, refused, or still there
  Cancelled,  // the user stopped a deletion for good; the file is still there
};

// The removal's progress title and options (no confirmation, simple progress).
inline constexpr const wchar_t* RemovalProgressTitle = L"Delete selected files";
inline constexpr tFileOpOptions RemovalOptions = fooNoConfirmation | fooSimpleProgress;

// True when the path names a regular file by itself: a plain full path (IsPlainFilePath), and
// opened without following links it is no folder, no reparse point, and its final path is the
// path itself (under Wine a Unix symlink to a file looks like a plain file, and deleting it
// would delete its target).
bool IsRemovableFile(const std::wstring& path);

// Removes one found file into the Recycle Bin or for good, through the shell, owner being the
// window the shell's questions belong to. Nothing is handed to the shell unless
// IsRemovableFile holds. To the Recycle Bin the shell asks before destroying a file the bin
// cannot take; a No there leaves the file and gives Failed. A reported success with the file
// still in place gives Failed. A user abort shows the system's "cancelled" text in a box.
tRemovalResult RemoveFoundFile(const std::wstring& path, bool toRecycleBin, HWND owner);
