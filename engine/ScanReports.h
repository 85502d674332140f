#pragma once
// How the scanner's worker talks to the main window.
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

// The reports the main window handles, each on the window thread. Reports are coalesced: the
// worker counts itself and hands over the latest state at its report interval, and always at
// the structural points (sort started, results ready, nothing found, the end); a coalesced call
// stands for every report of its kind since the last. During the walk the progress reports
// (folder entered, time tick, file seen, file found) are posted: the walk goes on while they
// run, and they read the scan's Progress(). Every other report runs while the worker waits.
class IScanReports {
 public:
  virtual ~IScanReports() = default;
  virtual void OnFolderEntered() = 0;  // Progress(): FolderCount and CurrentFolder
  virtual void OnTimeTick() = 0;
  virtual void OnFileSeen() = 0;       // Progress(): FileCount and CurrentFileName
  virtual void OnFileFound() = 0;      // Progress(): FoundCount
  virtual void OnSortStarted() = 0;
  virtual void OnSortStep(uint32_t steps) = 0;  // the activity bar advances by steps
  virtual void OnResultsReady() = 0;
  virtual void OnNothingFound() = 0;
  // The end of every scan, after Running was cleared.
  virtual void OnScanEnded() = 0;
  // An unexpected failure inside the worker; the scan then ends as if stopped.
  virtual void OnScanFailure(const std::exception_ptr& failure) = 0;
};

// The reports of a walk nobody watches (a command-line run, a benchmark): dropped, but for a
// failure, which is kept for the caller.
class TUnwatchedReports : public IScanReports {
 public:
  void OnFolderEntered() override {}
  void OnTimeTick() override {}
  void OnFileSeen() override {}
  void OnFileFound() override {}
  void OnSortStarted() override {}
  void OnSortStep(uint32_t) override {}
  void OnResultsReady() override {}
  void OnNothingFound() override {}
  void OnScanEnded() override {}
  void OnScanFailure(const std::exception_ptr& failure) override { failure_ = failure; }
  std::exception_ptr Failure() const { return failure_; }

 private:
  std::exception_ptr failure_;
};

// Runs work on the window thread and returns when it has finished.
class IWindowThread {
 public:
  virtual ~IWindowThread() = default;
  virtual void RunAndWait(const std::function<void()>& work) = 0;
  // Runs work on the window thread some time later, without waiting; by default as RunAndWait.
  virtual void Post(std::function<void()> work) { RunAndWait(work); }
};

enum class TCaptionFont { FolderHeader, FileEntry };

// Pixel widths of the results list's captions, in their fonts.
class ICaptionMeasurer {
 public:
  virtual ~ICaptionMeasurer() = default;
  virtual int TextWidth(std::wstring_view text, TCaptionFont font) = 0;
  // No text of n characters below U+0080 is wider than n times this plus Overhang in its font;
  // 0 when the font gives no such bound.
  virtual int WidestCharacter(TCaptionFont) { return 0; }
  virtual int Overhang(TCaptionFont) { return 0; }
};

// Whether text could be wider than width in font: false only where the measurer's bound proves
// it is not, so the measuring can be left out.
inline bool MightBeWider(ICaptionMeasurer& measurer, std::wstring_view text, TCaptionFont font, int width) {
  const int widest = measurer.WidestCharacter(font);
  if (widest <= 0 || width < 0) return true;
  for (const wchar_t c : text)
    if (c >= 0x80) return true;  // outside the bound: other scripts may come from other fonts
  return int64_t(text.size()) * widest + measurer.Overhang(font) > width;
}

// The activity bar's position after steps more sort steps: it counts 0..100 and starts again.
inline uint32_t AdvanceSortBar(uint32_t position, uint32_t steps) { return (position + steps) % 101; }
