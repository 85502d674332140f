// Byte viewer benchmarks under Wine: viewer_bench SPARSE_10G TEXT_1G NEEDLE GREP_SECONDS
// 1. The real viewer window on a 10 GB sparse file: from the call to the first paint of the
//    display, and the memory the viewer adds, against the same for a 1 KB file.
// 2. A search that finds nothing through the 1 GB text file (already in the system's cache),
//    matching case and ignoring it, against the grep time measured just before in the same run.
// 3. Ctrl+End, thumb drags to several points and page downs on the 10 GB file: block reads and
//    time each, the display painted.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/Catalogue.h"
#include "bench/BenchSupport.h"
#include "system/ProgramValues.h"
#include "tests/win/support/FindForm.h"
#include "ui/common/Form.h"
#include "viewer/ByteView.h"
#include "viewer/ViewerWindow.h"

namespace {

class THostForm : public TForm {
 protected:
  const wchar_t* ClassName() const override { return L"TViewerBenchHost"; }
};

// A window thread running the program's message loop, with a hidden window that runs the work
// handed to it: posted to a window, the work runs in whatever loop the thread is in (the viewer's
// modal loop included).
constexpr UINT WM_BENCH_WORK = WM_APP + 900;

LRESULT CALLBACK WorkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_BENCH_WORK) {
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
    (*work)();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class UiHost {
 public:
  UiHost() {
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] {
      threadId_ = GetCurrentThreadId();
      WNDCLASSW wc{};
      wc.lpfnWndProc = WorkProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"TViewerBenchWork";
      RegisterClassW(&wc);
      window_ = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
      ready.set_value();
      RunMessageLoop();
      DestroyWindow(window_);
    });
    started.get();
  }
  ~UiHost() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  template <typename F>
  void Run(F f) {
    std::promise<void> done;
    auto finished = done.get_future();
    Post(new std::function<void()>([&] {
      f();
      done.set_value();
    }));
    finished.get();
  }
  void Post(std::function<void()>* work) { PostMessageW(window_, WM_BENCH_WORK, 0, reinterpret_cast<LPARAM>(work)); }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;
};

struct OpenFigures {
  double FirstPaintMs = 0;
  double AddedPrivateMB = 0;
};

// Opens the real viewer window on the file and waits until its display has painted; then
// measures the memory while the window is still open and closes it.
OpenFigures OpenViewer(UiHost& ui, const std::wstring& path) {
  OpenFigures figures;
  const MemoryFigures before = ProcessMemory();
  std::atomic<bool> closed{false};
  const TPreferences preferences;  // English, as the figures were always taken
  const double start = Now();
  ui.Post(new std::function<void()>([&] {
    ShowFileDump(preferences, path, false);
    closed = true;
  }));
  // Polls from here: the window thread sits in the viewer's modal loop.
  for (;;) {
    bool painted = false;
    ui.Run([&] {
      const TViewerWindow* viewer = FindThreadForm<TViewerWindow>(ViewerWindowClass);
      painted = viewer && viewer->Stage() == TViewerWindow::stViewer && viewer->byteView.PaintCount() > 0;
    });
    if (painted) break;
    if (Now() - start > 20) throw std::runtime_error("the viewer did not paint");
  }
  figures.FirstPaintMs = (Now() - start) * 1000;
  figures.AddedPrivateMB = ProcessMemory().PrivateMB - before.PrivateMB;
  ui.Run([] { FindThreadForm<TViewerWindow>(ViewerWindowClass)->CloseClick(); });
  while (!closed) Sleep(1);
  return figures;
}

// The search runs on its worker; the time is taken where its end reaches the window thread.
double TimeSearch(UiHost& ui, TByteView& view, const std::wstring& needle, bool matchCase, int rounds) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    std::atomic<bool> ended{false};
    double start = 0, end = 0;
    int64_t found = -1;
    ui.Run([&] {
      view.OnSearchEnded = [&](int64_t match) {
        end = Now();
        found = match;
        ended = true;
      };
      start = Now();
      view.StartSearch(needle, false, matchCase, 0);
    });
    while (!ended) Sleep(1);
    ui.Run([&] { view.OnSearchEnded = nullptr; });
    best = std::min(best, end - start);
    if (found != -1) std::printf("  (the needle was found at %lld)\n", static_cast<long long>(found));
  }
  return best;
}

struct Step {
  uint64_t Reads = 0;
  double Ms = 0;
};

template <typename F>
Step Measure(TByteView& view, F action) {
  const uint64_t reads = view.BlockReads();
  const double start = Now();
  action();
  UpdateWindow(view.Handle());
  return Step{view.BlockReads() - reads, (Now() - start) * 1000};
}

void PrintStep(const char* label, const Step& s) {
  std::printf("  %-34s %2llu block reads, %7.3f ms\n", label, static_cast<unsigned long long>(s.Reads), s.Ms);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: viewer_bench SPARSE_10G TEXT_1G NEEDLE GREP_SECONDS\n");
    return 2;
  }
  const std::wstring sparse = argv[1], text = argv[2], needle = argv[3];
  const double grepSeconds = _wtof(argv[4]);
  try {
    UiHost ui;

    std::printf("Viewer: open and first paint (the real window)\n");
    const std::wstring small = text + L".small";
    {
      HANDLE f = CreateFileW(small.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD written = 0;
      WriteFile(f, std::string(1024, 's').data(), 1024, &written, nullptr);
      CloseHandle(f);
    }
    OpenViewer(ui, small);  // warms the window classes and fonts
    const OpenFigures smallFile = OpenViewer(ui, small);
    const OpenFigures bigFile = OpenViewer(ui, sparse);
    DeleteFileW(small.c_str());
    std::printf("  1 KB file:        call to first paint %7.1f ms, memory added %6.2f MB\n", smallFile.FirstPaintMs,
                smallFile.AddedPrivateMB);
    std::printf("  10 GB sparse file: call to first paint %7.1f ms, memory added %6.2f MB\n", bigFile.FirstPaintMs,
                bigFile.AddedPrivateMB);

    // The control alone on a host form, for the search and the scrolling figures.
    std::unique_ptr<THostForm> host;
    std::unique_ptr<TByteView> view;
    ui.Run([&] {
      host = std::make_unique<THostForm>();
      host->CreateForm(nullptr, WS_OVERLAPPEDWINDOW, 0, 660, 420, 40, 40);
      host->Show();
      view = std::make_unique<TByteView>();
      view->Create(host->Handle(), 0, 0, 660, 420);
    });

    std::printf("\nViewer: control open, stage to first paint (10 GB sparse)\n");
    ui.Run([&] {
      const double start = Now();
      view->Open(sparse);
      view->SetMode(vbmodeHex);
      UpdateWindow(view->Handle());
      std::printf("  open + first paint                  %7.3f ms, %llu block reads\n", (Now() - start) * 1000,
                  static_cast<unsigned long long>(view->BlockReads()));
    });

    std::printf("\nViewer: scrolling the 10 GB file (each step painted)\n");
    ui.Run([&] {
      const uint64_t page = static_cast<uint64_t>(std::max(1, view->VisibleLines() - 1));
      PrintStep("Ctrl+End", Measure(*view, [&] { view->ScrollTo(view->MaxTopLine()); }));
      Step worstDrag;
      for (int32_t position : {ScrollUnits / 7, ScrollUnits / 3, ScrollUnits / 2, ScrollUnits - 12345, 4242}) {
        const Step s = Measure(*view, [&] { view->ScrollToPosition(position); });
        worstDrag.Reads = std::max(worstDrag.Reads, s.Reads);
        worstDrag.Ms = std::max(worstDrag.Ms, s.Ms);
      }
      PrintStep("thumb drag (worst of 5 points)", worstDrag);
      Step worstPage;
      view->ScrollTo(view->MaxTopLine() / 3);
      UpdateWindow(view->Handle());
      for (int i = 0; i < 200; ++i) {
        const Step s = Measure(*view, [&] { view->ScrollTo(view->TopLine() + page); });
        worstPage.Reads = std::max(worstPage.Reads, s.Reads);
        worstPage.Ms = std::max(worstPage.Ms, s.Ms);
      }
      PrintStep("page down (worst of 200)", worstPage);
    });

    std::printf("\nViewer: search that finds nothing, 1 GB cached text file\n");
    double caseTime = 0, ignoreTime = 0;
    ui.Run([&] { view->Open(text); });
    caseTime = TimeSearch(ui, *view, needle, true, 3);
    ignoreTime = TimeSearch(ui, *view, needle, false, 3);
    ui.Run([&] {
      const double size = double(view->FileSize()) / (1 << 20);
      std::printf("  match case   %7.3f s  (%6.0f MB/s)\n", caseTime, size / caseTime);
      std::printf("  ignore case  %7.3f s  (%6.0f MB/s)  %+.1f %% against match case\n", ignoreTime, size / ignoreTime,
                  (ignoreTime / caseTime - 1) * 100);
      std::printf("  grep -c -F   %7.3f s  (%6.0f MB/s)\n", grepSeconds, size / grepSeconds);
      std::printf("  viewer speed against grep: %.2fx (match case), %.2fx (ignore case)\n", grepSeconds / caseTime,
                  grepSeconds / ignoreTime);
      view.reset();
      host.reset();
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "viewer_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
