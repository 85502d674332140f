#pragma once
// Look-ups of system folders and the system's folder chooser.
#include <windows.h>
#include <shtypes.h>

#include <string>

#include "system/SystemFolderRules.h"

// The shell's folder interface (shobjidl.h). Not included here: that header's FileOperation
// class would clash with the program's FileOperation function in files that use both.
struct IShellFolder;

// What GetSpecialFolder finds for one special folder.
struct tSpecialFolderNameIcon {
  int IconIndex = -1;         // small icon in the system image list; -1 when none
  std::wstring ParsingName;   // a file-system path, or the shell's parsing form of a virtual folder
  std::wstring DisplayName;   // the name the shell shows, in the system's language
};

// The folder of that kind, with a trailing backslash when withSeparator. A failing system call
// gives an empty text (a lone backslash with the separator).
std::wstring GetSystemPath(tSystemPath kind, bool withSeparator);

// The per-user "Shell Folders" registry value ShellFolderNames[index]; empty when the key or
// value is missing. A value that is not text raises EFailure, as does an index outside 0..14.
std::wstring GetShellFolder(int index, bool withSeparator);

// Fills folder with the names and icon of SpecialFolders[row]. A folder the system does not
// know gets empty names. No desktop folder or a row outside 0..29 raises EFailure.
void GetSpecialFolder(int row, tSpecialFolderNameIcon& folder);

// The folder object's name for the item: form 0 normal, 1 relative to its folder, 2 for
// parsing. Empty when the shell gives none.
std::wstring GetDisplayName(IShellFolder* folder, const ITEMIDLIST* item, int form);

// Shows the system's folder chooser (file-system folders only) with the title. On OK sets folder to the
// chosen path with one trailing backslash and returns true; on cancel, or when the choice has
// no file-system path, returns false and leaves folder as it was.
bool BrowseForFolder(HWND owner, std::wstring& folder, const std::wstring& title);
