#pragma once
// The keep-list's file: a text file beside the settings file, one full path per line, UTF-8
// (UTF-16 after its byte-order mark is read too). A folder's line ends with "\". The file is the
// user's too: a line that is not a full path is skipped (and logged), never fatal; a missing
// file is an empty list. A file that exists but cannot be read as such text is never taken for
// an empty list: nothing may be removed while it is so.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/KeepList.h"

// The file's bytes as text: UTF-8 with or without its byte-order mark, or UTF-16 LE or BE after
// its mark. Empty when they are not such text (an invalid sequence, a NUL anywhere).
std::optional<std::wstring> KeepListTextOf(std::string_view bytes);
// Reads the file's bytes into list; each line that is not a full path goes to skipped (its
// number from 1 and its text). Blank lines are passed over; a line may carry the "\\?\" prefix.
// False, and nothing added, when the bytes are not text (KeepListTextOf).
using TSkippedLine = std::function<void(size_t lineNumber, const std::wstring& line)>;
[[nodiscard]] bool ParseKeepList(std::string_view bytes, TKeepList& list, const TSkippedLine& skipped = {});
// The list as the file's text: UTF-8, CR LF after every line.
std::string KeepListText(const TKeepList& list);

// A full path as the keep-list takes it: "X:\..." or "\\server\share\...", no control
// characters and none of < > " | ? * past the drive.
bool IsKeepablePath(std::wstring_view path);

// UTF-8 both ways. Invalid input bytes decode as U+FFFD.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

#ifdef _WIN32
// The platform's fold for comparing names: what CompareStringOrdinal ignores as letter case
// (the system's upper-case table, which the file system uses too).
std::wstring PlatformPathFold(std::wstring_view path);

// Where a path really is, as the keep-list compares it: the final path of the path, or of its
// longest part that exists followed by the rest as given (short names expanded, links and SUBST
// drives followed, a mapped drive as its network path), without the "\\?\" prefix; ending with
// "\" when it names an existing folder. As given, without the prefix, when no part can be opened.
std::wstring ResolvedKeepPath(const std::wstring& path);

struct TKeepListLoad {
  TKeepList List{PlatformPathFold};  // each entry resolved (ResolvedKeepPath)
  bool Readable = true;  // false: the file exists but could not be read; List is empty then
};
// The file beside the settings file: the settings file's name with the extension ".keep.txt".
std::wstring KeepListFileName(const std::wstring& settingsFileName);
// Loads the file; skipped lines and why a file could not be read go to the log at logFileName
// (LogNote). A missing file is an empty, readable list; one held by another program, larger
// than 64 MB, or not text is unreadable.
TKeepListLoad LoadKeepList(const std::wstring& fileName, const std::wstring& logFileName);
// Writes the whole list to a temporary file beside it, then moves that over the old one, so
// the file is never found half-written; raises EInOutError when it cannot.
void SaveKeepList(const std::wstring& fileName, const TKeepList& list);
#endif
