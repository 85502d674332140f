#pragma once
// The shell's file operation, wrapped: one path in, the shell's result out, a user abort told
// apart and reported on request.
// Not for files that include shobjidl.h (shlobj.h): its FileOperation class clashes.
#include <windows.h>

#include <string>
#include <vector>

#include "system/FileOpRules.h"

// What the shell did: its result (0 = success) and whether the user aborted.
struct tFileOpOutcome {
  int Result = 0;
  bool Aborted = false;
};

// Runs the shell file operation on exactly one source path. owner 0: the active window.
// An empty destination is no destination. reportAbort: a user abort shows the system's text
// of ERROR_CANCELLED in an information box. A source that is empty or holds a NUL is refused
// with ERROR_INVALID_PARAMETER before the shell sees it.
tFileOpOutcome RunFileOperation(tFileOpKind kind, const std::wstring& source, const std::wstring& destination,
                                HWND owner, bool reportAbort, tFileOpOptions options, const std::wstring& title);

// The shell's deletion of several paths in one operation, options as given (the caller picks the
// preset), a user abort reported as by RunFileOperation. Refused with ERROR_INVALID_PARAMETER,
// before the shell sees it, when the list would not hold exactly these paths. The shell's result
// says little of single items: callers look at each.
tFileOpOutcome RunDeletionOfList(const std::vector<std::wstring>& sources, HWND owner, bool reportAbort,
                                 tFileOpOptions options, const std::wstring& title);

// As RunFileOperation; returns the shell's result only.
int FileOperation(tFileOpKind kind, const std::wstring& source, const std::wstring& destination, HWND owner,
                  bool reportAbort, tFileOpOptions options, const std::wstring& title);

// Deletes the source for good (the allow-undo bit of options is removed).
int DeleteFilesNow(const std::wstring& source, HWND owner, bool reportAbort, const std::wstring& title,
                   tFileOpOptions options);

// Sends the source to the Recycle Bin (allow-undo added, and the shell's question before it
// destroys a file the bin cannot take).
int DeleteToRecycleBin(const std::wstring& source, HWND owner, bool reportAbort, const std::wstring& title,
                       tFileOpOptions options);
