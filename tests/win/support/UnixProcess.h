#pragma once
// Starting a Unix program from a test under Wine (rm, ln, sh for fixture steps Windows cannot
// take). Wine makes no process or thread handle for a Unix program, and Wine 8 hands back the two
// handle fields unwritten: whatever its stack held there, often the value of a handle this
// process really owns. So they are never used or closed; callers poll for the program's effect.
#include <windows.h>

#include <string>

inline bool StartUnixProgram(const wchar_t* program, std::wstring command) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION ignored{};
  return CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &ignored) !=
         FALSE;
}
