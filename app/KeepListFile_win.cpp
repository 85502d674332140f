#include <windows.h>

#include <unordered_map>

#include "app/ExceptionLog.h"
#include "app/KeepListFile.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/RemovalPathRules.h"
#include "system/RemovalSteps_win.h"

namespace {

// A keep-list larger than this is not a list of paths someone made by hand or by clicking.
constexpr LONGLONG LargestKeepList = 64ll << 20;

// The length of the path's root: "C:\" (3) or "\\server\share" (without the backslash after
// it); 0 when it has none of these.
size_t RootLength(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return 3;
  if (!path.starts_with(L"\\\\")) return 0;
  const size_t server = path.find(L'\\', 2);
  if (server == std::wstring::npos) return 0;
  const size_t share = path.find(L'\\', server + 1);
  return share == std::wstring::npos ? path.size() : share;
}

// Resolves keep-list paths. A network root that cannot be reached is tried once, not once for
// every line below it and every part of each line: each attempt can wait for the network.
class TKeepPathResolver {
 public:
  std::wstring Resolve(const std::wstring& path) {
    const std::wstring plain = WithoutExtendedPrefix(path);
    const size_t rootLength = RootLength(plain);
    if (rootLength == 0 || !RootReachable(plain.substr(0, rootLength))) return plain;
    const bool folderLine = plain.back() == L'\\';
    std::wstring head = plain;
    if (folderLine && head.size() > rootLength) head.pop_back();
    std::wstring tail;  // the part below head that does not exist, as given
    for (;;) {
      bool folder = false;
      std::wstring out = FinalPath(head, folder);
      if (!out.empty()) {
        if (!tail.empty()) {
          if (out.back() != L'\\') out += L'\\';
          out += tail;
          if (folderLine) out += L'\\';
        } else if ((folder || folderLine) && out.back() != L'\\') {
          out += L'\\';
        }
        return out;
      }
      if (head.size() <= rootLength) return plain;
      const size_t split = head.rfind(L'\\');
      if (split == std::wstring::npos || split + 1 < rootLength) return plain;
      tail = head.substr(split + 1) + (tail.empty() ? L"" : L"\\" + tail);
      head.resize(split + 1 == rootLength ? rootLength : split);
    }
  }

 private:
  // The final path of what the path names, following links as the scan's root does; empty
  // when it cannot be opened.
  static std::wstring FinalPath(const std::wstring& path, bool& folder) {
    UniqueHandle handle(CreateFileW(ExtendedLengthPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    folder = GetFileInformationByHandle(handle.Get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    return removal::FinalPathOf(handle.Get());
  }

  bool RootReachable(const std::wstring& root) {
    const std::wstring key = PlatformPathFold(root);
    const auto known = roots_.find(key);
    if (known != roots_.end()) return known->second;
    bool folder = false;
    const bool reachable = !FinalPath(root, folder).empty();
    roots_.emplace(key, reachable);
    return reachable;
  }

  std::unordered_map<std::wstring, bool> roots_;
};

TKeepListLoad Unreadable(const std::wstring& fileName, const std::wstring& logFileName, const std::wstring& why) {
  LogNote(logFileName, L"Keep-list not read (" + why + L"), nothing is removed until it can be: " + fileName);
  return {.Readable = false};
}

}  // namespace

std::wstring PlatformPathFold(std::wstring_view path) {
  if (path.empty()) return {};
  // Without LCMAP_LINGUISTIC_CASING the mapping is the file system's (the system's upper-case
  // table), which is what CompareStringOrdinal ignores as case: one unit for one unit.
  std::wstring folded(path.size(), L'\0');
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.data(), int(path.size()), folded.data(),
                              int(folded.size()), nullptr, nullptr, 0);
  if (n != int(path.size())) return FoldPathCase(path);
  return folded;
}

std::wstring ResolvedKeepPath(const std::wstring& path) { return TKeepPathResolver().Resolve(path); }

std::wstring KeepListFileName(const std::wstring& settingsFileName) {
  return ReplaceExtension(settingsFileName, L".keep.txt");
}

TKeepListLoad LoadKeepList(const std::wstring& fileName, const std::wstring& logFileName) {
  // No write sharing: a list another program is writing is not read half-written.
  UniqueHandle file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};  // no list yet
    return Unreadable(fileName, logFileName, L"error " + std::to_wstring(error));
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return Unreadable(fileName, logFileName, L"error " + std::to_wstring(GetLastError()));
  if (size.QuadPart > LargestKeepList) return Unreadable(fileName, logFileName, L"larger than 64 MB");
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()))
    return Unreadable(fileName, logFileName, L"error " + std::to_wstring(GetLastError()));
  file.Reset();
  TKeepList parsed(PlatformPathFold);
  const bool text = ParseKeepList(bytes, parsed, [&](size_t number, const std::wstring& line) {
    LogNote(logFileName, L"Keep-list line " + std::to_wstring(number) + L" skipped, not a full path: " + line);
  });
  if (!text) return Unreadable(fileName, logFileName, L"neither UTF-8 nor UTF-16 with a byte-order mark");
  TKeepListLoad load;
  TKeepPathResolver resolver;
  for (const std::wstring& path : parsed.Paths()) load.List.Add(path, resolver.Resolve(path));
  return load;
}

void SaveKeepList(const std::wstring& fileName, const TKeepList& list) {
  const std::string text = KeepListText(list);
  const std::wstring temporary = fileName + L".new";
  {
    UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!file) throw EKeepListWriteError(L"Unable to write to " + fileName);
    DWORD written = 0;
    const bool ok = (text.empty() || WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written,
                                               nullptr)) &&
                    written == text.size() && FlushFileBuffers(file.Get());
    if (!ok) {
      file.Reset();
      DeleteFileW(temporary.c_str());
      throw EKeepListWriteError(L"Unable to write to " + fileName);
    }
  }
  if (!MoveFileExW(temporary.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    throw EKeepListWriteError(L"Unable to write to " + fileName);
  }
}
