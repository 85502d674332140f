// Main-window benchmarks under Wine: window_bench TREE_L [scan|forming]
// 1. A million found files formed through the real main window: time and process memory, then
//    toggling a folder of 100,000 files and scrolling the list.
// 2. A live scan of tree L through the real, visible main window against the engine's walk
//    alone, and how long the window takes to answer a message while it scans.
// The window is shown without being activated: its first activation would open the mask
// dialog or the folder chooser, and nobody is there to answer them.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/FoundList.h"
#include "engine/FoundSort.h"
#include "engine/ScanState.h"
#include "system/AppMessages.h"
#include "system/ProgramValues.h"
#include "system/TextMeasure.h"
#include "tests/win/support/FindControl.h"
#include "ui/common/Cursors.h"
#include "ui/common/Form.h"
#include "ui/main/MainWindow.h"

namespace {

// The real main window on a thread of its own running the program's message loop. The bench
// thread owns no window: it hands work to the window thread the way the worker does.
class MainWindowHost {
 public:
  MainWindowHost() {
    std::promise<void> ready;
    auto created = ready.get_future();
    thread_ = std::thread([this, &ready] { Loop(ready); });
    try {
      created.get();
    } catch (...) {
      thread_.join();
      throw;
    }
  }
  ~MainWindowHost() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  MainWindowHost(const MainWindowHost&) = delete;
  MainWindowHost& operator=(const MainWindowHost&) = delete;

  HWND Handle() const { return window_; }
  DWORD ThreadId() const { return threadId_; }
  TMainWindow& Window() { return *form_; }

  // Runs work on the window thread and waits for it; a failure there is thrown here.
  void Run(const std::function<void()>& work) {
    std::exception_ptr failure;
    const std::function<void()> guarded = [&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
    };
    SendMessageW(window_, WM_APP_RUN_ON_WINDOW_THREAD, 0, reinterpret_cast<LPARAM>(&guarded));
    if (failure) std::rethrow_exception(failure);
  }

 private:
  void Loop(std::promise<void>& ready) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
      TMainWindow form(preferences_);
      form.SetCursors(&cursors_);
      try {
        form.CreateMainWindow();
        if (!form.Handle()) throw std::runtime_error("the main window was not created");
      } catch (...) {
        ready.set_exception(std::current_exception());
        return;
      }
      form_ = &form;
      window_ = form.Handle();
      threadId_ = GetCurrentThreadId();
      ready.set_value();
      RunMessageLoop();
      form_ = nullptr;
    }  // the window is destroyed here, on its own thread, without the close handling
    CoUninitialize();
  }

  const TCursorSet cursors_;
  TPreferences preferences_;  // the window's, on its thread
  std::thread thread_;
  TMainWindow* form_ = nullptr;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
};

// Visible top-level windows of the thread other than the main window (a dialog would mean the
// window had been activated and the figures are void).
std::vector<HWND> OtherVisibleWindows(DWORD threadId, HWND main) {
  struct Search {
    HWND main;
    std::vector<HWND> found;
  } search{main, {}};
  EnumThreadWindows(
      threadId,
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (hwnd != s->main && IsWindowVisible(hwnd)) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = L"";
  if (window) SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

// Shows the window without activating it and checks that nothing else came up.
bool ShowInactive(MainWindowHost& host) {
  host.Run([&] {
    ShowWindow(host.Handle(), SW_SHOWNA);
    UpdateWindow(host.Handle());
  });
  Sleep(100);  // the window thread's own loop handles what showing it brought
  host.Run([] {});
  const auto others = OtherVisibleWindows(host.ThreadId(), host.Handle());
  if (!others.empty() || GetForegroundWindow() == host.Handle()) {
    std::printf("the main window was activated or opened a window of its own: no figures\n");
    return false;
  }
  return true;
}

struct Timings {
  std::vector<double> seconds;
  void Add(double s) { seconds.push_back(s); }
  double Mean() const {
    double sum = 0;
    for (double s : seconds) sum += s;
    return seconds.empty() ? 0 : sum / double(seconds.size());
  }
  double Max() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
};

// --- 1. Forming a million found files ----------------------------------------------------------

constexpr size_t SyntheticFiles = 1000000;
constexpr size_t SyntheticFolders = 20000;
constexpr size_t BigFolderFiles = 100000;
const std::wstring BigFolder = L"C:\\Users\\bench\\Documents\\Projects\\archive\\build\\";

// FoundFiles as the worker leaves them: each record is its folder with the trailing separator
// replaced by the character 31, then the file name; sorted by the worker's own sort. One folder
// holds BigFolderFiles files, the other folders share the rest.
void MakeFoundFiles(TScanState& scan) {
  std::vector<std::wstring>& found = scan.Found;
  found.clear();
  found.reserve(SyntheticFiles);
  auto add = [&found](const std::wstring& folder, const std::wstring& name) {
    std::wstring record = folder;
    record.back() = FolderMark;
    found.push_back(record + name);
  };
  for (size_t i = 0; i < BigFolderFiles; ++i) add(BigFolder, L"~build" + std::to_wstring(i) + L".tmp");
  const size_t others = SyntheticFolders - 1, rest = SyntheticFiles - BigFolderFiles;
  for (size_t f = 0; f < others; ++f) {
    const std::wstring folder = L"C:\\Users\\bench\\Projects\\top" + std::to_wstring(f % 20) + L"\\mid" +
                                std::to_wstring(f % 500) + L"\\leaf" + std::to_wstring(f) + L"\\";
    const size_t files = rest / others + (f < rest % others ? 1 : 0);
    for (size_t i = 0; i < files; ++i) add(folder, L"File" + std::to_wstring(i) + (i % 2 ? L".tmp" : L".BAK"));
  }
  // Facts as a walk records them, beside the paths: indices, times, and sizes spread from zero
  // bytes to beyond 4 GB.
  std::vector<tFoundFacts>& facts = scan.FoundFacts;
  facts.resize(found.size());
  for (size_t k = 0; k < facts.size(); ++k)
    facts[k] = {0x1000000 + k, k % 1000 == 0 ? (uint64_t(5) << 30) : k * 37 % 100000, 133000000000000000ull - k};
  // Made in order; reversed, they give the sort real work, as a walk's listing order does.
  std::reverse(found.begin(), found.end());
  std::reverse(facts.begin(), facts.end());
  QuickSortFound(found, 0, std::ptrdiff_t(found.size()) - 1, [] {}, [] {}, &facts);
}

// The widest caption, as the worker measures it while it records the files.
int32_t WidestCaption(const std::vector<std::wstring>& found, const CaptionFonts& fonts) {
  const TTextMeasure measure;
  int32_t widest = -1;
  std::wstring lastFolder, longestName;
  for (const std::wstring& record : found) {
    const size_t mark = record.rfind(FolderMark);
    const std::wstring_view folder(record.data(), mark + 1), name(record.data() + mark + 1, record.size() - mark - 1);
    if (folder != lastFolder) {
      lastFolder.assign(folder);
      lastFolder.back() = L'\\';
      widest = std::max(widest, int32_t(measure.Width(lastFolder, fonts.folder.Get())));
    }
    if (name.size() > longestName.size()) longestName.assign(name);
  }
  return std::max(widest, int32_t(measure.Width(L"   " + longestName, fonts.file.Get())));
}

bool BenchForming(MainWindowHost& host, const CaptionFonts& fonts) {
  std::printf("forming %zu found files (%zu folders) through the main window:\n", SyntheticFiles, SyntheticFolders);
  const MemoryFigures start = ProcessMemory();
  PrintMemory("with the window, no list:", start);
  auto scan = std::make_shared<TScanState>();
  MakeFoundFiles(*scan);
  scan->MaxTextWidth = WidestCaption(scan->Found, fonts);
  const MemoryFigures before = ProcessMemory();
  PrintMemory("with FoundFiles, before forming:", before);

  TMainWindow& window = host.Window();
  const HWND list = window.ListView().Handle();
  const double t0 = Now();
  host.Run([&] { window.ShowResultsOf(std::move(scan)); });
  const double forming = Now() - t0;
  const MemoryFigures after = ProcessMemory();

  size_t rows = 0, bigHeader = SIZE_MAX;
  int listRows = 0;
  TWorkPage mode = TWorkPage::Messages;
  uint32_t marked = 0;
  host.Run([&] {
    const TFoundList& entries = window.FoundList();
    rows = entries.Size();
    listRows = ListView_GetItemCount(list);
    mode = window.ShownPage();
    marked = entries.MarkedCount();
    for (size_t i = 0; i < entries.Size() && bigHeader == SIZE_MAX; ++i)
      if (entries[i].IsHeader() && entries.Caption(i) == BigFolder) bigHeader = i;
  });
  const bool formed = rows == SyntheticFiles + SyntheticFolders && size_t(listRows) == rows && mode == TWorkPage::Results &&
                      marked == SyntheticFiles && bigHeader != SIZE_MAX;
  std::printf("  FormEntries (up to the painted list):   %7.3f s   (goal < 2 s), %zu rows%s\n", forming, rows,
              formed ? "" : "  -- NOT FORMED AS EXPECTED");
  PrintMemory("after forming:", after);
  std::printf("  forming added %.1f MB private; peak working set %.1f MB (goal < 400 MB)\n",
              after.PrivateMB - before.PrivateMB, after.PeakWorkingSetMB);
  if (!formed) return false;

  // Toggling: a whole folder of 100,000 files (out and back in, twice), and one file.
  struct Toggle {
    const char* label;
    size_t row;
    int64_t markedChange;
  } toggles[] = {
      {"exclude the 100k-file folder", bigHeader, -int64_t(BigFolderFiles)},
      {"re-mark the 100k-file folder", bigHeader, int64_t(BigFolderFiles)},
      {"exclude the 100k-file folder", bigHeader, -int64_t(BigFolderFiles)},
      {"re-mark the 100k-file folder", bigHeader, int64_t(BigFolderFiles)},
      {"exclude one file", bigHeader + 1, -1},
      {"re-mark one file", bigHeader + 1, 1},
  };
  bool toggled = true;
  for (const Toggle& t : toggles) {
    uint32_t markedBefore = 0, markedAfter = 0;
    const double s = Now();
    host.Run([&] {
      markedBefore = window.FoundList().MarkedCount();
      window.ToggleEntry(t.row);
      UpdateWindow(list);
      markedAfter = window.FoundList().MarkedCount();
    });
    const double took = Now() - s;
    const bool ok = int64_t(markedAfter) - int64_t(markedBefore) == t.markedChange;
    toggled = toggled && ok;
    std::printf("  ToggleEntry, %-29s %7.1f ms%s\n", (std::string(t.label) + ":").c_str(), took * 1000,
                ok ? "" : "  -- WRONG COUNT");
  }

  // Scrolling: page by page from the top, then jumps across the whole list.
  Timings pages, jumps;
  int top = 0, lastTop = 0;
  host.Run([&] { ListView_EnsureVisible(list, 0, FALSE); UpdateWindow(list); });
  for (int i = 0; i < 300; ++i) {
    const double s = Now();
    host.Run([&] {
      SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
      UpdateWindow(list);
      lastTop = ListView_GetTopIndex(list);
    });
    pages.Add(Now() - s);
  }
  top = lastTop;
  for (int i = 1; i <= 100; ++i) {
    const int row = int(rows * size_t(i) / 100) - 1;
    const double s = Now();
    host.Run([&] {
      ListView_EnsureVisible(list, row, FALSE);
      UpdateWindow(list);
    });
    jumps.Add(Now() - s);
  }
  host.Run([&] { lastTop = ListView_GetTopIndex(list); });
  std::printf("  page down (WM_VSCROLL + UpdateWindow):  mean %5.2f ms, max %5.2f ms over %zu pages (top row now %d)\n",
              pages.Mean() * 1000, pages.Max() * 1000, pages.seconds.size(), top);
  std::printf("  jump (LVM_ENSUREVISIBLE + UpdateWindow): mean %5.2f ms, max %5.2f ms over %zu jumps (top row now %d)\n",
              jumps.Mean() * 1000, jumps.Max() * 1000, jumps.seconds.size(), lastTop);
  PrintMemory("after toggling and scrolling:", ProcessMemory());

  // The next scan's forming first clears these rows: form an empty result to see that cost.
  size_t rowsLeft = SIZE_MAX;
  const double c0 = Now();
  host.Run([&] {
    window.ShowResultsOf(std::make_shared<TScanState>());
    rowsLeft = size_t(ListView_GetItemCount(list));
  });
  std::printf("  next forming, clearing these rows:      %7.3f s\n", Now() - c0);
  return toggled && top > 0 && size_t(lastTop) + 200 > rows && rowsLeft == 0;
}

// --- 2. The live scan through the main window -------------------------------------------------

// Sends WM_NULL to the window every 50 ms and records when and how long each answer took.
class Pinger {
 public:
  explicit Pinger(HWND window) : window_(window) {
    thread_ = std::thread([this] {
      while (!stop_) {
        const double at = Now();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
        const double took = Now() - at;
        {
          std::lock_guard<std::mutex> g(m_);
          samples_.push_back({at, took});
        }
        const double next = at + 0.050;
        // One sleep to the next ping: a busy poll here would take time from the scan it measures.
        const double wait = next - Now();
        if (!stop_ && wait > 0) Sleep(DWORD(wait * 1000) + 1);
      }
    });
  }
  ~Pinger() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  struct Sample {
    double At, Took;
  };
  // Mean answer time of the pings sent in [from, to).
  double MeanBetween(double from, double to) {
    std::lock_guard<std::mutex> g(m_);
    double sum = 0;
    size_t n = 0;
    for (const Sample& s : samples_)
      if (s.At >= from && s.At < to) {
        sum += s.Took;
        ++n;
      }
    return n ? sum / double(n) : 0;
  }
  // Longest answer among the pings sent in [from, to); count of such pings.
  std::pair<double, size_t> MaxBetween(double from, double to) {
    std::lock_guard<std::mutex> g(m_);
    double longest = 0;
    size_t n = 0;
    for (const Sample& s : samples_)
      if (s.At >= from && s.At < to) {
        longest = std::max(longest, s.Took);
        ++n;
      }
    return {longest, n};
  }

 private:
  HWND window_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::vector<Sample> samples_;
};

struct WindowScan {
  double ToResults = 0;   // from StartScan to Results mode seen
  double Walking = 0;     // from StartScan to Sorting mode seen (or Results)
  double MaxAnswerWalking = 0, MaxAnswerWhole = 0, MeanAnswerWalking = 0;
  size_t Pings = 0;
  bool Reached = false;
};

// One scan as the Open command starts it after the folder chooser, followed without disturbing
// the window thread: the worker clears Running right after the results report that ends in
// Results mode, and the sorting bar or the gauge shows once the walk is over (visibility is
// read from the system, not asked of the window thread).
// With ping, a second thread asks the window for an answer every 50 ms meanwhile (its own
// cross-thread messages cost the window time, so the timed rounds go without).
WindowScan ScanThroughWindow(MainWindowHost& host, const std::wstring& root, bool ping) {
  WindowScan scan;
  TMainWindow& window = host.Window();
  const HWND bar = FindControl(host.Handle(), idProgressBar), gauge = FindControl(host.Handle(), idGauge);
  std::optional<Pinger> pinger;
  if (ping) pinger.emplace(host.Handle());
  Sleep(60);  // one ping before the start, so the first interval has a sample either side
  const double t0 = Now();
  std::shared_ptr<const TScanState> running;
  host.Run([&] {
    window.StartScan(root);
    running = window.CurrentScan();
  });
  double walkEnd = 0;
  const double deadline = t0 + 300;
  while (running->Running) {
    const double now = Now();
    if (now > deadline) return scan;
    if (walkEnd == 0 && (IsWindowVisible(bar) || IsWindowVisible(gauge))) walkEnd = now;
    Sleep(5);  // 5 ms of resolution on seconds, and little taken from the listing threads
  }
  const double end = Now();
  scan.ToResults = end - t0;
  scan.Walking = (walkEnd ? walkEnd : end) - t0;
  // The worker's last hand-off (scan ended) follows; let it through before the next scan.
  Sleep(60);
  host.Run([&] { scan.Reached = window.ShownPage() == TWorkPage::Results; });
  if (!pinger) return scan;
  pinger->Stop();
  const auto walking = pinger->MaxBetween(t0, t0 + scan.Walking);
  const auto whole = pinger->MaxBetween(t0, end);
  scan.MaxAnswerWalking = walking.first;
  scan.MeanAnswerWalking = pinger->MeanBetween(t0, t0 + scan.Walking);
  scan.MaxAnswerWhole = whole.first;
  scan.Pings = whole.second;
  return scan;
}

// The worker's side of a hand-off to the window: how long each kept the worker waiting.
class TimedHandOff : public IWindowThread {
 public:
  explicit TimedHandOff(HWND window) : window_(window) {}
  void RunAndWait(const std::function<void()>& work) override {
    const double start = Now();
    SendMessageW(window_, WM_APP_RUN_ON_WINDOW_THREAD, 0, reinterpret_cast<LPARAM>(&work));
    Waited += Now() - start;
    ++HandOffs;
  }
  double Waited = 0;
  long HandOffs = 0;

 private:
  HWND window_;
};

// The main window's report handlers, timed one kind at a time on the window thread.
class TimedReports : public IScanReports {
 public:
  enum Kind { FolderEntered, FileSeen, FileFound, TimeTick, SortSteps, ResultsReady, KindCount };
  explicit TimedReports(IScanReports& window) : window_(window) {}
  void OnFolderEntered() override { Timed(FolderEntered, [&] { window_.OnFolderEntered(); }); }
  void OnTimeTick() override { Timed(TimeTick, [&] { window_.OnTimeTick(); }); }
  void OnFileSeen() override { Timed(FileSeen, [&] { window_.OnFileSeen(); }); }
  void OnFileFound() override { Timed(FileFound, [&] { window_.OnFileFound(); }); }
  void OnSortStarted() override { Timed(SortSteps, [&] { window_.OnSortStarted(); }); }
  void OnSortStep(uint32_t steps) override { Timed(SortSteps, [&] { window_.OnSortStep(steps); }); }
  void OnResultsReady() override { Timed(ResultsReady, [&] { window_.OnResultsReady(); }); }
  void OnNothingFound() override { window_.OnNothingFound(); }
  void OnScanEnded() override { window_.OnScanEnded(); }
  void OnScanFailure(const std::exception_ptr& failure) override { window_.OnScanFailure(failure); }
  double MeanMs(Kind kind) const { return calls_[kind] ? seconds_[kind] / double(calls_[kind]) * 1000 : 0; }
  double Seconds(Kind kind) const { return seconds_[kind]; }

 private:
  template <typename F>
  void Timed(Kind kind, F&& report) {
    const double start = Now();
    report();
    seconds_[kind] += Now() - start;
    ++calls_[kind];
  }
  IScanReports& window_;
  double seconds_[KindCount] = {};
  long calls_[KindCount] = {};
};

// One more scan with the bench thread as the worker, reporting to the main window through a
// timed hand-off: where the window's extra time goes.
void HandOffCosts(MainWindowHost& host, const std::wstring& root, ICaptionMeasurer& measurer) {
  TimedHandOff handOff(host.Handle());
  TimedReports reports(host.Window());
  auto followed = std::make_shared<TScanState>();
  followed->RootFolder = root;
  host.Run([&] { host.Window().FollowScan(followed); });
  const double scan = EngineWalk(root, handOff, reports, 30, measurer, 0, followed);
  const double results = reports.Seconds(TimedReports::ResultsReady);
  std::printf("  the worker's waits on the window (one more scan, hand-offs timed): %.2f s of a %.2f s scan in %ld"
              " hand-offs,\n    %.2f s of it forming and showing the results; report handlers, mean per call: folder"
              " entered %.1f ms, file seen %.1f ms, file found %.1f ms, time %.1f ms\n",
              handOff.Waited, scan, handOff.HandOffs, results, reports.MeanMs(TimedReports::FolderEntered),
              reports.MeanMs(TimedReports::FileSeen), reports.MeanMs(TimedReports::FileFound),
              reports.MeanMs(TimedReports::TimeTick));
}

bool BenchLiveScan(MainWindowHost& host, const std::wstring& root, const CaptionFonts& fonts) {
  // Rounds of three runs back to back, so each window scan has a bare loop and an engine walk
  // beside it under the same load: the machine's speed drifts by more than the figures measure.
  constexpr int Rounds = 7;
  std::printf("live scan of tree L through the visible main window (%d rounds: bare loop, engine walk, window scan):\n",
              Rounds);
  TCaptionMeasurer measurer(fonts.folder.Get(), fonts.file.Get());
  InlineThread inlineThread;
  NullReports nullReports;
  EngineWalk(root, inlineThread, nullReports, 30, measurer);  // warms the caches
  const size_t found = BenchScan()->Found.size();
  const uint32_t files = BenchScan()->FileCount, folders = BenchScan()->FolderCount;

  const unsigned threads = AutomaticListingThreads(root);
  double engine = 1e9, bare = 1e9;
  WindowScan best;
  best.ToResults = 1e9;
  bool reached = true;
  std::vector<double> toEngine, toBare;  // each round's window scan against its neighbours
  for (int round = 0; round < Rounds; ++round) {
    // Every other round in the opposite order, so a steady drift of the machine's speed
    // favours neither side in the median.
    long bareFolders = 0, bareFiles = 0;
    double roundBare = 0, roundEngine = 0;
    WindowScan scan;
    if (round % 2 == 0) {
      roundBare = BareParallelWalkSeconds(root, threads, bareFolders, bareFiles);
      roundEngine = EngineWalk(root, inlineThread, nullReports, 30, measurer);
      scan = ScanThroughWindow(host, root, false);
    } else {
      scan = ScanThroughWindow(host, root, false);
      roundEngine = EngineWalk(root, inlineThread, nullReports, 30, measurer);
      roundBare = BareParallelWalkSeconds(root, threads, bareFolders, bareFiles);
    }
    std::printf("  round %d: bare loop %.3f s, engine walk %.3f s, window scan %.3f s: %.2fx the walk, %.2fx the bare"
                " loop\n",
                round + 1, roundBare, roundEngine, scan.ToResults, scan.ToResults / roundEngine,
                scan.ToResults / roundBare);
    bare = std::min(bare, roundBare);
    engine = std::min(engine, roundEngine);
    toEngine.push_back(scan.ToResults / roundEngine);
    toBare.push_back(scan.ToResults / roundBare);
    reached = reached && scan.Reached;
    if (scan.Reached && scan.ToResults < best.ToResults) best = scan;
  }
  // What the window shows at the end must be the tree it was given.
  std::wstring shownFiles, shownFound;
  size_t rows = 0;
  host.Run([&] {
    shownFiles = TextOf(FindControl(host.Handle(), idLblFile));
    shownFound = TextOf(FindControl(host.Handle(), idLblFound));
    rows = host.Window().FoundList().Size();
  });
  std::printf("  tree: %u folders, %u files, %zu found; the window shows files \"%ls\", found \"%ls\", %zu rows\n",
              folders, files, found, shownFiles.c_str(), shownFound.c_str(), rows);
  if (!reached) {
    std::printf("  the window did not reach Results mode: no figures\n");
    return false;
  }
  std::printf("  bare loop on %u threads, best:         %7.3f s\n", threads, bare);
  std::printf("  engine walk alone (no window), best:   %7.3f s   %.2fx the bare loop\n", engine, engine / bare);
  std::printf("  main window, StartScan to Results, best: %7.3f s   %.2fx the engine walk (goal <= 1.05x), %.2fx the"
              " bare loop (goal <= 1.10x);\n    walking %.3f s, sorting and forming %.3f s\n",
              best.ToResults, best.ToResults / engine, best.ToResults / bare, best.Walking,
              best.ToResults - best.Walking);
  std::printf("  the same, median of the rounds:        %.2fx the engine walk beside it, %.2fx the bare loop beside it\n",
              Median(toEngine), Median(toBare));
  const WindowScan pinged = ScanThroughWindow(host, root, true);
  std::printf("  window answer to WM_NULL every 50 ms (one more scan): max %.1f ms (mean %.1f ms) while walking, max"
              " %.1f ms over the whole scan (%zu pings)\n",
              pinged.MaxAnswerWalking * 1000, pinged.MeanAnswerWalking * 1000, pinged.MaxAnswerWhole * 1000,
              pinged.Pings);
  HandOffCosts(host, root, measurer);
  return true;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure as soon as it is measured, also into a pipe
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 2) {
    std::printf("usage: window_bench TREE_L [scan|forming]   (the live scan's or the forming's figures alone)\n");
    return 2;
  }
  const std::wstring tree = WithSlash(argv[1]);
  const bool scanOnly = argc > 2 && std::wstring(argv[2]) == L"scan";
  const bool formingOnly = argc > 2 && std::wstring(argv[2]) == L"forming";
  LocalFree(argv);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  bool ok = false;
  try {
    CaptionFonts fonts;
    MainWindowHost host;
    if (ShowInactive(host)) {
      ok = scanOnly || BenchForming(host, fonts);
      if (!formingOnly) ok = BenchLiveScan(host, tree, fonts) && ok;
      ok = ok && OtherVisibleWindows(host.ThreadId(), host.Handle()).empty();
    }
  } catch (const std::exception& failure) {
    std::printf("failed: %s\n", failure.what());
    ok = false;
  }
  std::fflush(stdout);
  return ok ? 0 : 1;
}
