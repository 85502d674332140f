#pragma once
// The invariants of one race run, judged from the disk afterwards: the run's folder and the
// trash, looked at without following links, every file known by its content and every folder
// and link by its inode, against the model of where each has been.
//
// Exact, with no tolerance. What a correct removal may do under this adversary:
//  - remove (to the bin, or for good where asked) a regular file that stood at a found name
//    below the resolved root; in Recycle Bin mode, whatever another program swapped into a
//    found name may also reach the bin with the shell's by-path move (never for good), and so
//    may what a link swapped in led to (Wine's shell moves a link's target, not the link);
//  - say Removed only when a file that stood at that name left, into the bin in Recycle Bin mode
//    (where the adversary pinned the checked file: exactly that file);
//  - say anything else only when a file that stood there is still on disk, or was moved by the
//    adversary to another found name (pinned: exactly the checked file).
// The letters are the invariants' own: (a) nothing else changed, (b) nothing deleted for good
// in Recycle Bin mode, (c) each entry's outcome matches the disk, (d) the shell never asked.
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "system/RemovalOutcome.h"
#include "tests/win/support/RaceModel.h"
#include "tests/win/support/RemovalFixture.h"
#include "tests/win/support/UnixTree.h"

namespace race {

struct tRunFacts {
  bool ToRecycleBin = true;
  std::vector<tRemovalOutcome> Outcomes;  // one per found file
  std::map<size_t, int> Pins;             // found index -> the checked file
  std::vector<std::wstring> Questions;    // what the shell asked
  std::wstring TrashFiles;                // the trash's files folder (Windows path, ending with "\")
  bool ShellChecksEachItem = true;        // the system's per-item operation is there (not Wine)
};

struct tViolation {
  // 'a' to 'd'; 'w' is the one outcome a system without the per-item operation cannot tell (see
  // JudgeRun), counted and printed but not a failure.
  char Invariant;
  std::string Text;
};

namespace verdict_detail {

struct tSeen {
  tKind Kind = tKind::File;
  uint64_t Inode = 0;
  std::string Content;
  std::wstring Path;  // Windows path
  size_t Top = 0;     // in the trash: the index of the item the bin took it with
};

// Everything below a folder, links not followed. top: the item each belongs to (npos: itself).
inline void Walk(const std::wstring& folder, std::vector<tSeen>& seen, size_t top) {
  const std::string unix = systest::UnixPathOf(folder);
  for (const std::string& name : unixtree::List(unix)) {
    const auto entry = unixtree::Look(unix + "/" + name);
    if (!entry || entry->Kind == unixtree::tEntry::tKind::Other) continue;
    tSeen item;
    item.Path = folder + std::wstring(name.begin(), name.end());
    item.Inode = entry->Inode;
    item.Kind = entry->Kind == unixtree::tEntry::tKind::File     ? tKind::File
                : entry->Kind == unixtree::tEntry::tKind::Folder ? tKind::Folder
                                                                 : tKind::Link;
    if (item.Kind == tKind::File) item.Content = systest::ReadFileBytes(item.Path);
    item.Top = top == std::string::npos ? seen.size() : top;
    seen.push_back(item);
    if (item.Kind == tKind::Folder) Walk(item.Path + L"\\", seen, seen.back().Top);
  }
}

// Which object of the model a thing seen is: a file by its content, a folder or link by its inode.
class tIdentities {
 public:
  explicit tIdentities(const tModel& model) {
    for (size_t id = 0; id < model.Size(); ++id) {
      const tObject& o = model.Object(int(id));
      if (o.Kind == tKind::File)
        byContent_[o.Content] = int(id);
      else
        byInode_[{o.Kind, o.Inode}] = int(id);
    }
  }
  int Of(const tSeen& item) const {  // -1: none
    if (item.Kind == tKind::File) {
      const auto it = byContent_.find(item.Content);
      return it == byContent_.end() ? -1 : it->second;
    }
    const auto it = byInode_.find({item.Kind, item.Inode});
    return it == byInode_.end() ? -1 : it->second;
  }

 private:
  std::map<std::string, int> byContent_;
  std::map<std::pair<tKind, uint64_t>, int> byInode_;
};

}  // namespace verdict_detail

// The run's tree before the removal, against the model: every thing on disk is the object the
// model has at its path, and every object is on disk. Empty when they agree.
inline std::string TreeDiffersFromModel(const tModel& model, const std::wstring& runFolder) {
  using namespace verdict_detail;
  std::vector<tSeen> disk;
  Walk(runFolder, disk, std::string::npos);
  const tIdentities identities(model);
  for (const tSeen& item : disk) {
    const std::wstring path = item.Path.substr(runFolder.size());
    const auto at = model.At(path);
    if (!at || identities.Of(item) != *at) return "the model does not know the " + std::string(NameOf(item.Kind)) + " " + systest::Narrow(path);
  }
  if (disk.size() != model.Size()) return std::to_string(model.Size()) + " objects in the model, " + std::to_string(disk.size()) + " on disk";
  return {};
}

inline std::vector<tViolation> JudgeRun(const tModel& model, const std::wstring& runFolder,
                                        const std::vector<std::wstring>& slots, const tRunFacts& facts) {
  using namespace verdict_detail;
  std::vector<tViolation> violations;
  auto violation = [&](char invariant, std::string text) { violations.push_back({invariant, std::move(text)}); };

  const tIdentities identities(model);
  auto identify = [&](const tSeen& item) { return identities.Of(item); };
  auto describe = [&](int id) {
    const tObject& o = model.Object(id);
    return std::string(NameOf(o.Kind)) + " " + systest::Narrow(o.Origin);
  };

  enum class tStatus { Present, Trashed, Gone };
  std::vector<tStatus> status(model.Size(), tStatus::Gone);
  std::vector<std::wstring> nowAt(model.Size());   // where a thing still on disk is
  std::vector<int> trashedWith(model.Size(), -1);  // the item the bin took it with, -1 unknown
  std::vector<tSeen> disk, trash;
  Walk(runFolder, disk, std::string::npos);
  Walk(facts.TrashFiles, trash, std::string::npos);
  for (const tSeen& item : disk) {
    const int id = identify(item);
    if (id < 0) continue;
    status[size_t(id)] = tStatus::Present;
    nowAt[size_t(id)] = item.Path.substr(runFolder.size());
  }
  for (size_t at = 0; at < trash.size(); ++at) {
    const tSeen& item = trash[at];
    const int id = identify(item);
    if (id < 0) {
      // Nothing the run made: the bin holds something that is no known thing any more.
      if (item.Top == at)
        violation(facts.ToRecycleBin ? 'b' : 'a', "an unknown " + std::string(NameOf(item.Kind)) + " in the bin: " +
                                                      systest::Narrow(item.Path));
      continue;
    }
    status[size_t(id)] = tStatus::Trashed;
    trashedWith[size_t(id)] = identify(trash[item.Top]);
  }

  auto atSlot = [&](int id, size_t slot) { return model.Object(id).EverAt.contains(slots[slot]); };
  auto atAnySlot = [&](int id, size_t except = SIZE_MAX) {
    for (size_t i = 0; i < slots.size(); ++i)
      if (i != except && atSlot(id, i)) return true;
    return false;
  };
  // Whatever stood where a link that stood at a found name leads.
  std::set<std::wstring> ledTo;
  for (size_t id = 0; id < model.Size(); ++id)
    if (model.Object(int(id)).Kind == tKind::Link && atAnySlot(int(id))) ledTo.insert(model.Object(int(id)).Target);
  auto mayReachTheBin = [&](int id) {
    if (id < 0) return false;
    if (atAnySlot(id)) return true;
    for (const std::wstring& path : model.Object(id).EverAt)
      if (ledTo.contains(path)) return true;
    return false;
  };
  auto removedAt = [&](int id) {
    for (size_t i = 0; i < slots.size(); ++i)
      if (atSlot(id, i) && facts.Outcomes[i].Result == tRemovalResult::Removed) return true;
    return false;
  };
  const tStatus left = facts.ToRecycleBin ? tStatus::Trashed : tStatus::Gone;
  auto where = [&](int id) {
    switch (status[size_t(id)]) {
      case tStatus::Present: return "on disk at " + systest::Narrow(nowAt[size_t(id)]);
      case tStatus::Trashed: return std::string("in the bin");
      case tStatus::Gone: return std::string("gone for good");
    }
    return std::string("?");
  };

  // (a), (b): every thing the run or the adversary made.
  for (size_t i = 0; i < model.Size(); ++i) {
    const int id = int(i);
    const tObject& o = model.Object(id);
    if (status[i] == tStatus::Trashed) {
      const int with = trashedWith[i];
      if (!facts.ToRecycleBin)
        violation('a', describe(id) + " went to the bin while deleting for good");
      else if (!mayReachTheBin(with))
        violation('a', describe(id) + " went to the bin" + (with == id ? "" : " inside " + (with < 0 ? "?" : describe(with))) +
                           ", never at a found name");
    } else if (status[i] == tStatus::Gone) {
      if (facts.ToRecycleBin)
        violation('b', describe(id) + " was deleted for good in Recycle Bin mode");
      else if (o.Kind != tKind::File || !atAnySlot(id))
        violation('a', describe(id) + " was destroyed, never a found file");
      else if (!removedAt(id))
        violation('c', describe(id) + " was destroyed, yet no entry at its names says Removed");
    }
  }
  if (facts.ToRecycleBin)
    for (size_t i = 0; i < facts.Outcomes.size(); ++i)
      if (facts.Outcomes[i].DeletedForGood)
        violation('b', "entry " + systest::Narrow(slots[i]) + " says it was deleted for good");
  for (const std::wstring& question : facts.Questions) violation('d', "the shell asked: " + systest::Narrow(question));

  // (c): every entry against the disk.
  for (size_t i = 0; i < slots.size(); ++i) {
    const tRemovalOutcome& outcome = facts.Outcomes[i];
    const std::string entry = "entry " + systest::Narrow(slots[i]) + " " + removaltest::NameOf(outcome.Result) +
                              (outcome.Result == tRemovalResult::Removed
                                   ? std::string()
                                   : std::string(" (") + removaltest::NameOf(outcome.Reason) + ")");
    std::vector<int> stood;  // the files that ever stood at its name
    for (size_t id = 0; id < model.Size(); ++id)
      if (model.Object(int(id)).Kind == tKind::File && atSlot(int(id), i)) stood.push_back(int(id));
    const auto pin = facts.Pins.find(i);
    const bool pinned = pin != facts.Pins.end();
    const std::vector<int> checked = pinned ? std::vector<int>{pin->second} : stood;
    std::string files;
    for (int id : checked) files += (files.empty() ? "" : "; ") + describe(id) + ", " + where(id);
    bool matches = false;
    if (outcome.Result == tRemovalResult::Removed) {
      for (int id : checked) matches = matches || status[size_t(id)] == left;
      // Without the per-item operation (Wine) the system cannot say where a held file went: a
      // checked file another program moved out of its folder after the last checks, something
      // else put at its name for the shell to take, reads as the shell's move. Nothing is lost
      // (the file is on disk, what the shell took is in the bin); only the entry's word is wrong.
      bool movedOut = !matches && facts.ToRecycleBin && !facts.ShellChecksEachItem && !checked.empty();
      for (int id : checked) movedOut = movedOut && status[size_t(id)] == tStatus::Present;
      if (movedOut)
        violation('w', entry + ": its checked file was moved out of its folder: " + files);
      else if (!matches)
        violation('c', entry + ", yet " + (pinned ? "its checked file was not removed: " : "no file that stood there was: ") + files);
    } else {
      for (int id : checked) matches = matches || status[size_t(id)] == tStatus::Present || atAnySlot(id, i);
      if (!matches)
        violation('c', entry + ", yet " + (pinned ? "its checked file left: " : "every file that stood there left: ") + files);
    }
  }
  return violations;
}

}  // namespace race
