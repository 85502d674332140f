#pragma once
// Hand-overs to the Windows shell: folders, open-with, documents, mail and small icons.
#include <windows.h>

#include <string>
#include <unordered_map>

// Opens the target (a folder path or a shell parsing name such as the Recycle Bin's) in a
// shell window with the verb "explore". Returns the shell's result code (> 32: started).
INT_PTR ExploreFolder(const std::wstring& target, int showMode);

// Starts the system's open-with chooser for the file. The path goes unquoted: the chooser
// takes the whole rest of its command line as the path, blanks included.
void OpenWithDialog(const std::wstring& path);

// What ShowProperties did: the sheet was asked for (Shown) or refused by the shell (ShellFailed),
// or nothing was asked because the file (FileNotFound) or folder (PathNotFound) is not there;
// the caller tells the user.
enum class TPropertiesResult { Shown, ShellFailed, FileNotFound, PathNotFound };

// Shows the shell's properties sheet of a file, or of a folder when the path ends with a
// backslash.
TPropertiesResult ShowProperties(const std::wstring& path);

// Opens a document, web address or mail link with its associated program. On failure shows
// the "Load Page" box and returns the box's result; otherwise the shell's result code.
INT_PTR OpenDocument(const std::wstring& target);

// Starts a new mail message to the address with the program's title as its subject. An empty
// address does nothing.
void SendMailTo(const std::wstring& address);

// The path's index in the system's small-icon image list; -1 when the shell has none. A path
// too long for the shell gets the icon of its kind (by name and folder or file).
int GetSmallIconIndex(const std::wstring& path);

// The small icons of a list of files and folders, as GetSmallIconIndex gives them, looked up
// once a type where the type decides: a file's icon by its extension (the shell's full look-up
// parses the whole path and costs milliseconds a row), except for the types whose files each
// carry their own (programs, shortcuts, icons, types with an icon handler or "%1" as icon); a
// folder's the plain folder's, unless its attributes let it carry its own. -1 for a path that
// leads nowhere.
class TListIcons {
 public:
  int IndexOf(const std::wstring& path);

 private:
  static constexpr int OwnIcons = -2;  // the type's files are looked up one by one
  int TypeIcon(const std::wstring& type, bool folder);
  std::unordered_map<std::wstring, int> byType_;  // by lower-case extension; L"\\" for a plain folder
};

// A form of the path the shell's calls can take: the path itself when it is shorter than
// MAX_PATH, else its short (8.3) form when that is; else the path unchanged (the shell then
// answers as it does). A trailing backslash is kept.
std::wstring ShellPathOf(const std::wstring& path);

// The system's own text of an error code, in the system's language, without the line end.
std::wstring SystemErrorText(DWORD code);

// The "Load Page" box's text and caption.
inline constexpr const wchar_t* LoadPageFailureText =
    L"Unable to start \"Load Page\".\r\rMake sure you have it properly set-up on your system.";
inline constexpr const wchar_t* LoadPageFailureCaption = L" ";

// The drive type (GetDriveTypeW) of the volume that holds the path.
UINT VolumeDriveType(const std::wstring& path);
// Whether the shell keeps a Recycle Bin on a drive of that type for the path. A fixed disk has
// one; a network share, an optical or RAM disk never; a removable drive only when the shell
// answers for its bin. Where there is none, a Recycle Bin removal deletes for good.
bool DriveHasRecycleBin(const std::wstring& path, UINT driveType);
