/*
 * Checks that FormatCount follows the user's locale and that FormatCountIn follows named locales,
 * including a grouping that is not by threes. LocaleText reads a locale's separator or grouping
 * string. WithoutAll strips that separator from a formatted count, so the digits left can be
 * compared with std::to_wstring of the same value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "system/TextFormat.h"

namespace {

std::wstring LocaleText(LPCWSTR locale, LCTYPE type) {
  // Sixteen characters are enough for a separator or a grouping string such as "3;2;0".
  wchar_t buffer[16] = {};
  EXPECT_GT(GetLocaleInfoEx(locale, type, buffer, ARRAYSIZE(buffer)), 0) << "LCTYPE " << type;
  return buffer;
}

std::wstring WithoutAll(std::wstring text, const std::wstring& piece) {
  // find of an empty piece always matches at 0 and erases nothing, so the loop would never end.
  if (piece.empty()) return text;
  // Erases every occurrence. With "," removed, "1,234,567" becomes "1234567".
  for (size_t at; (at = text.find(piece)) != std::wstring::npos;) text.erase(at, piece.size());
  return text;
}

// Whatever the user's locale is, the count keeps its digits, takes the user's separator and has
// no decimals.
TEST(FormatCountTest, FollowsTheUsersLocale) {
  const std::wstring thousand = LocaleText(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND);
  const std::wstring decimal = LocaleText(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL);
  const std::wstring grouping = LocaleText(LOCALE_NAME_USER_DEFAULT, LOCALE_SGROUPING);
  for (uint64_t value : {uint64_t{0}, uint64_t{7}, uint64_t{999}, uint64_t{1234567},
                         std::numeric_limits<uint64_t>::max()}) {
    SCOPED_TRACE(value);
    const std::wstring text = FormatCount(value);
    EXPECT_EQ(WithoutAll(text, thousand), std::to_wstring(value));
    // If the two separators were the same, this search would find the thousands separators, so it
    // is skipped.
    if (decimal != thousand) {
      EXPECT_EQ(text.find(decimal), std::wstring::npos);
    }
    // Only a grouping of plain threes is expected to match GroupDigits.
    if (grouping == L"3;0") {
      EXPECT_EQ(text, GroupDigits(value, thousand));
    }
  }
  // A grouping of "0" means no grouping, so a separator is required only when the locale has both
  // a separator and grouping.
  if (!thousand.empty() && grouping != L"0") {
    EXPECT_NE(FormatCount(1234567).find(thousand), std::wstring::npos);
  }
  EXPECT_EQ(FormatCount(0), L"0");
}

// Named locales pin the separator and the grouping, including a grouping that is not by threes.
TEST(FormatCountTest, NamedLocales) {
  struct Case {
    const wchar_t* locale;
    uint64_t value;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"en-US", 0, L"0"},
      {L"en-US", 999, L"999"},
      {L"en-US", 1000, L"1,000"},
      {L"en-US", 1234567, L"1,234,567"},
      {L"en-US", std::numeric_limits<uint64_t>::max(), L"18,446,744,073,709,551,615"},
      {L"de-DE", 1234567, L"1.234.567"},
      {L"en-IN", 1234567, L"12,34,567"},  // 3;2;0: three digits, then twos
      {L"en-IN", 999, L"999"},
  };
  for (const auto& c : cases) {
    std::wstring locale = c.locale;
    EXPECT_EQ(FormatCountIn(c.locale, c.value), c.expected) << std::string(locale.begin(), locale.end());
  }
}

TEST(FormatCountTest, RussianUsesItsOwnSeparator) {
  const std::wstring thousand = LocaleText(L"ru-RU", LOCALE_STHOUSAND);
  ASSERT_FALSE(thousand.empty());
  EXPECT_NE(thousand, L",");
  EXPECT_EQ(FormatCountIn(L"ru-RU", 1234567), L"1" + thousand + L"234" + thousand + L"567");
}

}  // namespace
