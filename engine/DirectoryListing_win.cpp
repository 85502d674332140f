#include "engine/DirectoryListing_win.h"

#include <windows.h>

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
    return true;
  }

 private:
  UniqueFindHandle find_;
  WIN32_FIND_DATAW data_;
  bool haveData_ = true;  // FindFirstFileExW already delivered the first entry
};

}  // namespace

std::unique_ptr<IDirCursor> TWinDirectoryListing::Open(const std::wstring& folder) {
  const std::wstring pattern = ExtendedLengthPath(folder) + L"*";
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return nullptr;
  return std::make_unique<TWinDirCursor>(std::move(find), data);
}
