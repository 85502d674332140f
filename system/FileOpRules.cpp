/*
 * Builds the shell's NUL-separated path lists, the mail link and a deletion preset's options;
 * ItemList joins one SingleItemList per path, so a single empty or NUL-holding path refuses the
 * whole list.
 */
#include "system/FileOpRules.h"

std::optional<std::wstring> SingleItemList(const std::wstring& path) {
  if (path.empty() || path.find(L'\0') != std::wstring::npos) return std::nullopt;
  std::wstring list = path;
  list.push_back(L'\0');
  return list;
}

std::optional<std::wstring> ItemList(const std::vector<std::wstring>& paths) {
  if (paths.empty()) return std::nullopt;
  std::wstring list;
  for (const std::wstring& path : paths) {
    const auto item = SingleItemList(path);
    if (!item) return std::nullopt;
    // Each item brings its own NUL: {"a","b"} gives "a\0b\0", and the string's terminator adds the
    // final one.
    list += *item;
  }
  return list;
}

std::wstring MailToLink(const std::wstring& address, const std::wstring& subject) {
  if (address.empty()) return {};
  return L"mailto:" + address + L"?subject=" + subject;
}

tFileOpOptions DeletePresetOptions(tFileOpOptions options, bool toRecycleBin) {
  constexpr tFileOpOptions binBits = fooAllowUndo | fooWantNukeWarning;
  // For good, 0x041 becomes 0x040: both bin bits are cleared whatever the caller set.
  return toRecycleBin ? tFileOpOptions(options | binBits) : tFileOpOptions(options & ~binBits);
}
