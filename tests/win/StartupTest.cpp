// The start-up's guard and self-integrity check against the real system.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "tests/win/support/WinTestSupport.h"

namespace {

// Built once, at static initialisation. Each char of the build folder is copied into a wchar_t,
// and a forward slash is added so a file name can be appended directly.
const std::wstring ExeDir = [] {
  std::string dir = SCOURLY_EXE_DIR;  // the Windows build folder
  return std::wstring(dir.begin(), dir.end()) + L"/";
}();

// Reads the whole file with one ReadFile call. The buffer is sized by the low 32 bits that
// GetFileSize returns.
std::vector<char> ReadBytes(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::vector<char> bytes(GetFileSize(f, nullptr));
  DWORD read = 0;
  ReadFile(f, bytes.data(), DWORD(bytes.size()), &read, nullptr);
  CloseHandle(f);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::vector<char>& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

TEST(Integrity, TheBuiltProgramPassesAndAnyChangedByteIsRefused) {
  const std::wstring exe = ExeDir + L"Scourly.exe";
  ASSERT_TRUE(FileExists(exe));
  EXPECT_TRUE(ExecutableIsIntact(exe));

  TempFolder folder(L"integrity");
  const auto original = ReadBytes(exe);
  struct Case {
    const char* label;
    size_t offset;
  } cases[] = {{"middle", original.size() / 2}, {"near the end", original.size() - 3}, {"resources", original.size() * 9 / 10}};
  for (const auto& c : cases) {
    // Each case starts from a fresh copy of the original, so exactly one bit differs from the
    // built program.
    auto bytes = original;
    bytes[c.offset] ^= 0x01;
    // The copy keeps the program's own name, and CREATE_ALWAYS overwrites it for every case.
    const std::wstring copy = folder.Path() + L"Scourly.exe";
    WriteBytes(copy, bytes);
    EXPECT_FALSE(ExecutableIsIntact(copy)) << c.label;
  }
  // A file that does not exist also counts as not intact.
  EXPECT_FALSE(ExecutableIsIntact(folder.Path() + L"missing.exe"));
}

TEST(SingleInstance, TheSecondHolderIsRefused) {
  // The process id keeps the name apart from guards taken by other processes, so the first call
  // can succeed.
  const std::wstring name = L"Scourly_test_guard_" + std::to_wstring(GetCurrentProcessId());
  EXPECT_TRUE(IsFirstInstance(L"  " + name + L" ", 32));  // blanks around the name are trimmed
  // The hold from the first call is still in force, so the same name, once trimmed, is refused.
  EXPECT_FALSE(IsFirstInstance(name, 32));
}

}  // namespace
