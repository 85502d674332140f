/*
 * Parses stored setting values without any file access. The integer reader is the base for the
 * boolean and day-count readers, and the code-page mapping gives the preferences' class.
 */
#include "app/Settings.h"

#include <cstdint>

#include "engine/AgeFilter.h"

std::optional<int32_t> ParseIniInteger(std::wstring_view text) {
  size_t i = 0;
  bool negative = false;
  // One leading sign at most; a plus sign is accepted and ignored.
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  unsigned base = 10;
  if (text.substr(i, 2) == L"0x" || text.substr(i, 2) == L"0X") {
    base = 16;
    i += 2;
  } else if (text.substr(i, 1) == L"$") {
    base = 16;
    i += 1;
  }
  // An empty text, a bare sign or a bare prefix with no digits is refused.
  if (i >= text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    unsigned digit;
    if (c >= L'0' && c <= L'9')
      digit = unsigned(c - L'0');
    else if (base == 16 && c >= L'a' && c <= L'f')
      digit = unsigned(c - L'a' + 10);
    else if (base == 16 && c >= L'A' && c <= L'F')
      digit = unsigned(c - L'A' + 10);
    else
      return std::nullopt;
    value = value * base + digit;
    // Checked after each digit, so the 64-bit total stays below 2^32 before the next
    // multiplication by at most 16 and never wraps.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Decimal numbers must fit a signed 32-bit integer; hexadecimal ones fill all 32 bits.
  if (base == 10 && value > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
  const auto bits = static_cast<uint32_t>(value);
  // Hex values above 0x7FFFFFFF come out negative: "0xFFFFFFFF" gives -1, and so does "-0x1",
  // because the minus is applied in unsigned arithmetic.
  const auto result = static_cast<int32_t>(negative ? 0u - bits : bits);
  return result;
}

bool ParseIniBool(std::wstring_view text, bool fallback) {
  const auto value = ParseIniInteger(text);
  return value ? *value != 0 : fallback;
}

uint8_t CodePageClassOf(unsigned ansiCodePage, unsigned oemCodePage) {
  // The ANSI page is checked first: ANSI 1252 with OEM 866 gives 1, and ANSI 1255 with OEM 866
  // gives 2.
  if (ansiCodePage == 1251) return 1;
  if (ansiCodePage == 1255) return 2;
  if (oemCodePage == 855 || oemCodePage == 866) return 1;
  if (oemCodePage == 862) return 2;
  return 0;
}

uint32_t ParseAgeFilterDays(std::wstring_view text, uint32_t fallback) {
  const auto value = ParseIniInteger(text);
  // A negative or unparsable value also falls back; the comparison is signed because "-3" parses
  // to -3.
  if (!value || *value < int32_t(MinAgeFilterDays) || *value > int32_t(MaxAgeFilterDays)) return fallback;
  return uint32_t(*value);
}
