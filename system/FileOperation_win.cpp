/*
 * Runs single shell file operations (copy, delete, move, rename) and list deletions through
 * SHFileOperationW, checking at compile time that the portable operation and flag numbers equal
 * the SDK's. RunFileOperation and RunDeletionOfList each build the request, call the shell once,
 * and return its code together with whether anything was aborted. FileOperation keeps only the
 * code. DeleteFilesNow and DeleteToRecycleBin pass through FileOperation with preset deletion
 * options.
 */
#include "system/FileOperation.h"

#include <shellapi.h>

#include "system/MessageBoxes.h"
#include "system/ProgramValues.h"
#include "system/Shell.h"

// The portable rules keep the shell's numbers as plain constants; here they meet the SDK's.
static_assert(ShellOperationOf(foCopy) == FO_COPY && ShellOperationOf(foDelete) == FO_DELETE &&
              ShellOperationOf(foMove) == FO_MOVE && ShellOperationOf(foRename) == FO_RENAME);
static_assert(ShellFlagsOf(fooAllowUndo) == FOF_ALLOWUNDO);
static_assert(ShellFlagsOf(fooFilesOnly) == FOF_FILESONLY);
static_assert(ShellFlagsOf(fooSilent) == FOF_SILENT);
static_assert(ShellFlagsOf(fooNoConfirmation) == FOF_NOCONFIRMATION);
static_assert(ShellFlagsOf(fooNoConfirmMkDir) == FOF_NOCONFIRMMKDIR);
static_assert(ShellFlagsOf(fooSimpleProgress) == FOF_SIMPLEPROGRESS);
static_assert(ShellFlagsOf(fooRenameOnCollision) == FOF_RENAMEONCOLLISION);
static_assert(ShellFlagsOf(fooNoErrorUI) == FOF_NOERRORUI);
static_assert(ShellFlagsOf(fooMultiDestFiles) == FOF_MULTIDESTFILES);
static_assert(ShellFlagsOf(fooWantNukeWarning) == FOF_WANTNUKEWARNING);

tFileOpOutcome RunFileOperation(tFileOpKind kind, const std::wstring& source, const std::wstring& destination,
                                HWND owner, bool reportAbort, tFileOpOptions options, const std::wstring& title) {
  // The shell reads both as lists ended by two NULs: each must hold exactly the one given path.
  const auto from = SingleItemList(source);
  // An empty destination gives no list, so pTo stays null, as a deletion needs.
  const auto to = destination.empty() ? std::optional<std::wstring>() : SingleItemList(destination);
  // If either list cannot be built, the shell is never called: the result is
  // ERROR_INVALID_PARAMETER and Aborted is false.
  if (!from || (!destination.empty() && !to)) return {ERROR_INVALID_PARAMETER, false};

  SHFILEOPSTRUCTW operation{};
  // With no owner given, this falls back to the calling thread's active window, which may itself
  // be null.
  operation.hwnd = owner ? owner : GetActiveWindow();
  operation.wFunc = ShellOperationOf(kind);
  // These pointers reach into the optionals' strings, which live until the function returns, past
  // the shell call.
  operation.pFrom = from->c_str();
  operation.pTo = to ? to->c_str() : nullptr;
  operation.fFlags = static_cast<FILEOP_FLAGS>(ShellFlagsOf(options));
  operation.lpszProgressTitle = title.c_str();

  tFileOpOutcome outcome;
  outcome.Result = SHFileOperationW(&operation);
  // Either the shell's own flag or a result of ERROR_CANCELLED counts as aborted. For example, a
  // result of 1223 with the flag clear still sets Aborted.
  outcome.Aborted = operation.fAnyOperationsAborted || outcome.Result == ERROR_CANCELLED;
  // Shows the system's wording for ERROR_CANCELLED under the program title, and only when the
  // caller asked for it.
  if (outcome.Aborted && reportAbort) ShowInfoBox(SystemErrorText(ERROR_CANCELLED), ProgramTitle);
  return outcome;
}

// Deletes many paths in one shell call. pTo stays null from the zero-initialised struct, and a
// list that cannot be built fails as in RunFileOperation.
tFileOpOutcome RunDeletionOfList(const std::vector<std::wstring>& sources, HWND owner, bool reportAbort,
                                 tFileOpOptions options, const std::wstring& title) {
  const auto from = ItemList(sources);
  if (!from) return {ERROR_INVALID_PARAMETER, false};
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = owner ? owner : GetActiveWindow();
  operation.wFunc = FO_DELETE;
  operation.pFrom = from->c_str();
  operation.fFlags = static_cast<FILEOP_FLAGS>(ShellFlagsOf(options));
  operation.lpszProgressTitle = title.c_str();
  tFileOpOutcome outcome;
  outcome.Result = SHFileOperationW(&operation);
  outcome.Aborted = operation.fAnyOperationsAborted || outcome.Result == ERROR_CANCELLED;
  if (outcome.Aborted && reportAbort) ShowInfoBox(SystemErrorText(ERROR_CANCELLED), ProgramTitle);
  return outcome;
}

// Drops the Aborted flag, so callers see only the shell's code, where 0 means success.
int FileOperation(tFileOpKind kind, const std::wstring& source, const std::wstring& destination, HWND owner,
                  bool reportAbort, tFileOpOptions options, const std::wstring& title) {
  return RunFileOperation(kind, source, destination, owner, reportAbort, options, title).Result;
}

int DeleteFilesNow(const std::wstring& source, HWND owner, bool reportAbort, const std::wstring& title,
                   tFileOpOptions options) {
  // Passes an empty destination so no target list is built. The only difference from
  // DeleteToRecycleBin is the second argument to DeletePresetOptions.
  return FileOperation(foDelete, source, L"", owner, reportAbort, DeletePresetOptions(options, false), title);
}

int DeleteToRecycleBin(const std::wstring& source, HWND owner, bool reportAbort, const std::wstring& title,
                       tFileOpOptions options) {
  return FileOperation(foDelete, source, L"", owner, reportAbort, DeletePresetOptions(options, true), title);
}
