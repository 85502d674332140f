#pragma once
// Helpers of the system-routine tests: deadlines, windows on a thread of their own, Unix-side
// fixture steps under Wine, and file snapshots.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "system/RemovalPathRules.h"
#include "tests/win/support/UnixProcess.h"
#include "tests/win/support/WindowQueries.h"

namespace systest {

// Polls the predicate every 10 ms until it holds or the deadline passes.
inline bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = 10000) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() > deadline) return false;
    Sleep(10);
  }
}

// A child of the window showing exactly that text, or null.
inline HWND ChildWithText(HWND window, const std::wstring& text) {
  struct Search {
    const std::wstring* text;
    HWND found;
  } search{&text, nullptr};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (WindowText(child) == *s->text) s->found = child;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first visible top-level window of the thread with that class, once it is there.
inline HWND WaitForThreadWindow(DWORD threadId, const wchar_t* className, DWORD milliseconds = 10000) {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindVisibleThreadWindow(threadId, className)) != nullptr; }, milliseconds);
  return found;
}

// Runs a call that shows modal windows on a thread of its own, with a message loop of its own;
// the test thread finds the windows by that thread's id and drives them.
class ModalCall {
 public:
  explicit ModalCall(std::function<void()> call) {
    thread_ = std::thread([this, call = std::move(call)] {
      threadId_ = GetCurrentThreadId();
      started_ = true;
      call();
      finished_ = true;
    });
    WaitFor([this] { return started_.load(); });
  }
  ModalCall(const ModalCall&) = delete;
  ModalCall& operator=(const ModalCall&) = delete;
  ~ModalCall() {
    if (thread_.joinable()) thread_.join();
  }
  DWORD ThreadId() const { return threadId_; }
  bool WaitFinished(DWORD milliseconds = 10000) { return WaitFor([this] { return finished_.load(); }, milliseconds); }

 private:
  std::atomic<bool> started_{false}, finished_{false};
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

// A plain top-level window class for owners and parents in tests.
inline HWND CreateTestWindow(DWORD style = WS_OVERLAPPEDWINDOW, WNDPROC procedure = DefWindowProcW,
                             const wchar_t* className = L"ScourlySystemTestWindow") {
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = className;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"test", style, 10, 10, 400, 300, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Pumps the calling thread's messages until the predicate holds or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 10000) {
  return WaitFor([&] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return done();
  }, milliseconds);
}

// Under Wine: the Unix path of a Windows path (empty elsewhere).
inline std::string UnixPathOf(const std::wstring& path) {
  using UnixNameFn = char*(CDECL*)(LPCWSTR);
  const auto toUnix = reinterpret_cast<UnixNameFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (!toUnix) return {};
  char* unixPath = toUnix(path.c_str());
  if (!unixPath) return {};
  std::string result = unixPath;
  HeapFree(GetProcessHeap(), 0, unixPath);
  return result;
}

inline std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, buffer);
  return buffer;
}

// Creates a new folder under the temporary folder whose name starts with prefix; returns its
// path with a trailing backslash, or empty. Names never repeat a leftover of an earlier run.
inline std::wstring MakeUniqueFolder(const std::wstring& prefix) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring path = TempFolder() + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++serial) + L"\\";
    if (CreateDirectoryW(path.c_str(), nullptr)) return path;
  }
  return {};
}

inline std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(file);
  return bytes;
}

inline bool WriteFileBytes(const std::wstring& path, const std::string& bytes, DWORD attributes = 0) {
  HANDLE file = CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

inline bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(ExtendedLengthPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Under Wine: runs a /bin/sh script as a Unix process and waits for it (Wine gives no handle for
// Unix processes, so the script leaves its output and exit status in files). True when it
// exited with 0; output, when given, receives what it printed.
inline bool RunUnixScript(const std::string& script, std::string* output = nullptr, DWORD milliseconds = 10000) {
  static int serial = 0;
  const std::wstring base =
      TempFolder() + L"scourly-sh-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
  const std::wstring statusFile = base + L".status", outputFile = base + L".out";
  DeleteFileW(statusFile.c_str());
  const std::string statusUnix = UnixPathOf(statusFile), outputUnix = UnixPathOf(outputFile);
  if (statusUnix.empty() || outputUnix.empty()) return false;
  // A child's Unix environment is made from the Windows one, whose PATH names Windows folders.
  const std::string line = "/bin/sh -c \"PATH=/usr/sbin:/usr/bin:/sbin:/bin; (" + script + ") > '" + outputUnix +
                           "'; echo $? > '" + statusUnix + ".part'; mv '" + statusUnix + ".part' '" + statusUnix +
                           "'\"";
  if (!StartUnixProgram(L"Z:\\bin\\sh", std::wstring(line.begin(), line.end()))) return false;
  if (!WaitFor([&] { return FileExists(statusFile); }, milliseconds)) return false;
  const std::string status = ReadFileBytes(statusFile);
  if (output) *output = ReadFileBytes(outputFile);
  DeleteFileW(statusFile.c_str());
  DeleteFileW(outputFile.c_str());
  return status.rfind("0", 0) == 0;
}

// Under Wine: the Unix path of a Windows path with every link resolved (Wine's own paths go
// through dosdevices\c: links).
inline std::string UnixRealPathOf(const std::wstring& path) {
  std::string output;
  if (!RunUnixScript("readlink -f '" + UnixPathOf(path) + "'", &output)) return {};
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// Single-quoted for /bin/sh (the paths here hold no single quote).
inline std::string Quoted(const std::string& unixPath) { return "'" + unixPath + "'"; }

// Every file below a folder (relative path -> content), every folder (relative path ->
// "<dir>") and every link to a folder (relative path -> "<link>", not followed), at any depth.
inline void Snapshot(const std::wstring& folder, const std::wstring& relative, std::map<std::wstring, std::string>& out) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((ExtendedLengthPath(folder + relative) + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring entry = relative + name;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      out[entry + L"\\"] = "<link>";
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out[entry + L"\\"] = "<dir>";
      Snapshot(folder, entry + L"\\", out);
    } else {
      out[entry] = ReadFileBytes(folder + entry);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

inline std::map<std::wstring, std::string> Snapshot(const std::wstring& folder) {
  std::map<std::wstring, std::string> out;
  Snapshot(folder, L"", out);
  return out;
}

inline std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

}  // namespace systest
