#include "engine/KeepList.h"

std::wstring FoldPathCase(std::wstring_view path) {
  std::wstring folded(path);
  for (wchar_t& c : folded) {
    if (c >= L'a' && c <= L'z')
      c = wchar_t(c - (L'a' - L'A'));
    else if (c >= 0x430 && c <= 0x44F)  // а..я
      c = wchar_t(c - 0x20);
    else if (c >= 0x450 && c <= 0x45F)  // ѐ..џ (ё among them)
      c = wchar_t(c - 0x50);
  }
  return folded;
}

bool TKeepList::Add(std::wstring_view path) {
  if (path.empty()) return false;
  std::wstring folded = FoldPathCase(path);
  if (!folded_.insert(folded).second) return false;
  paths_.emplace_back(path);
  if (folded.back() != L'\\') {
    const size_t split = folded.rfind(L'\\');
    if (split != std::wstring::npos) fileFolders_.insert(folded.substr(0, split + 1));
  }
  return true;
}

void TKeepList::Clear() {
  paths_.clear();
  folded_.clear();
  fileFolders_.clear();
}

bool TKeepList::KeepsFolder(std::wstring_view folder) const {
  if (paths_.empty() || folder.empty()) return false;
  const std::wstring folded = FoldPathCase(folder);
  // The folder itself and each folder above it, longest first.
  for (size_t end = folded.size(); end > 0;) {
    if (folded_.count(folded.substr(0, end))) return true;
    if (end < 2) break;
    const size_t split = folded.rfind(L'\\', end - 2);
    if (split == std::wstring::npos) break;
    end = split + 1;
  }
  return false;
}

bool TKeepList::ListsFilesIn(std::wstring_view folder) const {
  return !fileFolders_.empty() && fileFolders_.count(FoldPathCase(folder)) != 0;
}

bool TKeepList::KeepsFile(std::wstring_view path) const {
  if (paths_.empty()) return false;
  if (folded_.count(FoldPathCase(path))) return true;
  const size_t split = path.rfind(L'\\');
  return split != std::wstring_view::npos && KeepsFolder(path.substr(0, split + 1));
}
