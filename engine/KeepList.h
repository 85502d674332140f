#pragma once
// The keep-list: files and folders the user always keeps. A listed file comes up kept in every
// scan; a listed folder keeps every file below it. Paths compare as Windows compares names:
// without regard to letter case.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TKeepList {
 public:
  // Adds a file's full path, or a folder's ending with "\"; false when it was listed already.
  bool Add(std::wstring_view path);
  void Clear();
  bool Empty() const { return paths_.empty(); }
  // In the order they were added, as they were given.
  const std::vector<std::wstring>& Paths() const { return paths_; }

  // A folder (ending with "\") that is listed itself or lies below a listed folder.
  bool KeepsFolder(std::wstring_view folder) const;
  // Whether some listed file lies directly in this folder: only then are its files looked up.
  bool ListsFilesIn(std::wstring_view folder) const;
  // A file's full path: listed itself, or below a listed folder.
  bool KeepsFile(std::wstring_view path) const;

 private:
  std::vector<std::wstring> paths_;
  std::unordered_set<std::wstring> folded_;         // every path, folded
  std::unordered_set<std::wstring> fileFolders_;    // the folded folders of the listed files
};

// A path's letters folded for comparison: Latin and Cyrillic letters to upper case.
std::wstring FoldPathCase(std::wstring_view path);
