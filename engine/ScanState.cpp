/*
 * Holds the shared scan state and found lists, and turns a wrapping millisecond tick into elapsed
 * seconds.
 */
#include "engine/ScanState.h"

#include "system/TextFormat.h"

TScanState ScanState;
std::vector<std::wstring> FoundFiles;
std::vector<uint64_t> FoundSizes;

void ApplyTimeTick(uint32_t tickNow) {
  ScanState.ElapsedSeconds = (tickNow - ScanState.StartTick) / 1000;
  ScanState.ElapsedText = ClockText(ScanState.ElapsedSeconds).substr(0, 8);
}
