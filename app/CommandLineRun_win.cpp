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
  if (outcome.Reason == tRemovalReason::NotRecyclable)
    return L"Not removed: the Recycle Bin cannot take it (/permanent deletes it for good).";
  FoundEntry entry;
  entry.StateImage = TStateImage::FailedImage;
  entry.Reason = outcome.Reason;
  entry.ReasonCode = outcome.Code;
  return FailureReasonText(LangEnglish, entry);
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

// The masks of the run: the switches' when given, otherwise the selection the settings file holds.
TMaskChoice MasksOf(const TCleanRequest& request, const TMaskChoice& saved) {
  TMaskChoice masks = saved;
  if (request.Masks) {
    masks.Mode = TSearchMode::Standard;
    masks.CustomExtension.clear();
    masks.Selection = *request.Masks;
  } else if (!request.Extension.empty()) {
    masks.Mode = TSearchMode::Customer;
    masks.CustomExtension = request.Extension;
  }
  return masks;
}

// The CSV report. Its lines go to a new file beside the target as files are decided, each
// written at once, and the new file replaces the target at the end: a run that stops before
// it starts leaves an existing report as it was, and a run that breaks off leaves the lines
// decided so far in the new file.
class TReportFile {
 public:
  TReportFile() = default;
  TReportFile(const TReportFile&) = delete;
  TReportFile& operator=(const TReportFile&) = delete;

  // Makes the new file and writes the header; false when it cannot be made there.
  bool Open(const std::wstring& target) {
    target_ = AbsolutePath(target);
    if (target_.empty() || target_.back() == L'\\') return false;
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(target_).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    partial_ = target_ + L".new";
    file_.Reset(CreateFileW(ExtendedLengthPath(partial_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    Write(CsvHeader());
    return !failed_;
  }
  bool Active() const { return static_cast<bool>(file_); }
  const std::wstring& Target() const { return target_; }
  const std::wstring& Partial() const { return partial_; }

  // The target and the new file where they really are, for the walk to pass over.
  TKeepList OwnPaths() const {
    TKeepList paths(PlatformPathFold);
    if (Active()) {
      paths.Add(target_, ResolvedKeepPath(target_));
      paths.Add(partial_, ResolvedKeepPath(partial_));
    }
    return paths;
  }

  void Write(const std::string& bytes) {
    if (!Active() || failed_) return;
    DWORD written = 0;
    failed_ = !WriteFile(file_.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) || written != bytes.size();
  }

  // Puts the new file in the target's place; false when a line or the move failed (the new
  // file then stays with what it holds).
  bool Finish() {
    if (!Active()) return true;
    failed_ = failed_ || !FlushFileBuffers(file_.Get());
    file_.Reset();
    return !failed_ && MoveFileExW(ExtendedLengthPath(partial_).c_str(), ExtendedLengthPath(target_).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }

 private:
  static std::wstring AbsolutePath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (written == 0 || written >= n) return {};
    full.resize(written);
    return full;
  }

  std::wstring target_;
  std::wstring partial_;
  UniqueHandle file_;
  bool failed_ = false;
};

int Clean(const TCleanRequest& request, const TPreferences& preferences, TConsoleOutput& console) {
  const std::wstring folder = AbsoluteFolder(request.Folder);
  TCommandLineClean clean(folder);
  if (folder.empty() || !FolderReadable(folder) || !clean.RootUsable()) {
    console.Error(L"The folder " + request.Folder + L" does not exist or cannot be read.\r\n");
    return ceFolderUnusable;
  }
  const std::wstring keepListFile = KeepListFileName(preferences.SettingsFileName);
  // A clean from the command line keeps its notes in the log beside the program.
  const TKeepListLoad keepList = LoadKeepList(keepListFile, std::wstring());
  if (!keepList.Readable) {
    console.Error(L"The keep-list " + keepListFile + L" cannot be read, so the files it keeps are not known.\r\n"
                  L"Nothing was removed. Close the program that holds it, or save it as UTF-8 text.\r\n");
    return ceKeepListUnreadable;
  }
  TReportFile report;
  if (!request.ReportPath.empty() && !report.Open(request.ReportPath)) {
    console.Error(L"The report file " + request.ReportPath + L" cannot be written.\r\n");
    return ceBadArguments;
  }
  // Files compare where they really are: a root given by its short name meets the list's entries.
  const TKeepScope kept(keepList.List, clean.Root(), clean.RootFinalPath());
  const TKeepList reportPaths = report.OwnPaths();
  const TKeepScope reportFiles(reportPaths, clean.Root(), clean.RootFinalPath());
  auto record = [&](const std::wstring& path, uint64_t size, TCleanOutcome outcome, const std::wstring& reason) {
    console.Out(std::wstring(OutcomeWord(outcome)) + L"\t" + path + (reason.empty() ? L"" : L"\t" + reason) + L"\r\n");
    report.Write(CsvRecord(path, size, OutcomeWord(outcome), reason));
  };

  TCleanTotals totals;
  const TMaskChoice masks = MasksOf(request, preferences.Masks);
  for (const TCommandLineClean::TFound& file : clean.FindMatchingFiles(masks, request.OlderDays.value_or(0))) {
    const std::wstring& path = file.Path;
    if (reportFiles.KeepsFile(path)) continue;  // this run's own report is no leftover
    ++totals.Found;
    if (kept.KeepsFile(path)) {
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
  if (!report.Finish()) {
    console.Error(L"The report file " + report.Target() + L" could not be written completely; what was written is in " +
                  report.Partial() + L".\r\n");
    return ceSomeFailed;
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
    return Clean(*parse.Request, LoadSettings(), console);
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
