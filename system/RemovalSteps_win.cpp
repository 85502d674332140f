#include "system/RemovalSteps_win.h"

#include <memory>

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
  constexpr ULONG size = sizeof(NameInformation) + 65536 * sizeof(wchar_t);
  const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(size);  // filled by the call
  ULONG written = 0;
  constexpr int ObjectNameInformation = 1;
  if (query(file, ObjectNameInformation, buffer.get(), size, &written) < 0) return {};
  const auto* info = reinterpret_cast<const NameInformation*>(buffer.get());
  const std::wstring name(info->Buffer, info->Length / sizeof(wchar_t));
  if (!name.starts_with(L"\\??\\")) return {};
  return WithoutLongPathPrefix(L"\\\\?\\" + name.substr(4));
}

// The file's index on its volume (NtQueryInformationFile, FileInternalInformation): it asks the
// file system nothing about the volume. -1 when it cannot be had.
LONGLONG FileIndexOf(HANDLE file) {
  struct IoStatus {
    union {
      LONG Status;
      void* Pointer;
    };
    ULONG_PTR Information;
  };
  using QueryFile = LONG(WINAPI*)(HANDLE, IoStatus*, void*, ULONG, int);
  static const auto query = reinterpret_cast<QueryFile>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
  constexpr int FileInternalInformation = 6;
  LARGE_INTEGER index{};
  IoStatus status{};
  if (!query || query(file, &status, &index, sizeof index, FileInternalInformation) < 0) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return -1;
  }
  return index.QuadPart;
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && removal::SamePathIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Reparse points that lead elsewhere (a tag that cannot be read counts as one).
bool IsLinkHandle(HANDLE file) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  return !GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) || IsLinkReparseTag(tag.ReparseTag);
}

// The Recycle Bin's folders lie at a volume's root ("C:\$RECYCLE.BIN\..."): a folder of that
// name anywhere else is an ordinary folder.
bool IsInRecycleBinFolder(const std::wstring& finalPath) {
  std::vector<wchar_t> volume(finalPath.size() + 2);
  if (!GetVolumePathNameW(ExtendedLengthPath(finalPath).c_str(), volume.data(), DWORD(volume.size()))) return false;
  std::wstring root = WithoutLongPathPrefix(volume.data());
  if (root.empty() || root.back() != L'\\') root += L'\\';
  if (!StartsWithIgnoringCase(finalPath, root)) return false;
  const std::wstring below = finalPath.substr(root.size());
  for (const wchar_t* bin : {L"$RECYCLE.BIN\\", L"RECYCLER\\", L"RECYCLED\\"})
    if (StartsWithIgnoringCase(below, bin)) return true;
  return false;
}

// The names a folder lists by their file index, read through the folder's own handle (no path is
// looked up again); empty when it cannot be listed.
std::unordered_multimap<LONGLONG, std::wstring> ListedIdentities(HANDLE folder) {
  std::unordered_multimap<LONGLONG, std::wstring> listed;
  std::vector<unsigned char> buffer(64 * 1024);
  FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(folder, kind, buffer.data(), DWORD(buffer.size()))) {
    kind = FileIdBothDirectoryInfo;
    for (size_t at = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + at);
      listed.emplace(entry->FileId.QuadPart, std::wstring(entry->FileName, entry->FileNameLength / sizeof(wchar_t)));
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
  return listed;
}
}  // namespace

namespace removal {

std::wstring FinalPathOf(HANDLE file) {
  // Where the system keeps a DOS form of the object name (Wine does), it is the final path at
  // a fraction of the cost; Windows keeps a device form and goes on below.
  if (std::wstring name = ObjectNamePath(file); !name.empty()) return name;
  // Large enough for any path at once.
  std::vector<wchar_t> buffer(32768);
  const DWORD n = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n > 0 && n < buffer.size()) return WithoutLongPathPrefix(std::wstring(buffer.data(), n));
  return {};
}

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

tRemovalOutcome Failure(tRemovalReason reason, uint32_t code) {
  return {tRemovalResult::Failed, reason, code};
}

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

namespace {
UniqueHandle OpenForDeletion(const std::wstring& path, DWORD extraAccess, DWORD sharing) {
  return UniqueHandle(CreateFileW(ExtendedLengthPath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES | extraAccess,
                                  sharing, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}
}  // namespace

UniqueHandle OpenFoundFile(const std::wstring& path, DWORD extraAccess) {
  return OpenForDeletion(path, extraAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

UniqueHandle OpenFoundFileGuarded(const std::wstring& path, DWORD extraAccess) {
  return OpenForDeletion(path, extraAccess, FILE_SHARE_READ | FILE_SHARE_WRITE);
}

tRemovalOutcome CheckOpenFile(HANDLE file, const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root,
                              tFileIdentity* identity, tIdentityScope scope) {
  DWORD attributes = 0;
  tFoundFacts now;  // what the file says of itself, against what the scan saw
  if (scope == tIdentityScope::Volume) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return FailureOfCode(GetLastError());
    if (identity) *identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    attributes = info.dwFileAttributes;
    now = {(uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
           (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
           (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime};
  } else {
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard))
      return FailureOfCode(GetLastError());
    attributes = basic.FileAttributes;
    now.Size = uint64_t(standard.EndOfFile.QuadPart);
    now.LastWriteTime = uint64_t(basic.LastWriteTime.QuadPart);
    if (identity || IsRecordedFileIndex(facts.FileIndex)) {
      const auto found = IdentityOf(file, scope);
      if (!found) return FailureOfCode(GetLastError());
      if (identity) *identity = *found;
      now.FileIndex = (uint64_t(found->IndexHigh) << 32) | found->IndexLow;
    }
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return Failure(tRemovalReason::NotRegularFile);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkHandle(file)) return Failure(tRemovalReason::NotRegularFile);
  if (!SamePathIgnoringCase(FinalPathOf(file), ExpectedFinalPath(path, root))) return Failure(tRemovalReason::NotRegularFile);
  if (!StillAsFound(facts, now, root.NewestWriteTime)) return Failure(tRemovalReason::ChangedSinceScan);
  return {tRemovalResult::Removed, tRemovalReason::None};
}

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
bool IsPathBelowRoot(const std::wstring& path, const tScanRoot& root) {
  return IsPlainFilePath(path) && !root.Folder.empty() && !root.FinalPath.empty() &&
         StartsWithIgnoringCase(path, root.Folder) && path.size() > root.Folder.size();
}

tRemovalOutcome ResolveRoot(const tScanRoot& root, tScanRoot& acting) {
  acting = root;
  acting.Folder = root.FinalPath;
  if (root.FinalPath.empty()) return Failure(tRemovalReason::ChangedDuringRemoval);
  if (!SamePathIgnoringCase(FolderFinalPath(root.Folder), root.FinalPath))
    return Failure(tRemovalReason::ChangedDuringRemoval);
  return {tRemovalResult::Removed, tRemovalReason::None};
}

std::wstring ActingPath(const std::wstring& path, const tScanRoot& root) {
  return root.FinalPath + path.substr(root.Folder.size());
}

std::wstring ExpectedFinalPath(const std::wstring& path, const tScanRoot& root) {
  return root.FinalPath + path.substr(root.Folder.size());
}

std::optional<tFileIdentity> IdentityOf(HANDLE file, tIdentityScope scope) {
  if (scope == tIdentityScope::Volume) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    return tFileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  }
  const LONGLONG index = FileIndexOf(file);
  if (index == -1) return std::nullopt;
  return tFileIdentity{0, DWORD(uint64_t(index) >> 32), DWORD(uint64_t(index))};
}

UniqueHandle OpenForIdentity(const std::wstring& path) {
  return UniqueHandle(CreateFileW(ExtendedLengthPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

tNameNow NameLeadsTo(const std::wstring& path, const tFileIdentity& held, tIdentityScope scope) {
  UniqueHandle now = OpenForIdentity(path);
  if (!now) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? tNameNow::Nothing : tNameNow::SomethingElse;
  }
  const auto identity = IdentityOf(now.Get(), scope);
  return identity && *identity == held ? tNameNow::HeldFile : tNameNow::SomethingElse;
}

tNameNow NameAfterDeletion(const std::wstring& path, const tFileIdentity& held, tIdentityScope scope) {
  if (GetFileAttributesW(ExtendedLengthPath(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return tNameNow::Nothing;
  }
  return NameLeadsTo(path, held, scope);
}

tRemovalOutcome tHeldFolders::Hold(const std::wstring& path, const tScanRoot& root) {
  std::wstring folder = root.Folder;
  size_t next = root.Folder.size();
  for (bool isRoot = true;; isRoot = false) {
    const size_t separator = path.find(L'\\', next);
    // A folder held for an earlier file of the batch stays as it was checked then.
    if (held_.contains(folder)) {
      if (separator == std::wstring::npos) break;
      folder = path.substr(0, separator + 1);
      next = separator + 1;
      continue;
    }
    // The root is named by its final path; should that still cross a link (a mapped or SUBST
    // drive), it is followed, and the file's own final path must still be where the scan found
    // it. Below it the walk entered no link.
    UniqueHandle handle(CreateFileW(ExtendedLengthPath(folder).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | (isRoot ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
    if (!handle) return FailureOfCode(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.Get(), &info)) return FailureOfCode(GetLastError());
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (!isRoot && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkHandle(handle.Get())))
      return Failure(tRemovalReason::ChangedDuringRemoval);
    // Where the root is now is checked with the file's own final path, once all are held.
    held_.emplace(folder, folders_.size());
    folders_.push_back(std::move(handle));
    if (separator == std::wstring::npos) break;
    folder = path.substr(0, separator + 1);
    next = separator + 1;
  }
  return {tRemovalResult::Removed, tRemovalReason::None};
}

bool tHeldFolders::HoldsUnderAnotherName(const std::wstring& path, const tFileIdentity& identity) const {
  const size_t split = path.rfind(L'\\');
  if (split == std::wstring::npos) return false;
  const auto folder = held_.find(path.substr(0, split + 1));
  if (folder == held_.end()) return false;
  const std::wstring name = path.substr(split + 1);
  const LONGLONG index = LONGLONG((uint64_t(identity.IndexHigh) << 32) | identity.IndexLow);
  auto listed = listed_.find(folder->second);
  if (listed == listed_.end())
    listed = listed_.emplace(folder->second, ListedIdentities(folders_[folder->second].Get())).first;
  const auto [first, last] = listed->second.equal_range(index);
  for (auto at = first; at != last; ++at)
    if (!SamePathIgnoringCase(at->second, name)) return true;
  return false;
}

tHeldFileState StateOfHeldFile(HANDLE held) {
  tHeldFileState state;
  FILE_STANDARD_INFO standard{};
  state.DeletePending = GetFileInformationByHandleEx(held, FileStandardInfo, &standard, sizeof standard) &&
                        (standard.DeletePending || standard.NumberOfLinks == 0);
  state.FinalPath = FinalPathOf(held);
  return state;
}

tRemovalOutcome FateOfHeldFile(const tHeldFileState& held, const std::wstring& expectedFinalPath,
                               bool movedByAnother) {
  tRemovalOutcome removed{tRemovalResult::Removed, tRemovalReason::None};
  if (held.DeletePending) {
    removed.DeletedForGood = true;
    return removed;
  }
  // Wine keeps the name a handle was opened with, whatever became of the file: it cannot say
  // where the file went, only whether it is still in its folder under another name.
  const std::wstring& now = held.FinalPath;
  if (movedByAnother) return Failure(tRemovalReason::ChangedDuringRemoval);
  if (now.empty() || SamePathIgnoringCase(now, expectedFinalPath) || IsInRecycleBinFolder(now)) return removed;
  // Moved somewhere other than the bin: not by the shell, which then acted on whatever took
  // the file's place.
  return Failure(tRemovalReason::ChangedDuringRemoval);
}

tRemovalOutcome CheckAndHold(const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root,
                             tHeldFoundFile& held, bool openForDeletion) {
  if (!openForDeletion) {
    held.File = OpenForIdentity(path);
    if (!held.File) return FailureOfCode(GetLastError());
    return CheckOpenFile(held.File.Get(), path, facts, root, &held.Identity, tIdentityScope::HeldFolder);
  }
  UniqueHandle checking = OpenFoundFile(path, 0);
  if (!checking) return FailureOfCode(GetLastError());
  const tRemovalOutcome checked =
      CheckOpenFile(checking.Get(), path, facts, root, nullptr, tIdentityScope::HeldFolder);
  if (IsDecidedAgainst(checked)) return checked;
  const auto identity = IdentityOf(checking.Get(), tIdentityScope::HeldFolder);
  if (!identity) return FailureOfCode(GetLastError());
  // The file is held by an attribute-only open, which must be the file just checked.
  held.File = OpenForIdentity(path);
  if (!held.File) return FailureOfCode(GetLastError());
  if (IdentityOf(held.File.Get(), tIdentityScope::HeldFolder) != identity)
    return Failure(tRemovalReason::ChangedDuringRemoval);
  held.Identity = *identity;
  return checked;
}

tRemovalOutcome VerdictAfterShell(const std::wstring& path, const tScanRoot& root, tHeldFoundFile& held,
                                  const tRecycleOutcome& shell, size_t item, const tHeldFolders& folders) {
  const tRecycleFate fate = item < shell.Fates.size() ? shell.Fates[item] : tRecycleFate::Unknown;
  // Let go of the file before its name is looked at: a file deleted for good while held keeps
  // its name on some systems until its last handle closes.
  const tHeldFileState state = StateOfHeldFile(held.File.Get());
  held.File.Reset();
  const std::wstring expected = ExpectedFinalPath(path, root);
  // Where the system says the held file now lies in the Recycle Bin, it has left its name.
  if (IsInRecycleBinFolder(state.FinalPath)) return FateOfHeldFile(state, expected);
  if (NameAfterDeletion(path, held.Identity, tIdentityScope::HeldFolder) != tNameNow::HeldFile) {
    // Where the system cannot say where the held file went (Wine keeps a handle's first name),
    // it is not taken for the shell's move when it is still in its folder under another name, or
    // when one operation for all reported a failure: such an operation checks every name before
    // it moves anything, so a name gone then went by another program's hand.
    const bool stale = state.FinalPath.empty() || SamePathIgnoringCase(state.FinalPath, expected);
    const bool notByTheShell = fate == tRecycleFate::Unknown && shell.Result != 0 && !shell.Aborted;
    return FateOfHeldFile(state, expected,
                          stale && (notByTheShell || folders.HoldsUnderAnotherName(path, held.Identity)));
  }
  switch (fate) {
    case tRecycleFate::NotRecyclable: return Failure(tRemovalReason::NotRecyclable);
    case tRecycleFate::Failed: return FailureOfCode(shell.Codes[item]);
    default: break;
  }
  // The one question the shell may ask is whether to destroy a file the bin cannot take; it is
  // refused, which reads as a cancel.
  if (shell.Aborted) return Failure(tRemovalReason::NotRecyclable);
  if (shell.Result == 0) return Failure(tRemovalReason::StillThere);
  return FailureOfCode(DWORD(shell.Result));
}

}  // namespace removal

std::wstring FolderFinalPath(const std::wstring& folder) {
  UniqueHandle handle(CreateFileW(ExtendedLengthPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return {};
  std::wstring path = removal::FinalPathOf(handle.Get());
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}
