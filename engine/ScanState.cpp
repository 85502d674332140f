#include "engine/ScanState.h"

#include "system/TextFormat.h"

void ApplyTimeTick(TScanState& scan, uint32_t tickNow) {
  scan.ElapsedSeconds = (tickNow - scan.StartTick) / 1000;
  scan.ElapsedText = ClockText(scan.ElapsedSeconds).substr(0, 8);
}
