// The settings file's values as the profile functions hand them over (up to 63 UTF-16 units of
// whatever the file holds): numbers, switches and the age filter's days.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>

#include "app/Settings.h"
#include "engine/AgeFilter.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::wstring Hexadecimal(uint32_t value) {
  static constexpr wchar_t digits[] = L"0123456789abcdef";
  std::wstring text;
  do {
    text.insert(text.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value);
  return L"0x" + text;
}

// What the value should read as, by the C library's conversion: an optional sign, then decimal
// digits within a signed 32-bit integer, or "0x", "0X" or "$" and hexadecimal digits within 32 bits.
std::optional<int32_t> Expected(const std::wstring& value) {
  size_t i = 0;
  const bool negative = !value.empty() && value[0] == L'-';
  if (!value.empty() && (value[0] == L'-' || value[0] == L'+')) ++i;
  bool hex = false;
  if (value.compare(i, 2, L"0x") == 0 || value.compare(i, 2, L"0X") == 0) {
    hex = true;
    i += 2;
  } else if (value.compare(i, 1, L"$") == 0) {
    hex = true;
    i += 1;
  }
  const std::wstring digits = value.substr(std::min(i, value.size()));
  if (digits.empty() || digits.size() > 20) return std::nullopt;
  for (wchar_t c : digits)
    if (!(c >= L'0' && c <= L'9') && !(hex && ((c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F')))) return std::nullopt;
  errno = 0;
  const unsigned long long magnitude = std::wcstoull(digits.c_str(), nullptr, hex ? 16 : 10);
  if (errno == ERANGE) return std::nullopt;
  if (hex) {
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    const auto bits = uint32_t(magnitude);
    return int32_t(negative ? 0u - bits : bits);
  }
  if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
  return int32_t(negative ? -int64_t(magnitude) : int64_t(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring value;
  for (size_t i = 0; i + 1 < size && value.size() < 63; i += 2) value += wchar_t(data[i] | (data[i + 1] << 8));

  const std::optional<int32_t> number = ParseIniInteger(value);
  FUZZ_CHECK(number == Expected(value));
  if (number) {
    // A number read is the number its decimal and hexadecimal forms read as.
    FUZZ_CHECK(ParseIniInteger(std::to_wstring(*number)) == number);
    FUZZ_CHECK(ParseIniInteger(Hexadecimal(uint32_t(*number))) == number);
    FUZZ_CHECK(!value.empty());
  }
  for (const bool fallback : {false, true})
    FUZZ_CHECK(ParseIniBool(value, fallback) == (number ? *number != 0 : fallback));

  const uint32_t days = ParseAgeFilterDays(value, DefaultAgeFilterDays);
  FUZZ_CHECK(days >= MinAgeFilterDays && days <= MaxAgeFilterDays);
  const bool inRange = number && *number >= int32_t(MinAgeFilterDays) && *number <= int32_t(MaxAgeFilterDays);
  FUZZ_CHECK(days == (inRange ? uint32_t(*number) : DefaultAgeFilterDays));
  return 0;
}
