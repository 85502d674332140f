#pragma once
// The shell's move of checked files into the Recycle Bin, with nothing ever deleted for good in
// their stead and, where the platform lets the program look at each item right before the shell
// acts on it, the last check made there.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One file for the Recycle Bin: the path the shell is given, and the last check that its name
// still leads to the file the program checked and holds.
struct tRecycleItem {
  std::wstring Path;
  std::function<bool()> StillTheCheckedFile;
};

// What the shell did with one item, where it tells.
enum class tRecycleFate : uint8_t {
  Unknown,        // the shell does not report items one by one: the caller looks at the file
  NotReached,     // the operation ended before this item; nothing was done to it
  ChangedBefore,  // the last check failed right before the act; the shell did not touch it
  NotRecyclable,  // the shell would have deleted it for good; it was stopped and left in place
  Moved,          // the shell reports it moved into the Recycle Bin
  Failed,         // the shell tried and failed; Code holds its error
};

struct tRecycleOutcome {
  int Result = 0;        // the shell's result for the whole operation (0: success)
  bool Aborted = false;  // the operation was stopped before its end
  std::vector<tRecycleFate> Fates;  // one per item, in order
  std::vector<uint32_t> Codes;      // the shell's error of a Failed item
};

// Moves the items into the Recycle Bin, no window of the shell's shown on this thread, no
// question asked. Where the system has the per-item file operation (Windows Vista on), each
// item's last check runs right before the shell acts on it, an item the shell would delete for
// good instead of moving it is stopped, and each item's fate is reported; the operation stops at
// the first item stopped, the items after it are NotReached. Elsewhere (Wine) all last checks run
// right before one shell operation for the whole list, items whose check fails are left out
// (ChangedBefore), the shell's question before it destroys a file the bin cannot take is refused
// (a No), and the fates of the others are Unknown; afterChecks (a test's stand-in for another
// program) runs between those checks and the operation. Called on a worker thread.
tRecycleOutcome MoveToRecycleBin(const std::vector<tRecycleItem>& items, const std::function<void()>& afterChecks = {});

// Whether this system has the per-item operation (Windows Vista on; not Wine): only then is each
// item's last check made right before the shell acts on it, and the shell tells where it went.
bool ShellChecksEachItem();
