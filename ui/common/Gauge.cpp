/*
 * TGauge keeps a progress value clamped to a range and turns it into a whole percentage, which
 * becomes the window text. It paints a two-colour bar with that text centred on it. Every change
 * of range or progress goes through ShowPercent, which repaints and raises a value-change event
 * when the shown text changes. TProgressBar forwards each call to the system progress control and
 * does nothing while no window exists.
 */
#include "ui/common/Gauge.h"

#include "app/Catalogue.h"

#include <algorithm>
#include <string>

#include "system/Handles.h"
#include "ui/common/Colors.h"

TGauge::TGauge() : foreColor_(clBlack) { SetColor(clWhite); }

// Writes the percentage again once the window exists, so its text matches the current value.
void TGauge::Created() { ShowPercent(); }

void TGauge::SetRange(int minValue, int maxValue) {
  minValue_ = minValue;
  // A maximum below the minimum collapses the range: SetRange(10, 5) gives 10..10, where
  // PercentDone is 0.
  maxValue_ = std::max(minValue, maxValue);
  progress_ = std::clamp(progress_, minValue_, maxValue_);
  ShowPercent();
}

void TGauge::SetProgress(int progress) {
  const int clamped = std::clamp(progress, minValue_, maxValue_);
  // Skips the update only when the value stays the same and an existing window already shows its
  // percentage; before creation it always rewrites the text.
  if (clamped == progress_ && Handle() && Text() == std::to_wstring(PercentDone()) + L"%") return;
  progress_ = clamped;
  ShowPercent();
}

int TGauge::PercentDone() const {
  if (maxValue_ == minValue_) return 0;
  // Rounded down, with the product taken in 64 bits: range 0..200 with progress 50 gives 50 * 100
  // / 200 = 25.
  return static_cast<int>((static_cast<long long>(progress_ - minValue_) * 100) / (maxValue_ - minValue_));
}

void TGauge::SetForeColor(COLORREF color) {
  foreColor_ = color;
  Invalidate();
}

void TGauge::ShowPercent() {
  const std::wstring percent = std::to_wstring(PercentDone()) + L"%";
  // Checked before SetText, so the event is raised only for a real change on an existing window.
  const bool changed = Handle() && Text() != percent;
  SetText(percent);
  Invalidate();
  if (changed) NotifyAccessible(EVENT_OBJECT_VALUECHANGE, Handle());
}

TAccessibleItem TGauge::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_PROGRESSBAR;
  item.Name = Tr(msgAccProgress);
  item.Value = Text();
  return item;
}

void TGauge::PaintSurface(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  UniqueBrush back(CreateSolidBrush(Color()));
  FillRect(dc, &client, back.Get());
  RECT filled = client;
  // The filled part grows from the left edge: a client 200 pixels wide at 42% fills 200 * 42 / 100
  // = 84 pixels.
  filled.right = client.left + static_cast<int>((static_cast<long long>(client.right - client.left) * PercentDone()) / 100);
  UniqueBrush fore(CreateSolidBrush(foreColor_));
  FillRect(dc, &filled, fore.Get());
  const std::wstring text = Text();
  SelectGuard font(dc, Font().Handle());
  // Transparent mode lets the text sit over both the filled and the empty part.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Font().Color());
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void TProgressBar::SetRange(int minValue, int maxValue) {
  if (Handle()) SendMessageW(Handle(), PBM_SETRANGE32, minValue, maxValue);
}

void TProgressBar::SetPosition(int position) {
  // An unchanged position sends nothing, so no redundant value-change event is raised.
  if (!Handle() || position == Position()) return;
  SendMessageW(Handle(), PBM_SETPOS, position, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE, Handle());
}

TAccessibleItem TProgressBar::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_PROGRESSBAR;
  item.Name = Tr(msgAccProgress);
  if (Handle()) {
    // PBM_GETRANGE returns the low limit when wParam is TRUE and the high one when it is FALSE.
    const int low = static_cast<int>(SendMessageW(Handle(), PBM_GETRANGE, TRUE, 0));
    const int high = static_cast<int>(SendMessageW(Handle(), PBM_GETRANGE, FALSE, 0));
    // Rounds down like TGauge: range 0..50 at position 10 gives 20%, and an empty or inverted
    // range gives 0.
    const long long done = high > low ? (static_cast<long long>(Position() - low) * 100) / (high - low) : 0;
    item.Value = std::to_wstring(done) + L"%";
  }
  return item;
}

int TProgressBar::Position() const {
  return Handle() ? static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0)) : 0;
}

void TProgressBar::SetStep(int step) {
  if (Handle()) SendMessageW(Handle(), PBM_SETSTEP, step, 0);
}

void TProgressBar::StepIt() {
  if (Handle()) SendMessageW(Handle(), PBM_STEPIT, 0, 0);
}
