#pragma once
// Process-wide values prepared by the start-up before any window exists.
#include <functional>
#include <string>

// The program's title: captions, the taskbar text, the mail subject. "Scourly" once started.
extern std::wstring ProgramTitle;
// Full path of the exception log: the executable's path with the extension ".log".
extern std::wstring LogFileName;
// The system's caption bar height and 3-D border height, read once.
extern int CaptionHeight;
extern int EdgeHeight;
// Opens the About window; empty until the main window sets it.
extern std::function<void()> AboutAction;
// Runs AboutAction when one is set (F1, title-bar double-clicks, the "&About..." system command).
void RunAboutAction();
// Hides and releases the splash window; the main window calls it when first activated.
extern std::function<void()> ReleaseSplash;

// The executable's path with its extension (after the last "." of the file name) replaced by
// newExtension, or newExtension appended when the file name has none.
std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& newExtension);
// The file name part of a path (after the last "\" or "/").
std::wstring FileNameOf(const std::wstring& path);

#ifdef _WIN32
// The full path of this executable.
std::wstring ExecutablePath();
// Shared-state initialisation: metrics, title, log path, measuring surface.
void InitSharedState();
#endif
