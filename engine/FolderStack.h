#pragma once
// The folders still to be listed, shared by the walk's listing threads. Each thread takes one
// folder, lists it whole and puts its subfolders back; the last ones put back are taken first,
// so the walk goes deep before it goes wide and the stack stays small.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class TFolderStack {
 public:
  explicit TFolderStack(std::wstring root);

  // Adds folders[from...], subfolders of a folder the caller has listed, in listing order: the
  // first of them is taken next.
  void Push(std::vector<std::wstring>& folders, size_t from = 0);

  // The next folder to list. holding says whether the caller still works on a folder it took;
  // while any thread does, more folders may come, so an empty stack is waited on. False once the
  // walk is over: every folder listed, or Close was called.
  bool Pop(std::wstring& folder, bool& holding);

  // True when a Pop now would find no folder to take (it would wait, or the walk is over).
  bool Empty();

  // Ends the walk for every thread (a stop, a full results list, a failure).
  void Close();

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::wstring> folders_;
  unsigned busy_ = 0;  // threads listing a folder they took
  bool closed_ = false;
};
