#pragma once
// Helpers for tests that run under Wine against real files and windows.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/win/support/SystemTestSupport.h"
#include "ui/main/WindowHandOff.h"

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& tag);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& Path() const { return path_; }  // ends with "\"

 private:
  std::wstring path_;
};

// Writes a small file (any path length); attributes are applied afterwards.
void WriteTestFile(const std::wstring& path, const std::string& content = "x", DWORD attributes = 0);
void MakeFolder(const std::wstring& path);
using systest::FileExists;

// The Unix path of a Windows path, through Wine's own export.
using systest::UnixPathOf;
// Creates a Unix symbolic link (Wine shows it to Windows programs as it is): runs /bin/ln.
bool MakeUnixSymlink(const std::wstring& target, const std::wstring& link);

// A window thread of its own: a message loop with one hidden window that runs handed-over work.
class TestWindowThread {
 public:
  TestWindowThread();
  ~TestWindowThread();
  HWND Window() const { return window_; }
  DWORD ThreadId() const { return threadId_; }
  // Runs work on the window thread and waits for it.
  void Run(const std::function<void()>& work);

 private:
  void Loop();
  std::thread thread_;
  std::mutex m_;
  std::condition_variable ready_;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
};

// Polls pred until it holds or the deadline passes.
bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds deadline = std::chrono::seconds(10));

// Answers the system message boxes this process shows (OK), recording caption and text.
class BoxWatcher {
 public:
  BoxWatcher();
  ~BoxWatcher();
  struct Box {
    std::wstring Caption, Text;
  };
  std::vector<Box> Boxes();  // those answered so far

 private:
  std::thread thread_;
  std::mutex m_;
  std::vector<Box> boxes_;
  bool stop_ = false;
};
