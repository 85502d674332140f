#include "system/SafeRemoval.h"

#include <vector>

#include "system/FileOperation.h"
#include "system/Handles.h"
#include "system/RemovalPathRules.h"

namespace {
std::wstring FinalPathOf(HANDLE file) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// Gone means the system answers "not found" for the path; any other answer counts as present.
bool IsGone(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
}  // namespace

bool IsRemovableFile(const std::wstring& path) {
  if (!IsPlainFilePath(path)) return false;
  UniqueHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info)) return false;
  constexpr DWORD notRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  if (info.dwFileAttributes & notRegular) return false;
  const std::wstring finalPath = FinalPathOf(file.Get());
  return !finalPath.empty() && SamePathIgnoringCase(WithoutLongPathPrefix(finalPath), path);
}

tRemovalResult RemoveFoundFile(const std::wstring& path, bool toRecycleBin, HWND owner) {
  if (!IsRemovableFile(path)) return tRemovalResult::Failed;
  // The file is checked and handed over by the same path, one call, one item.
  const tFileOpOutcome outcome = RunFileOperation(foDelete, path, L"", owner, true,
                                                  DeletePresetOptions(RemovalOptions, toRecycleBin),
                                                  RemovalProgressTitle);
  const bool gone = IsGone(path);
  if (outcome.Result == 0 && !outcome.Aborted && gone) return tRemovalResult::Removed;
  // To the Recycle Bin the one question the shell asks is whether to destroy a file the bin
  // cannot take: a No there is a refusal, not a cancel.
  if (outcome.Aborted && !gone && !toRecycleBin) return tRemovalResult::Cancelled;
  return tRemovalResult::Failed;
}
