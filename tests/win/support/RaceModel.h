#pragma once
// The race suite's picture of one run's tree: every file, folder and link the run made or the
// adversary made, where each is now as far as the adversary knows (the removal only takes things
// away, so nothing the picture does not know of ever stands in a place), and every place each
// has been. Paths are relative to the run's folder, in lower case, without a trailing "\".
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace race {

enum class tKind { File, Folder, Link };

inline const char* NameOf(tKind kind) {
  switch (kind) {
    case tKind::File: return "file";
    case tKind::Folder: return "folder";
    case tKind::Link: return "link";
  }
  return "?";
}

struct tObject {
  tKind Kind = tKind::File;
  std::string Content;            // a file's, unique in the run: it finds the file anywhere
  uint64_t Inode = 0;             // finds a folder or a link anywhere (a rename keeps it)
  std::wstring Origin;            // where it was made
  std::set<std::wstring> EverAt;  // every path it has had
  std::wstring Target;            // a link's: the path it leads to
};

class tModel {
 public:
  int Add(tKind kind, const std::wstring& path, std::string content, uint64_t inode, std::wstring target = {}) {
    objects_.push_back({kind, std::move(content), inode, path, {path}, std::move(target)});
    at_[path] = int(objects_.size()) - 1;
    return int(objects_.size()) - 1;
  }

  // The object at from, and for a folder everything below it, moves to to.
  void Move(const std::wstring& from, const std::wstring& to) {
    std::vector<std::pair<std::wstring, int>> moving;
    for (auto it = at_.lower_bound(from); it != at_.end() && StartsWith(it->first, from); ++it)
      if (Below(it->first, from)) moving.push_back(*it);
    for (const auto& [path, id] : moving) at_.erase(path);
    for (const auto& [path, id] : moving) {
      const std::wstring now = to + path.substr(from.size());
      at_[now] = id;
      objects_[size_t(id)].EverAt.insert(now);
    }
  }

  // The objects at the two paths trade places (links: nothing lies below them).
  void Exchange(const std::wstring& first, const std::wstring& second) {
    const int a = at_.at(first), b = at_.at(second);
    at_[first] = b;
    at_[second] = a;
    objects_[size_t(a)].EverAt.insert(second);
    objects_[size_t(b)].EverAt.insert(first);
  }

  std::optional<int> At(const std::wstring& path) const {
    const auto it = at_.find(path);
    return it == at_.end() ? std::nullopt : std::optional<int>(it->second);
  }
  // Paths of the objects of a kind now below folder (itself excluded).
  std::vector<std::wstring> PathsBelow(const std::wstring& folder, tKind kind) const {
    std::vector<std::wstring> paths;
    for (auto it = at_.lower_bound(folder); it != at_.end() && StartsWith(it->first, folder); ++it)
      if (it->first != folder && Below(it->first, folder) && objects_[size_t(it->second)].Kind == kind)
        paths.push_back(it->first);
    return paths;
  }

  const tObject& Object(int id) const { return objects_[size_t(id)]; }
  size_t Size() const { return objects_.size(); }

  static bool StartsWith(const std::wstring& path, const std::wstring& prefix) {
    return path.compare(0, prefix.size(), prefix) == 0;
  }
  // The path is folder itself or lies below it.
  static bool Below(const std::wstring& path, const std::wstring& folder) {
    return StartsWith(path, folder) && (path.size() == folder.size() || path[folder.size()] == L'\\');
  }

 private:
  std::vector<tObject> objects_;
  std::map<std::wstring, int> at_;
};

}  // namespace race
