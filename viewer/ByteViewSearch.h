#pragma once
// The byte viewer's search on a worker of its own. The worker holds all it reads (the path, file
// handles of its own, the needle) and posts one message when it ends; the view and the worker
// share only the run (its cancel flag and its result), so the view may close while the worker
// is still in a block and the window thread never waits for it.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "viewer/ByteSearch.h"
#include "viewer/ByteViewFile.h"

// What a search works on, copied for the worker.
struct TSearchRequest {
  std::wstring Path;
  uint64_t Size = 0;  // the file's size when the search started
  uint64_t Start = 0;
  std::string Needle;  // the text in the view's code page
  bool CaseSensitive = false;
  bool WholeWords = false;
  TLowerTable Lower{};
  // The bytes that belong to a word, for whole-word matches.
  std::array<bool, 256> WordBytes{};
  TReadAtFunction Reader = ReadAt;
};

// One search, shared by the view and its worker.
class TSearchRun {
 public:
  explicit TSearchRun(uint64_t generation) : generation_(generation) {}
  TSearchRun(const TSearchRun&) = delete;
  TSearchRun& operator=(const TSearchRun&) = delete;

  // The view's number of the search: a result that arrives for an earlier one is dropped.
  uint64_t Generation() const { return generation_; }
  // The worker stops at its next block.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  // Set once, before the message is posted: the result, or what the worker threw.
  void Finish(const TSearchResult& result, std::exception_ptr failure = nullptr);
  bool Finished() const;
  // The result; the worker's failure is thrown here, on the window thread.
  TSearchResult Result() const;

 private:
  const uint64_t generation_;
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  bool finished_ = false;
  TSearchResult result_;
  std::exception_ptr failure_;
};

// Starts the worker; when it has finished the run it posts message to window with the run's
// generation in wParam (a post to a window gone meanwhile fails, and nothing else happens).
void StartSearchWorker(std::shared_ptr<TSearchRun> run, TSearchRequest request, HWND window, UINT message);
