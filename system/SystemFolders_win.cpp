/*
 * Windows side of the system-folder look-ups. GetSystemPath asks the system's directory calls, and
 * GetShellFolder reads the per-user "Shell Folders" registry values. GetSpecialFolder turns a
 * SpecialFolders row's identifier into an item list, then asks the desktop folder for its parsing
 * name and display name and gets its small icon. BrowseForFolder runs the chooser inside its own
 * COM scope. Item lists and shell strings are held in CoTaskMemPtr so the shell's task memory is
 * released.
 */
#include "system/SystemFolders.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "system/ComScope_win.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/Shell.h"

namespace {
// Calls a "fill this buffer" system function with a buffer of MAX_PATH characters.
template <typename Call>
std::wstring FromBuffer(Call call) {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD n = call(buffer, DWORD(MAX_PATH));
  // A result of 0 is a failure. A result of MAX_PATH or more is the size a longer folder needs, so
  // an empty text is returned rather than a cut-off one.
  return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

std::wstring WindowsFolder() {
  return FromBuffer([](wchar_t* b, DWORD size) { return DWORD(GetWindowsDirectoryW(b, size)); });
}

std::wstring LookUp(tSystemPath kind) {
  switch (kind) {
    // GetCurrentDirectoryW and GetTempPathW take the size first, so these lambdas swap the order.
    case spCurrentDir: return FromBuffer([](wchar_t* b, DWORD size) { return GetCurrentDirectoryW(size, b); });
    case spWindowsDir: return WindowsFolder();
    case spSystemDir: return FromBuffer([](wchar_t* b, DWORD size) { return DWORD(GetSystemDirectoryW(b, size)); });
    // For example, "C:\Windows" gives "C:" and then "C:\Program Files".
    case spProgramFiles: return DriveOf(WindowsFolder()) + L"\\Program Files";
    case spTempDir: return FromBuffer([](wchar_t* b, DWORD size) { return GetTempPathW(size, b); });
    case spInfDir: return WindowsFolder() + L"\\Inf";
    case spFontsDir: return WindowsFolder() + L"\\Fonts";
  }
  return {};
}

// The shell's item identifier list of a special folder; empty when the system does not know it.
CoTaskMemPtr<ITEMIDLIST> SpecialFolderList(int id) {
  CoTaskMemPtr<ITEMIDLIST> list;
  // On failure the list is reset, so an empty list means the folder is unknown. GetDisplayName
  // then returns empty names for it.
  if (FAILED(SHGetSpecialFolderLocation(GetActiveWindow(), id, list.Put()))) list.Reset();
  return list;
}

}  // namespace

std::wstring GetSystemPath(tSystemPath kind, bool withSeparator) {
  const std::wstring path = LookUp(kind);
  return withSeparator ? WithSeparator(path) : path;
}

std::wstring GetShellFolder(int index, bool withSeparator) {
  if (index < 0 || index >= ShellFolderCount) throw EFailure(L"Shell folder index out of range");
  std::wstring value;
  UniqueRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    KEY_READ, key.Put()) == ERROR_SUCCESS) {
    const wchar_t* name = ShellFolderNames[index];
    DWORD type = 0, bytes = 0;
    // The first query gets only the type and size, so a value that is not text is refused before
    // its data is read.
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS) {
      if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw EFailure(L"Invalid data type for '" + std::wstring(name) + L"'");
      // The zero-filled buffer is one character longer than the data, so a value stored without a
      // final NUL still ends.
      std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 1, L'\0');
      DWORD size = bytes;
      if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
          ERROR_SUCCESS)
        value.assign(data.data());  // up to the first NUL, stored or added
    }
  }
  return withSeparator ? WithSeparator(value) : value;
}

std::wstring GetDisplayName(IShellFolder* folder, const ITEMIDLIST* item, int form) {
  static constexpr SHGDNF Forms[] = {SHGDN_NORMAL, SHGDN_INFOLDER, SHGDN_FORPARSING};
  if (!folder || !item || form < 0 || form > 2) return {};
  STRRET name{};
  if (FAILED(folder->GetDisplayNameOf(item, Forms[form], &name))) return {};
  CoTaskMemPtr<wchar_t> text;
  // StrRetToStrW copies the STRRET into task memory, which text releases.
  if (FAILED(StrRetToStrW(&name, item, text.Put())) || !text) return {};
  return text.Get();
}

void GetSpecialFolder(int row, tSpecialFolderNameIcon& folder) {
  if (row < 0 || row >= SpecialFolderCount) throw EFailure(L"Special folder row out of range");
  ComPtr<IShellFolder> desktop;
  // The desktop folder is required, so its absence is raised as an error rather than giving empty
  // names.
  if (FAILED(SHGetDesktopFolder(desktop.Put())) || !desktop) throw EFailure(L"The desktop shell folder is not available");
  const CoTaskMemPtr<ITEMIDLIST> list = SpecialFolderList(SpecialFolders[row].Id);
  // A virtual folder, such as RecycleBinRow's identifier 10, has a shell parsing form here and no
  // file path.
  folder.ParsingName = GetDisplayName(desktop.Get(), list.Get(), 2);
  folder.DisplayName = GetDisplayName(desktop.Get(), list.Get(), 0);
  folder.IconIndex = GetSmallIconIndex(folder.ParsingName);
}

bool BrowseForFolder(HWND owner, std::wstring& folder, const std::wstring& title) {
  TComScope com;
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pszDisplayName = displayName;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  const CoTaskMemPtr<ITEMIDLIST> chosen(SHBrowseForFolderW(&info));
  if (!chosen) return false;
  wchar_t path[MAX_PATH] = {};
  // SHGetPathFromIDListW fails for an item with no file-system path, and the folder is then left
  // as it was.
  if (!SHGetPathFromIDListW(chosen.Get(), path) || !*path) return false;
  folder = WithSeparator(path);
  return true;
}
