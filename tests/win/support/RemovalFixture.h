#pragma once
// The removal cases' fixture: a fresh folder per case (found\ and outside\), the private trash
// of the child process the cases run in (SafeRemoval.*), and readable names of outcomes.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DirectoryListing_win.h"
#include "system/FoundFacts.h"
#include "system/Handles.h"
#include "system/RemovalOutcome.h"
#include "system/RemovalPathRules.h"
#include "tests/win/support/SystemTestSupport.h"

namespace removaltest {

using namespace systest;

constexpr const wchar_t* TrashVariable = L"SCOURLY_TEST_TRASH";  // the private data folder, Windows form

inline std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, 1024);
  return n > 0 && n < 1024 ? std::wstring(value, n) : std::wstring();
}

// Removes a fixture folder from the Unix side: no link is followed, immutable flags are lifted.
inline void RemoveFixtureTree(const std::wstring& folder) {
  const std::string unix = UnixPathOf(folder);
  if (unix.find("/scourly-") == std::string::npos) return;  // only folders these tests made
  RunUnixScript("chattr -R -i " + Quoted(unix) + " 2>/dev/null; rm -rf " + Quoted(unix));
}

// What the scan's listing records of the file at path as it is now; nothing where its folder
// lists no such name.
inline tFoundFacts ListedFacts(const std::wstring& path) {
  const size_t split = path.rfind(L'\\') + 1;
  TWinDirectoryListing listing;
  const std::unique_ptr<IDirCursor> cursor = listing.Open(path.substr(0, split));
  TDirEntry entry;
  while (cursor && cursor->Next(entry))
    if (entry.Name == path.substr(split)) return FactsOf(entry);
  return {};
}
inline std::vector<tFoundFacts> ListedFacts(const std::vector<std::wstring>& paths) {
  std::vector<tFoundFacts> facts;
  for (const std::wstring& path : paths) facts.push_back(ListedFacts(path));
  return facts;
}

// One fixture per case: found\ holds the found files, outside\ what must never be touched.
class RemovalFixture : public ::testing::Test {
 public:
  void SetUp() override {
    data_ = Environment(TrashVariable);
    if (data_.empty()) GTEST_SKIP() << "runs in the child with a private trash (SafeRemoval.*)";
    root_ = MakeUniqueFolder(L"scourly-removal-");
    ASSERT_FALSE(root_.empty());
    ASSERT_TRUE(CreateDirectoryW(Found().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(Outside().c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(Found() + L"keep.tmp", "keep me"));
    ASSERT_TRUE(WriteFileBytes(Found() + L"other.bak", "other"));
    ASSERT_TRUE(WriteFileBytes(Outside() + L"target.txt", "precious target"));
  }
  void TearDown() override {
    if (!root_.empty()) RemoveFixtureTree(root_);
    root_.clear();
  }

  std::wstring Found() const { return root_ + L"found\\"; }
  std::wstring Outside() const { return root_ + L"outside\\"; }
  std::wstring TrashFiles() const { return data_ + L"Trash\\files\\"; }
  std::wstring TrashInfo() const { return data_ + L"Trash\\info\\"; }

  // A symbolic link made on the Unix side (Wine's CreateSymbolicLinkW makes none).
  void MakeLink(const std::wstring& link, const std::wstring& target) {
    ASSERT_TRUE(RunUnixScript("ln -s " + Quoted(UnixPathOf(target)) + " " + Quoted(UnixPathOf(link))));
    ASSERT_TRUE(FileExists(link));
  }
  // A file whose Unix name Win32 path rules cannot reach as it is (a trailing dot, a star).
  void MakeUnixFile(const std::wstring& folder, const std::string& name, const std::string& content) {
    ASSERT_TRUE(RunUnixScript("printf " + content + " > " + Quoted(UnixPathOf(folder) + "/" + name)));
  }
  void SetImmutable(const std::wstring& folder, bool on) {
    ASSERT_TRUE(RunUnixScript(std::string("chattr ") + (on ? "+i " : "-i ") + Quoted(UnixPathOf(folder))));
  }

  // A file held open for the case: read and write shared, deletion not.
  void Hold(const std::wstring& path) {
    held_.Reset(CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held_);
  }
  // A path below folder longer than the shell takes: nested folders of 60 characters.
  std::wstring MakeDeepFolder(const std::wstring& folder) {
    std::wstring deep = folder;
    while (deep.size() < 300) {
      deep += std::wstring(60, L'd') + L"\\";
      EXPECT_TRUE(CreateDirectoryW(ExtendedLengthPath(deep).c_str(), nullptr));
    }
    return deep;
  }

  std::wstring data_, root_;
  UniqueHandle held_;
};

using Files = std::map<std::wstring, std::string>;

inline const char* NameOf(tRemovalReason reason) {
  switch (reason) {
    case tRemovalReason::None: return "None";
    case tRemovalReason::NotRegularFile: return "NotRegularFile";
    case tRemovalReason::InUse: return "InUse";
    case tRemovalReason::AccessDenied: return "AccessDenied";
    case tRemovalReason::TooLongForRecycleBin: return "TooLongForRecycleBin";
    case tRemovalReason::Vanished: return "Vanished";
    case tRemovalReason::DeletionDeclined: return "DeletionDeclined";
    case tRemovalReason::StillThere: return "StillThere";
    case tRemovalReason::ShellError: return "ShellError";
    case tRemovalReason::ChangedDuringRemoval: return "ChangedDuringRemoval";
    case tRemovalReason::NotRecyclable: return "NotRecyclable";
    case tRemovalReason::ChangedSinceScan: return "ChangedSinceScan";
  }
  return "?";
}

inline const char* NameOf(tRemovalResult result) {
  switch (result) {
    case tRemovalResult::Removed: return "Removed";
    case tRemovalResult::Failed: return "Failed";
    case tRemovalResult::Cancelled: return "Cancelled";
  }
  return "?";
}


}  // namespace removaltest
