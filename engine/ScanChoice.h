#pragma once
// What one scan looks for: the masks and the age filter, taken when the scan starts. The scan
// keeps its own copy, so a choice changed meanwhile is the next scan's, never the running one's.
#include "engine/AgeFilter.h"
#include "engine/MaskSet.h"

struct TScanChoice {
  TMaskChoice Masks;
  TAgeFilter AgeFilter;  // off by default; a matching file changed more recently is passed over
};
