#include "system/SafeRemoval.h"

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

// Gone means the system answers "not found" for the path; any other answer counts as present.
bool IsGone(const std::wstring& path) {
  if (GetFileAttributesW(ExtendedLengthPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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
  if (!IsPlainFilePath(path) || root.Folder.empty() || root.FinalPath.empty() ||
      !StartsWithIgnoringCase(path, root.Folder) || path.size() == root.Folder.size())
    return Failure(tRemovalReason::NotRegularFile);
  UniqueHandle file = OpenFoundFile(path, 0);
  if (!file) return FailureOfCode(GetLastError());
  return CheckOpenFile(file.Get(), path, root);
}

tRemovalOutcome RemoveFoundFile(const std::wstring& path, const tScanRoot& root, bool toRecycleBin, HWND owner) {
  if (TooLongForShell(path)) {
    const tRemovalOutcome checked = CheckFoundFile(path, root);
    if (checked.Reason != tRemovalReason::None) return checked;
    // The Recycle Bin is reached only through the shell, which cannot take the path.
    if (toRecycleBin) return Failure(tRemovalReason::TooLongForRecycleBin);
    UniqueHandle file = OpenFoundFile(path, FILE_WRITE_ATTRIBUTES);
    if (!file) return FailureOfCode(GetLastError());
    const tRemovalOutcome again = CheckOpenFile(file.Get(), path, root);
    if (again.Reason != tRemovalReason::None) return again;
    const tRemovalOutcome deleted = DeleteByHandle(file.Get());
    file.Reset();  // the file goes when its last handle closes
    if (deleted.Reason != tRemovalReason::None) return deleted;
    return IsGone(path) ? deleted : Failure(tRemovalReason::StillThere);
  }

  const tRemovalOutcome checked = CheckFoundFile(path, root);
  if (checked.Reason != tRemovalReason::None) return checked;
  // The file is checked and handed over by the same path, one call, one item.
  const tFileOpOutcome outcome = RunFileOperation(foDelete, path, L"", owner, true,
                                                  DeletePresetOptions(RemovalOptions, toRecycleBin),
                                                  RemovalProgressTitle);
  if (IsGone(path)) return {tRemovalResult::Removed, tRemovalReason::None};
  if (outcome.Aborted) {
    // To the Recycle Bin the one question the shell asks is whether to destroy a file the bin
    // cannot take: a No there is a refusal, not a cancel.
    if (toRecycleBin) return Failure(tRemovalReason::DeletionDeclined);
    return {tRemovalResult::Cancelled, tRemovalReason::ShellError, ERROR_CANCELLED};
  }
  if (outcome.Result == 0) return Failure(tRemovalReason::StillThere);
  return FailureOfCode(DWORD(outcome.Result));
}
