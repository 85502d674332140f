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

std::wstring WithoutExtendedPrefix(std::wstring_view path) {
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + std::wstring(path.substr(8));
  if (path.starts_with(L"\\\\?\\")) return std::wstring(path.substr(4));
  return std::wstring(path);
}

bool TKeepList::Insert(std::wstring folded) {
  if (folded.back() == L'\\') return folders_.insert(std::move(folded)).second;
  // Whatever is found under that name, file or folder, is kept.
  if (!files_.insert(folded).second) return false;
  const size_t split = folded.rfind(L'\\');
  if (split != std::wstring::npos) fileFolders_.insert(folded.substr(0, split + 1));
  folders_.insert(folded + L'\\');
  return true;
}

bool TKeepList::Add(std::wstring_view path, std::wstring_view resolved) {
  if (path.empty() || resolved.empty()) return false;
  if (!Insert(fold_(resolved))) return false;
  // The spelling is compared too, as the kind resolved: should the two ever part (a drive mapped
  // anew), the list keeps more, never less.
  std::wstring spelled = WithoutExtendedPrefix(path);
  if (!spelled.empty() && resolved.back() == L'\\' && spelled.back() != L'\\') spelled += L'\\';
  if (!spelled.empty() && (spelled.back() == L'\\') == (resolved.back() == L'\\')) Insert(fold_(spelled));
  paths_.emplace_back(path);
  return true;
}

void TKeepList::Clear() {
  paths_.clear();
  files_.clear();
  folders_.clear();
  fileFolders_.clear();
}

bool TKeepList::KeepsFoldedFolder(const std::wstring& folded) const {
  // The folder itself and each folder above it, longest first.
  for (size_t end = folded.size(); end > 0;) {
    if (folders_.count(folded.substr(0, end))) return true;
    if (end < 2) break;
    const size_t split = folded.rfind(L'\\', end - 2);
    if (split == std::wstring::npos) break;
    end = split + 1;
  }
  return false;
}

bool TKeepList::KeepsFolder(std::wstring_view folder) const {
  if (folders_.empty() || folder.empty()) return false;
  return KeepsFoldedFolder(fold_(folder));
}

bool TKeepList::ListsFilesIn(std::wstring_view folder) const {
  return !fileFolders_.empty() && fileFolders_.count(fold_(folder)) != 0;
}

bool TKeepList::KeepsFile(std::wstring_view path) const {
  if (paths_.empty()) return false;
  const std::wstring folded = fold_(path);
  if (files_.count(folded)) return true;
  const size_t split = folded.rfind(L'\\');
  return split != std::wstring::npos && !folders_.empty() && KeepsFoldedFolder(folded.substr(0, split + 1));
}

TKeepScope::TKeepScope(const TKeepList& list, std::wstring rootFolder, std::wstring rootFinalPath)
    : list_(list), rootFolder_(std::move(rootFolder)), rootFinalPath_(std::move(rootFinalPath)) {
  if (rootFinalPath_.empty()) rootFolder_.clear();
}

std::wstring TKeepScope::Resolved(std::wstring_view path) const {
  // Found paths begin with the root exactly as it was chosen.
  if (rootFolder_.empty() || !path.starts_with(rootFolder_)) return std::wstring(path);
  return rootFinalPath_ + std::wstring(path.substr(rootFolder_.size()));
}
