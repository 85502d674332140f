#pragma once
// Portable rules that a path must pass before the program hands it to the shell for removal.
#include <string>

// True when the path names one file by a plain full path that Win32 path rules leave as it is:
// a drive ("C:\...") or network ("\\server\share\...") path, no empty component, no component
// ending in a dot or a blank (Win32 drops those and so reaches another file), no wildcard
// (* ?) or other character that is no part of a file name (< > | " / : control characters),
// and no trailing backslash.
bool IsPlainFilePath(const std::wstring& path);

// A path as GetFinalPathNameByHandleW reports it, without its "\\?\" or "\\?\UNC\" prefix.
std::wstring WithoutLongPathPrefix(const std::wstring& path);

// The extended-length form of an absolute path ("\\?\C:\..." or "\\?\UNC\server\share\..."),
// so that long paths and names ending in a dot or blank are reached as they are. Other paths
// are left as they are.
std::wstring ExtendedLengthPath(const std::wstring& path);
