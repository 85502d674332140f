// Scan benchmarks under Wine: scan_bench TREE_L TREE_SMALL
// Prints the bare listing loop, the engine's walk with and without reports to a real window
// thread, the per-entry hand-off for the record, and the sort of 1M found paths.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/CaptionMeasurer_win.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FoundSort.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"
#include "engine/WindowHandOff_win.h"
#include "engine/uOrvoThread.h"
#include "system/Handles.h"
#include "system/TextFormat.h"

namespace {

double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// The listing loop alone: what any walk of the tree must pay.
void BareWalk(const std::wstring& folder, long& folders, long& files) {
  ++folders;
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(FindFirstFileExW((ExtendedLengthPath(folder) + L"*").c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return;
  do {
    if (data.cFileName[0] == L'.') continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) BareWalk(folder + data.cFileName + L"\\", folders, files);
    } else {
      ++files;
    }
  } while (FindNextFileW(find.Get(), &data));
}

class InlineThread : public IWindowThread {
 public:
  void RunAndWait(const std::function<void()>& work) override { work(); }
};

class NullReports : public IScanReports {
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
  void OnScanFailure(const std::exception_ptr&) override {}
};

// A window thread with labels that the reports update the way the main window's do.
class LabelWindow : public IScanReports {
 public:
  LabelWindow() {
    thread_ = std::thread([this] { Loop(); });
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return window_ != nullptr; });
  }
  ~LabelWindow() override {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND Window() const { return window_; }
  long HandledReports = 0;

  void OnFolderEntered() override {
    ++HandledReports;
    SetWindowTextW(folders_, FormatCount(ScanState.FolderCount).c_str());
    SetWindowTextW(path_, (L"...\\" + ScanState.CurrentFolder.substr(std::min(ScanState.CurrentFolder.size(), ScanState.RootFolder.size()))).c_str());
  }
  void OnTimeTick() override {
    ++HandledReports;
    ApplyTimeTick(static_cast<uint32_t>(GetTickCount64()));
    SetWindowTextW(time_, ScanState.ElapsedText.c_str());
  }
  void OnFileSeen() override {
    ++HandledReports;
    SetWindowTextW(file_, ScanState.CurrentFileName.c_str());
    SetWindowTextW(files_, FormatCount(ScanState.FileCount).c_str());
  }
  void OnFileFound() override {
    ++HandledReports;
    SetWindowTextW(found_, FormatCount(FoundFiles.size()).c_str());
  }
  void OnSortStarted() override {}
  void OnSortStep(uint32_t) override {}
  void OnResultsReady() override {}
  void OnNothingFound() override {}
  void OnScanEnded() override {}
  void OnScanFailure(const std::exception_ptr&) override {}

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP_RUN_ON_WINDOW_THREAD) return RunHandedOffWork(lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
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
      std::lock_guard<std::mutex> g(m_);
      window_ = w;
    }
    cv_.notify_all();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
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

struct Fonts {
  UniqueFont folder{CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, L"Times New Roman")};
  UniqueFont file{CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, L"MS Sans Serif")};
};

double EngineWalk(const std::wstring& root, IWindowThread& thread, IScanReports& reports, uint32_t interval,
                  ICaptionMeasurer& measurer) {
  TWinDirectoryListing listing;
  ScanState.RootFolder = root;
  TScanEnvironment env;
  env.Listing = &listing;
  env.Reports = &reports;
  env.WindowThread = &thread;
  env.Measurer = &measurer;
  env.Tick = [] { return static_cast<uint32_t>(GetTickCount64()); };
  env.ReportInterval = interval;
  const double start = Now();
  OrvoThread(env).Execute();
  return Now() - start;
}

std::wstring WithSlash(std::wstring path) {
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    std::printf("usage: scan_bench TREE_L TREE_SMALL\n");
    return 2;
  }
  const std::wstring big = WithSlash(argv[1]), small = WithSlash(argv[2]);
  Fonts fonts;
  TCaptionMeasurer measurer(fonts.folder.Get(), fonts.file.Get());
  InlineThread inlineThread;
  NullReports nullReports;
  LabelWindow window;
  TWindowHandOff handOff(window.Window());

  long folders = 0, files = 0;
  BareWalk(big, folders, files);  // warms the caches for every measurement below
  std::printf("tree L: %ld folders, %ld files\n", folders, files);

  double bare = 1e9, engine = 1e9, batched = 1e9;
  for (int round = 0; round < 3; ++round) {
    long d = 0, f = 0;
    double t = Now();
    BareWalk(big, d, f);
    bare = std::min(bare, Now() - t);
    engine = std::min(engine, EngineWalk(big, inlineThread, nullReports, 30, measurer));
    window.HandledReports = 0;
    batched = std::min(batched, EngineWalk(big, handOff, window, 30, measurer));
  }
  std::printf("found: %zu files (%.1f%%)\n", FoundFiles.size(), 100.0 * double(FoundFiles.size()) / double(files));
  std::printf("bare FindFirstFileExW loop:              %7.3f s\n", bare);
  std::printf("engine walk, no reporting:               %7.3f s   %.2fx the bare loop (goal <= 1.10x)\n", engine,
              engine / bare);
  std::printf("engine walk, batched to a window thread: %7.3f s   %.2fx the walk without reports (goal <= 1.10x), %ld report calls\n",
              batched, batched / engine, window.HandledReports);

  long sd = 0, sf = 0;
  BareWalk(small, sd, sf);
  const double smallBatched = EngineWalk(small, handOff, window, 30, measurer);
  const double perEntry = EngineWalk(small, handOff, window, 0, measurer);
  std::printf("small tree: %ld folders, %ld files\n", sd, sf);
  std::printf("  batched hand-offs:                     %7.3f s\n", smallBatched);
  std::printf("  one synchronous hand-off per report:   %7.3f s   %.1fx (for the record)\n", perEntry,
              perEntry / smallBatched);

  // 1M found paths of a made-up tree in random order, sorted as the worker sorts them
  // (with its clock check on every step).
  std::mt19937 random(12345);
  std::vector<std::wstring> paths;
  paths.reserve(1000000);
  for (int i = 0; i < 1000000; ++i) {
    const unsigned folder = random() % 20000;
    paths.push_back(L"C:\\Users\\bench\\Projects\\top" + std::to_wstring(folder % 20) + L"\\mid" +
                    std::to_wstring(folder % 500) + L"\\leaf" + std::to_wstring(folder) + FolderMark + L"File" +
                    std::to_wstring(random() % 100000) + (i % 2 ? L".tmp" : L".BAK"));
  }
  uint64_t steps = 0, clockChecks = 0;
  uint32_t last = GetTickCount();
  const double sortStart = Now();
  QuickSortFound(
      paths, 0, std::ptrdiff_t(paths.size()) - 1, [&] { ++clockChecks; },
      [&] {
        ++steps;
        if (GetTickCount() - last >= 30) last = GetTickCount();
      });
  const double sorted = Now() - sortStart;
  const bool ok = std::is_sorted(paths.begin(), paths.end(),
                                 [](const auto& a, const auto& b) { return CompareIgnoringAsciiCase(a, b) < 0; });
  std::printf("sort of 1M found paths:                  %7.3f s   (goal < 3 s) %s, %llu steps\n", sorted,
              ok ? "sorted" : "NOT SORTED", static_cast<unsigned long long>(steps));
  LocalFree(argv);
  return ok ? 0 : 1;
}
