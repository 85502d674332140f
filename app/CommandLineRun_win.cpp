#include <windows.h>

#include "app/Catalogue.h"
#include "app/CommandLine.h"
#include "app/CommandLineClean.h"
#include "app/CommandLineRun.h"
#include "app/KeepListFile.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "engine/FoundList.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/RemovalPathRules.h"

namespace {

bool IsUsable(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN; }

// Where the lines go: the handles the program was given (a redirection, a pipe), otherwise the
// console of the program that started it. With neither, the lines go nowhere and only the
// exit code and the report speak.
class TConsoleOutput {
 public:
  TConsoleOutput() : out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {
    if (IsUsable(out_) && IsUsable(err_)) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    console_.Reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr));
    if (!IsUsable(out_)) out_ = console_.Get();
    if (!IsUsable(err_)) err_ = console_.Get();
    // The shell has already written its prompt: start on a line of our own.
    Write(out_, L"\r\n");
  }
  TConsoleOutput(const TConsoleOutput&) = delete;
  TConsoleOutput& operator=(const TConsoleOutput&) = delete;

  void Out(const std::wstring& text) { Write(out_, text); }
  void Error(const std::wstring& text) { Write(err_, text); }

 private:
  static void Write(HANDLE handle, const std::wstring& text) {
    if (!IsUsable(handle) || text.empty()) return;
    DWORD written = 0, mode = 0;
    // A console shows every character through its own call; files and pipes get UTF-8.
    if (GetConsoleMode(handle, &mode) && WriteConsoleW(handle, text.data(), DWORD(text.size()), &written, nullptr))
      return;
    const std::string bytes = ToUtf8(text);
    WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  }

  HANDLE out_;
  HANDLE err_;
  UniqueHandle console_;
};

// The window's text for a failed removal, so both say the same.
std::wstring ReasonText(const tRemovalOutcome& outcome) {
  if (outcome.Reason == tRemovalReason::DeletionDeclined)
    return L"Not removed: the Recycle Bin cannot take it (/permanent deletes it for good).";
  FoundEntry entry;
  entry.StateImage = TStateImage::FailedImage;
  entry.Reason = outcome.Reason;
  entry.ReasonCode = outcome.Code;
  return FailureReasonText(entry);
}

// The folder as an absolute path ending with "\"; empty when it cannot be made one.
std::wstring AbsoluteFolder(const std::wstring& folder) {
  const DWORD n = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(folder.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return {};
  full.resize(written);
  if (full.back() != L'\\') full += L'\\';
  return full;
}

// Whether the folder exists and its entries can be listed.
bool FolderReadable(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(ExtendedLengthPath(folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

void ApplyMasks(const TCleanRequest& request) {
  if (request.Masks) {
    SearchMode = TSearchMode::Standard;
    CustomExtension.clear();
    MaskSelection = *request.Masks;
  } else if (!request.Extension.empty()) {
    SearchMode = TSearchMode::Customer;
    CustomExtension = request.Extension;
  }
  // Neither: the selection the settings file holds, as LoadSettings left it.
}

int Clean(const TCleanRequest& request, TConsoleOutput& console) {
  UniqueHandle report;
  if (!request.ReportPath.empty()) {
    report.Reset(CreateFileW(request.ReportPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!report) {
      console.Error(L"The report file " + request.ReportPath + L" cannot be written.\r\n");
      return ceBadArguments;
    }
  }
  const std::wstring folder = AbsoluteFolder(request.Folder);
  TCommandLineClean clean(folder);
  if (folder.empty() || !FolderReadable(folder) || !clean.RootUsable()) {
    console.Error(L"The folder " + request.Folder + L" does not exist or cannot be read.\r\n");
    return ceFolderUnusable;
  }
  std::string csv = CsvHeader();
  auto record = [&](const std::wstring& path, uint64_t size, TCleanOutcome outcome, const std::wstring& reason) {
    console.Out(std::wstring(OutcomeWord(outcome)) + L"\t" + path + (reason.empty() ? L"" : L"\t" + reason) + L"\r\n");
    csv += CsvRecord(path, size, OutcomeWord(outcome), reason);
  };

  const TKeepList keepList = LoadKeepList(KeepListFileName());
  TCleanTotals totals;
  for (const TCommandLineClean::TFound& file : clean.FindMatchingFiles(request.OlderDays.value_or(0))) {
    const std::wstring& path = file.Path;
    ++totals.Found;
    if (keepList.KeepsFile(path)) {
      ++totals.Kept;
      record(path, file.Facts.Size, TCleanOutcome::Kept, L"");
      continue;
    }
    if (request.Preview) {
      ++totals.Removed;
      totals.RemovedBytes += file.Facts.Size;
      record(path, file.Facts.Size, TCleanOutcome::WouldRemove, L"");
      continue;
    }
    const tRemovalOutcome outcome = clean.Remove(file, !request.Permanent);
    if (outcome.Result == tRemovalResult::Removed) {
      ++totals.Removed;
      totals.RemovedBytes += file.Facts.Size;
      // A file the bin could not take was deleted for good: the report says so, never "recycled".
      const bool gone = request.Permanent || outcome.DeletedForGood;
      record(path, file.Facts.Size, gone ? TCleanOutcome::Deleted : TCleanOutcome::Recycled, L"");
    } else {
      ++totals.Failed;
      record(path, file.Facts.Size, TCleanOutcome::Failed, ReasonText(outcome));
    }
  }
  console.Out(SummaryText(totals, request.Preview, request.Permanent) + L"\r\n");
  if (report) {
    DWORD written = 0;
    if (!WriteFile(report.Get(), csv.data(), DWORD(csv.size()), &written, nullptr) || written != csv.size()) {
      console.Error(L"The report file " + request.ReportPath + L" could not be written completely.\r\n");
      return ceSomeFailed;
    }
  }
  return ExitCodeOf(totals);
}

}  // namespace

std::vector<std::wstring> ProgramArguments() {
  std::vector<std::wstring> words = SplitCommandLine(GetCommandLineW());
  if (!words.empty()) words.erase(words.begin());  // the program's own name
  return words;
}

int RunCommandLine(const std::vector<std::wstring>& args) {
  TConsoleOutput console;
  try {
    const TCommandLineParse parse = ParseCommandLine(args);
    if (!parse.Request) {
      console.Error(parse.Error + L"\r\n\r\n" + UsageText());
      return ceBadArguments;
    }
    if (parse.Request->Help) {
      console.Out(UsageText());
      return ceBadArguments;
    }
    if (!ExecutableIsIntact(ExecutablePath())) {
      console.Error(L"The program file is damaged or has been altered: " + ExecutablePath() +
                    L"\r\nNothing was removed. Please install Scourly again.\r\n");
      return ceProgramDamaged;
    }
    // The saved mask selection and keep-list; nothing is written back. The lines are English whatever the
    // window's language, so logs of many machines read alike.
    LoadSettings();
    CurrentLanguage = LangEnglish;
    ApplyMasks(*parse.Request);
    return Clean(*parse.Request, console);
  } catch (const EFailure& failure) {
    console.Error(L"Stopped: " + failure.Message() + L"\r\n");
  } catch (const std::exception& failure) {
    const std::string what = failure.what();
    console.Error(L"Stopped: " + std::wstring(what.begin(), what.end()) + L"\r\n");
  } catch (...) {
    console.Error(L"Stopped by an unexpected failure.\r\n");
  }
  return ceSomeFailed;
}
