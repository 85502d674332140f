#pragma once
// The program's own values: its title and the paths derived from its file.
#include <string>

// The program's title: captions, the taskbar text, the mail subject.
inline constexpr const wchar_t* ProgramTitle = L"Scourly";

// The path with its extension (after the last "." of the file name) replaced by newExtension,
// or newExtension appended when the file name has none.
std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& newExtension);
// The file name part of a path (after the last "\" or "/").
std::wstring FileNameOf(const std::wstring& path);

#ifdef _WIN32
// The full path of this executable.
std::wstring ExecutablePath();
#endif
