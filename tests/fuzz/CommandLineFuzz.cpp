// The command line as a script or a scheduled task may write it (UTF-16, any units): its words
// and the request made of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/AgeFilter.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// A switch needs a slash or dash plus at least one more unit, so a lone '-' or '/' is a plain
// word.
bool IsSwitch(const std::wstring& word) { return word.size() > 1 && (word[0] == L'/' || word[0] == L'-'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring line;
  // Each pair of bytes is one little-endian UTF-16 unit; an odd trailing byte is dropped.
  for (size_t i = 0; i + 1 < size; i += 2) line += wchar_t(data[i] | (data[i + 1] << 8));

  const std::vector<std::wstring> words = SplitCommandLine(line);
  std::wstring quoted;
  for (const std::wstring& word : words) {
    // Words carry no quotes, which lets the re-quoted line below split back into them.
    FUZZ_CHECK(word.find(L'"') == std::wstring::npos);
    quoted += L" \"" + word + L"\"";
  }
  // Each word quoted again splits into the same words.
  FUZZ_CHECK(SplitCommandLine(quoted) == words);

  const TCommandLineParse parse = ParseCommandLine(words);
  FUZZ_CHECK(parse.Request.has_value() == parse.Error.empty());
  if (!parse.Request) return 0;
  const TCleanRequest& request = *parse.Request;
  if (request.Help) {
    // Help parses only when it is the sole word.
    FUZZ_CHECK(words.size() == 1);
    return 0;
  }
  FUZZ_CHECK(!request.Folder.empty() && !IsSwitch(request.Folder));
  // A letter and colon with no separator after them, such as C: or C:temp, is relative to that
  // drive's current folder and must be refused.
  const bool driveRelative = request.Folder.size() >= 2 && request.Folder[1] == L':' &&
                             (request.Folder.size() == 2 || (request.Folder[2] != L'\\' && request.Folder[2] != L'/'));
  const wchar_t letter = request.Folder[0];
  FUZZ_CHECK(!(driveRelative && ((letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z'))));
  if (request.OlderDays) FUZZ_CHECK(*request.OlderDays >= MinAgeFilterDays && *request.OlderDays <= MaxAgeFilterDays);
  if (request.Masks) {
    bool any = false;
    for (bool mask : *request.Masks) any = any || mask;
    // Masks, when given, select at least one and exclude an extension.
    FUZZ_CHECK(any && request.Extension.empty());
  }
  if (!request.Extension.empty())
    FUZZ_CHECK(request.Extension[0] == L'.' && request.Extension.size() >= 2 && request.Extension.size() <= 8);
  return 0;
}
