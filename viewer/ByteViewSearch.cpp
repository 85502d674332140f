#include "viewer/ByteViewSearch.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "system/Handles.h"

namespace {

// A search reads and searches on at most this many threads: past it the memory, not the
// processors, sets the pace.
constexpr unsigned MaxSearchWorkers = 4;

bool WordByteAt(const TBlockReader& read, const std::array<bool, 256>& wordBytes, uint64_t at) {
  uint8_t b = 0;
  return read(at, &b, 1) == 1 && wordBytes[b];
}

bool WholeWordAt(const TBlockReader& read, const std::array<bool, 256>& wordBytes, uint64_t offset, size_t length) {
  if (offset > 0 && WordByteAt(read, wordBytes, offset - 1)) return false;
  return !WordByteAt(read, wordBytes, offset + length);
}

TSearchResult Search(const TSearchRequest& request, const TSearchRun& run) {
  const TByteSearch search(request.Needle, request.CaseSensitive, request.Lower);
  // A handle for each thread of the search: reads through one handle may be served one at a time.
  std::vector<UniqueHandle> handles;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxSearchWorkers);
  for (unsigned i = 0; i < threads && !run.Cancelled(); ++i) {
    UniqueHandle handle = OpenSharedForReading(request.Path, true);
    if (!handle) break;
    handles.push_back(std::move(handle));
  }
  std::vector<TBlockReader> readers;
  for (const UniqueHandle& handle : handles)
    readers.push_back([file = handle.Get(), readAt = request.Reader](uint64_t offset, uint8_t* buffer, size_t count) {
      return readAt(file, offset, buffer, count);
    });
  // Without a handle of its own the search reports the read as failed, as it did any read.
  if (readers.empty()) readers.push_back([](uint64_t, uint8_t*, size_t) -> int64_t { return -1; });
  const TCancelCheck cancelled = [&run] { return run.Cancelled(); };
  uint64_t from = request.Start;
  for (;;) {
    const TSearchResult result = SearchStream(search, from, request.Size, readers, cancelled);
    if (result.End == TSearchEnd::Found && request.WholeWords &&
        !WholeWordAt(readers[0], request.WordBytes, static_cast<uint64_t>(result.Offset), search.Length())) {
      from = static_cast<uint64_t>(result.Offset) + 1;
      continue;
    }
    return result;
  }
}

}  // namespace

void TSearchRun::Finish(const TSearchResult& result, std::exception_ptr failure) {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_ = true;
  result_ = result;
  failure_ = std::move(failure);
}

bool TSearchRun::Finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

TSearchResult TSearchRun::Result() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
  return result_;
}

void StartSearchWorker(std::shared_ptr<TSearchRun> run, TSearchRequest request, HWND window, UINT message) {
  std::thread([run = std::move(run), request = std::move(request), window, message] {
    try {
      run->Finish(Search(request, *run));
    } catch (...) {
      run->Finish(TSearchResult{}, std::current_exception());
    }
    PostMessageW(window, message, static_cast<WPARAM>(run->Generation()), 0);
  }).detach();
}
