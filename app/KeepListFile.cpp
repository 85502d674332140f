#include "app/KeepListFile.h"

#include <cstdint>

namespace {

constexpr wchar_t Replacement = 0xFFFD;

void AppendCodePoint(std::wstring& out, uint32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += wchar_t(0xD800 + (cp >> 10));
      out += wchar_t(0xDC00 + (cp & 0x3FF));
      return;
    }
  }
  out += wchar_t(cp);
}

}  // namespace

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out += Replacement;
      ++i;
      continue;
    }
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += Replacement;
      ++i;
      continue;
    }
    AppendCodePoint(out, cp);
    i += length;
  }
  return out;
}

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = static_cast<uint32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
      else if (cp >= 0xD800 && cp <= 0xDFFF)
        cp = Replacement;
    }
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool IsKeepablePath(std::wstring_view path) {
  size_t rest;
  const bool drive = path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                     path[1] == L':' && path[2] == L'\\';
  if (drive) {
    rest = 3;
  } else if (path.size() >= 5 && path.substr(0, 2) == L"\\\\") {
    // \\server\share\: both names present.
    const size_t server = path.find(L'\\', 2);
    if (server == std::wstring_view::npos || server == 2) return false;
    const size_t share = path.find(L'\\', server + 1);
    if (share == server + 1) return false;
    rest = share == std::wstring_view::npos ? path.size() : share + 1;
  } else {
    return false;
  }
  if (path.size() == rest && drive) return true;  // a whole drive
  for (size_t i = rest; i < path.size(); ++i) {
    const wchar_t c = path[i];
    if (c < 32 || c == Replacement || std::wstring_view(L"<>\"|?*:/").find(c) != std::wstring_view::npos) return false;
    if (c == L'\\' && i + 1 < path.size() && path[i + 1] == L'\\') return false;  // an empty name
  }
  return true;
}

void ParseKeepList(std::string_view utf8, TKeepList& list, const TSkippedLine& skipped) {
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  size_t number = 0;
  while (!utf8.empty()) {
    const size_t end = utf8.find('\n');
    std::string_view raw = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::wstring line = FromUtf8(raw);
    if (line.find_first_not_of(L" \t") == std::wstring::npos) continue;
    if (IsKeepablePath(line))
      list.Add(line);
    else if (skipped)
      skipped(number, line);
  }
}

std::string KeepListText(const TKeepList& list) {
  std::string text;
  for (const std::wstring& path : list.Paths()) text += ToUtf8(path) + "\r\n";
  return text;
}
