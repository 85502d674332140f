#pragma once
// The keep-list: files and folders the user always keeps. A listed file comes up kept in every
// scan; a listed folder keeps every file below it.
//
// Each entry is kept as the user spelled it (that is what its file holds) and compared in the
// form its caller resolved it to: where it really is on disk, short names expanded, a mapped
// drive as its network path, without the "\\?\" prefix. A line without a trailing "\" names a
// file or a folder, whichever is found there; a resolved form that ends with "\" is a folder only.
// Letter case is compared by the fold the list is made with: the platform's own rule on Windows.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Maps a path to the form two paths share exactly when they differ only in letter case.
using TCaseFold = std::wstring (*)(std::wstring_view path);

// The portable fold: Latin and Cyrillic letters to upper case.
std::wstring FoldPathCase(std::wstring_view path);

// The path without its "\\?\" or "\\?\UNC\" prefix ("\\?\UNC\srv\share" is "\\srv\share").
std::wstring WithoutExtendedPrefix(std::wstring_view path);

class TKeepList {
 public:
  explicit TKeepList(TCaseFold fold = FoldPathCase) : fold_(fold) {}

  // Adds a file's full path, or a folder's ending with "\", compared as resolved and as spelled;
  // false when it was listed already (in any spelling that resolves alike).
  bool Add(std::wstring_view path, std::wstring_view resolved);
  // Compared as spelled, without the "\\?\" prefix.
  bool Add(std::wstring_view path) { return Add(path, WithoutExtendedPrefix(path)); }
  void Clear();
  bool Empty() const { return paths_.empty(); }
  // In the order they were added, as they were given.
  const std::vector<std::wstring>& Paths() const { return paths_; }
  TCaseFold Fold() const { return fold_; }

  // Queries take paths in the resolved form.
  // A folder (ending with "\") that is listed itself or lies below a listed folder.
  bool KeepsFolder(std::wstring_view folder) const;
  // Whether some listed file lies directly in this folder: only then are its files looked up.
  bool ListsFilesIn(std::wstring_view folder) const;
  // A file's full path: listed itself, or below a listed folder.
  bool KeepsFile(std::wstring_view path) const;

 private:
  bool Insert(std::wstring folded);
  bool KeepsFoldedFolder(const std::wstring& folded) const;

  TCaseFold fold_;
  std::vector<std::wstring> paths_;
  std::unordered_set<std::wstring> files_;        // folded
  std::unordered_set<std::wstring> folders_;      // folded, each ending with "\"
  std::unordered_set<std::wstring> fileFolders_;  // the folded folders of the files
};

// The keep-list applied to one scan. Its found paths begin with the root as it was chosen; they
// are compared as the root's resolved path (RootFinalPath) followed by the rest, so they meet the
// list's resolved entries. Without a resolved root, paths are compared as they are.
class TKeepScope {
 public:
  explicit TKeepScope(const TKeepList& list, std::wstring rootFolder = {}, std::wstring rootFinalPath = {});
  bool Empty() const { return list_.Empty(); }
  bool KeepsFolder(std::wstring_view folder) const { return list_.KeepsFolder(Resolved(folder)); }
  bool ListsFilesIn(std::wstring_view folder) const { return list_.ListsFilesIn(Resolved(folder)); }
  bool KeepsFile(std::wstring_view path) const { return list_.KeepsFile(Resolved(path)); }

 private:
  std::wstring Resolved(std::wstring_view path) const;

  const TKeepList& list_;
  std::wstring rootFolder_;
  std::wstring rootFinalPath_;
};
