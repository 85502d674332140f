#pragma once
// Runs removal cases in a child process of this test program whose Recycle Bin is private: under
// Wine the bin is the freedesktop trash of the Unix environment a process starts with
// ($XDG_DATA_HOME/Trash), so the child gets a data folder of its own and the user's trash is
// never touched. The cases skip themselves in the parent (RemovalFixture).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/win/support/RemovalFixture.h"

namespace removaltest {

// Runs the cases the filter names in the child, waits for it up to milliseconds, and fails the
// calling test unless the child passed. Its output goes to this process's own.
inline void RunInChildWithPrivateTrash(const std::wstring& filter, DWORD milliseconds) {
  if (!Environment(TrashVariable).empty()) GTEST_SKIP() << "this is the child";
  const std::wstring data = MakeUniqueFolder(L"scourly-trash-");
  ASSERT_FALSE(data.empty());
  const std::string dataUnix = UnixRealPathOf(data);  // Wine's trash wants no link on the way
  ASSERT_FALSE(dataUnix.empty()) << "needs Wine";
  // A child started by CreateProcess gets its Unix environment from this Windows environment.
  SetEnvironmentVariableW(L"XDG_DATA_HOME", std::wstring(dataUnix.begin(), dataUnix.end()).c_str());
  SetEnvironmentVariableW(TrashVariable, data.c_str());

  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_brief=1 --gtest_filter=" + filter;
  STARTUPINFOW startup{sizeof startup};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  fflush(stdout);
  const BOOL started =
      CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
  SetEnvironmentVariableW(L"XDG_DATA_HOME", nullptr);
  SetEnvironmentVariableW(TrashVariable, nullptr);
  ASSERT_TRUE(started);
  const DWORD waited = WaitForSingleObject(child.hProcess, milliseconds);
  if (waited != WAIT_OBJECT_0) {
    TerminateProcess(child.hProcess, 1);
    WaitForSingleObject(child.hProcess, 10000);
  }
  DWORD exitCode = 1;
  GetExitCodeProcess(child.hProcess, &exitCode);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  RemoveFixtureTree(data);
  // Whatever a child that failed half-way left behind (its fixtures carry its process id).
  const std::string leftovers =
      Quoted(UnixPathOf(TempFolder())) + "scourly-removal-" + std::to_string(child.dwProcessId) + "-*";
  RunUnixScript("chattr -R -i " + leftovers + " 2>/dev/null; rm -rf " + leftovers);
  EXPECT_EQ(waited, WAIT_OBJECT_0) << "the child did not finish";
  EXPECT_EQ(exitCode, 0u) << "removal cases failed in the child (its output is above)";
}

}  // namespace removaltest
