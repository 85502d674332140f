// The removal of found files in batches against one file at a time: another program changes
// files of a batch after they were checked, right before the batch's act, and every file must
// end as one removal at a time would leave it, with the same outcome and reason, the same files
// on disk and the same files in the trash. Runs in the child with a private trash (SafeRemoval.*).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "system/SafeRemoval.h"
#include "tests/win/support/RemovalFixture.h"

using namespace removaltest;

namespace {

class RemoveFoundFilesBatch : public RemovalFixture {
 protected:
  // A found file and what another program does to it.
  struct Item {
    const wchar_t* name;  // below found\ .
    std::function<void(RemoveFoundFilesBatch&, const std::wstring& path)> change;  // null: left alone
    tRemovalResult result;
    tRemovalReason reason;
    bool early = false;  // the change comes before the removal starts, not midway
  };
  struct Ending {
    std::vector<tRemovalOutcome> outcomes;
    Files tree;                        // the fixture afterwards
    std::vector<std::string> trashed;  // contents of the files the trash took, sorted
  };

  std::vector<std::wstring> MakeFiles(const std::vector<Item>& items) {
    std::vector<std::wstring> paths;
    EXPECT_TRUE(CreateDirectoryW((Found() + L"sub").c_str(), nullptr));
    for (const Item& item : items) {
      const std::wstring path = Found() + item.name;
      const std::wstring name = item.name;
      EXPECT_TRUE(WriteFileBytes(path, Narrow(name), name.starts_with(L"ro") ? FILE_ATTRIBUTE_READONLY : 0));
      paths.push_back(path);
    }
    return paths;
  }
  void Change(const std::vector<Item>& items, const std::vector<std::wstring>& paths, bool early) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].change && items[i].early == early) items[i].change(*this, paths[i]);
  }
  Ending EndingOf(std::vector<tRemovalOutcome> outcomes, const Files& trashBefore) {
    held_.Reset();
    Ending ending{std::move(outcomes), Snapshot(root_), {}};
    for (const auto& [name, bytes] : Snapshot(TrashFiles()))
      if (!trashBefore.count(name)) ending.trashed.push_back(bytes);
    std::sort(ending.trashed.begin(), ending.trashed.end());
    return ending;
  }

  // One at a time, the changes made before the removal reaches the files.
  Ending OneAtATime(const std::vector<Item>& items, bool toRecycleBin) {
    const std::vector<std::wstring> paths = MakeFiles(items);
    const std::vector<tFoundFacts> facts = ListedFacts(paths);  // as the scan saw them
    const tScanRoot root{Found(), FolderFinalPath(Found())};
    const Files trashBefore = Snapshot(TrashFiles());
    Change(items, paths, true);
    Change(items, paths, false);
    std::vector<tRemovalOutcome> outcomes;
    for (size_t i = 0; i < paths.size(); ++i)
      outcomes.push_back(RemoveFoundFile(paths[i], facts[i], root, toRecycleBin, nullptr));
    return EndingOf(std::move(outcomes), trashBefore);
  }

  // In one batch, the changes made once every file of it was checked and held.
  Ending Batched(const std::vector<Item>& items, bool toRecycleBin) {
    const std::vector<std::wstring> paths = MakeFiles(items);
    const std::vector<tFoundFacts> facts = ListedFacts(paths);  // as the scan saw them
    const tScanRoot root{Found(), FolderFinalPath(Found())};
    const Files trashBefore = Snapshot(TrashFiles());
    Change(items, paths, true);
    tRemovalSeams seams;
    int batches = 0;
    std::vector<std::wstring> checked;  // every file but those changed before the removal
    for (size_t i = 0; i < items.size(); ++i)
      if (!(items[i].change && items[i].early)) checked.push_back(paths[i]);
    seams.BeforeBatchAct = [&](const std::vector<std::wstring>& batch) {
      ++batches;
      EXPECT_EQ(batch, checked) << "these files passed their first check: the changes come midway";
      Change(items, paths, false);
    };
    Ending ending = EndingOf(RemoveFoundFiles(paths, facts, root, toRecycleBin, nullptr, seams), trashBefore);
    EXPECT_EQ(batches, 1);
    return ending;
  }

  void Compare(const std::vector<Item>& items, bool toRecycleBin) {
    SCOPED_TRACE(toRecycleBin ? "to the bin" : "for good");
    const Ending single = OneAtATime(items, toRecycleBin);
    TearDown();
    SetUp();
    const Ending batched = Batched(items, toRecycleBin);
    ASSERT_EQ(batched.outcomes.size(), items.size());
    ASSERT_EQ(single.outcomes.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(Narrow(items[i].name));
      EXPECT_STREQ(NameOf(single.outcomes[i].Result), NameOf(items[i].result));
      EXPECT_STREQ(NameOf(single.outcomes[i].Reason), NameOf(items[i].reason));
      EXPECT_STREQ(NameOf(batched.outcomes[i].Result), NameOf(items[i].result));
      EXPECT_STREQ(NameOf(batched.outcomes[i].Reason), NameOf(items[i].reason));
      EXPECT_FALSE(batched.outcomes[i].DeletedForGood);
    }
    EXPECT_EQ(batched.tree, single.tree) << "the same files stay on disk";
    EXPECT_EQ(batched.trashed, single.trashed) << "the same files reach the trash";
    EXPECT_EQ(single.trashed.size(), size_t(toRecycleBin ? 4 : 0));
    EXPECT_EQ(Snapshot(Outside()).size(), 1u) << "nothing outside the chosen folder goes";
  }

  // Another program moves the file away, out of the chosen folder. (A deletion by another
  // program while the batch holds the file cannot stand in here under Wine: Wine neither refuses
  // to open a file whose deletion is pending, as Windows does, nor reports it pending, so the
  // file still looks like itself until the program's own hold ends.)
  static void Vanish(RemoveFoundFilesBatch& f, const std::wstring& path) {
    const std::wstring away = f.root_ + L"away\\";
    CreateDirectoryW(away.c_str(), nullptr);
    EXPECT_TRUE(MoveFileExW(path.c_str(), (away + L"gone.tmp").c_str(), 0));
  }
  static void SwapForLink(RemoveFoundFilesBatch& f, const std::wstring& path) {
    ASSERT_TRUE(MoveFileExW(path.c_str(), (path + L"-moved").c_str(), 0));
    f.MakeLink(path, f.Outside() + L"target.txt");
  }
  static void HoldOpen(RemoveFoundFilesBatch& f, const std::wstring& path) { f.Hold(path); }
  // Another program has the file's folder open for deletion (all sharing allowed).
  static void HoldFolderForDeletion(RemoveFoundFilesBatch& f, const std::wstring& path) {
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    f.held_.Reset(CreateFileW(folder.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(f.held_);
  }
};

using enum tRemovalReason;
constexpr auto Removed = tRemovalResult::Removed;
constexpr auto Failed = tRemovalResult::Failed;

TEST_F(RemoveFoundFilesBatch, FilesChangedMidwayEndAsOneAtATimeWouldLeaveThem) {
  const std::vector<Item> items = {
      {L"a.tmp", nullptr, Removed, None},
      {L"gone.tmp", Vanish, Failed, Vanished},
      {L"link.tmp", SwapForLink, Failed, NotRegularFile},
      {L"ro.tmp", nullptr, Removed, None},
      {L"sub\\b.tmp", nullptr, Removed, None},
      {L"held.tmp", HoldOpen, Failed, InUse},
      {L"z.tmp", nullptr, Removed, None},
  };
  Compare(items, true);
  TearDown();
  SetUp();
  // For good, the checked files stay open for deletion without delete sharing until their act:
  // nobody can change one midway (the next test), so the changes come before the removal.
  std::vector<Item> forGood = items;
  for (Item& item : forGood) item.early = true;
  Compare(forGood, false);
}

TEST_F(RemoveFoundFilesBatch, ForGoodAFolderOpenForDeletionElsewhereEndsAsOneAtATime) {
  // Another program may rename or delete that folder at any moment: neither the batch nor one
  // deletion at a time can hold it, so its file stays, in use; the others go.
  std::vector<Item> items = {
      {L"a.tmp", nullptr, Removed, None},
      {L"sub\\b.tmp", HoldFolderForDeletion, Failed, InUse},
      {L"z.tmp", nullptr, Removed, None},
  };
  items[1].early = true;
  Compare(items, false);
}

TEST_F(RemoveFoundFilesBatch, ForGoodNobodyCanChangeACheckedFileBeforeItsAct) {
  const std::vector<Item> items = {
      {L"a.tmp", nullptr, Removed, None},
      {L"b.tmp", nullptr, Removed, None},
      {L"ro.tmp", nullptr, Removed, None},
      {L"sub\\c.tmp", nullptr, Removed, None},
  };
  const std::vector<std::wstring> paths = MakeFiles(items);
  const std::wstring other = Outside() + L"other.tmp";
  ASSERT_TRUE(WriteFileBytes(other, "someone else's"));
  const tScanRoot root{Found(), FolderFinalPath(Found())};
  const Files trashBefore = Snapshot(TrashFiles());
  tRemovalSeams seams;
  int batches = 0;
  seams.BeforeBatchAct = [&](const std::vector<std::wstring>& batch) {
    ++batches;
    EXPECT_EQ(batch, paths);
    const std::wstring away = root_ + L"away.tmp";
    const struct {
      const char* what;
      std::function<BOOL()> act;
    } changes[] = {
        {"move a file away", [&] { return MoveFileExW(paths[0].c_str(), away.c_str(), 0); }},
        {"delete a file", [&] { return DeleteFileW(paths[1].c_str()); }},
        {"put another file in a file's place",
         [&] { return MoveFileExW(other.c_str(), paths[1].c_str(), MOVEFILE_REPLACE_EXISTING); }},
        {"rename a file's folder", [&] { return MoveFileExW((Found() + L"sub").c_str(), (Found() + L"bus").c_str(), 0); }},
    };
    for (const auto& change : changes) {
      SCOPED_TRACE(change.what);
      EXPECT_FALSE(change.act());
      const DWORD error = GetLastError();
      EXPECT_TRUE(error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) << error;
    }
  };
  const std::vector<tRemovalOutcome> outcomes = RemoveFoundFiles(paths, ListedFacts(paths), root, false, nullptr, seams);
  EXPECT_EQ(batches, 1);
  ASSERT_EQ(outcomes.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(Narrow(items[i].name));
    EXPECT_STREQ(NameOf(outcomes[i].Result), "Removed");
    EXPECT_STREQ(NameOf(outcomes[i].Reason), "None");
    EXPECT_FALSE(FileExists(paths[i]));
  }
  EXPECT_EQ(Snapshot(Outside()).size(), 2u) << "the other file and the one outside stay";
  EXPECT_TRUE(FileExists(other));
  EXPECT_EQ(Snapshot(TrashFiles()), trashBefore) << "nothing reaches the trash";
}

}  // namespace
