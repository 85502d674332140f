// The settings file's values as the profile functions hand them over (up to 63 UTF-16 units of
// whatever the file holds): numbers, switches and the age filter's days.
#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring value;
  for (size_t i = 0; i + 1 < size && value.size() < 63; i += 2) value += wchar_t(data[i] | (data[i + 1] << 8));

  const std::optional<int32_t> number = ParseIniInteger(value);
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
