#pragma once
// The command line for unattended cleaning, without a window:
//   Scourly.exe /clean FOLDER [/mask:MASKS | /ext:EXT] [/older:DAYS] [/permanent] [/preview] [/report:FILE]
// Its rules (reading the arguments, the texts it prints, the report's lines, the exit code) are
// portable; the run itself is CommandLineRun_win.cpp.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/MaskSet.h"

// The exit codes administrators' scripts test.
enum TCleanExitCode : int {
  ceAllRemoved = 0,      // every file removed, or the preview done (also when nothing was found)
  ceSomeFailed = 1,      // at least one file stayed; its line says why
  ceBadArguments = 2,    // the arguments could not be used (the usage is printed); also /?
  ceFolderUnusable = 3,  // the folder is missing or cannot be read
  ceProgramDamaged = 4,  // the program file fails its integrity check: nothing is touched
  ceKeepListUnreadable = 5,  // the keep-list exists but cannot be read: nothing is touched
};

struct TCleanRequest {
  bool Help = false;  // /? alone
  std::wstring Folder;
  std::optional<std::array<bool, StandardMaskCount>> Masks;  // /mask:, by standard mask number - 1
  std::wstring Extension;                                    // /ext:, "." + upper case text, as the mask dialog makes it
  std::optional<uint32_t> OlderDays;                         // /older:, within the age filter's range
  bool Permanent = false;
  bool Preview = false;
  std::wstring ReportPath;
};

struct TCommandLineParse {
  std::optional<TCleanRequest> Request;  // empty when the arguments cannot be used
  std::wstring Error;                    // why, for the user
};

// Splits a command line into its words: blanks separate words outside quotes, a quote starts
// or ends a quoted run, and a backslash is always itself. No path holds a quote, so a folder
// written "C:\Temp\" stays C:\Temp\ (the usual rules would read its last quote as a character).
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

// Reads the arguments that follow the program's name. Switches start with "/" (or "-") and
// ignore case; a value follows a colon. The folder is never a switch, and never relative to a
// drive's current folder ("C:", "C:Temp"). Every problem is one clear sentence in Error.
TCommandLineParse ParseCommandLine(const std::vector<std::wstring>& args);

// The usage text printed for /? and after a bad argument.
std::wstring UsageText();

// One record of the CSV report: path, size, outcome, reason; fields quoted where they must be
// (comma, quote, line break), quotes doubled; ended by CR LF. UTF-8.
std::string CsvRecord(const std::wstring& path, uint64_t size, const std::wstring& outcome, const std::wstring& reason);
// The report's first bytes: the UTF-8 byte order mark and the header line.
std::string CsvHeader();

// What became of each file, as the console lines and the report say it.
enum class TCleanOutcome { WouldRemove, Recycled, Deleted, Failed, Kept };
const wchar_t* OutcomeWord(TCleanOutcome outcome);

// Counts for the summary line and the exit code.
struct TCleanTotals {
  uint32_t Found = 0;       // matching files (old enough, when /older is given)
  uint32_t Removed = 0;     // removed (or listed, in a preview)
  uint32_t Failed = 0;
  uint32_t Kept = 0;        // on the keep-list
  uint64_t RemovedBytes = 0;
};
std::wstring SummaryText(const TCleanTotals& totals, bool preview, bool permanent);
int ExitCodeOf(const TCleanTotals& totals);
