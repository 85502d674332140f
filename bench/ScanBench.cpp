// Scan benchmarks under Wine: scan_bench TREE_L TREE_SMALL
// Prints the bare listing loop, the engine's walk on 1, 2 and N listing threads with and
// without reports to a real window thread, the per-entry hand-off for the record, the sort of
// 1M found paths. The removal's figures are removal_bench's.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FolderScanner.h"
#include "engine/FoundSort.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "system/Handles.h"
#include "system/TextFormat.h"
#include "ui/main/CaptionMeasurer.h"
#include "ui/main/WindowHandOff.h"

namespace {

// A window thread with labels that the reports update the way the main window's do.
class LabelWindow : public IScanReports {
 public:
  // Starts the window thread and blocks until Loop has published its window under m_, so Window()
  // never returns null once construction ends; the predicate also covers spurious wake-ups.
  LabelWindow() {
    thread_ = std::thread([this] { Loop(); });
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return window_ != nullptr; });
  }
  // WM_CLOSE is posted, not sent, so it reaches Loop's GetMessageW, which destroys the window and
  // leaves the loop; only then can join return.
  ~LabelWindow() override {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND Window() const { return window_; }
  // main zeroes it before each batched walk, and the printed value is the last round's, since that
  // walk is the last run of the final round.
  long HandledReports = 0;

  // Every handler reads the shared BenchScan() state. std::min keeps substr from throwing when the
  // current folder is shorter than the root: a folder "C:\" under a longer root shows "...\".
  void OnFolderEntered() override {
    ++HandledReports;
    const TScanProgress progress = BenchScan()->Progress();
    SetWindowTextW(folders_, FormatCount(progress.FolderCount).c_str());
    SetWindowTextW(path_, (L"...\\" + progress.CurrentFolder.substr(std::min(progress.CurrentFolder.size(), BenchScan()->RootFolder.size()))).c_str());
  }
  void OnTimeTick() override {
    ++HandledReports;
    ApplyTimeTick(*BenchScan(), static_cast<uint32_t>(GetTickCount64()));
    SetWindowTextW(time_, BenchScan()->ElapsedText.c_str());
  }
  void OnFileSeen() override {
    ++HandledReports;
    const TScanProgress progress = BenchScan()->Progress();
    SetWindowTextW(file_, progress.CurrentFileName.c_str());
    SetWindowTextW(files_, FormatCount(progress.FileCount).c_str());
  }
  void OnFileFound() override {
    ++HandledReports;
    SetWindowTextW(found_, FormatCount(BenchScan()->Progress().FoundCount).c_str());
  }
  // Sort, result and failure reports are accepted and ignored; only the walk's reports touch the
  // labels.
  void OnSortStarted() override {}
  void OnSortStep(uint32_t) override {}
  void OnResultsReady() override {}
  void OnNothingFound() override {}
  void OnScanEnded() override {}
  void OnScanFailure(const std::exception_ptr&) override {}

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP_RUN_ON_WINDOW_THREAD) return RunHandedOffWork(lParam);
    if (msg == WM_APP_RUN_POSTED_WORK) return RunPostedWork(lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  // The window is created on this thread, so its messages, the hand-offs among them, queue here;
  // the six labels are stacked 22 pixels apart and are each 20 high.
  void Loop() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ScourlyBenchWindow";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 660, 200, nullptr,
                             nullptr, wc.hInstance, nullptr);
    HWND* labels[] = {&path_, &file_, &folders_, &files_, &found_, &time_};
    int y = 0;
    for (HWND* l : labels) {
      *l = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 4, y, 640, 20, w, nullptr, wc.hInstance, nullptr);
      y += 22;
    }
    {
      // Written under m_ so the constructor's wait sees it; the notify comes after the lock is
      // released.
      std::lock_guard<std::mutex> g(m_);
      window_ = w;
    }
    cv_.notify_all();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      // The destructor's WM_CLOSE is caught here rather than dispatched, and the loop ends without
      // PostQuitMessage.
      if (msg.message == WM_CLOSE && msg.hwnd == w) {
        DestroyWindow(w);
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  HWND window_ = nullptr, path_{}, file_{}, folders_{}, files_{}, found_{}, time_{};
};

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure as soon as it is measured, also into a pipe
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    std::printf("usage: scan_bench TREE_L TREE_SMALL\n");
    return 2;
  }
  // WithSlash adds a missing "\", because the listing appends "*" and subfolder names straight
  // onto the path.
  const std::wstring big = WithSlash(argv[1]), small = WithSlash(argv[2]);
  CaptionFonts fonts;
  TCaptionMeasurer measurer(fonts.folder.Get(), fonts.file.Get());
  InlineThread inlineThread;
  NullReports nullReports;
  LabelWindow window;
  // handOff targets the label window's handle; declared after window, it is destroyed before the
  // window closes.
  TWindowHandOff handOff(window.Window());

  long folders = 0, files = 0;
  BareWalk(big, folders, files);  // warms the caches for every measurement below
  // n is the thread count an automatic scan of tree L would use, and it serves as N for every
  // N-thread run below.
  const unsigned n = AutomaticListingThreads(big);
  std::printf("tree L: %ld folders, %ld files; %u processor threads, %u listing threads suit its drive\n", folders,
              files, std::thread::hardware_concurrency(), n);

  // Rounds of every run back to back, every other round in the opposite order: each ratio is
  // also taken within its round, where the machine's drifting speed is the same for both sides,
  // and the median of those is printed beside the ratio of the bests.
  constexpr int Rounds = 5;
  double bare = 1e9, bare2 = 1e9, bareN = 1e9, engine1 = 1e9, engine2 = 1e9, engineN = 1e9, batched = 1e9;
  std::vector<double> engine1Ratios, engine2Ratios, engineNRatios, batchedRatios;
  long bareFolders = 0, bareFiles = 0;
  for (int round = 0; round < Rounds; ++round) {
    double b1 = 0, b2 = 0, bN = 0, e1 = 0, e2 = 0, eN = 0, w = 0;
    // Seven runs: the bare loop on 1, 2 and N threads, the engine walk without reports on 1, 2 and
    // N threads, and then the walk reporting to the label window.
    const std::function<void()> runs[] = {
        [&] { b1 = BareWalkSeconds(big, 1); },
        [&] { b2 = BareParallelWalkSeconds(big, 2, bareFolders, bareFiles); },
        [&] { bN = n > 2 ? BareParallelWalkSeconds(big, n, bareFolders, bareFiles) : 0; },
        [&] { e1 = EngineWalk(big, inlineThread, nullReports, 30, measurer, 1); },
        [&] { e2 = EngineWalk(big, inlineThread, nullReports, 30, measurer, 2); },
        [&] { eN = n > 2 ? EngineWalk(big, inlineThread, nullReports, 30, measurer, n) : 0; },
        [&] {
          window.HandledReports = 0;
          w = EngineWalk(big, handOff, window, 30, measurer, n);
        },
    };
    const int count = static_cast<int>(std::size(runs));
    // Even rounds run the list forward and odd rounds backward: with seven runs, round 1 starts
    // with the batched walk and ends with the single-thread bare loop.
    for (int i = 0; i < count; ++i) runs[round % 2 == 0 ? i : count - 1 - i]();
    // When n is 1 or 2, the N-thread runs were skipped as 0, so they take the matching 1- or
    // 2-thread figures instead, which keeps the N ratios from being 0 over 0.
    if (n == 1) eN = e1, bN = b1;
    if (n == 2) eN = e2, bN = b2;
    bare = std::min(bare, b1);
    bare2 = std::min(bare2, b2);
    bareN = std::min(bareN, bN);
    engine1 = std::min(engine1, e1);
    engine2 = std::min(engine2, e2);
    engineN = std::min(engineN, eN);
    batched = std::min(batched, w);
    engine1Ratios.push_back(e1 / b1);
    engine2Ratios.push_back(e2 / b2);
    engineNRatios.push_back(eN / bN);
    // The batched walk is set against the same round's N-thread walk without reports.
    batchedRatios.push_back(w / eN);
  }
  // BenchScan() holds the last scan run: round 4 is even, so it runs forward and ends with the
  // batched walk of tree L. files is the warm-up walk's count.
  std::printf("found: %zu files (%.1f%%)\n", BenchScan()->Found.size(), 100.0 * double(BenchScan()->Found.size()) / double(files));
  std::printf("bare single-threaded FindFirstFileExW loop: %7.3f s\n", bare);
  std::printf("the same loop on 2 threads from one stack:   %7.3f s   %.2fx the bare loop (%ld folders, %ld files)\n",
              bare2, bare2 / bare, bareFolders, bareFiles);
  if (n > 2)
    std::printf("the same loop on N=%u threads:               %7.3f s   %.2fx the bare loop\n", n, bareN, bareN / bare);
  std::printf("engine walk, 1 listing thread, no reports:  %7.3f s   %.2fx the bare loop on 1 thread (goal <= 1.05x);"
              " median of the rounds %.2fx\n",
              engine1, engine1 / bare, Median(engine1Ratios));
  std::printf("engine walk, 2 listing threads, no reports: %7.3f s   %.2fx the bare loop on 2 threads; median of the"
              " rounds %.2fx\n",
              engine2, engine2 / bare2, Median(engine2Ratios));
  std::printf("engine walk, N=%u listing threads:          %7.3f s   %.2fx the bare loop on N threads (goal <= 1.05x),"
              " %.2fx the bare loop on 1; median of the rounds %.2fx\n",
              n, engineN, engineN / bareN, engineN / bare, Median(engineNRatios));
  std::printf("engine walk, N threads, batched to a window thread: %7.3f s   %.2fx the walk without reports"
              " (goal <= 1.10x), %ld report calls; median of the rounds %.2fx\n",
              batched, batched / engineN, window.HandledReports, Median(batchedRatios));

  long sd = 0, sf = 0;
  BareWalk(small, sd, sf);
  // Both walks of the small tree use the automatic thread count; the second passes an interval of
  // 0, which the printed label calls one synchronous hand-off per report.
  const double smallBatched = EngineWalk(small, handOff, window, 30, measurer);
  const double perEntry = EngineWalk(small, handOff, window, 0, measurer);
  std::printf("small tree: %ld folders, %ld files\n", sd, sf);
  std::printf("  batched hand-offs:                     %7.3f s\n", smallBatched);
  std::printf("  one synchronous hand-off per report:   %7.3f s   %.1fx (for the record)\n", perEntry,
              perEntry / smallBatched);

  // 1M found paths of a made-up tree in random order, sorted as the worker sorts them
  // (with its clock check on every step).
  std::mt19937 random(12345);
  // The fixed seed gives the same million paths on every run; folder picks one of 20000 leaves
  // under 20 top and 500 mid names, and FolderMark joins folder and file name.
  std::vector<std::wstring> paths;
  paths.reserve(1000000);
  for (int i = 0; i < 1000000; ++i) {
    const unsigned folder = random() % 20000;
    paths.push_back(L"C:\\Users\\bench\\Projects\\top" + std::to_wstring(folder % 20) + L"\\mid" +
                    std::to_wstring(folder % 500) + L"\\leaf" + std::to_wstring(folder) + FolderMark + L"File" +
                    std::to_wstring(random() % 100000) + (i % 2 ? L".tmp" : L".BAK"));
  }
  // What the listing told of each path (index, size, time) travels with it, as the walk's sort
  // moves them.
  std::vector<tFoundFacts> facts(paths.size());
  // Path k gets index k + 1, size k × 37 and a time that falls by one per path, so no two paths
  // share facts.
  for (size_t k = 0; k < facts.size(); ++k) facts[k] = {k + 1, k * 37, 133000000000000000ull - k};
  uint64_t steps = 0, clockChecks = 0;
  uint32_t last = GetTickCount();
  const double sortStart = Now();
  // The range is inclusive, from 0 to the last index. The second callback counts steps and takes a
  // fresh tick once 30 ms have passed; the unsigned subtraction stays right across the tick
  // counter's wrap.
  QuickSortFound(
      paths, 0, std::ptrdiff_t(paths.size()) - 1, [&] { ++clockChecks; },
      [&] {
        ++steps;
        if (GetTickCount() - last >= 30) last = GetTickCount();
      },
      &facts);
  const double sorted = Now() - sortStart;
  // The order is checked with CompareIgnoringAsciiCase; a failure prints NOT SORTED and makes the
  // exit code 1.
  bool ok = std::is_sorted(paths.begin(), paths.end(),
                                 [](const auto& a, const auto& b) { return CompareIgnoringAsciiCase(a, b) < 0; });
  std::printf("sort of 1M found paths:                  %7.3f s   (goal < 3 s) %s, %llu steps\n", sorted,
              ok ? "sorted" : "NOT SORTED", static_cast<unsigned long long>(steps));
  LocalFree(argv);

  return ok ? 0 : 1;
}
