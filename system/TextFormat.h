#pragma once
// Text and time formatting shared by the windows: catalogue placeholders, clock and duration texts,
// paths shortened to a pixel width, and counts with a thousands separator.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Replaces the placeholders %s, %d, %.0n and %0.n of a catalogue text, left to right, with the
// given values, which the caller has already formatted; "%%" gives "%". A placeholder left
// without a value stays as written and surplus values are ignored, so a mismatch shows in the text.
std::wstring FillPlaceholders(std::wstring_view format, std::initializer_list<std::wstring_view> values);

// A duration as a clock, "hh:mm:ss" with at least two digits per field. The hours are taken as an
// unsigned 16-bit number: 360000 s reads "100:00:00", 65536 hours wrap to "00:00:00".
std::wstring ClockText(uint32_t seconds);

// The working record of DurationText.
struct tMyTimeData {
  uint8_t Days;  // a 32-bit millisecond count never reaches 50 days
  uint8_t Hours;
  uint8_t Minutes;
  uint8_t Seconds;
  uint16_t Milliseconds;
  std::wstring Text;
};

// Splits a millisecond count into days, hours, minutes, seconds and milliseconds (Text stays empty).
tMyTimeData SplitMilliseconds(uint32_t ms);

// A duration in words from its non-zero parts, e.g. "1 days 1 hour 1 min 1.1 sec"; withAgo appends
// " ago.". The unit words never change with the number, and the milliseconds follow the seconds'
// point without leading zeros (5007 ms read "5.7 sec"). A count of 0 means the 32-bit tick counter
// has wrapped, and reads "Run continuously for 49.7 days ago." either way.
std::wstring DurationText(uint32_t ms, bool withAgo);

// Shortens a Windows path until widthOf(result) <= maximum: first folders become "...", then the
// drive goes, then the folders. The file name is never cut, so the result may still be too wide.
// C:\a\b\c\file.txt -> C:\...\b\c\file.txt -> C:\...\c\file.txt -> C:\...\file.txt -> ...\file.txt
// -> file.txt, stopping at the first form that fits. A network path keeps its "\\" root while its
// folders go: \\srv\share\f.txt -> \\...\share\f.txt -> \\...\f.txt -> ...\f.txt -> f.txt.
std::wstring ShortenPath(std::wstring_view path, const std::function<int(std::wstring_view)>& widthOf,
                         int maximum);

// The decimal digits of value, with separator between groups of groupSize digits counted from the
// right; groupSize <= 0 gives no grouping.
std::wstring GroupDigits(uint64_t value, std::wstring_view separator, int groupSize = 3);

#ifdef _WIN32
#include <windows.h>

// A count as the user reads it: the user's thousands separator and grouping, no decimals.
std::wstring FormatCount(uint64_t value);
// The same in a named locale (LOCALE_NAME_USER_DEFAULT for the user's own).
std::wstring FormatCountIn(LPCWSTR localeName, uint64_t value);
// A size as the shell shows it: "0 bytes", "1.00 KB", "3.00 MB" (StrFormatByteSizeW).
std::wstring FormatByteSize(uint64_t bytes);
#endif
