#pragma once
// The keep-list's file: a text file beside the settings file, one full path per line, UTF-8.
// A folder's line ends with "\". The file is the user's too: a line that is not a full path is
// skipped (and logged), never fatal, and a missing or unreadable file is an empty list.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/KeepList.h"

// Reads the file's text into list; each line that is not a full path goes to skipped (its
// number from 1 and its text). Blank lines and a leading byte-order mark are passed over.
using TSkippedLine = std::function<void(size_t lineNumber, const std::wstring& line)>;
void ParseKeepList(std::string_view utf8, TKeepList& list, const TSkippedLine& skipped = {});
// The list as the file's text: UTF-8, CR LF after every line.
std::string KeepListText(const TKeepList& list);

// A full path as the keep-list takes it: "X:\..." or "\\server\share\...", no control
// characters and none of < > " | ? * past the drive.
bool IsKeepablePath(std::wstring_view path);

// UTF-8 both ways. Invalid input bytes decode as U+FFFD, which IsKeepablePath refuses.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

#ifdef _WIN32
// The file beside the settings file: its name with the extension ".keep.txt".
std::wstring KeepListFileName();
// Loads the file; skipped lines are written to the exception log.
TKeepList LoadKeepList(const std::wstring& fileName);
// Writes the whole list to a temporary file beside it, then moves that over the old one, so
// the file is never found half-written; raises EInOutError when it cannot.
void SaveKeepList(const std::wstring& fileName, const TKeepList& list);
#endif
