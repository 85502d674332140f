#include "engine/DirectoryListing_win.h"

#include <windows.h>
#include <winioctl.h>

#include "system/Handles.h"
#include "system/RemovalOutcome.h"  // IsLinkReparseTag

namespace {

class TWinDirCursor : public IDirCursor {
 public:
  TWinDirCursor(UniqueFindHandle find, const WIN32_FIND_DATAW& first) : find_(std::move(find)), data_(first) {}

  bool Next(TDirEntry& entry) override {
    if (!haveData_) {
      if (!FindNextFileW(find_.Get(), &data_)) return false;
    }
    haveData_ = false;
    entry.Name.assign(data_.cFileName);
    entry.IsFolder = (data_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.IsLink = entry.IsFolder && (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                   IsLinkReparseTag(data_.dwReserved0);
    // Size and time come with the listing: no file is opened or asked again.
    entry.Size = (uint64_t(data_.nFileSizeHigh) << 32) | data_.nFileSizeLow;
    entry.LastWriteTime = (uint64_t(data_.ftLastWriteTime.dwHighDateTime) << 32) | data_.ftLastWriteTime.dwLowDateTime;
    return true;
  }

 private:
  UniqueFindHandle find_;
  WIN32_FIND_DATAW data_;
  bool haveData_ = true;  // FindFirstFileExW already delivered the first entry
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
  const std::wstring pattern = ExtendedLengthPath(folder) + L"*";
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return nullptr;
  return std::make_unique<TWinDirCursor>(std::move(find), data);
}
