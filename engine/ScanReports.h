#pragma once
// How the scanner's worker talks to the main window.
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

// The reports the main window handles. Each call runs on the window thread while the worker
// waits. Reports are coalesced: the worker counts itself and hands over the latest state about
// thirty times a second, and always at the structural points (sort started, results ready,
// nothing found, the end); a coalesced call stands for every report of its kind since the last.
class IScanReports {
 public:
  virtual ~IScanReports() = default;
  virtual void OnFolderEntered() = 0;  // FolderCount and CurrentFolder are current
  virtual void OnTimeTick() = 0;
  virtual void OnFileSeen() = 0;       // FileCount and CurrentFileName are current
  virtual void OnFileFound() = 0;      // the scan's Found.size() is current
  virtual void OnSortStarted() = 0;
  virtual void OnSortStep(uint32_t steps) = 0;  // the activity bar advances by steps
  virtual void OnResultsReady() = 0;
  virtual void OnNothingFound() = 0;
  // The end of every scan, after Running was cleared.
  virtual void OnScanEnded() = 0;
  // An unexpected failure inside the worker; the scan then ends as if stopped.
  virtual void OnScanFailure(const std::exception_ptr& failure) = 0;
};

// Runs work on the window thread and returns when it has finished.
class IWindowThread {
 public:
  virtual ~IWindowThread() = default;
  virtual void RunAndWait(const std::function<void()>& work) = 0;
};

enum class TCaptionFont { FolderHeader, FileEntry };

// Pixel widths of the results list's captions, in their fonts.
class ICaptionMeasurer {
 public:
  virtual ~ICaptionMeasurer() = default;
  virtual int TextWidth(std::wstring_view text, TCaptionFont font) = 0;
};

// The activity bar's position after steps more sort steps: it counts 0..100 and starts again.
inline uint32_t AdvanceSortBar(uint32_t position, uint32_t steps) { return (position + steps) % 101; }
