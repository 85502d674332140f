/*
 * Pure arithmetic and string building for the byte viewer, with no window calls. Up to ScrollUnits
 * lines, scroll positions are line numbers; beyond that, they scale linearly, and 128-bit products
 * keep topLine times ScrollUnits from overflowing. Every hexadecimal column comes from
 * HexColumnOf, so the painted text, the hit tests and the character column all agree.
 */
#include "viewer/ByteViewRules.h"

#include <algorithm>

int32_t ScrollMaxOf(uint64_t maxTop) { return static_cast<int32_t>(std::min<uint64_t>(maxTop, ScrollUnits)); }

int32_t ScrollPosOf(uint64_t topLine, uint64_t maxTop) {
  topLine = std::min(topLine, maxTop);
  if (maxTop <= static_cast<uint64_t>(ScrollUnits)) return static_cast<int32_t>(topLine);
  // maxTop 2^31 and topLine 2^30 give 2^30 * 2^30 / 2^31 = 2^29; topLine maxTop gives ScrollUnits.
  const unsigned __int128 scaled = static_cast<unsigned __int128>(topLine) * ScrollUnits / maxTop;
  return static_cast<int32_t>(scaled);
}

uint64_t TopLineOf(int32_t position, uint64_t maxTop) {
  const int32_t limit = ScrollMaxOf(maxTop);
  position = std::clamp<int32_t>(position, 0, limit);
  if (maxTop <= static_cast<uint64_t>(ScrollUnits)) return static_cast<uint64_t>(position);
  // This rounds down, so converting a top line to a position and back can land a line or more
  // earlier, but never later.
  return static_cast<uint64_t>(static_cast<unsigned __int128>(position) * maxTop / ScrollUnits);
}

int32_t ScrollPageOf(uint64_t visibleLines, uint64_t maxTop) {
  if (maxTop <= static_cast<uint64_t>(ScrollUnits)) return static_cast<int32_t>(std::min<uint64_t>(visibleLines, INT32_MAX / 2));
  const unsigned __int128 scaled = static_cast<unsigned __int128>(visibleLines) * ScrollUnits / maxTop;
  // At least 1, so even a huge file keeps a page of nonzero size.
  return static_cast<int32_t>(std::max<unsigned __int128>(scaled, 1));
}

uint64_t LineCountOf(uint64_t size, uint32_t width) {
  if (width == 0) return 0;
  // 33 bytes at 16 a line give 3 lines; an empty file gives 0.
  return size / width + (size % width ? 1 : 0);
}

uint64_t MaxTopLineOf(uint64_t lineCount, uint64_t visibleLines) {
  return lineCount > visibleLines ? lineCount - visibleLines : 0;
}

int HexDigitsOf(uint64_t size) {
  // The last offset decides: size 2^40 ends at FFFFFFFFFF (10 digits), size 2^40 + 1 needs 11.
  const uint64_t last = size ? size - 1 : 0;
  return std::max(HexOffsetDigits, static_cast<int>(HexOffsetText(last, 1).size()));
}

int HexColumnOf(uint32_t index, uint32_t width, int digits) {
  const int start = digits + 2;  // the offset, ":" and a blank
  // Width 16 with 10 digits: byte 0 starts at column 12, byte 7 at 33, byte 8 at 37 after the
  // extra gap, and byte 15 at 58.
  return start + 3 * static_cast<int>(index) + (index >= width / 2 ? 1 : 0);
}

int HexCharsColumn(uint32_t width, int digits) {
  // Width 16 with 10 digits gives 12 + 48 + 2 = 62, two blanks after the last pair.
  return HexColumnOf(0, width, digits) + 3 * static_cast<int>(width) + 2;
}

int HexByteAtColumn(int column, uint32_t width, int digits) {
  for (uint32_t i = 0; i < width; ++i) {
    const int at = HexColumnOf(i, width, digits);
    if (column >= at && column < at + 2) return static_cast<int>(i);
  }
  return -1;
}

int HexClickedIndex(int column, uint32_t width, int digits) {
  if (width == 0) return 0;
  const int chars = HexCharsColumn(width, digits);
  int index = 0;
  if (column >= chars) {
    index = column - chars;
  } else {
    // Scanning from the right picks the last pair starting at or before the column, so a click in
    // a gap belongs to the pair on its left; columns before byte 0 keep index 0.
    for (int i = static_cast<int>(width) - 1; i >= 0; --i)
      if (column >= HexColumnOf(static_cast<uint32_t>(i), width, digits)) {
        index = i;
        break;
      }
  }
  // A click past the last character picks the last byte of the line.
  return std::clamp<int>(index, 0, static_cast<int>(width) - 1);
}

std::wstring HexOffsetText(uint64_t offset, int minDigits) {
  static constexpr wchar_t digits[] = L"0123456789ABCDEF";
  std::wstring text;
  do {
    text.insert(text.begin(), digits[offset & 15]);
    offset >>= 4;
  } while (offset);
  // Pads to minDigits but never cuts digits.
  if (static_cast<int>(text.size()) < minDigits) text.insert(0, static_cast<size_t>(minDigits) - text.size(), L'0');
  return text;
}

std::wstring HexLineText(uint64_t offset, const uint8_t* bytes, size_t count, uint32_t width, int digits,
                         const TCharTable& chars) {
  static constexpr wchar_t hex[] = L"0123456789ABCDEF";
  // An offset with more digits than asked for widens the line at its start rather than lose them.
  const std::wstring at = HexOffsetText(offset, digits);
  // Later columns are measured from the offset's real length, so a wider offset shifts the whole
  // line consistently.
  digits = static_cast<int>(at.size());
  const size_t charsColumn = static_cast<size_t>(HexCharsColumn(width, digits));
  std::wstring line(charsColumn + width, L' ');
  std::copy(at.begin(), at.end(), line.begin());
  line[at.size()] = L':';
  count = std::min<size_t>(count, width);
  for (size_t i = 0; i < count; ++i) {
    const size_t column = static_cast<size_t>(HexColumnOf(static_cast<uint32_t>(i), width, digits));
    line[column] = hex[bytes[i] >> 4];
    line[column + 1] = hex[bytes[i] & 15];
    line[charsColumn + i] = chars[bytes[i]];
  }
  // A short last line keeps its character part at the same column but drops the trailing blanks: 5
  // bytes at width 16 give 62 + 5 = 67 characters.
  line.resize(charsColumn + count);
  return line;
}

std::wstring BinaryLineText(const uint8_t* bytes, size_t count, const TCharTable& chars) {
  std::wstring line(count, L' ');
  for (size_t i = 0; i < count; ++i) line[i] = chars[bytes[i]];
  return line;
}

std::wstring CopyTextOf(const uint8_t* bytes, size_t count, const TCharTable& chars) {
  std::wstring text(count, L' ');
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = bytes[i];
    text[i] = (b == '\r' || b == '\n' || b == '\t') ? static_cast<wchar_t>(b) : chars[b];
  }
  return text;
}
