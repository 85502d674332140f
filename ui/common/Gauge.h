#pragma once
// TGauge: a horizontal percentage bar with the percentage written in its middle; the text
// ("42%") is also the window's text. TProgressBar: the system progress bar.
#include <windows.h>
#include <commctrl.h>

#include "ui/common/Window.h"

class TGauge : public TWindow {
 public:
  TGauge();

  int MinValue() const { return minValue_; }
  int MaxValue() const { return maxValue_; }
  void SetRange(int minValue, int maxValue);
  int Progress() const { return progress_; }
  // Clamped to the range.
  void SetProgress(int progress);
  void AddProgress(int delta) { SetProgress(progress_ + delta); }
  // Whole percent done, rounded down.
  int PercentDone() const;

  // The background is Color(); the filled part ForeColor; the text the font's colour.
  COLORREF ForeColor() const { return foreColor_; }
  void SetForeColor(COLORREF color);

  void PaintSurface(HDC dc) override;

 protected:
  const wchar_t* ClassName() const override { return L"TGauge"; }
  // A progress bar whose value is the percentage shown.
  TAccessibleItem Accessible() const override;
  void Created() override;

 private:
  void ShowPercent();

  int minValue_ = 0;
  int maxValue_ = 100;
  int progress_ = 0;
  COLORREF foreColor_;
};

class TProgressBar : public TWindow {
 public:
  void SetRange(int minValue, int maxValue);
  void SetPosition(int position);
  int Position() const;
  void SetStep(int step);
  void StepIt();

 protected:
  const wchar_t* ClassName() const override { return L"TProgressBar"; }
  const wchar_t* BaseClassName() const override { return PROGRESS_CLASSW; }
  TAccessibleItem Accessible() const override;
};
