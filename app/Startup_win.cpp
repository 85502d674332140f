/*
 * Guards against a second running copy with a named paging-file section, and compares the
 * executable's stored PE checksum with its contents.
 */
#include <windows.h>
#include <imagehlp.h>

#include "app/Startup.h"
#include "system/MessageBoxes.h"
#include "system/ProgramValues.h"

namespace {
// Only blanks are trimmed, not tabs: "  ab " gives "ab", and an all-blank name gives an empty
// string.
std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}
}  // namespace

bool IsFirstInstance(const std::wstring& name, uint32_t size) {
  const std::wstring trimmed = Trimmed(name);
  if (trimmed.empty() || size == 0) {
    ShowErrorBox(L"Incorrect parameter", ProgramTitle);
    ExitProcess(0);
  }
  // Deliberately never closed: the system removes the object when the last holder ends.
  HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, trimmed.c_str());
  if (!section) {
    ShowErrorBox(L"Invalid memory allocate.", ProgramTitle);
    ExitProcess(0);
  }
  // Read before any other call can change it; an existing section is still opened, and the call
  // flags it with ERROR_ALREADY_EXISTS.
  return GetLastError() != ERROR_ALREADY_EXISTS;
}

bool ExecutableIsIntact(const std::wstring& path) {
  DWORD stored = 0, computed = 0;
  if (MapFileAndCheckSumW(path.c_str(), &stored, &computed) != CHECKSUM_SUCCESS) return false;
  // A stored checksum of zero means none was set, and that counts as not intact.
  return stored != 0 && stored == computed;
}
