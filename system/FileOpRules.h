#pragma once
// Portable rules of the shell file operation: kinds, option bits and the shell flags they
// become, the one-item path list, and the mail link.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The shell's operation code of a kind (FO_*; the Win32 side checks them against the SDK).
constexpr unsigned ShellOperationOf(tFileOpKind kind) {
  switch (kind) {
    case foCopy: return 2;    // FO_COPY
    case foDelete: return 3;  // FO_DELETE
    case foMove: return 1;    // FO_MOVE
    case foRename: return 4;  // FO_RENAME
  }
  return 0;
}

// The union of the shell flags (FOF_*) of the option bits set; unknown bits add nothing. The
// Win32 side checks every bit's flag against the SDK.
constexpr unsigned ShellFlagsOf(tFileOpOptions options) {
  constexpr std::pair<tFileOpOptions, unsigned> OptionFlags[] = {
      {fooAllowUndo, 0x40},          // FOF_ALLOWUNDO
      {fooFilesOnly, 0x80},          // FOF_FILESONLY
      {fooSilent, 0x04},             // FOF_SILENT
      {fooNoConfirmation, 0x10},     // FOF_NOCONFIRMATION
      {fooNoConfirmMkDir, 0x200},    // FOF_NOCONFIRMMKDIR
      {fooSimpleProgress, 0x100},    // FOF_SIMPLEPROGRESS
      {fooRenameOnCollision, 0x08},  // FOF_RENAMEONCOLLISION
      {fooNoErrorUI, 0x400},         // FOF_NOERRORUI
      {fooMultiDestFiles, 0x01},     // FOF_MULTIDESTFILES
      {fooWantNukeWarning, 0x4000},  // FOF_WANTNUKEWARNING
  };
  unsigned flags = 0;
  for (const auto& [bit, flag] : OptionFlags)
    if (options & bit) flags |= flag;
  return flags;
}

// The shell's list form of exactly one path: the path followed by one NUL, so that with the
// string's own terminator it ends in two. No list for an empty path or one holding a NUL
// (that would read as a second item or as no item at all).
std::optional<std::wstring> SingleItemList(const std::wstring& path);

// The shell's list of several paths: each followed by a NUL, the whole by one more. None when
// the list would not hold exactly these items (no path, an empty path, a NUL inside one).
std::optional<std::wstring> ItemList(const std::vector<std::wstring>& paths);

// "mailto:" + address + "?subject=" + subject, unescaped; empty for an empty address.
std::wstring MailToLink(const std::wstring& address, const std::wstring& subject);

// The options a deletion preset hands on: to the Recycle Bin, allow-undo and the warning
// before a file the bin cannot take is destroyed are added; for good, both are removed. The
// caller's own bits for them never decide.
tFileOpOptions DeletePresetOptions(tFileOpOptions options, bool toRecycleBin);
