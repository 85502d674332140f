/*
 * Turns the keep-list file's bytes into checked paths, and a list back into bytes. ParseKeepList
 * decodes through KeepListTextOf, which picks DecodeUtf16 by byte-order mark and DecodeUtf8
 * otherwise. It then splits the text into lines and tests each one, less any "\\?\" prefix, with
 * IsKeepablePath, before adding it to the list or passing it to the skipped callback. Both
 * decoders emit characters through AppendCodePoint, which fits the width of wchar_t, and
 * KeepListText writes back through ToUtf8.
 */
#include "app/KeepListFile.h"

#include <cstdint>
#include <optional>

namespace {

// U+FFFD, the Unicode replacement character; IsKeepablePath refuses any path holding it, so a name
// that decoded badly is never kept.
constexpr wchar_t Replacement = 0xFFFD;

// With a two-byte wchar_t, a code point from 0x10000 up becomes a surrogate pair: U+1F600 less
// 0x10000 is 0xF600, giving 0xD83D then 0xDE00.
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

namespace {

// Decodes UTF-8; each byte that starts no valid sequence becomes U+FFFD and clears valid.
std::wstring DecodeUtf8(std::string_view text, bool& valid) {
  valid = true;
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    // The length comes from the lead byte's high bits: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3 and
    // 11110xxx 4; a continuation byte, or 0xF8 and up, gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A bad lead, or a sequence cut short by the end of the text, costs one byte; the next byte is
    // tried as a lead, so later characters still decode.
    if (length == 0 || i + length > text.size()) {
      out += Replacement;
      valid = false;
      ++i;
      continue;
    }
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool sequence = true;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) sequence = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, which is below smallest[2] = 0x80, so it is refused; only the C0 is
    // consumed, and the 80 then fails as a lead of its own.
    if (!sequence || cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += Replacement;
      valid = false;
      ++i;
      continue;
    }
    AppendCodePoint(out, cp);
    i += length;
  }
  return out;
}

// UTF-16 in the byte order given; empty when the bytes are no such text (odd count, a lone surrogate).
std::optional<std::wstring> DecodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::wstring out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](size_t k) {
    const auto first = static_cast<uint8_t>(bytes[2 * k]), second = static_cast<uint8_t>(bytes[2 * k + 1]);
    return bigEndian ? uint32_t(first << 8 | second) : uint32_t(second << 8 | first);
  };
  const size_t count = bytes.size() / 2;
  for (size_t k = 0; k < count; ++k) {
    const uint32_t u = unit(k);
    if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 >= count) return std::nullopt;
      const uint32_t low = unit(k + 1);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      ++k;
      continue;
    }
    out += wchar_t(u);
  }
  return out;
}

}  // namespace

std::wstring FromUtf8(std::string_view text) {
  bool valid;
  return DecodeUtf8(text, valid);
}

std::optional<std::wstring> KeepListTextOf(std::string_view bytes) {
  std::optional<std::wstring> text;
  // The UTF-16 marks are tested first and cut off before decoding: FF FE is little-endian and FE
  // FF big-endian.
  if (bytes.starts_with("\xFF\xFE")) {
    text = DecodeUtf16(bytes.substr(2), false);
  } else if (bytes.starts_with("\xFE\xFF")) {
    text = DecodeUtf16(bytes.substr(2), true);
  } else {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    bool valid;
    text = DecodeUtf8(bytes, valid);
    // One bad byte makes the whole file unreadable, so a damaged file is never read as a shorter
    // list.
    if (!valid) text.reset();
  }
  // A text file holds no NUL: UTF-16 without its mark would pass as UTF-8 full of them.
  if (text && text->find(L'\0') != std::wstring::npos) text.reset();
  return text;
}

// A surrogate pair is joined into one code point, and a lone surrogate is written as U+FFFD; each
// code point then takes one to four bytes by range, so U+00E9 gives C3 A9.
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
    // "\\?\" and "\\.\" begin device paths, not a server's name.
    if (server == 3 && (path[2] == L'?' || path[2] == L'.')) return false;
    const size_t share = path.find(L'\\', server + 1);
    if (share == server + 1) return false;
    // For \\srv\share\a, server is 5 and share 11, so name checking starts at 12; a share with no
    // backslash after it leaves nothing to check.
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

bool ParseKeepList(std::string_view bytes, TKeepList& list, const TSkippedLine& skipped) {
  const std::optional<std::wstring> decoded = KeepListTextOf(bytes);
  if (!decoded) return false;
  std::wstring_view text = *decoded;
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find(L'\n');
    std::wstring_view line = text.substr(0, end);
    // A last line without a newline is taken whole; because the CR is stripped below, LF and CR LF
    // endings both work.
    text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    // Blank lines are passed over silently but still counted, so the numbers given to skipped
    // match the file's lines.
    if (line.find_first_not_of(L" \t") == std::wstring_view::npos) continue;
    // The line is tested without its "\\?\" prefix but added as written; nothing is trimmed, so "
    // C:\a" fails the drive test and is reported.
    if (IsKeepablePath(WithoutExtendedPrefix(line)))
      list.Add(line);
    else if (skipped)
      skipped(number, std::wstring(line));
  }
  return true;
}

// CR LF follows every path, the last one too, and no byte-order mark is written; an empty list
// gives an empty string.
std::string KeepListText(const TKeepList& list) {
  std::string text;
  for (const std::wstring& path : list.Paths()) text += ToUtf8(path) + "\r\n";
  return text;
}
