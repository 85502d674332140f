#pragma once
// The system's per-item file operation, for MoveToRecycleBin only.
#include "system/ShellRecycle_win.h"

// Moves the items into the Recycle Bin through the per-item file operation, each item's last
// check run right before the shell acts on it (see MoveToRecycleBin). False, with nothing done,
// where the system has no such operation.
bool RecycleItemByItem(const std::vector<tRecycleItem>& items, tRecycleOutcome& outcome);
