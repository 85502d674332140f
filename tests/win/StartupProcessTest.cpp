// The real program started as a process of its own: a second copy while one runs, a copy whose
// file was altered, and the first start with and without a settings file. Every copy runs from a
// temporary folder of its own, so its settings file and log are its own. Windows are found by
// class and process; every process started here is ended by its handle in every path.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "system/Handles.h"
#include "tests/win/support/FindControl.h"
#include "tests/win/support/SystemTestSupport.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/WinTestSupport.h"
#include "ui/common/AlreadyRunningWindow.h"
#include "ui/main/MainWindow.h"

namespace {

using namespace std::chrono_literals;

const std::wstring BuiltProgram = [] {
  std::string dir = SCOURLY_EXE_DIR;  // the Windows build folder
  return std::wstring(dir.begin(), dir.end()) + L"/Scourly.exe";
}();

constexpr auto StartDeadline = 30s;  // a cold start under Wine, with the folder chooser's listing
constexpr wchar_t FolderPrompt[] = L"Please select source folder for search.";

// One started copy of the program. The destructor ends it if it still runs, so a failing check
// never leaves a copy behind to hold the single-instance object.
class ProgramProcess {
 public:
  // suspended: the program's main thread waits for Resume.
  explicit ProgramProcess(const std::wstring& exe, bool suspended = false) {
    const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    // No handles inherited: the program must not hold the test runner's pipes open.
    if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, suspended ? CREATE_SUSPENDED : 0, nullptr,
                       folder.c_str(), &si, &pi)) {
      process_.Reset(pi.hProcess);
      thread_.Reset(pi.hThread);
      id_ = pi.dwProcessId;
      threadId_ = pi.dwThreadId;
    } else {
      startError_ = GetLastError();
    }
  }
  ~ProgramProcess() {
    if (process_ && Running()) {
      TerminateProcess(process_.Get(), 1);
      WaitForSingleObject(process_.Get(), 10000);
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return bool(process_); }
  DWORD StartError() const { return startError_; }
  DWORD Id() const { return id_; }
  DWORD MainThreadId() const { return threadId_; }
  void Resume() { ResumeThread(thread_.Get()); }
  bool Running() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }
  // Waits for the end of the process; its exit code, or nothing when it still runs.
  std::optional<DWORD> ExitCode(std::chrono::milliseconds deadline = 15s) const {
    if (WaitForSingleObject(process_.Get(), DWORD(deadline.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
  }

 private:
  UniqueHandle process_;
  UniqueHandle thread_;
  DWORD id_ = 0;
  DWORD threadId_ = 0;
  DWORD startError_ = 0;
};

// Visible top-level windows of a process with the given class.
std::vector<HWND> ProcessWindows(DWORD process, const std::wstring& className) {
  struct Search {
    DWORD process;
    std::wstring className;
    std::vector<HWND> found;
  } search{process, className, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == s->process && IsWindowVisible(hwnd) && ClassNameOf(hwnd) == s->className) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(DWORD process, const std::wstring& className, std::chrono::milliseconds deadline = StartDeadline) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        const auto windows = ProcessWindows(process, className);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
      },
      deadline);
  return found;
}

// The system's folder chooser: a dialog box with a tree of folders.
bool IsFolderChooser(HWND dialog) { return !ChildWindows(dialog, L"SysTreeView32").empty(); }

HWND FolderChooser(DWORD process) {
  for (HWND box : ProcessWindows(process, L"#32770"))
    if (IsFolderChooser(box)) return box;
  return nullptr;
}

std::vector<char> ReadBytes(const std::wstring& path) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  std::vector<char> bytes(file ? GetFileSize(file.Get(), nullptr) : 0);
  DWORD read = 0;
  if (file) ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::vector<char>& bytes) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  if (file) WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

// The file offset of the middle of a section's raw data (".rsrc": pictures, sounds, cursors),
// or 0 when the file has no such section.
size_t SectionMiddle(const std::vector<char>& image, const char* name) {
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, image.data(), sizeof(dos));
  IMAGE_NT_HEADERS64 nt;
  std::memcpy(&nt, image.data() + dos.e_lfanew, sizeof(nt));
  const size_t first = size_t(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
  for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section;
    std::memcpy(&section, image.data() + first + i * sizeof(section), sizeof(section));
    if (std::strncmp(reinterpret_cast<const char*>(section.Name), name, IMAGE_SIZEOF_SHORT_NAME) == 0)
      return section.PointerToRawData + section.SizeOfRawData / 2;
  }
  return 0;
}

// A copy of the built program in a fresh folder of its own.
std::wstring CopyProgram(const TempFolder& folder) {
  const std::wstring copy = folder.Path() + L"Scourly.exe";
  EXPECT_TRUE(CopyFileW(BuiltProgram.c_str(), copy.c_str(), FALSE)) << "copying the program: error " << GetLastError();
  return copy;
}

void WriteSettings(const TempFolder& folder, const std::string& content) {
  WriteTestFile(folder.Path() + L"Scourly.ini", content);
}

// The value of a key of the settings file, or "(missing)".
std::wstring SettingsValue(const std::wstring& ini, const wchar_t* key) {
  wchar_t value[64] = L"";
  GetPrivateProfileStringW(L"Parameters", key, L"(missing)", value, 64, ini.c_str());
  return value;
}

// Ends the program with its Exit button and checks that it ends normally and has saved every
// setting it keeps.
void ExitAndCheckSettings(ProgramProcess& program, HWND main, const std::wstring& ini) {
  HWND exit = FindControl(main, idBtnExitE);
  ASSERT_NE(exit, nullptr);
  PostMessageW(exit, BM_CLICK, 0, 0);
  EXPECT_EQ(program.ExitCode(), std::optional<DWORD>(0));
  const wchar_t* keys[] = {L"Param__", L"Param_0", L"Param_1", L"Param_2", L"Param_3",
                           L"Param_4", L"Param_5", L"Param_6", L"Param_7", L"Param_8"};
  for (const wchar_t* key : keys) {
    const std::wstring value = SettingsValue(ini, key);
    EXPECT_TRUE(value == L"0" || value == L"1") << "key " << testing::PrintToString(std::wstring(key)) << " holds "
                                                 << testing::PrintToString(value);
  }
}

TEST(StartupProcess, ASecondCopyShowsTheRunningNoticeAndEndsLeavingTheFirstAlone) {
  TempFolder folder(L"second-start");
  const std::wstring exe = CopyProgram(folder);
  WriteSettings(folder, "[Parameters]\r\nParam__=0\r\n");
  ProgramProcess first(exe);
  ASSERT_TRUE(first.Started()) << "CreateProcess: error " << first.StartError();
  const HWND main = WaitForWindow(first.Id(), MainWindowClass);
  ASSERT_NE(main, nullptr);
  // The first copy settles with its folder chooser open.
  ASSERT_TRUE(WaitFor([&] { return FolderChooser(first.Id()) != nullptr; }, StartDeadline));
  RECT mainBefore{};
  GetWindowRect(main, &mainBefore);
  const std::wstring promptBefore = WindowText(FindControl(main, idLblMessages));
  const HWND chooser = FolderChooser(first.Id());

  struct Case {
    const char* label;
    bool escape;  // Escape instead of the Close button
  } cases[] = {{"Close button", false}, {"Escape key", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProgramProcess second(exe);
    ASSERT_TRUE(second.Started()) << "CreateProcess: error " << second.StartError();
    const HWND splash = WaitForWindow(second.Id(), L"TfrmLoading");
    const HWND running = WaitForWindow(second.Id(), L"TfrmRunning");
    ASSERT_NE(running, nullptr);
    ASSERT_NE(splash, nullptr) << "the splash comes first";
    EXPECT_TRUE(IsWindowVisible(splash)) << "the splash stays behind the notice";
    EXPECT_TRUE(ProcessWindows(second.Id(), MainWindowClass).empty());
    if (c.escape) {
      PostMessageW(running, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
      HWND close = FindControl(running, TAlreadyRunningWindow::idClose);
      ASSERT_NE(close, nullptr);
      PostMessageW(close, BM_CLICK, 0, 0);
    }
    EXPECT_EQ(second.ExitCode(), std::optional<DWORD>(0));
  }

  // The first copy runs on exactly as it was.
  EXPECT_TRUE(first.Running());
  ASSERT_TRUE(IsWindow(main));
  RECT mainAfter{};
  GetWindowRect(main, &mainAfter);
  EXPECT_TRUE(EqualRect(&mainBefore, &mainAfter));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(WindowText(FindControl(main, idLblMessages)), promptBefore);
  EXPECT_EQ(FolderChooser(first.Id()), chooser) << "its folder chooser is still the one it opened";
}

TEST(StartupProcess, AnAlteredProgramFileIsRefusedWithAnErrorBox) {
  const std::vector<char> original = ReadBytes(BuiltProgram);
  ASSERT_GT(original.size(), 4096u);
  // Bytes the program never executes, so the change cannot make it fail before its own check.
  const std::string stub = "This program cannot be run in DOS mode";
  const auto stubAt = std::search(original.begin(), original.begin() + 512, stub.begin(), stub.end());
  ASSERT_NE(stubAt, original.begin() + 512) << "no DOS stub text in the program's first bytes";
  const size_t resources = SectionMiddle(original, ".rsrc");
  ASSERT_NE(resources, 0u);
  struct Case {
    const char* label;
    size_t offset;
  } cases[] = {{"DOS stub text", size_t(stubAt - original.begin()) + 5}, {"resource data", resources}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder(L"altered");
    std::vector<char> bytes = original;
    bytes[c.offset] = char(bytes[c.offset] ^ 0x20);
    const std::wstring exe = folder.Path() + L"Scourly.exe";
    WriteBytes(exe, bytes);
    ProgramProcess program(exe);
    ASSERT_TRUE(program.Started()) << "CreateProcess: error " << program.StartError();
    const HWND box = WaitForWindow(program.Id(), L"#32770");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsFolderChooser(box));
    EXPECT_NE(WindowText(GetDlgItem(box, 0xFFFF)).find(L"Scourly.exe"), std::wstring::npos)
        << "the box names the refused file";
    EXPECT_TRUE(ProcessWindows(program.Id(), MainWindowClass).empty());
    // It waits for the answer.
    EXPECT_FALSE(program.ExitCode(300ms).has_value());
    HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_EQ(program.ExitCode(), std::optional<DWORD>(0));
    EXPECT_FALSE(FileExists(folder.Path() + L"Scourly.ini")) << "nothing was saved";
  }
}

// A main window the system will not make (a hook on the program's main thread refuses it, as
// CreateWindowExW fails for want of resources): the failure is logged and reported in the failure
// box instead of a start that shows nothing, and once the box is answered the program ends with
// a failure code.
TEST(StartupProcess, AMainWindowThatCannotBeMadeIsReportedAndTheStartFails) {
  TempFolder folder(L"no-main-window");
  const std::wstring exe = CopyProgram(folder);
  WriteSettings(folder, "[Parameters]\r\nParam__=0\r\n");
  const std::string dir = SCOURLY_EXE_DIR;
  const std::wstring hookFile = std::wstring(dir.begin(), dir.end()) + L"/refuse_main_window.dll";
  const UniqueModule hookLibrary(LoadLibraryW(hookFile.c_str()));
  ASSERT_TRUE(hookLibrary) << "loading the hook library: error " << GetLastError();
  const auto refuse = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(hookLibrary.Get(), "RefuseMainWindow")));
  ASSERT_NE(refuse, nullptr);

  ProgramProcess program(exe, /*suspended=*/true);
  ASSERT_TRUE(program.Started()) << "CreateProcess: error " << program.StartError();
  const auto setHook = [&] { return SetWindowsHookExW(WH_CBT, refuse, hookLibrary.Get(), program.MainThreadId()); };
  // Wine hooks the thread while it is suspended. Windows hooks only a thread that already uses
  // the window system: there the hook is set the moment it does, at its start (user32's own),
  // long before the program makes its main window (after the splash, its own integrity check
  // and the settings).
  UniqueResource<HHOOK, UnhookWindowsHookEx> hook(setHook());
  program.Resume();
  for (const auto end = std::chrono::steady_clock::now() + 5s; !hook && std::chrono::steady_clock::now() < end;)
    hook.Reset(setHook());
  ASSERT_TRUE(hook) << "SetWindowsHookEx: error " << GetLastError();

  const HWND box = WaitForWindow(program.Id(), L"#32770");
  ASSERT_NE(box, nullptr) << "no failure box";
  EXPECT_NE(WindowText(GetDlgItem(box, 0xFFFF)).find(L"EWindowCreationError"), std::wstring::npos)
      << "the box names the failure";
  EXPECT_TRUE(ProcessWindows(program.Id(), MainWindowClass).empty());
  const std::vector<char> log = ReadBytes(folder.Path() + L"Scourly.log");
  EXPECT_NE(std::string(log.begin(), log.end()).find("The window TfrmRemove could not be created"), std::string::npos)
      << "the log holds the failure";
  // It waits for the answer, then ends as a start that failed.
  EXPECT_FALSE(program.ExitCode(300ms).has_value());
  HWND ok = GetDlgItem(box, IDOK);
  ASSERT_NE(ok, nullptr);
  PostMessageW(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(program.ExitCode(), std::optional<DWORD>(ExitWithoutMainWindow));
}

TEST(StartupProcess, FirstStartWithoutSettingsAsksForTheMasksAndNotForAFolder) {
  TempFolder folder(L"first-start");
  const std::wstring exe = CopyProgram(folder);
  const std::wstring ini = folder.Path() + L"Scourly.ini";
  ASSERT_FALSE(FileExists(ini));
  ProgramProcess program(exe);
  ASSERT_TRUE(program.Started()) << "CreateProcess: error " << program.StartError();
  const HWND mask = WaitForWindow(program.Id(), L"TfrmMask");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(FolderChooser(program.Id()), nullptr);
  const HWND main = WaitForWindow(program.Id(), MainWindowClass, 1s);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GetWindow(mask, GW_OWNER), main);
  EXPECT_TRUE(ProcessWindows(program.Id(), L"TfrmLoading").empty()) << "the splash is gone once the main window is up";

  PostMessageW(mask, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(mask) || !IsWindowVisible(mask); }));
  EXPECT_TRUE(WaitFor([&] { return WindowText(FindControl(main, idLblMessages)) == FolderPrompt; }));
  // The folder prompt is shown, but no folder is asked for: give a chooser time to show up.
  EXPECT_FALSE(WaitFor([&] { return FolderChooser(program.Id()) != nullptr; }, 1500ms));

  ExitAndCheckSettings(program, main, ini);
}

TEST(StartupProcess, StartWithSettingsAsksForAFolderAtOnce) {
  TempFolder folder(L"settings-start");
  const std::wstring exe = CopyProgram(folder);
  const std::wstring ini = folder.Path() + L"Scourly.ini";
  WriteSettings(folder, "[Parameters]\r\nParam__=0\r\n");
  ProgramProcess program(exe);
  ASSERT_TRUE(program.Started()) << "CreateProcess: error " << program.StartError();
  HWND chooser = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (chooser = FolderChooser(program.Id())) != nullptr; }, StartDeadline));
  EXPECT_TRUE(ProcessWindows(program.Id(), L"TfrmMask").empty());
  const HWND main = WaitForWindow(program.Id(), MainWindowClass, 1s);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GetWindow(chooser, GW_OWNER), main);

  HWND cancel = GetDlgItem(chooser, IDCANCEL);
  ASSERT_NE(cancel, nullptr);
  PostMessageW(cancel, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));
  EXPECT_TRUE(WaitFor([&] { return WindowText(FindControl(main, idLblMessages)) == FolderPrompt; }));
  EXPECT_TRUE(IsWindowEnabled(main)) << "the main window is usable again";

  ExitAndCheckSettings(program, main, ini);
  EXPECT_EQ(SettingsValue(ini, L"Param__"), L"0") << "the language kept its stored value";
}

// A program installed where the user cannot write (a read-only bind mount of its folder: the
// tests run as root, whom permissions do not stop) keeps its settings in the application data.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::wstring& folder) : unix_(UnixPathOf(folder)) {
    while (!unix_.empty() && unix_.back() == '/') unix_.pop_back();
    mounted_ = systest::RunUnixScript("mount --bind " + systest::Quoted(unix_) + " " + systest::Quoted(unix_) +
                                      " && mount -o remount,bind,ro " + systest::Quoted(unix_));
    if (!mounted_) systest::RunUnixScript("umount -l " + systest::Quoted(unix_) + " 2>/dev/null");
  }
  ~ReadOnlyFolder() {
    if (mounted_) systest::RunUnixScript("umount -l " + systest::Quoted(unix_));
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string unix_;
  bool mounted_ = false;
};

// %APPDATA%\Scourly\ emptied before and after, so no other test finds its files.
class AppDataSettings {
 public:
  AppDataSettings() {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    folder_ = std::wstring(path) + L"\\Scourly\\";
    Clear();
  }
  ~AppDataSettings() { Clear(); }
  const std::wstring& Folder() const { return folder_; }

 private:
  void Clear() {
    DeleteFileW((folder_ + L"Scourly.ini").c_str());
    DeleteFileW((folder_ + L"Scourly.log").c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  std::wstring folder_;
};

TEST(StartupProcess, InstalledInAReadOnlyFolderTheSettingsGoToTheApplicationData) {
  AppDataSettings appData;
  TempFolder folder(L"installed");
  const std::wstring exe = CopyProgram(folder);
  ReadOnlyFolder readOnly(folder.Path());
  if (!readOnly.Mounted()) GTEST_SKIP() << "a read-only bind mount needs root";
  ASSERT_FALSE(systest::WriteFileBytes(folder.Path() + L"probe.txt", "x")) << "the folder must be read-only";
  const std::wstring ini = appData.Folder() + L"Scourly.ini";

  {
    SCOPED_TRACE("first start: no settings anywhere");
    ProgramProcess program(exe);
    ASSERT_TRUE(program.Started());
    const HWND mask = WaitForWindow(program.Id(), L"TfrmMask");
    ASSERT_NE(mask, nullptr) << "a first start asks for the masks";
    const HWND main = WaitForWindow(program.Id(), MainWindowClass, 1s);
    ASSERT_NE(main, nullptr);
    PostMessageW(mask, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(mask) || !IsWindowVisible(mask); }));
    // A failed save would show an error box and keep the program from ending.
    ExitAndCheckSettings(program, main, ini);
    EXPECT_TRUE(ProcessWindows(program.Id(), L"#32770").empty());
  }
  EXPECT_FALSE(FileExists(folder.Path() + L"Scourly.ini"));
  EXPECT_FALSE(FileExists(appData.Folder() + L"Scourly.log")) << "no failure was logged";

  {
    SCOPED_TRACE("second start: the settings in the application data are found");
    ProgramProcess program(exe);
    ASSERT_TRUE(program.Started());
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (chooser = FolderChooser(program.Id())) != nullptr; }, StartDeadline))
        << "with settings the folder is asked for at once";
    EXPECT_TRUE(ProcessWindows(program.Id(), L"TfrmMask").empty());
    const HWND main = WaitForWindow(program.Id(), MainWindowClass, 1s);
    ASSERT_NE(main, nullptr);
    PostMessageW(GetDlgItem(chooser, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));
    ExitAndCheckSettings(program, main, ini);
  }
}

}  // namespace
