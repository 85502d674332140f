// The removal at its seams with the shell: another program changes the tree while the shell's
// question is open, while the shell works through a batch, and between a batch's last checks and
// the shell's act. Real files, the real shell, a private trash (run in a child of their own).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "system/SafeRemoval.h"
#include "tests/win/support/PrivateTrashChild.h"
#include "tests/win/support/RemovalFixture.h"
#include "tests/win/support/ShellDialogs.h"
#include "tests/win/support/UnixTree.h"

using namespace removaltest;

namespace {

TEST(RemovalSeams, RunsItsCasesInAChildWithAPrivateTrash) {
  RunInChildWithPrivateTrash(L"RemovalSeamCases*", 240000);
}

// The reason of a file the Recycle Bin cannot take; none while tRemovalReason has no such
// reason (the cases then fail saying so).
template <class Reason = tRemovalReason>
std::optional<Reason> NotRecyclableReason() {
  if constexpr (requires { Reason::NotRecyclable; })
    return Reason::NotRecyclable;
  else
    return std::nullopt;
}

std::vector<std::string> ContentsOf(const Files& files) {
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : files)
    if (bytes != "<dir>" && bytes != "<link>") contents.push_back(bytes);
  std::sort(contents.begin(), contents.end());
  return contents;
}

// How many names a folder holds, nothing opened.
size_t EntriesIn(const std::wstring& folder) {
  size_t count = 0;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (std::wstring(data.cFileName) != L"." && std::wstring(data.cFileName) != L"..") ++count;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return count;
}

bool Holds(const std::vector<std::string>& contents, const std::string& bytes) {
  return std::find(contents.begin(), contents.end(), bytes) != contents.end();
}

class RemovalSeamCases : public RemovalFixture {
 protected:
  void TearDown() override {
    if (broken_) SetImmutable(TrashFiles(), false);
    RemovalFixture::TearDown();
  }

  // The trash's files folder cannot be written: the bin takes nothing.
  void BreakTrash() {
    ASSERT_TRUE(CreateDirectoryW((data_ + L"Trash").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    CreateDirectoryW(TrashFiles().c_str(), nullptr);
    SetImmutable(TrashFiles(), true);
    broken_ = true;
  }

  // Files below found\ named name + index, each with content of its own.
  std::vector<std::wstring> MakeFiles(const std::wstring& folder, int count, const std::string& tag) {
    std::vector<std::wstring> paths;
    for (int i = 0; i < count; ++i) {
      const std::wstring name = L"f" + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i) + L".tmp";
      EXPECT_TRUE(WriteFileBytes(folder + name, tag + " " + Narrow(name)));
      paths.push_back(folder + name);
    }
    return paths;
  }

  // Runs the removal on a thread of its own while the test thread plays the user at the shell's
  // questions: at the first one, another program (the test thread) does its change, then every
  // question is answered Yes and every notice OK. Returns the texts of the questions asked.
  std::vector<std::wstring> WhileTheShellAsks(const std::function<void()>& removal,
                                              const std::function<void()>& change) {
    std::vector<std::wstring> asked;
    ModalCall call(removal);
    for (;;) {
      HWND dialog = nullptr;
      // The shell's first dialog in a process may take long to come up.
      const bool found = WaitFor(
          [&] {
            dialog = FindVisibleThreadWindow(call.ThreadId(), L"#32770");
            return dialog != nullptr || call.WaitFinished(0);
          },
          30000);
      if (!found || !dialog) break;
      const bool question = IsQuestion(dialog);
      if (question) {
        asked.push_back(DialogText(dialog));
        if (asked.size() == 1) change();
      }
      Answer(dialog, question ? IDYES : IDOK);
    }
    EXPECT_TRUE(call.WaitFinished(60000)) << "the removal hangs";
    return asked;
  }

  // Failed as a file the bin cannot take, and left in place.
  static void ExpectNotRecyclable(const tRemovalOutcome& outcome) {
    EXPECT_STREQ(NameOf(outcome.Result), "Failed");
    EXPECT_FALSE(outcome.DeletedForGood);
    if (const auto reason = NotRecyclableReason())
      EXPECT_EQ(int(outcome.Reason), int(*reason)) << NameOf(outcome.Reason);
    else
      ADD_FAILURE() << "tRemovalReason has no NotRecyclable; the reason given: " << NameOf(outcome.Reason);
  }

  bool broken_ = false;
};

// While the shell's question "delete it for good?" is open, another program moves the found file
// aside and puts a kept file in its place: a Yes would destroy the kept file. In Recycle Bin mode
// the question must never come, and nothing is deleted for good: the file fails and stays.
TEST_F(RemovalSeamCases, RecycleBinModeNeverAsksToDeleteForGoodOneFile) {
  const std::wstring path = Found() + L"a.tmp";
  ASSERT_TRUE(WriteFileBytes(path, "the found file"));
  BreakTrash();
  const tScanRoot root{Found(), FolderFinalPath(Found())};
  const std::vector<std::string> before = ContentsOf(Snapshot(root_));

  tRemovalOutcome outcome;
  bool swapped = false;
  const auto asked = WhileTheShellAsks([&] { outcome = RemoveFoundFile(path, ListedFacts(path), root, true, nullptr); },
                                       [&] {
                                         swapped = MoveFileExW(path.c_str(), (Found() + L"a-aside.tmp").c_str(), 0) &&
                                                   MoveFileExW((Found() + L"keep.tmp").c_str(), path.c_str(), 0);
                                       });

  EXPECT_TRUE(asked.empty()) << "the shell asked: " << Narrow(asked.front()) << (swapped ? " (a kept file was in place)" : "");
  EXPECT_EQ(ContentsOf(Snapshot(root_)), before) << "a file was deleted for good";
  ExpectNotRecyclable(outcome);
}

TEST_F(RemovalSeamCases, RecycleBinModeNeverAsksToDeleteForGoodBatch) {
  const std::vector<std::wstring> paths = MakeFiles(Found(), 3, "found");
  BreakTrash();
  const tScanRoot root{Found(), FolderFinalPath(Found())};
  const std::vector<std::string> before = ContentsOf(Snapshot(root_));

  std::vector<tRemovalOutcome> outcomes;
  bool swapped = false;
  const auto asked = WhileTheShellAsks([&] { outcomes = RemoveFoundFiles(paths, ListedFacts(paths), root, true, nullptr); },
                                       [&] {
                                         swapped = MoveFileExW(paths[0].c_str(), (Found() + L"aside.tmp").c_str(), 0) &&
                                                   MoveFileExW((Found() + L"keep.tmp").c_str(), paths[0].c_str(), 0);
                                       });

  EXPECT_TRUE(asked.empty()) << asked.size() << " questions, the first: " << Narrow(asked.front())
                             << (swapped ? " (a kept file was in place)" : "");
  EXPECT_EQ(ContentsOf(Snapshot(root_)), before) << "a file was deleted for good";
  ASSERT_EQ(outcomes.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(Narrow(paths[i]));
    ExpectNotRecyclable(outcomes[i]);
  }
}

// The chosen folder is a link to found\; once the shell has taken the first file, the link is
// re-pointed to other\, which holds files of the same names. Nothing of other\ may go, and an
// entry is Removed exactly when its own file went to the bin.
class RemovalSeamCasesLinkedRoot : public RemovalSeamCases {
 protected:
  void SetUp() override {
    RemovalSeamCases::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!unixtree::Available()) GTEST_SKIP() << "needs Wine on Linux";
    ASSERT_TRUE(CreateDirectoryW(Other().c_str(), nullptr));
    ASSERT_TRUE(unixtree::MakeLink(Via(), Found()));
    ASSERT_TRUE(unixtree::MakeLink(Spare(), Other()));
  }
  std::wstring Via() const { return root_ + L"via"; }
  std::wstring Spare() const { return root_ + L"spare"; }
  std::wstring Other() const { return root_ + L"other\\"; }
  tScanRoot Root() const { return {Via() + L"\\", FolderFinalPath(Via() + L"\\")}; }
  // Via now leads to other\ (and spare to found\), in one step.
  bool Repoint() { return unixtree::Exchange(Via(), Spare()); }

  // Each entry against the disk: Removed when its file is in the trash and gone from found\,
  // else ChangedDuringRemoval with the file still in place; other\ untouched, the trash holding
  // the removed files only.
  void ExpectOutcomesMatchTheDisk(const std::vector<std::wstring>& names, const std::vector<tRemovalOutcome>& outcomes,
                                  const Files& otherBefore, const Files& trashBefore) {
    EXPECT_EQ(Snapshot(Other()), otherBefore) << "a file outside the folder the scan resolved changed";
    Files trashNew = Snapshot(TrashFiles());
    for (const auto& [name, bytes] : trashBefore) trashNew.erase(name);
    const std::vector<std::string> trashed = ContentsOf(trashNew);
    std::vector<std::string> removed;
    ASSERT_EQ(outcomes.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(Narrow(names[i]));
      const std::string content = "found " + Narrow(names[i]);
      if (outcomes[i].Result == tRemovalResult::Removed) {
        removed.push_back(content);
        EXPECT_FALSE(FileExists(Found() + names[i]));
        EXPECT_TRUE(Holds(trashed, content)) << "Removed, yet not in the bin";
      } else {
        EXPECT_STREQ(NameOf(outcomes[i].Reason), "ChangedDuringRemoval");
        EXPECT_EQ(ReadFileBytes(Found() + names[i]), content) << "Failed, yet gone";
      }
      EXPECT_FALSE(outcomes[i].DeletedForGood);
    }
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(trashed, removed) << "the bin holds other files than the removed ones";
  }

  static std::vector<std::wstring> NamesOf(const std::vector<std::wstring>& paths) {
    std::vector<std::wstring> names;
    for (const std::wstring& path : paths) names.push_back(path.substr(path.rfind(L'\\') + 1));
    return names;
  }
};

TEST_F(RemovalSeamCasesLinkedRoot, RepointedAfterTheFirstFileOneAtATime) {
  const std::vector<std::wstring> names = NamesOf(MakeFiles(Found(), 8, "found"));
  MakeFiles(Other(), 8, "other");
  const tScanRoot root = Root();
  ASSERT_FALSE(root.FinalPath.empty());
  const Files otherBefore = Snapshot(Other()), trashBefore = Snapshot(TrashFiles());

  // Re-pointed between the first file's checks and the shell's move of it: that move goes
  // through the folder the scan resolved, and every later file finds the chosen folder changed.
  bool repointed = false;
  tRemovalSeams seams;
  seams.BeforeAct = [&](const std::wstring& path) {
    if (path == root.Folder + names[0] && !repointed) repointed = Repoint();
  };
  std::vector<tRemovalOutcome> outcomes;
  std::vector<tFoundFacts> facts;  // as the scan saw them, before anything changed
  for (const std::wstring& name : names) facts.push_back(ListedFacts(root.Folder + name));
  for (size_t i = 0; i < names.size(); ++i)
    outcomes.push_back(RemoveFoundFile(root.Folder + names[i], facts[i], root, true, nullptr, seams));

  ASSERT_TRUE(repointed);
  EXPECT_STREQ(NameOf(outcomes[0].Result), "Removed") << "the first file was checked before the link changed";
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_STREQ(NameOf(outcomes[i].Reason), "ChangedDuringRemoval") << Narrow(names[i]) << ": after the re-point";
  ExpectOutcomesMatchTheDisk(names, outcomes, otherBefore, trashBefore);
}

TEST_F(RemovalSeamCasesLinkedRoot, RepointedWhileTheShellWorksThroughTheBatch) {
  const std::vector<std::wstring> names = NamesOf(MakeFiles(Found(), 64, "found"));
  MakeFiles(Other(), 64, "other");
  const tScanRoot root = Root();
  ASSERT_FALSE(root.FinalPath.empty());
  const Files otherBefore = Snapshot(Other()), trashBefore = Snapshot(TrashFiles());
  std::vector<std::wstring> paths;
  for (const std::wstring& name : names) paths.push_back(root.Folder + name);

  // Another program watches the bin and re-points the link as soon as the first file is in it.
  std::atomic<bool> done{false}, repointed{false};
  const size_t inTrash = EntriesIn(TrashFiles());
  std::thread watcher([&] {
    while (!done) {
      if (EntriesIn(TrashFiles()) > inTrash) {
        repointed = Repoint();
        return;
      }
    }
  });
  const std::vector<tRemovalOutcome> outcomes = RemoveFoundFiles(paths, ListedFacts(paths), root, true, nullptr);
  done = true;
  watcher.join();

  ASSERT_TRUE(repointed) << "the shell had taken no file before the removal ended";
  ExpectOutcomesMatchTheDisk(names, outcomes, otherBefore, trashBefore);
}

// The batch's last checks all pass, then another program renames the last file away and an
// unheld sibling folder (with a document in it) into its place, before the shell acts. Whatever
// the shell then took that was not the checked file went at worst to the bin, and that entry
// fails.
TEST_F(RemovalSeamCases, AFolderSwappedInAfterTheLastChecksIsNeverRemovedAsTheFile) {
  const std::vector<std::wstring> paths = MakeFiles(Found(), 64, "found");
  ASSERT_TRUE(CreateDirectoryW((Found() + L"docs").c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(Found() + L"docs\\letter.txt", "a document"));
  const tScanRoot root{Found(), FolderFinalPath(Found())};
  const Files trashBefore = Snapshot(TrashFiles());
  const std::wstring last = paths.back();

  bool swapped = false;
  int calls = 0;
  tRemovalSeams seams;
  seams.AfterLastChecks = [&](const std::vector<std::wstring>& batch) {
    ++calls;
    EXPECT_EQ(batch, paths);
    swapped = MoveFileExW(last.c_str(), (Found() + L"aside.tmp").c_str(), 0) &&
              MoveFileExW((Found() + L"docs").c_str(), last.c_str(), 0);
  };
  const std::vector<tRemovalOutcome> outcomes = RemoveFoundFiles(paths, ListedFacts(paths), root, true, nullptr, seams);

  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(swapped);
  ASSERT_EQ(outcomes.size(), paths.size());
  Files trashNew = Snapshot(TrashFiles());
  for (const auto& [name, bytes] : trashBefore) trashNew.erase(name);
  const std::vector<std::string> trashed = ContentsOf(trashNew);
  for (size_t i = 0; i + 1 < paths.size(); ++i) {
    SCOPED_TRACE(Narrow(paths[i]));
    EXPECT_STREQ(NameOf(outcomes[i].Result), "Removed");
    EXPECT_TRUE(Holds(trashed, "found " + Narrow(paths[i].substr(Found().size()))));
  }
  EXPECT_STREQ(NameOf(outcomes.back().Result), "Failed") << "the checked file was not removed";
  EXPECT_STREQ(NameOf(outcomes.back().Reason), "ChangedDuringRemoval");
  EXPECT_EQ(ReadFileBytes(Found() + L"aside.tmp"), "found f63.tmp") << "the checked file stays where it was moved";
  const bool documentKept = ReadFileBytes(last + L"\\letter.txt") == "a document";
  EXPECT_TRUE(documentKept || Holds(trashed, "a document")) << "the document was deleted for good";
  EXPECT_FALSE(outcomes.back().DeletedForGood);
}

}  // namespace
