#pragma once
// What the benchmarks share: a clock, the process's memory figures, the engine's walk of a tree
// without a window, and the caption fonts the worker measures with.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/DirectoryListing_win.h"
#include "engine/FolderScanner.h"
#include "engine/FolderStack.h"
#include "engine/ScanReports.h"
#include "engine/ScanState.h"
#include "system/Handles.h"
#include "ui/main/CaptionMeasurer.h"

// The median of a few values.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

struct MemoryFigures {
  double PeakWorkingSetMB = 0, WorkingSetMB = 0, PrivateMB = 0;
};

inline MemoryFigures ProcessMemory() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  MemoryFigures m;
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters))) {
    constexpr double MB = 1024.0 * 1024.0;
    m.PeakWorkingSetMB = double(counters.PeakWorkingSetSize) / MB;
    m.WorkingSetMB = double(counters.WorkingSetSize) / MB;
    // PrivateUsage and PagefileUsage are the same commit charge on Windows; Wine 8 fills only
    // the second.
    m.PrivateMB = double(counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage) / MB;
  }
  return m;
}

inline void PrintMemory(const char* label, const MemoryFigures& m) {
  std::printf("  memory %-34s peak working set %7.1f MB, working set %7.1f MB, private %7.1f MB\n", label,
              m.PeakWorkingSetMB, m.WorkingSetMB, m.PrivateMB);
}

// Runs the reports on the worker itself: the walk with nothing to wait for.
class InlineThread : public IWindowThread {
 public:
  void RunAndWait(const std::function<void()>& work) override { work(); }
};

using NullReports = TUnwatchedReports;

// The fonts of the main window's caption templates (folder headers, file entries).
struct CaptionFonts {
  UniqueFont folder{CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, L"Times New Roman")};
  UniqueFont file{CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, L"MS Sans Serif")};
};

// One folder's bare listing: subfolder(path) for each folder that is no link; the number of
// files. Names beginning with a dot are passed over, as the scanner does.
template <typename OnSubfolder>
long ListBare(const std::wstring& folder, OnSubfolder&& subfolder) {
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(FindFirstFileExW((ExtendedLengthPath(folder) + L"*").c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return 0;
  long files = 0;
  do {
    if (data.cFileName[0] == L'.') continue;
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      ++files;
    else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      subfolder(folder + data.cFileName + L"\\");
  } while (FindNextFileW(find.Get(), &data));
  return files;
}

// The listing loop alone, on one thread: what any walk of the tree must pay.
inline void BareWalk(const std::wstring& folder, long& folders, long& files) {
  ++folders;
  files += ListBare(folder, [&](const std::wstring& sub) { BareWalk(sub, folders, files); });
}

// The same loop on threads threads taking whole folders from one stack: what splitting the
// listing alone gains on this machine, without any of the scanner's work.
inline double BareParallelWalkSeconds(const std::wstring& root, unsigned threads, long& folders, long& files) {
  std::atomic<long> folderCount{0}, fileCount{0};
  TFolderStack stack(root);
  auto lister = [&] {
    std::wstring folder;
    bool holding = false;
    std::vector<std::wstring> subfolders;
    while (stack.Pop(folder, holding)) {
      ++folderCount;
      fileCount += ListBare(folder, [&](const std::wstring& sub) { subfolders.push_back(sub); });
      stack.Push(subfolders);
      subfolders.clear();
    }
  };
  const double start = Now();
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(lister);
  lister();
  for (std::thread& t : helpers) t.join();
  folders = folderCount;
  files = fileCount;
  return Now() - start;
}

// Seconds of the bare loop over root, best of rounds.
inline double BareWalkSeconds(const std::wstring& root, int rounds) {
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    long folders = 0, files = 0;
    const double start = Now();
    BareWalk(root, folders, files);
    best = std::min(best, Now() - start);
  }
  return best;
}

// The listing threads a scan of root uses when nobody chooses.
inline unsigned AutomaticListingThreads(const std::wstring& root) {
  TWinDirectoryListing listing;
  return TFolderScanner::AutomaticThreads(std::thread::hardware_concurrency(), listing.ParallelListings(root));
}

// The worker's whole scan of root (walk, sort, end report) on the calling thread, with threads
// listing threads (0: automatic); seconds.
// The scan the engine walks below run on (the last one run).
inline std::shared_ptr<TScanState>& BenchScan() {
  static std::shared_ptr<TScanState> scan = std::make_shared<TScanState>();
  return scan;
}

inline double EngineWalk(const std::wstring& root, IWindowThread& thread, IScanReports& reports, uint32_t interval,
                         ICaptionMeasurer& measurer, unsigned threads = 0,
                         std::shared_ptr<TScanState> scan = nullptr) {
  TWinDirectoryListing listing;
  BenchScan() = scan ? std::move(scan) : std::make_shared<TScanState>();
  BenchScan()->RootFolder = root;
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &reports;
  env.WindowThread = &thread;
  env.Measurer = &measurer;
  env.Tick = [] { return static_cast<uint32_t>(GetTickCount64()); };
  env.ReportInterval = interval;
  env.Threads = threads;
  const double start = Now();
  TFolderScanner(env, BenchScan()).Execute();
  return Now() - start;
}

inline std::wstring WithSlash(std::wstring path) {
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}
