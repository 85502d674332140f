/*
 * Runs a hidden, message-only window on a thread of its own, so tests can execute code on it.
 * RunVoid sends a call, waits for it and rethrows any exception on the caller. Post queues a
 * heap-owned call without waiting. Drain posts a marker and waits until it runs, so everything
 * posted earlier has been handled. The free helpers read a window's text, class and rectangle, and
 * list a thread's or a parent's windows by class.
 */
#include "UiThread.h"

#include "ui/common/Form.h"

#include <atomic>
#include <future>

namespace {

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
    // Takes ownership of the call, so the function is freed after it runs, even if it throws.
    std::unique_ptr<std::function<void()>> f(reinterpret_cast<std::function<void()>*>(lParam));
    (*f)();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

UiThread::UiThread() {
  std::promise<void> ready;
  // ready is local but is captured by reference. That holds because the constructor waits on its
  // future before returning.
  thread_ = std::thread([this, &ready] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = HostClass;
    RegisterClassExW(&wc);
    // HWND_MESSAGE gives a window that only receives messages and is never shown.
    host_ = CreateWindowExW(0, HostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    threadId_ = GetCurrentThreadId();
    ready.set_value();
    MSG message;
    // The program's own dispatch: its forms see their keys first (key preview, Tab, Enter).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchWithPreview(message);
    DestroyWindow(host_);
  });
  ready.get_future().wait();
}

UiThread::~UiThread() {
  // WM_QUIT makes GetMessageW return 0. The loop ends, the window is destroyed on its own thread,
  // and join waits for that.
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

void UiThread::RunVoid(const std::function<void()>& f) {
  std::exception_ptr failure;
  // Exceptions are caught on the window thread and carried back. Referring to guarded and failure
  // on this stack works because SendMessageW returns only after HostProc has run the call.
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
  // Ownership passes to the receiver only when the post succeeds. Otherwise unique_ptr frees the
  // call here.
  if (PostMessageW(host_, WM_TEST_POST, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

bool Drain(UiThread& ui) {
  // Shared, so the flag outlives this call if WaitFor gives up before the posted call runs.
  auto done = std::make_shared<std::atomic<bool>>(false);
  ui.Post([done] { *done = true; });
  return WaitFor([&] { return done->load(); });
}

std::wstring WindowText(HWND window) {
  const int length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  // One extra character for the null that WM_GETTEXT writes. The string is then cut to the count
  // actually copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = static_cast<int>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(copied));
  return text;
}

std::wstring ClassNameOf(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

namespace {
struct Search {
  std::wstring className;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  // An empty class name collects every window.
  if (search->className.empty() || ClassNameOf(window) == search->className) search->found.push_back(window);
  return TRUE;
}
}  // namespace

std::vector<HWND> ThreadWindows(DWORD threadId, const std::wstring& className) {
  Search search{className, {}};
  EnumThreadWindows(threadId, Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindVisibleThreadWindow(DWORD threadId, const std::wstring& className) {
  // The first visible window in enumeration order.
  for (HWND window : ThreadWindows(threadId, className))
    if (IsWindowVisible(window)) return window;
  return nullptr;
}

std::vector<HWND> ChildWindows(HWND parent, const std::wstring& className) {
  Search search{className, {}};
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
