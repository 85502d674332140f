#pragma once
// The built program run as a process of its own with arguments, as a script or a scheduled
// task runs it: what it printed (stdout and stderr through one pipe), its exit code, and
// whether any window of it came up while it ran. A run that outlives its deadline is ended.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <algorithm>

#include "system/Handles.h"

// The Windows build folder's Scourly.exe.
inline std::wstring BuiltProgramPath() {
  const std::string dir = SCOURLY_EXE_DIR;
  return std::wstring(dir.begin(), dir.end()) + L"/Scourly.exe";
}

struct TProgramRunResult {
  bool Started = false;
  std::optional<DWORD> ExitCode;  // empty: it did not end in time (and was ended)
  std::string Output;             // UTF-8, as the program writes to a pipe
  bool WindowSeen = false;        // a visible top-level window of the process
};

inline bool ProcessHasVisibleWindow(DWORD process) {
  struct Search {
    DWORD process;
    bool found;
  } search{process, false};
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == s->process && IsWindowVisible(hwnd)) s->found = true;
        return !s->found;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs exe with the arguments (already quoted where they need it) in its own folder.
inline TProgramRunResult RunProgram(const std::wstring& exe, const std::wstring& arguments,
                                    std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
  TProgramRunResult result;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readRaw = nullptr, writeRaw = nullptr;
  if (!CreatePipe(&readRaw, &writeRaw, &inherit, 0)) return result;
  UniqueHandle readEnd(readRaw), writeEnd(writeRaw);
  SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

  const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
  std::wstring command = L"\"" + exe + L"\" " + arguments;
  STARTUPINFOW startup{sizeof startup};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = writeEnd.Get();
  startup.hStdError = writeEnd.Get();
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                      &info))
    return result;
  result.Started = true;
  UniqueHandle process(info.hProcess), thread(info.hThread);
  writeEnd.Reset();  // the pipe ends when the program's copy closes

  // Read only what is there, so a pipe some other process still holds never blocks the test.
  auto drain = [&] {
    DWORD available = 0;
    while (PeekNamedPipe(readEnd.Get(), nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      char buffer[4096];
      DWORD read = 0;
      if (!ReadFile(readEnd.Get(), buffer, std::min<DWORD>(available, sizeof buffer), &read, nullptr) || read == 0) break;
      result.Output.append(buffer, read);
    }
  };
  const auto end = std::chrono::steady_clock::now() + deadline;
  bool inTime = true;
  while (WaitForSingleObject(process.Get(), 20) == WAIT_TIMEOUT) {
    drain();
    if (ProcessHasVisibleWindow(info.dwProcessId)) result.WindowSeen = true;
    if (std::chrono::steady_clock::now() > end) {
      inTime = false;
      TerminateProcess(process.Get(), 99);
      WaitForSingleObject(process.Get(), 10000);
      break;
    }
  }
  drain();
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.Get(), &code);
  if (inTime) result.ExitCode = code;
  return result;
}
