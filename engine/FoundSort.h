#pragma once
// The sort of the found files: quicksort in place with the middle element as pivot, by
// CompareFound. It recurses into the smaller part and loops over the larger, so
// no listing order can exhaust the stack. onCall runs at the start of every partitioning,
// onStep three times per partitioning round and once after each part sorted by recursion.
// A companion vector (what the listing told of each found file), when given, is kept in step
// with the items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/MaskSet.h"

// CompareIgnoringAsciiCase, and names equal but for case (possible in case-sensitive folders)
// in code-unit order: a total order, so the result does not depend on the order the walk found
// the files in.
inline int CompareFound(const std::wstring& a, const std::wstring& b) {
  const int folded = CompareIgnoringAsciiCase(a, b);
  if (folded != 0) return folded;
  const int exact = a.compare(b);
  return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

template <typename OnCall, typename OnStep, typename Companion = uint64_t>
void QuickSortFound(std::vector<std::wstring>& items, std::ptrdiff_t lo, std::ptrdiff_t hi, OnCall&& onCall,
                    OnStep&& onStep, std::vector<Companion>* companion = nullptr) {
  auto at = [&](std::ptrdiff_t k) -> std::wstring& { return items[static_cast<size_t>(k)]; };
  while (true) {
    onCall();
    std::ptrdiff_t i = lo, j = hi;
    const std::wstring pivot = at((lo + hi) / 2);
    do {
      onStep();
      while (CompareFound(at(i), pivot) < 0) ++i;
      onStep();
      while (CompareFound(at(j), pivot) > 0) --j;
      onStep();
      if (i <= j) {
        at(i).swap(at(j));
        if (companion) std::swap((*companion)[size_t(i)], (*companion)[size_t(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    const bool left = lo < j, right = i < hi;
    if (left && right) {
      if (j - lo < hi - i) {
        QuickSortFound(items, lo, j, onCall, onStep, companion);
        lo = i;
      } else {
        QuickSortFound(items, i, hi, onCall, onStep, companion);
        hi = j;
      }
      onStep();
    } else if (left) {
      hi = j;
    } else if (right) {
      lo = i;
    } else {
      return;
    }
  }
}
