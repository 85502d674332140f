#pragma once
// Made-up folder trees, a window thread of our own and a report recorder for scanner tests.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/DirectoryListing.h"
#include "engine/ScanReports.h"
#include "engine/ScanState.h"

// A tree given as folder path (ending in "\") → entries, in listing order. Set it up before a
// scan; during one, several listing threads open and read it at once.
class FakeListing : public IDirectoryListing {
 public:
  std::map<std::wstring, std::vector<TDirEntry>> Folders;
  std::vector<std::wstring> Unreadable;       // Open fails for these
  std::function<void(const TDirEntry&)> OnEntry;  // called as each entry is handed out, on its thread
  std::function<void(const std::wstring&)> OnOpen;  // called as each folder is opened, on its thread
  std::wstring ThrowAt;                        // Next throws when it reaches this name
  unsigned Suited = 0;                         // what ParallelListings answers
  std::atomic<int> OpenCursors{0};
  std::atomic<int> EntriesHandedOut{0};
  std::vector<std::wstring> Opened;            // in the order of the calls; under OpenedLock

  std::vector<std::wstring> OpenedSoFar() {
    std::lock_guard<std::mutex> g(OpenedLock);
    return Opened;
  }
  unsigned ParallelListings(const std::wstring&) override { return Suited; }

  void File(const std::wstring& folder, const std::wstring& name) { Folders[folder].push_back({name, false, false}); }
  void Folder(const std::wstring& parent, const std::wstring& name, bool link = false) {
    Folders[parent].push_back({name, true, link});
    Folders.try_emplace(parent + name + L"\\");
  }

  std::unique_ptr<IDirCursor> Open(const std::wstring& folder) override {
    {
      std::lock_guard<std::mutex> g(OpenedLock);
      Opened.push_back(folder);
    }
    if (OnOpen) OnOpen(folder);
    for (const auto& u : Unreadable)
      if (u == folder) return nullptr;
    auto it = Folders.find(folder);
    if (it == Folders.end()) return nullptr;
    return std::make_unique<Cursor>(*this, it->second);
  }

 private:
  std::mutex OpenedLock;
  class Cursor : public IDirCursor {
   public:
    Cursor(FakeListing& owner, const std::vector<TDirEntry>& entries) : owner_(owner), entries_(entries) {
      ++owner_.OpenCursors;
    }
    ~Cursor() override { --owner_.OpenCursors; }
    bool Next(TDirEntry& entry) override {
      if (next_ >= entries_.size()) return false;
      entry = entries_[next_++];
      ++owner_.EntriesHandedOut;
      if (!owner_.ThrowAt.empty() && entry.Name == owner_.ThrowAt) throw std::runtime_error("listing broke");
      if (owner_.OnEntry) owner_.OnEntry(entry);
      return true;
    }

   private:
    FakeListing& owner_;
    const std::vector<TDirEntry>& entries_;
    size_t next_ = 0;
  };
};

// A second thread that runs handed-over work one item at a time, like a window thread.
class FakeWindowThread : public IWindowThread {
 public:
  FakeWindowThread() : thread_([this] { Loop(); }) {}
  ~FakeWindowThread() override {
    {
      std::lock_guard<std::mutex> g(m_);
      quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void RunAndWait(const std::function<void()>& work) override {
    std::unique_lock<std::mutex> lock(m_);
    bool done = false;
    queue_.push_back([&] {
      work();
      std::lock_guard<std::mutex> g(m_);
      done = true;
      cv_.notify_all();
    });
    ++handOffs;
    cv_.notify_all();
    cv_.wait(lock, [&] { return done; });
  }
  // With PostLater, posted work is queued for the window thread and the caller goes on.
  void Post(std::function<void()> work) override {
    if (!PostLater) return RunAndWait(work);
    std::lock_guard<std::mutex> lock(m_);
    queue_.push_back(std::move(work));
    ++posts;
    cv_.notify_all();
  }
  std::thread::id Id() const { return thread_.get_id(); }
  std::atomic<int> handOffs{0};  // reports the worker waited for
  bool PostLater = false;
  std::atomic<int> posts{0};

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      cv_.wait(lock, [&] { return quit_ || !queue_.empty(); });
      if (queue_.empty()) return;
      auto job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  bool quit_ = false;
  std::thread thread_;
};

// Records every report with what the window would show at that moment.
class RecordingReports : public IScanReports {
 public:
  explicit RecordingReports(const FakeWindowThread* window = nullptr) : window_(window) {}
  std::vector<std::string> Log;
  std::vector<uint32_t> FileCountsSeen, FolderCountsSeen;
  std::vector<size_t> FoundCountsSeen;
  uint32_t SortSteps = 0;
  bool WrongThread = false;
  bool RunningAtEnd = true;
  std::vector<std::string> Failures;
  std::function<void()> OnFileSeenHook;
  TScanState* State = nullptr;  // the scan reported on

  void OnFolderEntered() override { Note("folder"); FolderCountsSeen.push_back(State->Progress().FolderCount); }
  void OnTimeTick() override { Note("tick"); }
  void OnFileSeen() override {
    Note("file");
    FileCountsSeen.push_back(State->Progress().FileCount);
    if (OnFileSeenHook) OnFileSeenHook();
  }
  void OnFileFound() override { Note("found"); FoundCountsSeen.push_back(State->Progress().FoundCount); }
  void OnSortStarted() override { Note("sort"); }
  void OnSortStep(uint32_t steps) override { Note("step"); SortSteps += steps; }
  void OnResultsReady() override { Note("results"); }
  void OnNothingFound() override { Note("nothing"); }
  void OnScanEnded() override {
    Note("ended");
    RunningAtEnd = State->Running;
  }
  void OnScanFailure(const std::exception_ptr& failure) override {
    Note("failure");
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      Failures.push_back(e.what());
    }
  }

  // The log without repeated neighbours: easier to compare with an expected outline.
  std::vector<std::string> Outline() const {
    std::vector<std::string> out;
    for (const auto& s : Log)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

 private:
  void Note(const char* what) {
    if (window_ && std::this_thread::get_id() != window_->Id()) WrongThread = true;
    Log.push_back(what);
  }
  const FakeWindowThread* window_;
};

// Width = pixels per character, different per font, so tests can tell which font was used.
class FakeMeasurer : public ICaptionMeasurer {
 public:
  int TextWidth(std::wstring_view text, TCaptionFont font) override {
    ++Calls;
    return static_cast<int>(text.size()) * (font == TCaptionFont::FolderHeader ? 10 : 7);
  }
  int WidestCharacter(TCaptionFont font) override { return Bounded ? (font == TCaptionFont::FolderHeader ? 10 : 7) : 0; }
  bool Bounded = false;  // gives the (exact) bound of its widths
  std::atomic<int> Calls{0};
};
