#include "system/SafeRemoval.h"

#include <optional>
#include <vector>

#include "system/FileOperation.h"
#include "system/Handles.h"
#include "system/RemovalPathRules.h"

namespace {
// The object name the system keeps for an open file ("\\??\\C:\\..."), as a plain path; empty
// when it has no such form.
std::wstring ObjectNamePath(HANDLE file) {
  using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  if (!query) return {};
  struct NameInformation {
    USHORT Length, MaximumLength;
    wchar_t* Buffer;
  };
  std::vector<unsigned char> buffer(sizeof(NameInformation) + 65536 * sizeof(wchar_t));
  ULONG written = 0;
  constexpr int ObjectNameInformation = 1;
  if (query(file, ObjectNameInformation, buffer.data(), ULONG(buffer.size()), &written) < 0) return {};
  const auto* info = reinterpret_cast<const NameInformation*>(buffer.data());
  const std::wstring name(info->Buffer, info->Length / sizeof(wchar_t));
  if (!name.starts_with(L"\\??\\")) return {};
  return WithoutLongPathPrefix(L"\\\\?\\" + name.substr(4));
}

std::wstring FinalPathOf(HANDLE file) {
  // Large enough for any path at once.
  std::vector<wchar_t> buffer(32768);
  const DWORD n = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n > 0 && n < buffer.size()) return WithoutLongPathPrefix(std::wstring(buffer.data(), n));
  // Wine answers "more data" for any final path longer than MAX_PATH whatever the buffer; the
  // object name it builds that answer from is the same path.
  if (n == 0 && GetLastError() == ERROR_MORE_DATA) return ObjectNamePath(file);
  return {};
}

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && SamePathIgnoringCase(text.substr(0, prefix.size()), prefix);
}

tRemovalOutcome Failure(tRemovalReason reason, uint32_t code = 0) {
  return {tRemovalResult::Failed, reason, code};
}

// The reason of a system or shell error code that says why a file could not be opened or removed.
tRemovalOutcome FailureOfCode(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Failure(tRemovalReason::Vanished);
    case ERROR_ACCESS_DENIED:
    case 0x78:  // the shell's DE_ACCESSDENIEDSRC
      return Failure(tRemovalReason::AccessDenied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Failure(tRemovalReason::InUse);
    default:
      return Failure(tRemovalReason::ShellError, code);
  }
}

// Paths the shell's file operation cannot take.
bool TooLongForShell(const std::wstring& path) { return path.size() >= MAX_PATH; }

// Opens the found file for its check, without following a link at its end. DELETE access makes
// a file held open by another program without delete sharing fail here, with its reason.
UniqueHandle OpenFoundFile(const std::wstring& path, DWORD extraAccess) {
  return UniqueHandle(CreateFileW(ExtendedLengthPath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES | extraAccess,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The check of CheckFoundFile on an open handle.
tRemovalOutcome CheckOpenFile(HANDLE file, const std::wstring& path, const tScanRoot& root) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return FailureOfCode(GetLastError());
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
    return Failure(tRemovalReason::NotRegularFile);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // A tag that cannot be read is taken for a link.
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
        IsLinkReparseTag(tag.ReparseTag))
      return Failure(tRemovalReason::NotRegularFile);
  }
  const std::wstring expected = root.FinalPath + path.substr(root.Folder.size());
  if (!SamePathIgnoringCase(FinalPathOf(file), expected)) return Failure(tRemovalReason::NotRegularFile);
  return {tRemovalResult::Removed, tRemovalReason::None};
}

// Deletes the checked file through its own handle: no path is looked up again.
tRemovalOutcome DeleteByHandle(HANDLE file) {
  FILE_DISPOSITION_INFO dispose{TRUE};
  if (!SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose)) {
    const DWORD error = GetLastError();
    // A read-only file is deleted for good as the shell would: its attribute goes first.
    FILE_BASIC_INFO basic{};
    if (error != ERROR_ACCESS_DENIED || !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        !(basic.FileAttributes & FILE_ATTRIBUTE_READONLY))
      return FailureOfCode(error);
    const DWORD original = basic.FileAttributes;
    // Times of 0 are left as they are; no attribute at all is said as "normal".
    basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = 0;
    basic.LastWriteTime.QuadPart = basic.ChangeTime.QuadPart = 0;
    const DWORD cleared = original & ~FILE_ATTRIBUTE_READONLY;
    basic.FileAttributes = cleared ? cleared : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic)) return FailureOfCode(error);
    if (!SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose)) {
      const DWORD again = GetLastError();
      basic.FileAttributes = original;
      SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
      return FailureOfCode(again);
    }
  }
  return {tRemovalResult::Removed, tRemovalReason::None};
}
// A plain full path below the root, before anything is opened.
bool IsPathBelowRoot(const std::wstring& path, const tScanRoot& root) {
  return IsPlainFilePath(path) && !root.Folder.empty() && !root.FinalPath.empty() &&
         StartsWithIgnoringCase(path, root.Folder) && path.size() > root.Folder.size();
}

// Who a file is: the same volume and file index is the same file, whatever its name now.
struct tFileIdentity {
  DWORD Volume = 0;
  DWORD IndexHigh = 0, IndexLow = 0;
  bool operator==(const tFileIdentity&) const = default;
};

std::optional<tFileIdentity> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
  return tFileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Opens what a path leads to for its identity only: an attribute-only open takes part in no
// sharing, so it neither fails on nor hinders anybody else's.
UniqueHandle OpenForIdentity(const std::wstring& path) {
  return UniqueHandle(CreateFileW(ExtendedLengthPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// What the found name leads to now, against the held file.
enum class tNameNow { HeldFile, Nothing, SomethingElse };

tNameNow NameLeadsTo(const std::wstring& path, const tFileIdentity& held) {
  UniqueHandle now = OpenForIdentity(path);
  if (!now) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? tNameNow::Nothing : tNameNow::SomethingElse;
  }
  const auto identity = IdentityOf(now.Get());
  return identity && *identity == held ? tNameNow::HeldFile : tNameNow::SomethingElse;
}

// The folders from the root down to a found file's own folder, each held open without delete
// sharing: while they are held, none of them can be renamed, removed or replaced by a link.
class tHeldFolders {
 public:
  // Reason None when every folder is held and each is a real folder (no link).
  tRemovalOutcome Hold(const std::wstring& path, const tScanRoot& root) {
    std::wstring folder = root.Folder;
    size_t next = root.Folder.size();
    for (;;) {
      // The root may be reached through a link (a mapped or SUBST drive, a junction): it is
      // followed, and must still be where the scan found it. Below it the walk entered no link.
      const bool isRoot = folders_.empty();
      UniqueHandle handle(CreateFileW(ExtendedLengthPath(folder).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | (isRoot ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
      if (!handle) return FailureOfCode(GetLastError());
      BY_HANDLE_FILE_INFORMATION info{};
      if (!GetFileInformationByHandle(handle.Get(), &info)) return FailureOfCode(GetLastError());
      if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
          (!isRoot && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)))
        return Failure(tRemovalReason::ChangedDuringRemoval);
      // Where the root is now is checked with the file's own final path, once all are held.
      folders_.push_back(std::move(handle));
      const size_t separator = path.find(L'\\', next);
      if (separator == std::wstring::npos) break;
      folder = path.substr(0, separator + 1);
      next = separator + 1;
    }
    return {tRemovalResult::Removed, tRemovalReason::None};
  }

 private:
  std::vector<UniqueHandle> folders_;
};

bool IsInRecycleBinFolder(const std::wstring& finalPath) {
  for (const wchar_t* bin : {L"\\$RECYCLE.BIN\\", L"\\RECYCLER\\", L"\\RECYCLED\\"}) {
    const std::wstring marker = bin;
    for (size_t at = 0; at + marker.size() <= finalPath.size(); ++at)
      if (SamePathIgnoringCase(finalPath.substr(at, marker.size()), marker)) return true;
  }
  return false;
}

// What the held file says of itself after the shell's move, taken before it is let go.
struct tHeldFileState {
  bool DeletePending = false;  // deleted for good, gone once the last handle closes
  std::wstring FinalPath;
};

tHeldFileState StateOfHeldFile(HANDLE held) {
  tHeldFileState state;
  FILE_STANDARD_INFO standard{};
  state.DeletePending = GetFileInformationByHandleEx(held, FileStandardInfo, &standard, sizeof standard) &&
                        (standard.DeletePending || standard.NumberOfLinks == 0);
  state.FinalPath = FinalPathOf(held);
  return state;
}

// Where the held file went once its name no longer leads to it.
tRemovalOutcome FateOfHeldFile(const tHeldFileState& held, const std::wstring& expectedFinalPath) {
  tRemovalOutcome removed{tRemovalResult::Removed, tRemovalReason::None};
  if (held.DeletePending) {
    removed.DeletedForGood = true;
    return removed;
  }
  // Wine keeps the name a handle was opened with, whatever became of the file: it cannot say
  // where the file went, only that it left.
  const std::wstring& now = held.FinalPath;
  if (now.empty() || SamePathIgnoringCase(now, expectedFinalPath) || IsInRecycleBinFolder(now)) return removed;
  // Moved somewhere other than the bin: not by the shell, which then acted on whatever took
  // the file's place.
  return Failure(tRemovalReason::ChangedDuringRemoval);
}

// The deletion for good: through the handle the file was checked with.
tRemovalOutcome RemoveForGood(const std::wstring& path, const tScanRoot& root, const tRemovalSeams& seams) {
  UniqueHandle file = OpenFoundFile(path, FILE_WRITE_ATTRIBUTES);
  if (!file) return FailureOfCode(GetLastError());
  const tRemovalOutcome checked = CheckOpenFile(file.Get(), path, root);
  if (checked.Reason != tRemovalReason::None) return checked;
  const auto identity = IdentityOf(file.Get());
  if (!identity) return FailureOfCode(GetLastError());
  if (seams.BeforeAct) seams.BeforeAct(path);
  // The handle would delete the checked file wherever it is now; it must still be the one the
  // user confirmed by its name.
  switch (NameLeadsTo(path, *identity)) {
    case tNameNow::HeldFile: break;
    case tNameNow::Nothing:
    case tNameNow::SomethingElse: return Failure(tRemovalReason::ChangedDuringRemoval);
  }
  const tRemovalOutcome deleted = DeleteByHandle(file.Get());
  file.Reset();  // the file goes when its last handle closes
  if (deleted.Reason != tRemovalReason::None) return deleted;
  return NameLeadsTo(path, *identity) == tNameNow::HeldFile ? Failure(tRemovalReason::StillThere) : deleted;
}

// The move to the Recycle Bin: by the shell, by path, with the way to the file held.
tRemovalOutcome RemoveToRecycleBin(const std::wstring& path, const tScanRoot& root, HWND owner,
                                   const tRemovalSeams& seams) {
  tHeldFolders folders;
  const tRemovalOutcome onTheWay = folders.Hold(path, root);
  if (onTheWay.Reason != tRemovalReason::None) return onTheWay;
  // The check opens for deletion, so a file another program keeps from being deleted fails here.
  UniqueHandle checking = OpenFoundFile(path, 0);
  if (!checking) return FailureOfCode(GetLastError());
  const tRemovalOutcome checked = CheckOpenFile(checking.Get(), path, root);
  if (checked.Reason != tRemovalReason::None) return checked;
  const auto identity = IdentityOf(checking.Get());
  if (!identity) return FailureOfCode(GetLastError());
  // The file is held by an attribute-only open, which the shell's own open never runs into; it
  // must be the file just checked.
  UniqueHandle file = OpenForIdentity(path);
  if (!file) return FailureOfCode(GetLastError());
  if (IdentityOf(file.Get()) != identity) return Failure(tRemovalReason::ChangedDuringRemoval);
  checking.Reset();
  const std::wstring expectedFinalPath = root.FinalPath + path.substr(root.Folder.size());

  if (seams.BeforeAct) seams.BeforeAct(path);
  // The last check, as close to the shell's move as the program can come.
  switch (NameLeadsTo(path, *identity)) {
    case tNameNow::HeldFile: break;
    case tNameNow::Nothing: return Failure(tRemovalReason::Vanished);
    case tNameNow::SomethingElse: return Failure(tRemovalReason::ChangedDuringRemoval);
  }
  const tFileOpOutcome outcome = RunFileOperation(foDelete, path, L"", owner, true,
                                                  DeletePresetOptions(RemovalOptions, true), RemovalProgressTitle);
  // Let go of the file before its name is looked at: a file deleted for good while held keeps
  // its name on some systems until its last handle closes.
  const tHeldFileState held = StateOfHeldFile(file.Get());
  file.Reset();
  if (NameLeadsTo(path, *identity) != tNameNow::HeldFile) return FateOfHeldFile(held, expectedFinalPath);
  // The one question the shell asks is whether to destroy a file the bin cannot take: a No there
  // is a refusal, not a cancel.
  if (outcome.Aborted) return Failure(tRemovalReason::DeletionDeclined);
  if (outcome.Result == 0) return Failure(tRemovalReason::StillThere);
  return FailureOfCode(DWORD(outcome.Result));
}
}  // namespace

std::wstring FolderFinalPath(const std::wstring& folder) {
  UniqueHandle handle(CreateFileW(ExtendedLengthPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return {};
  std::wstring path = FinalPathOf(handle.Get());
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}


tRemovalOutcome CheckFoundFile(const std::wstring& path, const tScanRoot& root) {
  if (!IsPathBelowRoot(path, root)) return Failure(tRemovalReason::NotRegularFile);
  UniqueHandle file = OpenFoundFile(path, 0);
  if (!file) return FailureOfCode(GetLastError());
  return CheckOpenFile(file.Get(), path, root);
}

tRemovalOutcome RemoveFoundFile(const std::wstring& path, const tScanRoot& root, bool toRecycleBin, HWND owner,
                                const tRemovalSeams& seams) {
  if (!IsPathBelowRoot(path, root)) return Failure(tRemovalReason::NotRegularFile);
  if (!toRecycleBin) return RemoveForGood(path, root, seams);
  if (TooLongForShell(path)) {
    const tRemovalOutcome checked = CheckFoundFile(path, root);
    if (checked.Reason != tRemovalReason::None) return checked;
    // The Recycle Bin is reached only through the shell, which cannot take the path.
    return Failure(tRemovalReason::TooLongForRecycleBin);
  }
  return RemoveToRecycleBin(path, root, owner, seams);
}
