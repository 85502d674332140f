#pragma once
// The texts a removal shows, in CurrentLanguage: the question before it and why a file stayed.
#include <cstddef>
#include <string>

#include "engine/FoundList.h"

// The yes/no question naming how many files go and where: to the Recycle Bin or for good.
std::wstring RemovalQuestion(size_t count, bool toRecycleBin);
// Why the entry's file was not removed; empty unless it failed.
std::wstring FailureReasonText(const FoundEntry& entry);
