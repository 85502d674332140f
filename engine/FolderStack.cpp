/*
 * Holds the walk's pending folders under one mutex, with a condition variable woken whenever
 * folders are added or the walk ends. Pop counts the threads still listing a folder they took, so
 * an empty stack ends the walk only once nobody can push more, and Close ends it at once.
 */
#include "engine/FolderStack.h"

TFolderStack::TFolderStack(std::wstring root) { folders_.push_back(std::move(root)); }

void TFolderStack::Push(std::vector<std::wstring>& folders, size_t from) {
  if (folders.size() <= from) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Goes from the back, so folders[from] lands on top and is taken next.
    for (size_t i = folders.size(); i-- > from;) folders_.push_back(std::move(folders[i]));
  }
  changed_.notify_all();
}

bool TFolderStack::Pop(std::wstring& folder, bool& holding) {
  std::unique_lock<std::mutex> lock(lock_);
  // The caller's previous folder is finished before waiting; otherwise busy_ could never reach
  // zero and every thread would wait forever.
  if (holding) {
    --busy_;
    holding = false;
  }
  changed_.wait(lock, [this] { return closed_ || !folders_.empty() || busy_ == 0; });
  if (closed_ || folders_.empty()) {
    // Nothing left and nobody who could add more: the walk is over for everyone.
    if (!closed_) {
      closed_ = true;
      lock.unlock();
      changed_.notify_all();
    }
    return false;
  }
  folder = std::move(folders_.back());
  folders_.pop_back();
  ++busy_;
  holding = true;
  return true;
}

bool TFolderStack::Empty() {
  std::lock_guard<std::mutex> guard(lock_);
  return folders_.empty();
}

void TFolderStack::Close() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    closed_ = true;
  }
  changed_.notify_all();
}
