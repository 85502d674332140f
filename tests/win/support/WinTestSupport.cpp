/*
 * Fixtures for tests under Wine. A uniquely named temporary folder is removed by the Unix rm.
 * Files and folders are made through extended-length paths, and Unix symbolic links through
 * /bin/ln. Both Unix steps start a program without a usable handle and poll with WaitFor for its
 * effect. TestWindowThread's constructor blocks until Loop has published its window; the
 * destructor posts WM_CLOSE, which Loop catches to destroy the window and leave. BoxWatcher's
 * thread scans for message boxes every 20 ms until its destructor sets stop_ under the mutex.
 */
#include "tests/win/support/WinTestSupport.h"

#include <shellapi.h>

#include "engine/DirectoryListing_win.h"
#include "system/Handles.h"
#include "tests/win/support/UnixProcess.h"
#include "tests/win/support/WindowQueries.h"

TempFolder::TempFolder(const std::wstring& tag) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The process id and tick count keep folders of parallel or repeated runs apart, and the
  // "scourly-" part matches the guard of unixtree::RemoveTree.
  path_ = std::wstring(temp) + L"scourly-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(GetTickCount64()) + L"\\";
  CreateDirectoryW(path_.c_str(), nullptr);
}

namespace {

std::wstring Quoted(const std::string& unixPath) { return L"\"" + std::wstring(unixPath.begin(), unixPath.end()) + L"\""; }
}  // namespace

// rm -rf removes links themselves and never follows them into their targets.
TempFolder::~TempFolder() {
  const std::string unixPath = UnixPathOf(path_);
  // A Unix path of eight characters or fewer is never handed to rm -rf; the wait ends when Windows
  // no longer sees the folder.
  if (unixPath.size() > 8 && StartUnixProgram(L"/bin/rm", L"/bin/rm -rf " + Quoted(unixPath)))
    WaitFor([&] { return GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

void WriteTestFile(const std::wstring& path, const std::string& content, DWORD attributes) {
  const std::wstring ext = ExtendedLengthPath(path);
  // The file is created with normal attributes and written first; the requested attributes,
  // read-only for one, are applied only afterwards, so they cannot stop the write.
  UniqueHandle file(CreateFileW(ext.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file) WriteFile(file.Get(), content.data(), DWORD(content.size()), &written, nullptr);
  file.Reset();
  if (attributes) SetFileAttributesW(ext.c_str(), attributes);
}

void MakeFolder(const std::wstring& path) { CreateDirectoryW(ExtendedLengthPath(path).c_str(), nullptr); }

bool MakeUnixSymlink(const std::wstring& target, const std::wstring& link) {
  std::string t = UnixPathOf(target), l = UnixPathOf(link);
  while (!t.empty() && t.back() == '/') t.pop_back();
  while (!l.empty() && l.back() == '/') l.pop_back();
  // A path that becomes empty after its trailing slashes are cut, or that had no Unix form, is
  // refused before ln is started.
  if (t.empty() || l.empty()) return false;
  if (!StartUnixProgram(L"/bin/ln", L"/bin/ln -s " + Quoted(t) + L" " + Quoted(l))) return false;
  return WaitFor([&] {
    WIN32_FIND_DATAW data;
    // Trailing backslashes are cut from the link, so "C:\t\link\" is looked up as "C:\t\link";
    // finding the name is enough, even for a dangling link.
    UniqueFindHandle find(FindFirstFileW(link.substr(0, link.find_last_not_of(L'\\') + 1).c_str(), &data));
    return bool(find);
  });
}

namespace {
LRESULT CALLBACK HandOffProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP_RUN_ON_WINDOW_THREAD) return RunHandedOffWork(lParam);
  if (msg == WM_APP_RUN_POSTED_WORK) return RunPostedWork(lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

TestWindowThread::TestWindowThread() {
  thread_ = std::thread([this] { Loop(); });
  std::unique_lock<std::mutex> lock(m_);
  // The predicate wait also covers a notify that came before the wait began.
  ready_.wait(lock, [this] { return window_ != nullptr; });
}

TestWindowThread::~TestWindowThread() {
  // Posted to the window itself, so Loop's check on msg.hwnd matches it.
  PostMessageW(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

void TestWindowThread::Run(const std::function<void()>& work) { TWindowHandOff(window_).RunAndWait(work); }

void TestWindowThread::Loop() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = HandOffProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ScourlyTestHandOff";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  {
    std::lock_guard<std::mutex> g(m_);
    window_ = window;
    threadId_ = GetCurrentThreadId();
  }
  ready_.notify_all();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // WM_CLOSE is caught before dispatch: the window is destroyed on its own thread and the loop
    // ends without WM_QUIT, letting thread_ join.
    if (msg.message == WM_CLOSE && msg.hwnd == window) {
      DestroyWindow(window);
      break;
    }
    DispatchMessageW(&msg);
  }
}

// Between polls the caller's own queued messages are dispatched, so a waiting thread that owns
// windows keeps serving them; with the default ten seconds and 10 ms sleeps that is about a
// thousand polls.
bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  return true;
}

namespace {
struct BoxSearch {
  DWORD process;
  std::vector<HWND> found;
};
BOOL CALLBACK CollectBoxes(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[32] = L"";
  GetClassNameW(hwnd, cls, 32);
  // Only visible windows of this process with the dialog class name "#32770" count.
  if (pid == search->process && std::wstring(cls) == L"#32770" && IsWindowVisible(hwnd)) search->found.push_back(hwnd);
  return TRUE;
}
}  // namespace

BoxWatcher::BoxWatcher() {
  thread_ = std::thread([this] {
    for (;;) {
      {
        std::lock_guard<std::mutex> g(m_);
        if (stop_) return;
      }
      BoxSearch search{GetCurrentProcessId(), {}};
      EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&search));
      for (HWND box : search.found) {
        // The caption and the text of the child whose id is 0xFFFF are recorded before the box is
        // answered.
        Box b{WindowText(box), WindowText(GetDlgItem(box, 0xFFFF))};
        {
          std::lock_guard<std::mutex> g(m_);
          boxes_.push_back(b);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        // Waiting up to five seconds for the box to go keeps the next round from recording it
        // again; one still visible after that is recorded once more.
        WaitFor([box] { return !IsWindow(box) || !IsWindowVisible(box); }, std::chrono::seconds(5));
      }
      Sleep(20);
    }
  });
}

BoxWatcher::~BoxWatcher() {
  {
    std::lock_guard<std::mutex> g(m_);
    // Checked only at the start of a round, so the destructor may wait out a round in progress, up
    // to five seconds per box.
    stop_ = true;
  }
  thread_.join();
}

std::vector<BoxWatcher::Box> BoxWatcher::Boxes() {
  std::lock_guard<std::mutex> g(m_);
  // A copy taken under the lock, so the caller reads it while the thread keeps appending.
  return boxes_;
}
