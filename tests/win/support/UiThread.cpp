/*
 * Runs a hidden message-only window on a thread of its own and lets the test thread run code
 * there. The constructor waits on a promise that the thread fulfils only after it has created the
 * window and recorded its thread id, so Run and Post always find both set. RunVoid sends a message
 * that carries a pointer to a wrapper, and any exception the wrapper catches is thrown again on
 * the caller. Post gives a heap copy of the function to a queued message, and HostProc frees it.
 * The destructor ends the loop with WM_QUIT.
 */
#include "tests/win/support/UiThread.h"

#include "ui/common/Form.h"

#include <atomic>
#include <future>

namespace {

// Only sent, never posted: SendMessageW returns only after HostProc has run the function, so the
// pointer may name an object on the sender's stack.
constexpr UINT WM_TEST_RUN = WM_APP + 900;   // lParam: const std::function<void()>*, sent
constexpr UINT WM_TEST_POST = WM_APP + 901;  // lParam: std::function<void()>* owned by the receiver
constexpr wchar_t HostClass[] = L"ScourlyTestHost";

}  // namespace

LRESULT CALLBACK UiThread::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TEST_RUN) {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
  }
  if (message == WM_TEST_POST) {
    // The heap copy made by Post is owned here and deleted once the call returns.
    std::unique_ptr<std::function<void()>> f(reinterpret_cast<std::function<void()>*>(lParam));
    (*f)();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

UiThread::UiThread() {
  std::promise<void> ready;
  // Capturing ready by reference holds because the constructor waits on it before ready goes out
  // of scope.
  thread_ = std::thread([this, &ready] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = HostClass;
    RegisterClassExW(&wc);
    host_ = CreateWindowExW(0, HostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    threadId_ = GetCurrentThreadId();
    // Set only after host_ and threadId_ are written, so the waiting constructor sees both.
    ready.set_value();
    MSG message;
    // The program's own dispatch: its forms see their keys first (key preview, Tab, Enter).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchWithPreview(message);
    // The window is destroyed on the thread that created it, once WM_QUIT has ended the loop.
    DestroyWindow(host_);
  });
  ready.get_future().wait();
}

UiThread::~UiThread() {
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

void UiThread::RunVoid(const std::function<void()>& f) {
  std::exception_ptr failure;
  // The exception is caught on the window thread instead of crossing the window procedure; failure
  // is read after SendMessageW returns.
  const std::function<void()> guarded = [&] {
    try {
      f();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  SendMessageW(host_, WM_TEST_RUN, 0, reinterpret_cast<LPARAM>(&guarded));
  if (failure) std::rethrow_exception(failure);
}

void UiThread::Post(std::function<void()> f) {
  auto owned = std::make_unique<std::function<void()>>(std::move(f));
  // If posting fails, owned still holds the function and frees it, and f never runs; on success
  // HostProc takes ownership.
  if (PostMessageW(host_, WM_TEST_POST, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

// The flag is shared so it outlives a timed-out wait: a marker that runs after WaitFor gave up
// still writes to live memory.
bool Drain(UiThread& ui) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  ui.Post([done] { *done = true; });
  return WaitFor([&] { return done->load(); });
}
