#pragma once
// Portable rules of the shell file operation: kinds, option bits and the shell flags they
// become, the one-item path list, and the mail link.
#include <cstdint>
#include <optional>
#include <string>

// The file operation's kind; ShellOperationOf gives the shell's operation code.
enum tFileOpKind : uint8_t { foCopy = 0, foDelete = 1, foMove = 2, foRename = 3 };

// A set of file-operation options, one bit each; ShellFlagsOf gives the shell's flags.
using tFileOpOptions = uint16_t;
inline constexpr tFileOpOptions fooAllowUndo = 0x001;          // deleted files go to the Recycle Bin
inline constexpr tFileOpOptions fooFilesOnly = 0x002;
inline constexpr tFileOpOptions fooSilent = 0x004;
inline constexpr tFileOpOptions fooNoConfirmation = 0x008;
inline constexpr tFileOpOptions fooNoConfirmMkDir = 0x010;
inline constexpr tFileOpOptions fooSimpleProgress = 0x020;     // shows the title, not file names
inline constexpr tFileOpOptions fooRenameOnCollision = 0x040;
inline constexpr tFileOpOptions fooNoErrorUI = 0x080;
inline constexpr tFileOpOptions fooMultiDestFiles = 0x100;
// Asks before destroying a file the Recycle Bin cannot take, even with fooNoConfirmation.
inline constexpr tFileOpOptions fooWantNukeWarning = 0x200;

// The shell's operation code of a kind (FO_COPY 2, FO_DELETE 3, FO_MOVE 1, FO_RENAME 4).
unsigned ShellOperationOf(tFileOpKind kind);

// The union of the shell flags (FOF_*) of the option bits set; unknown bits add nothing.
unsigned ShellFlagsOf(tFileOpOptions options);

// The shell's list form of exactly one path: the path followed by one NUL, so that with the
// string's own terminator it ends in two. No list for an empty path or one holding a NUL
// (that would read as a second item or as no item at all).
std::optional<std::wstring> SingleItemList(const std::wstring& path);

// "mailto:" + address + "?subject=" + subject, unescaped; empty for an empty address.
std::wstring MailToLink(const std::wstring& address, const std::wstring& subject);

// The options a deletion preset hands on: to the Recycle Bin, allow-undo and the warning
// before a file the bin cannot take is destroyed are added; for good, both are removed. The
// caller's own bits for them never decide.
tFileOpOptions DeletePresetOptions(tFileOpOptions options, bool toRecycleBin);
