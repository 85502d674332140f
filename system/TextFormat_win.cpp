#include "system/TextFormat.h"

#include <shlwapi.h>

namespace {

std::wstring LocaleText(LPCWSTR localeName, LCTYPE type) {
  wchar_t buffer[16] = {};  // the separators and the grouping string are at most a few characters
  if (GetLocaleInfoEx(localeName, type, buffer, ARRAYSIZE(buffer)) == 0) return {};
  return buffer;
}

UINT LocaleNumber(LPCWSTR localeName, LCTYPE type) {
  DWORD value = 0;
  GetLocaleInfoEx(localeName, type | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value),
                  sizeof(value) / sizeof(wchar_t));
  return value;
}

// LOCALE_SGROUPING ("3;0", "3;2;0", "3") as NUMBERFMTW::Grouping (3, 32, 30): the digits in order;
// a final ";0" (repeat the last group) is dropped, otherwise a 0 is appended (no repeat).
UINT GroupingNumber(const std::wstring& grouping) {
  UINT number = 0;
  for (wchar_t c : grouping)
    if (c >= L'0' && c <= L'9') number = number * 10 + (c - L'0');
  if (grouping.size() >= 2 && grouping.ends_with(L";0")) return number / 10;
  return number * 10;
}

}  // namespace

std::wstring FormatCountIn(LPCWSTR localeName, uint64_t value) {
  std::wstring thousand = LocaleText(localeName, LOCALE_STHOUSAND);
  std::wstring decimal = LocaleText(localeName, LOCALE_SDECIMAL);
  NUMBERFMTW format{};
  format.NumDigits = 0;
  format.LeadingZero = LocaleNumber(localeName, LOCALE_ILZERO);
  format.Grouping = GroupingNumber(LocaleText(localeName, LOCALE_SGROUPING));
  format.lpDecimalSep = decimal.data();
  format.lpThousandSep = thousand.data();
  format.NegativeOrder = LocaleNumber(localeName, LOCALE_INEGNUMBER);

  const std::wstring digits = std::to_wstring(value);
  // The first call gives the length in characters, terminating zero included.
  const int length = GetNumberFormatEx(localeName, 0, digits.c_str(), &format, nullptr, 0);
  std::wstring result(length > 0 ? length : 0, L'\0');
  if (length <= 0 || GetNumberFormatEx(localeName, 0, digits.c_str(), &format, result.data(), length) == 0)
    return GroupDigits(value, thousand);  // the locale could not be read: group by three
  result.resize(length - 1);
  return result;
}

std::wstring FormatCount(uint64_t value) { return FormatCountIn(LOCALE_NAME_USER_DEFAULT, value); }

std::wstring FormatByteSize(uint64_t bytes) {
  wchar_t text[64] = L"";
  // The shell takes a signed size: 8 EB and more cannot come from one drive.
  StrFormatByteSizeW(static_cast<LONGLONG>(bytes & 0x7FFFFFFFFFFFFFFFull), text, ARRAYSIZE(text));
  return text;
}
