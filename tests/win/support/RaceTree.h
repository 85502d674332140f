#pragma once
// One race run's tree, made at random from the run's seed:
//   real\     the folder the scan resolved: found files (*.tmp) at two depths, kept files
//             (*.txt), sometimes a sibling folder with no found file, a link to a folder
//             outside (dlink) and a link to a file outside named as a found file (flink.tmp);
//   outside\  what the links lead to;
//   other\    files at the found files' own names below it, for a re-pointed root to reach;
//   aside\    where the adversary puts what it moves away;
//   links\    links the adversary moves into places or trades with the tree's links;
//   via       sometimes the chosen folder: a link to real\ (links\root leads to other\).
// The found files are what a scan finds: regular files that match, never a link.
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/win/support/RaceModel.h"
#include "tests/win/support/SystemTestSupport.h"
#include "tests/win/support/UnixTree.h"

namespace race {

inline bool Chance(std::mt19937_64& random, double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
inline int Between(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// Creates a file that must not exist yet; never overwrites.
inline bool CreateNewFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

struct tRunTree {
  std::wstring Folder;              // the run's folder, ending with "\"
  std::wstring RootFolder;          // the folder the scan started from: via\ or real\ .
  std::vector<std::wstring> Found;  // the found files as the scan names them, in the removal's order
  std::vector<std::wstring> Slots;  // where each found file really is: real\... (model paths)
  tModel Model;
  uint64_t Seed = 0;

  std::wstring Full(const std::wstring& path) const { return Folder + path; }
  uint64_t InodeOf(const std::wstring& path) const {
    const auto entry = unixtree::Look(systest::UnixPathOf(Full(path)));
    return entry ? entry->Inode : 0;
  }
  // A content no other file of the run has.
  std::string NewContent(const std::wstring& path) {
    return "run " + std::to_string(Seed) + " #" + std::to_string(++made_) + " " + systest::Narrow(path);
  }

  // Each makes the thing on disk and enters it in the model; false when the system refused.
  bool MakeFolder(const std::wstring& path) {
    if (!CreateDirectoryW(Full(path).c_str(), nullptr)) return false;
    Model.Add(tKind::Folder, path, {}, InodeOf(path));
    return true;
  }
  bool MakeFile(const std::wstring& path) {
    std::string content = NewContent(path);
    if (!CreateNewFile(Full(path), content)) return false;
    Model.Add(tKind::File, path, std::move(content), InodeOf(path));
    return true;
  }
  bool MakeLink(const std::wstring& path, const std::wstring& target) {
    if (!unixtree::MakeLink(Full(path), Full(target))) return false;
    Model.Add(tKind::Link, path, {}, InodeOf(path), target);
    return true;
  }

 private:
  int made_ = 0;
};

// Makes the tree in folder (which exists and is empty). False when a step failed.
inline bool MakeRunTree(tRunTree& tree, std::mt19937_64& random, bool linkedRoot) {
  bool ok = true;
  auto folder = [&](const std::wstring& path) { ok = ok && tree.MakeFolder(path); };
  auto file = [&](const std::wstring& path) { ok = ok && tree.MakeFile(path); };
  auto link = [&](const std::wstring& path, const std::wstring& target) { ok = ok && tree.MakeLink(path, target); };
  std::vector<std::wstring> found;  // below real\ .
  auto foundFile = [&](const std::wstring& below) {
    file(L"real\\" + below);
    found.push_back(below);
  };

  for (const wchar_t* top : {L"real", L"outside", L"outside\\dir", L"other", L"aside", L"links"}) folder(top);
  const int top = Between(random, 2, 6);
  for (int i = 0; i < top; ++i) foundFile(L"f" + std::to_wstring(i) + L".tmp");
  for (int i = Between(random, 1, 2); i-- > 0;) file(L"real\\k" + std::to_wstring(i) + L".txt");
  const int subfolders = Between(random, 0, 2);
  for (int s = 0; s < subfolders; ++s) {
    const std::wstring sub = L"s" + std::to_wstring(s);
    folder(L"real\\" + sub);
    for (int i = Between(random, 0, 3); i-- > 0;) foundFile(sub + L"\\g" + std::to_wstring(i) + L".tmp");
    if (Chance(random, 0.5)) file(L"real\\" + sub + L"\\k.txt");
    if (Chance(random, 0.5)) {
      folder(L"real\\" + sub + L"\\t");
      for (int i = Between(random, 1, 2); i-- > 0;) foundFile(sub + L"\\t\\h" + std::to_wstring(i) + L".tmp");
    }
  }
  if (Chance(random, 0.5)) {  // a sibling folder no found file holds on to
    folder(L"real\\docs");
    file(L"real\\docs\\letter.txt");
  }
  file(L"outside\\target.tmp");
  file(L"outside\\dir\\inner.tmp");
  for (int i = Between(random, 1, 2); i-- > 0;) file(L"outside\\o" + std::to_wstring(i) + L".tmp");
  link(L"real\\dlink", L"outside\\dir");
  link(L"real\\flink.tmp", L"outside\\target.tmp");

  // A re-pointed root leads to other\, where every found name is taken too.
  for (const std::wstring& below : found) {
    for (size_t at = below.find(L'\\'); at != std::wstring::npos; at = below.find(L'\\', at + 1))
      if (!tree.Model.At(L"other\\" + below.substr(0, at))) folder(L"other\\" + below.substr(0, at));
    file(L"other\\" + below);
  }
  link(L"links\\d0", L"outside\\dir");
  link(L"links\\d1", L"other");
  link(L"links\\d2", subfolders > 0 ? L"real\\s0" : L"real");
  link(L"links\\f0", L"outside\\target.tmp");
  link(L"links\\f1", L"outside\\o0.tmp");
  if (linkedRoot) {
    link(L"via", L"real");
    link(L"links\\root", L"other");
  }
  if (!ok) return false;

  std::shuffle(found.begin(), found.end(), random);
  tree.RootFolder = tree.Folder + (linkedRoot ? L"via\\" : L"real\\");
  for (const std::wstring& below : found) {
    tree.Found.push_back(tree.RootFolder + below);
    tree.Slots.push_back(L"real\\" + below);
  }
  return true;
}

}  // namespace race
