#include "system/TextFormat.h"

#include <array>

namespace {

// Placeholder bodies after the "%", longest first so none shadows another.
constexpr std::array<std::wstring_view, 4> PlaceholderBodies{L".0n", L"0.n", L"s", L"d"};

// Two digits at least: "%2d" with its padding blank turned into "0".
std::wstring TwoDigits(unsigned value) {
  std::wstring text = std::to_wstring(value);
  return value < 10 ? L"0" + text : text;
}

// The root of a folder part: its leading backslashes ("\" after a drive, "\\" of a network path).
size_t RootLength(std::wstring_view folders) {
  const size_t first = folders.find_first_not_of(L'\\');
  return first == std::wstring_view::npos ? folders.size() : first;
}

// The first folder of a folder part becomes "..."; once it is "...", the folder after it is
// dropped instead: \a\b\c\ -> \...\b\c\ -> \...\c\ -> \...\, and a\b\ -> ...\b\ -> ...\ -> empty.
std::wstring CutFirstFolder(std::wstring_view folders) {
  const size_t root = RootLength(folders);
  std::wstring_view rest = folders.substr(root);
  if (rest.starts_with(L"...\\")) rest.remove_prefix(4);
  const size_t end = rest.find(L'\\');
  if (end == std::wstring_view::npos) return {};
  std::wstring result(folders.substr(0, root));
  result += L"...\\";
  result += rest.substr(end + 1);
  return result;
}

}  // namespace

std::wstring FillPlaceholders(std::wstring_view format, std::initializer_list<std::wstring_view> values) {
  std::wstring result;
  result.reserve(format.size());
  auto next = values.begin();
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != L'%') {
      result += format[i++];
      continue;
    }
    const std::wstring_view after = format.substr(i + 1);
    if (after.starts_with(L'%')) {
      result += L'%';
      i += 2;
      continue;
    }
    size_t length = 0;  // of the placeholder body after the "%", 0 when there is none
    for (auto body : PlaceholderBodies)
      if (after.starts_with(body)) {
        length = body.size();
        break;
      }
    if (length > 0 && next != values.end()) {
      result += *next++;
    } else {
      result += format.substr(i, length + 1);  // kept as written
    }
    i += length + 1;
  }
  return result;
}

std::wstring ClockText(uint32_t seconds) {
  const auto hours = static_cast<uint16_t>(seconds / 3600);
  return TwoDigits(hours) + L":" + TwoDigits(seconds / 60 % 60) + L":" + TwoDigits(seconds % 60);
}

tMyTimeData SplitMilliseconds(uint32_t ms) {
  tMyTimeData data{};
  data.Milliseconds = static_cast<uint16_t>(ms % 1000);
  uint32_t rest = ms / 1000;
  data.Seconds = static_cast<uint8_t>(rest % 60);
  rest /= 60;
  data.Minutes = static_cast<uint8_t>(rest % 60);
  rest /= 60;
  data.Hours = static_cast<uint8_t>(rest % 24);
  data.Days = static_cast<uint8_t>(rest / 24);
  return data;
}

std::wstring DurationText(uint32_t ms, bool withAgo) {
  // The tick counter comes back to 0 after 49.7 days, so 0 can only mean it went round.
  if (ms == 0) return L"Run continuously for 49.7 days ago.";
  tMyTimeData data = SplitMilliseconds(ms);
  auto add = [&data](const std::wstring& part) {
    if (!data.Text.empty()) data.Text += L' ';
    data.Text += part;
  };
  if (data.Days > 0) add(std::to_wstring(data.Days) + L" days");
  if (data.Hours > 0) add(std::to_wstring(data.Hours) + L" hour");
  if (data.Minutes > 0) add(std::to_wstring(data.Minutes) + L" min");
  if (data.Seconds > 0 || data.Milliseconds > 0)
    add(std::to_wstring(data.Seconds) + L"." + std::to_wstring(data.Milliseconds) + L" sec");
  if (withAgo) data.Text += L" ago.";
  return data.Text;
}

std::wstring ShortenPath(std::wstring_view path, const std::function<int(std::wstring_view)>& widthOf,
                         int maximum) {
  std::wstring drive(path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring_view{});
  const std::wstring_view afterDrive = path.substr(drive.size());
  const size_t lastSlash = afterDrive.rfind(L'\\');
  const size_t folderLength = lastSlash == std::wstring_view::npos ? 0 : lastSlash + 1;
  std::wstring folders(afterDrive.substr(0, folderLength));
  const std::wstring_view name = afterDrive.substr(folderLength);

  std::wstring result(path);
  while ((!drive.empty() || !folders.empty()) && widthOf(result) > maximum) {
    const size_t root = RootLength(folders);
    const std::wstring_view inner = std::wstring_view(folders).substr(root);
    if (root > 0 && inner == L"...\\") {
      // Every folder is gone already: the drive and the root go next.
      drive.clear();
      folders = L"...\\";
    } else if (root > 0 && inner.empty()) {
      // A root without folders (C:\file.txt): dropping only the root would name another file.
      drive.clear();
      folders.clear();
    } else if (!folders.empty()) {
      folders = CutFirstFolder(folders);
    } else {
      drive.clear();
    }
    result = drive + folders;
    result += name;
  }
  return result;
}

std::wstring GroupDigits(uint64_t value, std::wstring_view separator, int groupSize) {
  const std::wstring digits = std::to_wstring(value);
  if (groupSize <= 0) return digits;
  const size_t group = static_cast<size_t>(groupSize);
  std::wstring result;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before every digit that starts a group, except the first digit.
    if (i > 0 && (digits.size() - i) % group == 0) result += separator;
    result += digits[i];
  }
  return result;
}
