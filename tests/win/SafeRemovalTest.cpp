// The removal of found files on real fixtures: where each file went (the Recycle Bin, gone for
// good, or still in place) and that nothing else changed.
//
// Under Wine the Recycle Bin is the freedesktop trash of the Unix environment the process
// started with ($XDG_DATA_HOME/Trash). So that the tests never touch the user's own trash, the
// removal cases run in a child process of this test program whose XDG_DATA_HOME points at a
// private folder; in the parent they are skipped and one test runs them through the child.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "system/Handles.h"
#include "system/MessageBoxes.h"
#include "system/ProgramValues.h"
#include "system/RemovalPathRules.h"
#include "system/SafeRemoval.h"
#include "system/Shell.h"
#include "tests/win/support/PrivateTrashChild.h"
#include "tests/win/support/RemovalFixture.h"
#include "tests/win/support/SystemTestSupport.h"

using namespace systest;
using namespace removaltest;

namespace {

TEST(SafeRemoval, RunsTheRemovalCasesInAChildWithAPrivateTrash) {
  RunInChildWithPrivateTrash(L"RemoveFoundFile*:HostileRemoval*", 240000);
}

// Checks the outcome of one removal: the result, the fixture afterwards (before less the one
// removed entry) and the trash (one new entry with the file's content and origin, or none).
struct Expectation {
  tRemovalResult result;
  tRemovalReason reason;
  const wchar_t* removed;  // path below the fixture root that is gone afterwards; null: none
  bool inTrash;
};

struct RemovalCase {
  const char* label;
  std::function<std::wstring(RemovalFixture&)> setUp;  // makes the case, returns the path to remove
  bool toRecycleBin;
  Expectation expected;
  // The folder the scan started from (default: found\); may be changed by setUp afterwards.
  std::function<std::wstring(RemovalFixture&)> scanRoot = nullptr;
};

class RemoveFoundFileCases : public RemovalFixture {
 protected:
  void Run(const RemovalCase& c) {
    SCOPED_TRACE(c.label);
    std::wstring rootFolder = c.scanRoot ? c.scanRoot(*this) : Found();
    const tScanRoot root{rootFolder, FolderFinalPath(rootFolder)};  // recorded when the scan starts
    ASSERT_FALSE(root.FinalPath.empty());
    const std::wstring path = c.setUp(*this);
    if (HasFatalFailure()) return;
    const Files before = Snapshot(root_);
    const Files trashBefore = Snapshot(TrashFiles());
    // The removal acts through the root's final path: a root reached through a link is not
    // followed again, and the bin records where the file really was.
    const std::string origin = UnixPathOf(path.rfind(root.Folder, 0) == 0 ? root.FinalPath + path.substr(root.Folder.size()) : path);

    const tRemovalOutcome outcome = RemoveFoundFile(path, ListedFacts(path), root, c.toRecycleBin, nullptr);
    held_.Reset();
    EXPECT_STREQ(NameOf(outcome.Result), NameOf(c.expected.result));
    EXPECT_STREQ(NameOf(outcome.Reason), NameOf(c.expected.reason)) << "code " << outcome.Code;

    Files expected = before;
    std::string content;
    if (c.expected.removed) {
      ASSERT_TRUE(expected.count(c.expected.removed)) << "fixture lacks " << Narrow(c.expected.removed);
      content = expected[c.expected.removed];
      expected.erase(c.expected.removed);
    } else if (c.expected.result == tRemovalResult::Removed) {
      // A removed file named by no fixture path (the deep one): exactly that path is gone.
      const std::wstring below = path.substr(root_.size());
      ASSERT_TRUE(expected.count(below)) << "fixture lacks " << Narrow(below);
      expected.erase(below);
    }
    EXPECT_EQ(Snapshot(root_), expected) << "the fixture changed otherwise than expected";

    Files trashNew = Snapshot(TrashFiles());
    for (const auto& [name, bytes] : trashBefore) trashNew.erase(name);
    if (!c.expected.inTrash) {
      EXPECT_TRUE(trashNew.empty()) << "something went to the trash";
      return;
    }
    ASSERT_EQ(trashNew.size(), 1u) << "exactly the one file goes to the trash";
    const auto& [name, bytes] = *trashNew.begin();
    EXPECT_EQ(bytes, content);
    const std::string info = ReadFileBytes(TrashInfo() + name + L".trashinfo");
    EXPECT_NE(info.find("Path=" + origin + "\n"), std::string::npos) << info;
  }
};

TEST_F(RemoveFoundFileCases, Table) {
  const auto plain = [](RemovalFixture& f) {
    const std::wstring path = f.Found() + L"a.tmp";
    EXPECT_TRUE(WriteFileBytes(path, "plain a"));
    return path;
  };
  const auto readOnly = [](RemovalFixture& f) {
    const std::wstring path = f.Found() + L"ro.tmp";
    EXPECT_TRUE(WriteFileBytes(path, "read only", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    return path;
  };
  const auto link = [](RemovalFixture& f) {
    const std::wstring path = f.Found() + L"link.tmp";
    f.MakeLink(path, f.Outside() + L"target.txt");
    return path;
  };
  const auto folder = [](RemovalFixture& f) {
    const std::wstring path = f.Found() + L"dir.tmp";
    EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_TRUE(WriteFileBytes(path + L"\\inner.txt", "inner"));
    return path;
  };
  const auto vanished = [](RemovalFixture& f) { return f.Found() + L"vanished.tmp"; };
  const auto trailingDot = [](RemovalFixture& f) {
    // Win32 reads "x.tmp." as "x.tmp": removing the one would remove the other.
    EXPECT_TRUE(WriteFileBytes(f.Found() + L"x.tmp", "x"));
    f.MakeUnixFile(f.Found(), "x.tmp.", "dotted");
    return f.Found() + L"x.tmp.";
  };
  const auto trailingBlank = [](RemovalFixture& f) {
    EXPECT_TRUE(WriteFileBytes(f.Found() + L"y.tmp", "y"));
    return f.Found() + L"y.tmp ";
  };
  const auto wildcard = [](RemovalFixture& f) {
    f.MakeUnixFile(f.Found(), "*.tmp", "starred");
    return f.Found() + L"*.tmp";
  };
  const auto immutableFolder = [](RemovalFixture& f) {
    // The shell reports success here although the file stays.
    const std::wstring folder = f.Found() + L"locked\\";
    EXPECT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(WriteFileBytes(folder + L"stuck.tmp", "stuck"));
    f.SetImmutable(folder, true);
    return folder + L"stuck.tmp";
  };

  const auto held = [](RemovalFixture& f) {
    const std::wstring path = f.Found() + L"held.tmp";
    EXPECT_TRUE(WriteFileBytes(path, "held"));
    f.Hold(path);
    return path;
  };
  const auto deep = [](RemovalFixture& f) {
    const std::wstring path = f.MakeDeepFolder(f.Found()) + L"deep.tmp";
    EXPECT_TRUE(WriteFileBytes(path, "deep"));
    return path;
  };
  const auto deepReadOnly = [](RemovalFixture& f) {
    const std::wstring path = f.MakeDeepFolder(f.Found()) + L"ro.tmp";
    EXPECT_TRUE(WriteFileBytes(path, "deep read only", FILE_ATTRIBUTE_READONLY));
    return path;
  };
  // The scan started from a link to the real folder (as from a SUBST or mapped drive).
  const auto linkedRoot = [](RemovalFixture& f) {
    f.MakeLink(f.root_ + L"via", f.Found());
    return f.root_ + L"via\\";
  };
  const auto underLinkedRoot = [](RemovalFixture& f) {
    EXPECT_TRUE(WriteFileBytes(f.Found() + L"a.tmp", "plain a"));
    return f.root_ + L"via\\a.tmp";
  };
  // After the scan the file's folder was swapped for a link to a folder outside.
  const auto swappedFolder = [](RemovalFixture& f) {
    EXPECT_TRUE(WriteFileBytes(f.Outside() + L"a.tmp", "outside a"));
    f.MakeLink(f.Found() + L"sub", f.Outside());
    return f.Found() + L"sub\\a.tmp";
  };

  using enum tRemovalReason;
  const RemovalCase cases[] = {
      {"plain file to the bin", plain, true, {tRemovalResult::Removed, None, L"found\\a.tmp", true}},
      {"plain file for good", plain, false, {tRemovalResult::Removed, None, L"found\\a.tmp", false}},
      {"read-only file to the bin", readOnly, true, {tRemovalResult::Removed, None, L"found\\ro.tmp", true}},
      // For good, through the checked handle: the read-only attribute goes first, as the shell does.
      {"read-only file for good", readOnly, false, {tRemovalResult::Removed, None, L"found\\ro.tmp", false}},
      {"link to a file outside, to the bin", link, true, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"link to a file outside, for good", link, false, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"folder in place of the file, to the bin", folder, true, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"folder in place of the file, for good", folder, false, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"vanished file", vanished, true, {tRemovalResult::Failed, Vanished, nullptr, false}},
      {"name with a trailing dot", trailingDot, false, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"name with a trailing blank", trailingBlank, false, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"star in the name", wildcard, false, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
      {"success reported, file still there", immutableFolder, false, {tRemovalResult::Failed, StillThere, nullptr, false}},
      {"held open by another program, to the bin", held, true, {tRemovalResult::Failed, InUse, nullptr, false}},
      {"held open by another program, for good", held, false, {tRemovalResult::Failed, InUse, nullptr, false}},
      {"path beyond 260 characters, for good", deep, false, {tRemovalResult::Removed, None, nullptr, false}},
      {"read-only path beyond 260 characters, for good", deepReadOnly, false, {tRemovalResult::Removed, None, nullptr, false}},
      {"path beyond 260 characters, to the bin", deep, true, {tRemovalResult::Failed, TooLongForRecycleBin, nullptr, false}},
      {"root reached through a link, to the bin", underLinkedRoot, true, {tRemovalResult::Removed, None, L"found\\a.tmp", true}, linkedRoot},
      {"root reached through a link, for good", underLinkedRoot, false, {tRemovalResult::Removed, None, L"found\\a.tmp", false}, linkedRoot},
      {"folder swapped for a link after the scan", swappedFolder, false, {tRemovalResult::Failed, NotRegularFile, nullptr, false}},
  };
  for (const auto& c : cases) {
    Run(c);
    TearDown();
    SetUp();
  }
}

// Another program changes the tree at the worst moment: after the file was checked and held,
// right before the shell's move or the deletion through the handle. The stand-in changes the
// tree through Win32 calls, as a Windows program would, so the program's held folders stop
// what they would stop on Windows too.
class RemoveFoundFileRaces : public RemovalFixture {
 protected:
  struct Race {
    const char* label;
    // Changes the tree; false when the system refused the change.
    std::function<bool(RemoveFoundFileRaces&, const std::wstring& path)> change;
  };

  void Run(const Race& race, bool toRecycleBin) {
    SCOPED_TRACE(std::string(race.label) + (toRecycleBin ? ", to the bin" : ", for good"));
    ASSERT_TRUE(CreateDirectoryW((Found() + L"sub").c_str(), nullptr));
    const std::wstring path = Found() + L"sub\\a.tmp";
    ASSERT_TRUE(WriteFileBytes(path, "the confirmed file"));
    ASSERT_TRUE(WriteFileBytes(Outside() + L"a.tmp", "outside a"));
    ASSERT_TRUE(CreateDirectoryW((Outside() + L"dir").c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(Outside() + L"dir\\inner.txt", "outside inner"));
    const tScanRoot root{Found(), FolderFinalPath(Found())};
    const Files outsideBefore = Snapshot(Outside());
    const Files trashBefore = Snapshot(TrashFiles());

    bool changed = false;
    Files afterChange;
    tRemovalSeams seams;
    seams.BeforeAct = [&](const std::wstring& acted) {
      EXPECT_EQ(acted, path);
      changed = race.change(*this, path);
      afterChange = Snapshot(root_);
    };
    const tRemovalOutcome outcome = RemoveFoundFile(path, ListedFacts(path), root, toRecycleBin, nullptr, seams);

    EXPECT_EQ(Snapshot(Outside()), outsideBefore) << "nothing outside the chosen folder changes";
    Files trashNew = Snapshot(TrashFiles());
    for (const auto& [name, bytes] : trashBefore) trashNew.erase(name);
    if (changed) {
      // Whatever the name leads to now, nothing is removed through it.
      EXPECT_STREQ(NameOf(outcome.Reason), "ChangedDuringRemoval");
      EXPECT_EQ(Snapshot(root_), afterChange) << "nothing of the changed tree is removed";
      EXPECT_TRUE(trashNew.empty());
    } else {
      // The held folders refused the change: the confirmed file goes, and only it.
      EXPECT_STREQ(NameOf(outcome.Result), "Removed");
      EXPECT_FALSE(FileExists(path));
      EXPECT_EQ(trashNew.size(), toRecycleBin ? 1u : 0u);
    }
  }

  // Moves the file out of its name, within its folder, as a Win32 program would.
  static bool MoveAside(const std::wstring& path) {
    return MoveFileExW(ExtendedLengthPath(path).c_str(), ExtendedLengthPath(path + L"-moved").c_str(), 0) != FALSE;
  }
};

TEST_F(RemoveFoundFileRaces, NothingOutsideTheConfirmedFileIsRemovedWhateverTakesItsPlace) {
  const Race races[] = {
      {"folder swapped for a link to an outside folder",
       [](RemoveFoundFileRaces& f, const std::wstring&) {
         const std::wstring sub = f.Found() + L"sub";
         if (!MoveFileExW(sub.c_str(), (sub + L"-old").c_str(), 0)) return false;
         f.MakeLink(sub, f.Outside());
         return true;
       }},
      {"file swapped for a folder",
       [](RemoveFoundFileRaces&, const std::wstring& path) {
         return MoveAside(path) && CreateDirectoryW(path.c_str(), nullptr) &&
                WriteFileBytes(path + L"\\inner.tmp", "a folder's file");
       }},
      {"file swapped for a link to a folder",
       [](RemoveFoundFileRaces& f, const std::wstring& path) {
         if (!MoveAside(path)) return false;
         f.MakeLink(path, f.Outside() + L"dir");
         return true;
       }},
      {"file swapped for another file",
       [](RemoveFoundFileRaces&, const std::wstring& path) {
         return MoveAside(path) && WriteFileBytes(path, "another file");
       }},
  };
  for (const Race& race : races) {
    for (bool toRecycleBin : {true, false}) {
      Run(race, toRecycleBin);
      TearDown();
      SetUp();
    }
  }
}

// A folder on the way held by the removal cannot be renamed by another program meanwhile.
TEST_F(RemoveFoundFileRaces, TheFoldersOnTheWayAreHeldWhileTheShellMovesTheFile) {
  ASSERT_TRUE(CreateDirectoryW((Found() + L"sub").c_str(), nullptr));
  const std::wstring path = Found() + L"sub\\a.tmp";
  ASSERT_TRUE(WriteFileBytes(path, "the confirmed file"));
  const tScanRoot root{Found(), FolderFinalPath(Found())};
  DWORD renameError = 0;
  tRemovalSeams seams;
  seams.BeforeAct = [&](const std::wstring&) {
    const std::wstring sub = Found() + L"sub";
    if (!MoveFileExW(sub.c_str(), (sub + L"-old").c_str(), 0)) renameError = GetLastError();
  };
  const tRemovalOutcome outcome = RemoveFoundFile(path, ListedFacts(path), root, true, nullptr, seams);
  EXPECT_EQ(renameError, DWORD(ERROR_SHARING_VIOLATION)) << "the folder could be renamed under the removal";
  EXPECT_STREQ(NameOf(outcome.Result), "Removed");
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(FileExists(Found() + L"sub"));
}

// The Recycle Bin cannot take the files (its folder cannot be written). The shell would ask
// whether to destroy them instead and then delete by path; it is never let ask, nothing is
// destroyed, and the files come back for the window's own question.
class RemoveFoundFileNotRecyclable : public RemovalFixture {
 protected:
  // Runs the removal on a thread of its own, as the window's worker does, and watches for any
  // window on that thread meanwhile.
  std::vector<tRemovalOutcome> RemoveWatching(const std::vector<std::wstring>& paths, bool batch) {
    std::vector<tRemovalOutcome> outcomes;
    const tScanRoot root{Found(), FolderFinalPath(Found())};
    std::vector<tFoundFacts> facts;
    for (const std::wstring& path : paths) facts.push_back(ListedFacts(path));
    ModalCall modal([&] {
      if (batch)
        outcomes = RemoveFoundFiles(paths, facts, root, true, nullptr);
      else
        for (size_t i = 0; i < paths.size(); ++i) outcomes.push_back(RemoveFoundFile(paths[i], facts[i], root, true, nullptr));
    });
    bool windowSeen = false;
    while (!modal.WaitFinished(20)) windowSeen = windowSeen || FindVisibleThreadWindow(modal.ThreadId(), L"#32770");
    EXPECT_FALSE(windowSeen) << "the shell showed a window";
    return outcomes;
  }

  // Makes the trash's files folder unusable for the rest of this test.
  void BreakTrash() {
    ASSERT_TRUE(CreateDirectoryW((data_ + L"Trash").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    CreateDirectoryW(TrashFiles().c_str(), nullptr);
    SetImmutable(TrashFiles(), true);
    broken_ = true;
  }
  void TearDown() override {
    if (broken_) SetImmutable(TrashFiles(), false);
    RemovalFixture::TearDown();
  }
  bool broken_ = false;
};

TEST_F(RemoveFoundFileNotRecyclable, NothingIsDestroyedOneFileOrBatch) {
  const std::vector<std::wstring> paths{Found() + L"a.tmp", Found() + L"b.tmp", Found() + L"c.tmp"};
  for (const std::wstring& path : paths) ASSERT_TRUE(WriteFileBytes(path, "not for the bin: " + std::string(path.end() - 5, path.end())));
  BreakTrash();
  const Files before = Snapshot(root_);
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "one file at a time");
    const std::vector<tRemovalOutcome> outcomes = RemoveWatching(paths, batch);
    ASSERT_EQ(outcomes.size(), paths.size());
    for (const tRemovalOutcome& outcome : outcomes) {
      EXPECT_STREQ(NameOf(outcome.Result), "Failed");
      EXPECT_STREQ(NameOf(outcome.Reason), "NotRecyclable");
    }
    EXPECT_EQ(Snapshot(root_), before) << "nothing is destroyed";
  }
}

}  // namespace
