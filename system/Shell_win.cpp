/*
 * Wraps Windows shell, registry-association, message and volume calls behind the functions of
 * Shell.h. Paths of MAX_PATH characters or more go through ShellPathOf first, which tries their
 * short 8.3 form so the shell's length-limited calls can still take them. TListIcons keeps one
 * icon index per lower-case extension, plus one for the plain folder. For a type that HasOwnIcons
 * marks, it stores the OwnIcons marker, and each file of that type is then looked up by its own
 * path through GetSmallIconIndex.
 */
#include "system/Shell.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <vector>

#include "system/FileOpRules.h"
#include "system/ProgramValues.h"
#include "system/RemovalPathRules.h"

std::wstring ShellPathOf(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const std::wstring extended = ExtendedLengthPath(path);
  std::vector<wchar_t> buffer(extended.size() + 1);
  const DWORD n = GetShortPathNameW(extended.c_str(), buffer.data(), DWORD(buffer.size()));
  // A result of 0 is a failure, and a result at least the buffer's size is the size still needed;
  // in both cases the path goes back unchanged.
  if (n == 0 || n >= buffer.size()) return path;
  std::wstring shortPath = WithoutLongPathPrefix(std::wstring(buffer.data(), n));
  // The trailing backslash is put back because callers such as ShowProperties and
  // GetSmallIconIndex read it as "this is a folder".
  if (path.back() == L'\\' && (shortPath.empty() || shortPath.back() != L'\\')) shortPath += L'\\';
  // For example, a 300-character path whose short form has 120 characters comes back as those 120
  // characters; a short form still at 260 or more gives the original path.
  return shortPath.size() < MAX_PATH ? shortPath : path;
}

INT_PTR ExploreFolder(const std::wstring& target, int showMode) {
  const std::wstring reachable = ShellPathOf(target);
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"explore", reachable.c_str(), nullptr, nullptr, showMode));
}

void OpenWithDialog(const std::wstring& path) {
  const std::wstring parameters = L"shell32.dll,OpenAs_RunDLL " + ShellPathOf(path);
  ShellExecuteW(GetActiveWindow(), L"open", L"rundll32.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

INT_PTR OpenDocument(const std::wstring& target) {
  const INT_PTR result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), L"", L"", SW_SHOWNORMAL));
  // A failure returns the box's IDOK, which is 1, so any result of 32 or less still means the
  // document was not opened.
  if (result > 32) return result;
  return MessageBoxW(GetActiveWindow(), LoadPageFailureText, LoadPageFailureCaption, MB_OK | MB_ICONINFORMATION);
}

void SendMailTo(const std::wstring& address) {
  if (address.empty()) return;
  OpenDocument(MailToLink(address, ProgramTitle));
}

int GetSmallIconIndex(const std::wstring& path) {
  SHFILEINFOW info{};
  info.iIcon = -1;
  if (path.size() < MAX_PATH) {
    // Up to three look-ups are tried: first the path as it stands, then its short form, then the
    // name alone.
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) return -1;
    return info.iIcon;
  }
  const std::wstring reachable = ShellPathOf(path);
  if (reachable.size() < MAX_PATH &&
      SHGetFileInfoW(reachable.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
    return info.iIcon;
  // Beyond the shell's reach (Wine's shell takes no short names): the icon of a file or folder
  // of that name, if one is there.
  if (GetFileAttributesW(ExtendedLengthPath(path).c_str()) == INVALID_FILE_ATTRIBUTES) return -1;
  // Here the shell is given only the name, with the folder or file attribute. With
  // SHGFI_USEFILEATTRIBUTES nothing is read from disk, so the icon follows from the name's
  // extension and that attribute.
  const bool folder = path.back() == L'\\';
  std::wstring name = folder ? path.substr(0, path.size() - 1) : path;
  // For example, "C:\a\b\" becomes "b". A name with no backslash gives npos + 1 = 0, which keeps
  // the whole text.
  name = name.substr(name.rfind(L'\\') + 1);
  if (!SHGetFileInfoW(name.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                      SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
    return -1;
  return info.iIcon;
}

namespace {
// The comparison is exact, so the extension must already be lower-case, as IndexOf makes it. A
// DefaultIcon starting with %1 means each file supplies its own icon.
bool HasOwnIcons(const std::wstring& extension) {
  for (const wchar_t* own : {L".exe", L".ico", L".lnk", L".url", L".cur", L".ani", L".pif", L".scf", L".msc", L".cpl",
                             L".scr", L".appref-ms", L".library-ms"})
    if (extension == own) return true;
  wchar_t icon[MAX_PATH + 8] = {};
  DWORD length = DWORD(std::size(icon));
  if (SUCCEEDED(AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_DEFAULTICON, extension.c_str(), nullptr, icon,
                                  &length)) &&
      (wcsncmp(icon, L"%1", 2) == 0 || wcsncmp(icon, L"\"%1", 3) == 0))
    return true;
  HKEY type = nullptr;
  if (FAILED(AssocQueryKeyW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCKEY_CLASS, extension.c_str(), nullptr, &type))) return false;
  HKEY handler = nullptr;
  const bool hasHandler = RegOpenKeyExW(type, L"ShellEx\\IconHandler", 0, KEY_READ, &handler) == ERROR_SUCCESS;
  // The handler key is only tested for existence and is closed at once. The class key is closed on
  // every path after AssocQueryKeyW succeeds.
  if (handler) RegCloseKey(handler);
  RegCloseKey(type);
  return hasHandler;
}
}  // namespace

int TListIcons::IndexOf(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
  // A path that cannot be read gives -1 and leaves the cache untouched.
  if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // A folder made read-only or system may show its own icon (desktop.ini).
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) return GetSmallIconIndex(path);
    return TypeIcon(L"\\", true);
  }
  const size_t nameStart = path.find_last_of(L"\\/") + 1;
  const size_t dot = path.rfind(L'.');
  // A dot before the last separator is not an extension: "C:\dir.v2\readme" gives "", while
  // "C:\x\Report.TXT" gives ".txt". All extensionless files share the "" entry.
  std::wstring extension = dot != std::wstring::npos && dot >= nameStart ? path.substr(dot) : std::wstring();
  if (!extension.empty()) CharLowerBuffW(extension.data(), DWORD(extension.size()));
  const int icon = TypeIcon(extension, false);
  return icon == OwnIcons ? GetSmallIconIndex(path) : icon;
}

int TListIcons::TypeIcon(const std::wstring& type, bool folder) {
  // Results are cached, including -1 and OwnIcons, so each type is asked of the shell at most once
  // for each TListIcons object.
  if (const auto known = byType_.find(type); known != byType_.end()) return known->second;
  int icon = OwnIcons;
  if (folder || !HasOwnIcons(type)) {
    SHFILEINFOW info{};
    // This is a made-up name such as "file.txt"; only its extension and the attribute matter.
    const std::wstring name = folder ? L"folder" : L"file" + type;
    icon = SHGetFileInfoW(name.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                          SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES)
               ? info.iIcon
               : -1;
  }
  byType_.emplace(type, icon);
  return icon;
}

std::wstring SystemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // FormatMessage allocated the buffer, so LocalFree releases it. An unknown code gives length 0
  // and an empty text.
  std::wstring text(buffer ? buffer : L"", length);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return text;
}

UINT VolumeDriveType(const std::wstring& path) {
  wchar_t volume[MAX_PATH] = L"";
  // GetVolumePathNameW gives the mount point, for example "C:\" for "C:\a\b"; if it fails, the
  // result is DRIVE_UNKNOWN.
  if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH)) return DRIVE_UNKNOWN;
  return GetDriveTypeW(volume);
}

bool DriveHasRecycleBin(const std::wstring& path, UINT driveType) {
  switch (driveType) {
    case DRIVE_FIXED:
      return true;
    case DRIVE_REMOVABLE: {
      wchar_t volume[MAX_PATH] = L"";
      if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH)) return false;
      SHQUERYRBINFO info{};
      info.cbSize = sizeof(info);
      // A removable drive counts as having a bin only when the shell answers the query for that
      // volume.
      return SUCCEEDED(SHQueryRecycleBinW(volume, &info));
    }
    default:
      return false;
  }
}
