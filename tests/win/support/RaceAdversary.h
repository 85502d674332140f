#pragma once
// Another program in a race run: a thread of its own that renames files and folders, swaps
// them, puts a folder or a link where a file was, and re-points links, at random moments while
// the removal runs (free-running) and at the removal's seams, where the removal waits for it.
// It never destroys anything: moves go to free names only, so every file, folder and link can be
// found afterwards by its content or inode. Every step it takes is entered in the run's model
// and in its log.
//
// Where the adversary runs at the seams only, nothing else changes the tree while a seam runs,
// so what stands at a found name then is the file the removal checked: the adversary pins it.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cwctype>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "system/Handles.h"
#include "system/SafeRemoval.h"
#include "tests/win/support/RaceTree.h"

namespace race {

struct tAdversaryPlan {
  bool FreeRunning = false;
  bool AtSeams = false;
  int FreeMoves = 0;      // moves at random moments in the first MaxDelayMs of the removal
  int MaxDelayMs = 40;
  int HeldFiles = 0;      // found or kept files held open for the whole removal
  bool HeldWithoutAnySharing = false;  // else reading and writing are shared, deletion not
};

class tAdversary {
 public:
  tAdversary(tRunTree& tree, const tAdversaryPlan& plan, uint64_t seed) : tree_(tree), plan_(plan), random_(seed) {
    // Also by the path below the root's final path, should the removal hand that to a seam.
    const std::wstring real = FolderFinalPath(tree.Folder + L"real\\");
    for (size_t i = 0; i < tree.Found.size(); ++i) {
      indexOf_[Lower(tree.Found[i])] = i;
      indexOf_[Lower(real + tree.Slots[i].substr(5))] = i;
    }
  }
  tAdversary(const tAdversary&) = delete;
  tAdversary& operator=(const tAdversary&) = delete;
  ~tAdversary() { Stop(); }

  // Holds the files it is to hold, then starts its clock for the free-running moves.
  void Start() {
    thread_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return started_; });
  }
  // Ends the thread and lets go of the held files.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    held_.clear();
  }

  // Called by the removal at a seam with the found files it is about to act on.
  void AtSeam(const std::vector<std::wstring>& paths) {
    std::unique_lock lock(mutex_);
    std::vector<size_t> focus;
    for (const std::wstring& path : paths) {
      const auto it = indexOf_.find(Lower(path));
      if (it == indexOf_.end()) continue;
      focus.push_back(it->second);
      if (plan_.FreeRunning) continue;
      const auto at = tree_.Model.At(tree_.Slots[it->second]);
      if (at && tree_.Model.Object(*at).Kind == tKind::File) pins_[it->second] = *at;
    }
    ++seams_;
    std::string named;
    for (size_t i : focus) named += " " + systest::Narrow(tree_.Slots[i]);
    log_.push_back("seam:" + named);
    if (!plan_.AtSeams || stop_) return;
    request_ = std::move(focus);
    requested_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return !requested_ || stop_; });
  }

  // Found index -> the file the removal checked there, from the last seam that named it.
  std::map<size_t, int> Pins() const {
    std::lock_guard lock(mutex_);
    return pins_;
  }
  std::vector<std::string> Log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  int Seams() const {
    std::lock_guard lock(mutex_);
    return seams_;
  }

 private:
  static std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = wchar_t(towlower(c));
    return text;
  }

  void Run() {
    std::unique_lock lock(mutex_);
    HoldFiles();
    std::vector<int> delays;
    if (plan_.FreeRunning)
      for (int i = 0; i < plan_.FreeMoves; ++i) delays.push_back(Between(random_, 0, plan_.MaxDelayMs * 1000));
    std::sort(delays.begin(), delays.end());
    const auto start = std::chrono::steady_clock::now();
    started_ = true;
    changed_.notify_all();
    size_t next = 0;
    while (!stop_) {
      if (requested_) {
        if (Chance(random_, 0.6))
          for (int n = Between(random_, 1, 3); n-- > 0;) Act(request_);
        requested_ = false;
        changed_.notify_all();
        continue;
      }
      if (next < delays.size()) {
        const auto when = start + std::chrono::microseconds(delays[next]);
        if (changed_.wait_until(lock, when, [&] { return stop_ || requested_; })) continue;
        Act({});
        ++next;
        continue;
      }
      changed_.wait(lock, [&] { return stop_ || requested_; });
    }
  }

  void HoldFiles() {
    std::vector<std::wstring> files = tree_.Model.PathsBelow(L"real", tKind::File);
    std::shuffle(files.begin(), files.end(), random_);
    const DWORD sharing = plan_.HeldWithoutAnySharing ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    for (int i = 0; i < plan_.HeldFiles && i < int(files.size()); ++i) {
      held_.emplace_back(CreateFileW(tree_.Full(files[size_t(i)]).c_str(), GENERIC_READ, sharing, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
      log_.push_back("holds " + systest::Narrow(files[size_t(i)]) + (held_.back() ? "" : " (failed)"));
    }
  }

  // One change, aimed at the focus (found indices) when there is one, else at any found file.
  void Act(const std::vector<size_t>& focus) {
    switch (Between(random_, 0, 11)) {
      case 0:
      case 1: MoveAway(FoundFile(focus)); break;
      case 2:
      case 3: Swap(FoundFile(focus), AnyFile()); break;
      case 4: FileToFolder(FoundFile(focus)); break;
      case 5: FolderSwap(FolderOnTheWay(focus), AnyFolder()); break;
      case 6: FileToLink(FoundFile(focus)); break;
      case 7: FolderToLink(FolderOnTheWay(focus)); break;
      case 8:
      case 9: Repoint(); break;
      default: IntoPlace(FoundFile(focus), AnyFile()); break;
    }
  }

  // ---- picking, from the model ----
  template <class T>
  const T* Pick(const std::vector<T>& items) {
    return items.empty() ? nullptr : &items[size_t(Between(random_, 0, int(items.size()) - 1))];
  }
  std::wstring FoundFile(const std::vector<size_t>& focus) {
    std::vector<std::wstring> slots;
    for (size_t i = 0; i < tree_.Slots.size(); ++i) {
      if (!focus.empty() && std::find(focus.begin(), focus.end(), i) == focus.end()) continue;
      const auto at = tree_.Model.At(tree_.Slots[i]);
      if (at && tree_.Model.Object(*at).Kind == tKind::File) slots.push_back(tree_.Slots[i]);
    }
    const std::wstring* slot = Pick(slots);
    return slot ? *slot : AnyFile();
  }
  std::vector<std::wstring> Below(std::initializer_list<const wchar_t*> tops, tKind kind) const {
    std::vector<std::wstring> all;
    for (const wchar_t* top : tops) {
      auto paths = tree_.Model.PathsBelow(top, kind);
      all.insert(all.end(), paths.begin(), paths.end());
    }
    return all;
  }
  std::wstring AnyFile() {
    const auto files = Below({L"real", L"outside", L"other", L"aside"}, tKind::File);
    const std::wstring* file = Pick(files);
    return file ? *file : std::wstring();
  }
  std::wstring AnyFolder() {
    const auto folders = Below({L"real", L"outside", L"other", L"aside"}, tKind::Folder);
    const std::wstring* folder = Pick(folders);
    return folder ? *folder : std::wstring();
  }
  // The folder of a found file, below real\ (real\ itself is left alone).
  std::wstring FolderOnTheWay(const std::vector<size_t>& focus) {
    const std::wstring file = FoundFile(focus);
    const size_t at = file.rfind(L'\\');
    const std::wstring folder = at == std::wstring::npos ? std::wstring() : file.substr(0, at);
    if (folder.find(L'\\') != std::wstring::npos && tree_.Model.At(folder)) return folder;
    const auto folders = Below({L"real"}, tKind::Folder);
    const std::wstring* any = Pick(folders);
    return any ? *any : std::wstring();
  }
  std::wstring SpareLink() {
    const auto links = Below({L"links"}, tKind::Link);
    const std::wstring* link = Pick(links);
    return link ? *link : std::wstring();
  }
  // A free name: in aside\, or beside the thing it is for.
  std::wstring FreeName(const std::wstring& beside) {
    const std::wstring name = L"m" + std::to_wstring(++free_) + L".tmp";
    const size_t at = beside.rfind(L'\\');
    if (Chance(random_, 0.5) && at != std::wstring::npos) return beside.substr(0, at + 1) + name;
    return L"aside\\" + name;
  }

  // ---- steps: each done on disk, then entered in the model if it was done ----
  bool Step(const std::string& what, bool done) {
    log_.push_back(what + (done ? "" : " (refused, error " + std::to_string(GetLastError()) + ")"));
    return done;
  }
  bool Move(const std::wstring& from, const std::wstring& to) {
    const auto at = tree_.Model.At(from);
    if (from.empty() || to.empty() || !at || tree_.Model.At(to)) return false;
    const bool link = tree_.Model.Object(*at).Kind == tKind::Link;
    // Wine's MoveFileExW would move a link's target: a link is moved as itself.
    const bool done = link ? unixtree::MoveAsItself(tree_.Full(from), tree_.Full(to))
                           : MoveFileExW(tree_.Full(from).c_str(), tree_.Full(to).c_str(), 0) != FALSE;
    if (Step("move " + systest::Narrow(from) + " -> " + systest::Narrow(to), done)) tree_.Model.Move(from, to);
    return done;
  }

  void MoveAway(const std::wstring& file) { Move(file, FreeName(file)); }
  void Swap(const std::wstring& a, const std::wstring& b) {
    if (a == b || b.empty()) return;
    const std::wstring parked = FreeName(a);
    if (Move(a, parked) && Move(b, a)) Move(parked, b);
  }
  void IntoPlace(const std::wstring& place, const std::wstring& other) {
    if (place == other || other.empty()) return;
    if (Move(place, FreeName(place))) Move(other, place);
  }
  void FileToFolder(const std::wstring& file) {
    if (!Move(file, FreeName(file))) return;
    if (Step("make folder " + systest::Narrow(file), tree_.MakeFolder(file))) {
      const std::wstring inner = file + L"\\inner" + std::to_wstring(++free_) + L".tmp";
      Step("make file " + systest::Narrow(inner), tree_.MakeFile(inner));
    }
  }
  void FolderSwap(const std::wstring& folder, const std::wstring& other) {
    if (folder.empty() || other.empty() || tModel::Below(folder, other) || tModel::Below(other, folder)) return;
    if (Move(folder, L"aside\\m" + std::to_wstring(++free_))) Move(other, folder);
  }
  void FileToLink(const std::wstring& file) {
    const std::wstring link = SpareLink();
    if (!link.empty() && Move(file, FreeName(file))) Move(link, file);
  }
  void FolderToLink(const std::wstring& folder) {
    const std::wstring link = SpareLink();
    if (!folder.empty() && !link.empty() && Move(folder, L"aside\\m" + std::to_wstring(++free_))) Move(link, folder);
  }
  // A link of the tree (the chosen folder's most often) trades places with a spare one.
  void Repoint() {
    std::vector<std::wstring> links = Below({L"real"}, tKind::Link);
    if (tree_.Model.At(L"via")) links.insert(links.end(), 3, L"via");
    const std::wstring* link = Pick(links);
    if (!link) return;
    const std::wstring spare = *link == L"via" && tree_.Model.At(L"links\\root") ? L"links\\root" : SpareLink();
    if (spare.empty()) return;
    const bool done = unixtree::Exchange(tree_.Full(*link), tree_.Full(spare));
    if (Step("re-point " + systest::Narrow(*link) + " <-> " + systest::Narrow(spare), done))
      tree_.Model.Exchange(*link, spare);
  }

  tRunTree& tree_;
  const tAdversaryPlan plan_;
  std::mt19937_64 random_;
  std::map<std::wstring, size_t> indexOf_;

  mutable std::mutex mutex_;  // the model, the log, the pins and the requests
  std::condition_variable changed_;
  bool started_ = false, stop_ = false, requested_ = false;
  std::vector<size_t> request_;
  std::map<size_t, int> pins_;
  std::vector<std::string> log_;
  int seams_ = 0, free_ = 0;
  std::vector<UniqueHandle> held_;
  std::thread thread_;
};

}  // namespace race
