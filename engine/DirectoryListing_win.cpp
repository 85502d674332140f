#include "engine/DirectoryListing_win.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <memory>

#include "system/Handles.h"
#include "system/RemovalOutcome.h"  // IsLinkReparseTag

namespace {

// Bytes fetched at once: a folder of several hundred entries in one call.
constexpr DWORD FetchBytes = 64 * 1024;

// A folder listed through a handle of its own. Each entry brings the file's index on its volume
// beside its name, size and time, so no file is opened or asked again. Where a file system
// cannot give indices in a listing, the entries come without them.
class TWinDirCursor : public IDirCursor {
 public:
  explicit TWinDirCursor(UniqueHandle folder)
      : folder_(std::move(folder)), buffer_(std::make_unique_for_overwrite<unsigned char[]>(FetchBytes)) {}

  bool Next(TDirEntry& entry) override {
    while (next_ == nullptr)
      if (!Fetch()) return false;
    // Entries lie at offsets of 8 bytes within the fetch; the fields are read as laid out.
    const unsigned char* const at = next_;
    const auto* const info = reinterpret_cast<const FILE_FULL_DIR_INFO*>(at);
    const size_t nameOffset =
        withIndex_ ? offsetof(FILE_ID_BOTH_DIR_INFO, FileName) : offsetof(FILE_FULL_DIR_INFO, FileName);
    const size_t left = size_t(buffer_.get() + FetchBytes - at);
    if (left < nameOffset || info->FileNameLength > left - nameOffset) {
      next_ = nullptr;  // a fetch that does not add up ends where it stops making sense
      return Next(entry);
    }
    entry.Name.assign(reinterpret_cast<const wchar_t*>(at + nameOffset), info->FileNameLength / sizeof(wchar_t));
    entry.IsFolder = (info->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // For a reparse point the listing gives its tag where extended attributes' size would be.
    entry.IsLink =
        entry.IsFolder && (info->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkReparseTag(info->EaSize);
    entry.Size = uint64_t(info->EndOfFile.QuadPart);
    entry.LastWriteTime = uint64_t(info->LastWriteTime.QuadPart);
    entry.FileIndex = withIndex_ ? uint64_t(reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at)->FileId.QuadPart) : 0;
    const DWORD step = info->NextEntryOffset;
    next_ = step != 0 && step < left ? at + step : nullptr;
    return true;
  }

 private:
  // The next part of the listing into the buffer; false at its end or when it cannot go on.
  bool Fetch() {
    if (ended_) return false;
    if (GetFileInformationByHandleEx(folder_.Get(), class_, buffer_.get(), FetchBytes)) {
      class_ = withIndex_ ? FileIdBothDirectoryInfo : FileFullDirectoryInfo;
      next_ = buffer_.get();
      return true;
    }
    const DWORD error = GetLastError();
    const bool firstFetch = class_ == FileIdBothDirectoryRestartInfo;
    if (firstFetch && (error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
                       error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_LEVEL)) {
      // A file system that lists no indices: the same listing without them.
      withIndex_ = false;
      class_ = FileFullDirectoryRestartInfo;
      return Fetch();
    }
    ended_ = true;  // ERROR_NO_MORE_FILES, or a folder that can no longer be read
    return false;
  }

  UniqueHandle folder_;
  std::unique_ptr<unsigned char[]> buffer_;
  const unsigned char* next_ = nullptr;  // the next entry within the buffer; null: fetch again
  FILE_INFO_BY_HANDLE_CLASS class_ = FileIdBothDirectoryRestartInfo;
  bool withIndex_ = true;
  bool ended_ = false;
};

// Whether the storage under a volume path (C:\, D:\mount\) moves a head to reach data.
// Unknown (the query is refused, a volume spread over several disks) counts as no.
bool IncursSeekPenalty(const std::wstring& volumePath) {
  wchar_t volumeName[MAX_PATH] = L"";
  std::wstring device;
  if (GetVolumeNameForVolumeMountPointW(volumePath.c_str(), volumeName, MAX_PATH)) {
    device = volumeName;
  } else if (volumePath.size() == 3 && volumePath[1] == L':') {
    device = L"\\\\.\\" + volumePath;
  } else {
    return false;
  }
  if (!device.empty() && device.back() == L'\\') device.pop_back();  // the volume itself, not its root folder
  // No access rights are needed to ask the device about its properties.
  UniqueHandle volume(CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  if (!volume) return false;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  query.QueryType = PropertyStandardQuery;
  DEVICE_SEEK_PENALTY_DESCRIPTOR answer{};
  DWORD returned = 0;
  if (!DeviceIoControl(volume.Get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), &answer, sizeof(answer),
                       &returned, nullptr) ||
      returned < sizeof(answer))
    return false;
  return answer.IncursSeekPenalty != FALSE;
}

}  // namespace

unsigned TWinDirectoryListing::ParallelListings(const std::wstring& root) {
  wchar_t volumePath[MAX_PATH] = L"";
  if (!GetVolumePathNameW(root.c_str(), volumePath, MAX_PATH)) return 0;
  if (GetDriveTypeW(volumePath) == DRIVE_REMOTE) return 1;
  return IncursSeekPenalty(volumePath) ? 1 : 0;
}

std::unique_ptr<IDirCursor> TWinDirectoryListing::Open(const std::wstring& folder) {
  // Shared every way, as a search handle is: nobody else's rename or deletion waits for it.
  UniqueHandle handle(CreateFileW(ExtendedLengthPath(folder).c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return nullptr;
  return std::make_unique<TWinDirCursor>(std::move(handle));
}
