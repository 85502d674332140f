/*
 * Turns the command line of a run without a window into a TCleanRequest and renders that run's
 * results as text. SplitCommandLine breaks the raw line into words at blanks and tabs outside
 * quotes; ParseCommandLine then walks the words as switches, taking the folder as the word after
 * /clean, and returns either a request or the first error. UsageText describes the accepted form,
 * and for the results CsvHeader and CsvRecord build report lines, OutcomeWord names an outcome,
 * SummaryText sums up the totals and ExitCodeOf picks the exit code.
 */
#include "app/CommandLine.h"

#include "app/KeepListFile.h"  // ToUtf8
#include "engine/AgeFilter.h"

#include <algorithm>
#include <cwctype>

namespace {

// A lone "/" or "-" is not a switch, so ParseCommandLine reports it as a stray argument.
bool StartsWithSwitch(const std::wstring& arg) { return arg.size() > 1 && (arg[0] == L'/' || arg[0] == L'-'); }

// "C:" or "C:Temp": a folder below whatever the drive's current folder happens to be.
bool IsDriveRelative(const std::wstring& path) {
  // Only ASCII letters count as drive letters: "C:" and "C:Temp" are drive-relative, while
  // "C:\Temp" and "C:/Temp" are not.
  const bool letter = path.size() >= 2 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  return letter && path[1] == L':' && (path.size() == 2 || (path[2] != L'\\' && path[2] != L'/'));
}

// The switch's name (lower case ASCII) and its value after the first colon.
void SplitSwitch(const std::wstring& arg, std::wstring& name, std::optional<std::wstring>& value) {
  const size_t colon = arg.find(L':');
  // The name runs from after the switch character to the first colon, or to the end. "/Mask:*.TMP"
  // gives "mask" and "*.TMP"; "/mask:" gives an empty value that is present, while "/mask" gives
  // none.
  name = arg.substr(1, colon == std::wstring::npos ? std::wstring::npos : colon - 1);
  for (wchar_t& c : name)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  value.reset();
  if (colon != std::wstring::npos) value = arg.substr(colon + 1);
}

std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

bool ParseMasks(const std::wstring& text, std::array<bool, StandardMaskCount>& masks, std::wstring& error) {
  masks.fill(false);
  size_t start = 0;
  bool any = false;
  // Looping while start is at most the size also reads the piece after the last ";". Empty pieces
  // are skipped, so "*.tmp;;*.BAK;" selects two masks, a repeated mask only sets its flag again,
  // and ";" alone fails.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(L';', start), text.size());
    const std::wstring mask = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (mask.empty()) continue;
    int found = 0;
    for (int n = 1; n <= StandardMaskCount && !found; ++n)
      if (EqualsIgnoringAsciiCase(mask, MaskDisplayForm(n))) found = n;
    if (!found) {
      error = L"\"" + mask + L"\" is not one of the standard masks (~*.*;*.~*;*.$$$;*.BAK;*.CHK;*.OLD;*.GID;*.TMP).";
      return false;
    }
    // Mask numbers start at 1, so mask n sets masks[n - 1].
    masks[found - 1] = any = true;
  }
  if (!any) error = L"/mask: needs at least one mask, such as /mask:*.TMP;*.BAK.";
  return any;
}

// As the mask dialog takes it: up to seven characters, letters in upper case; a leading full
// stop may be given. Characters no file name can hold are refused.
bool ParseExtension(std::wstring text, std::wstring& extension, std::wstring& error) {
  text = Trimmed(text);
  // Only one leading full stop is dropped: ".log" yields ".LOG", while "..log" keeps a full stop
  // and is refused by the character check below.
  if (!text.empty() && text[0] == L'.') text.erase(0, 1);
  if (text.empty() || text.size() > 7) {
    error = L"/ext: needs an extension of 1 to 7 characters, such as /ext:LOG.";
    return false;
  }
  if (text.find_first_of(L"\\/:*?\"<>|.") != std::wstring::npos) {
    error = L"/ext:" + text + L" holds a character an extension cannot hold.";
    return false;
  }
  for (wchar_t& c : text) c = wchar_t(std::towupper(c));
  extension = L"." + text;
  return true;
}

// Whole days within the age filter's range.
bool ParseDays(const std::wstring& text, uint32_t& days) {
  // At most five digits keeps the value below 100000, so the uint32_t cannot overflow before the
  // range check; days is written even when that check fails.
  if (text.empty() || text.size() > 5) return false;
  uint32_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + uint32_t(c - L'0');
  }
  days = value;
  return days >= MinAgeFilterDays && days <= MaxAgeFilterDays;
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
  std::vector<std::wstring> words;
  std::wstring word;
  bool inWord = false, quoted = false;
  // A double quote toggles quoting and is never kept, so "C:\My Work" becomes the single word
  // C:\My Work and a""b gives ab; blanks and tabs split words only outside quotes, and a quote
  // inside a word has no escape.
  for (wchar_t c : line) {
    if (c == L'"') {
      quoted = !quoted;
      inWord = true;  // "" is an empty word
    } else if (!quoted && (c == L' ' || c == L'\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

TCommandLineParse ParseCommandLine(const std::vector<std::wstring>& args) {
  TCommandLineParse result;
  // Every error returns through fail at once, so only the first problem is reported and Request is
  // left empty.
  auto fail = [&result](std::wstring error) {
    result.Request.reset();
    result.Error = std::move(error);
    return result;
  };
  TCleanRequest request;
  bool clean = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    // The folder after /clean never reaches this check, because that branch consumes it with ++i.
    if (!StartsWithSwitch(arg)) return fail(L"\"" + arg + L"\" is not a switch; the folder follows /clean.");
    std::wstring name;
    std::optional<std::wstring> value;
    SplitSwitch(arg, name, value);
    // /? or /help must be the only argument; its request then skips the /clean check at the end.
    if (name == L"?" || name == L"help") {
      if (args.size() != 1) return fail(L"/? stands alone.");
      request.Help = true;
    } else if (name == L"clean") {
      if (clean) return fail(L"/clean is given twice.");
      // /clean:X is refused, because the folder must be the next word, not a value after a colon.
      if (value || i + 1 >= args.size() || Trimmed(args[i + 1]).empty())
        return fail(L"/clean needs the folder to clean, as in /clean \"C:\\Work\".");
      const std::wstring& folder = args[++i];
      if (StartsWithSwitch(folder))
        return fail(L"/clean needs the folder to clean right after it: " + folder + L" is a switch, not a folder" +
                    (folder[0] == L'-' ? L" (a folder of that name is written .\\" + folder + L")." : L"."));
      if (IsDriveRelative(folder))
        return fail(L"\"" + folder + L"\" depends on the current folder of drive " + folder.substr(0, 2) +
                    L"; give the folder's full path, such as " + folder.substr(0, 2) + L"\\" + folder.substr(2) + L".");
      clean = true;
      request.Folder = folder;
    } else if (name == L"mask") {
      // One check serves /mask: and /ext: alike, refusing a second of either as well as both
      // together.
      if (request.Masks || !request.Extension.empty()) return fail(L"Give either one /mask: or one /ext:, not both.");
      std::array<bool, StandardMaskCount> masks{};
      std::wstring error;
      // /mask with no colon passes an empty text, which ParseMasks refuses as naming no mask.
      if (!ParseMasks(value.value_or(L""), masks, error)) return fail(error);
      request.Masks = masks;
    } else if (name == L"ext") {
      if (request.Masks || !request.Extension.empty()) return fail(L"Give either one /mask: or one /ext:, not both.");
      std::wstring error;
      if (!ParseExtension(value.value_or(L""), request.Extension, error)) return fail(error);
    } else if (name == L"older") {
      uint32_t days = 0;
      if (request.OlderDays) return fail(L"/older: is given twice.");
      if (!value || !ParseDays(*value, days))
        return fail(L"/older: needs a number of days from " + std::to_wstring(MinAgeFilterDays) + L" to " +
                    std::to_wstring(MaxAgeFilterDays) + L", such as /older:7.");
      request.OlderDays = days;
    } else if (name == L"permanent" && !value) {
      request.Permanent = true;
    } else if (name == L"preview" && !value) {
      request.Preview = true;
    } else if (name == L"report") {
      if (!value || Trimmed(*value).empty()) return fail(L"/report: needs a file name, such as /report:C:\\Logs\\clean.csv.");
      request.ReportPath = *value;
    } else {
      return fail(L"Unknown switch " + arg + L".");
    }
  }
  if (!request.Help && !clean) return fail(L"/clean FOLDER is missing.");
  result.Request = std::move(request);
  return result;
}

std::wstring UsageText() {
  return L"Scourly: removes leftover temporary files without a window.\r\n"
         L"\r\n"
         L"  Scourly.exe /clean FOLDER [/mask:MASKS | /ext:EXT] [/older:DAYS] [/permanent] [/preview] [/report:FILE]\r\n"
         L"\r\n"
         L"  /clean FOLDER  the folder whose tree is cleaned\r\n"
         L"  /mask:MASKS    standard masks separated by \";\": ~*.*;*.~*;*.$$$;*.BAK;*.CHK;*.OLD;*.GID;*.TMP\r\n"
         L"  /ext:EXT       one extension of up to 7 characters instead, such as /ext:LOG\r\n"
         L"                 (neither: the masks chosen in the program's window)\r\n"
         L"  /older:DAYS    only files not changed for DAYS days (1 to 3650)\r\n"
         L"  /permanent     delete for good instead of into the Recycle Bin\r\n"
         L"  /preview       list what would be removed and remove nothing\r\n"
         L"  /report:FILE   also write every file's outcome to FILE as CSV (UTF-8)\r\n"
         L"\r\n"
         L"Exit codes: 0 every file removed (or the preview done), 1 some files were not removed,\r\n"
         L"2 bad arguments, 3 the folder is missing or cannot be read, 4 the program file is damaged,\r\n"
         L"5 the keep-list cannot be read (nothing is removed until it can be).\r\n"
         L"Files on the keep-list are never removed.\r\n";
}

namespace {
std::string CsvField(const std::wstring& text) {
  const std::string utf8 = ToUtf8(text);
  // A field is quoted only if it holds a comma, a double quote, CR or LF; each quote inside is
  // doubled, so He said "hi" becomes "He said ""hi""" with the outer quotes added.
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
}  // namespace

std::string CsvHeader() { return "\xEF\xBB\xBFpath,size,outcome,reason\r\n"; }

std::string CsvRecord(const std::wstring& path, uint64_t size, const std::wstring& outcome, const std::wstring& reason) {
  // The size is plain decimal and never quoted; each record ends in CR LF.
  return CsvField(path) + "," + std::to_string(size) + "," + CsvField(outcome) + "," + CsvField(reason) + "\r\n";
}

const wchar_t* OutcomeWord(TCleanOutcome outcome) {
  switch (outcome) {
    case TCleanOutcome::WouldRemove: return L"would remove";
    case TCleanOutcome::Recycled: return L"recycled";
    case TCleanOutcome::Deleted: return L"deleted";
    case TCleanOutcome::Failed: return L"failed";
    case TCleanOutcome::Kept: return L"kept";
  }
  // Reached only for a value outside the five listed outcomes.
  return L"";
}

std::wstring SummaryText(const TCleanTotals& totals, bool preview, bool permanent) {
  auto files = [](uint32_t n) { return std::to_wstring(n) + (n == 1 ? L" file" : L" files"); };
  std::wstring text = files(totals.Found) + L" found; ";
  // A preview leaves out the failed count. Found 3, Removed 2, RemovedBytes 100, Failed 1, no
  // preview and not permanent give "3 files found; 2 files moved to the Recycle Bin (100 bytes), 1
  // failed."; only a count of 1 uses "file".
  if (preview)
    text += files(totals.Removed) + L" would be removed (" + std::to_wstring(totals.RemovedBytes) + L" bytes)";
  else
    text += files(totals.Removed) + (permanent ? L" deleted for good (" : L" moved to the Recycle Bin (") +
            std::to_wstring(totals.RemovedBytes) + L" bytes), " + std::to_wstring(totals.Failed) + L" failed";
  if (totals.Kept) text += L", " + std::to_wstring(totals.Kept) + L" kept by the keep-list";
  return text + L".";
}

// Any failure gives ceSomeFailed; kept files do not count as failures.
int ExitCodeOf(const TCleanTotals& totals) { return totals.Failed ? ceSomeFailed : ceAllRemoved; }
