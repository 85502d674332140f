#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "viewer/ByteViewRules.h"

namespace {

TCharTable DotsForControls() {
  TCharTable t{};
  for (int i = 0; i < 256; ++i) t[size_t(i)] = i < 32 ? L'.' : wchar_t(i);
  return t;
}

TEST(ByteViewScroll, SmallFilesScrollLineByLine) {
  EXPECT_EQ(ScrollMaxOf(1000), 1000);
  EXPECT_EQ(ScrollPosOf(437, 1000), 437);
  EXPECT_EQ(TopLineOf(437, 1000), 437u);
  EXPECT_EQ(ScrollPageOf(30, 1000), 30);
}

TEST(ByteViewScroll, FilesBeyond2To32LinesMapOntoThe32BitRange) {
  const uint64_t maxTop = (1ull << 33) + 7;  // far more lines than a 32-bit position counts
  struct Row {
    const char* label;
    uint64_t top;
  } rows[] = {{"first line", 0}, {"middle", maxTop / 2}, {"last line", maxTop}};
  EXPECT_EQ(ScrollMaxOf(maxTop), ScrollUnits);
  for (const Row& row : rows) {
    const int32_t pos = ScrollPosOf(row.top, maxTop);
    EXPECT_GE(pos, 0) << row.label;
    EXPECT_LE(pos, ScrollUnits) << row.label;
    // Back from the position: at most one position's worth of lines before the line.
    const uint64_t back = TopLineOf(pos, maxTop);
    EXPECT_LE(back, row.top) << row.label;
    EXPECT_LT(row.top - back, maxTop / ScrollUnits + 1) << row.label;
  }
  EXPECT_EQ(ScrollPosOf(0, maxTop), 0);
  EXPECT_EQ(TopLineOf(0, maxTop), 0u);
  EXPECT_EQ(ScrollPosOf(maxTop, maxTop), ScrollUnits);
  EXPECT_EQ(TopLineOf(ScrollUnits, maxTop), maxTop);  // the thumb at the bottom shows the last line
  EXPECT_EQ(TopLineOf(ScrollUnits / 2, maxTop), maxTop / 2);
  EXPECT_GE(ScrollPageOf(40, maxTop), 1);
  // Positions outside the range are held at its ends.
  EXPECT_EQ(TopLineOf(ScrollUnits + 5, maxTop), maxTop);
  EXPECT_EQ(TopLineOf(-3, maxTop), 0u);
}

TEST(ByteViewScroll, LineCounts) {
  EXPECT_EQ(LineCountOf(0, 16), 0u);
  EXPECT_EQ(LineCountOf(16, 16), 1u);
  EXPECT_EQ(LineCountOf(17, 16), 2u);
  EXPECT_EQ(LineCountOf(10ull << 30, 16), (10ull << 30) / 16);
  EXPECT_EQ(MaxTopLineOf(100, 30), 70u);
  EXPECT_EQ(MaxTopLineOf(10, 30), 0u);
}

TEST(ByteViewLines, HexLineLayout) {
  const uint8_t bytes[16] = {'H', 'e', 'l', 'l', 'o', 0, 1, 0x7A, 0x80, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f'};
  const TCharTable chars = DotsForControls();
  EXPECT_EQ(HexLineText(0x12345, bytes, 16, 16, 10, chars),
            L"0000012345: 48 65 6C 6C 6F 00 01 7A  80 FF 61 62 63 64 65 66  Hello..z\x80\xFF" L"abcdef");
  // A short last line keeps its columns.
  EXPECT_EQ(HexLineText(0x10, bytes, 3, 16, 10, chars),
            L"0000000010: 48 65 6C" + std::wstring(42, L' ') + L"Hel");
  EXPECT_EQ(HexColumnOf(0, 16, 10), 12);
  EXPECT_EQ(HexColumnOf(8, 16, 10), 12 + 24 + 1);
  EXPECT_EQ(HexCharsColumn(16, 10), 62);
  EXPECT_EQ(HexByteAtColumn(13, 16, 10), 0);
  EXPECT_EQ(HexByteAtColumn(14, 16, 10), -1);
  EXPECT_EQ(HexByteAtColumn(37, 16, 10), 8);
  // Offsets past ten digits widen the line instead of losing digits.
  EXPECT_EQ(HexLineText(0x10000000000ull, bytes, 1, 16, 10, chars).substr(0, 13), L"10000000000: ");
}

// A file past a terabyte has offsets of eleven digits. Every line of it, below 2^40 as well as
// past it, must show byte i where a click picks byte i and where the selection is painted.
TEST(ByteViewLines, ClicksPickTheByteShownOnLinesAroundOneTerabyte) {
  constexpr uint64_t TiB = 1ull << 40;
  EXPECT_EQ(HexDigitsOf(0), 10);
  EXPECT_EQ(HexDigitsOf(TiB), 10) << "the last offset FFFFFFFFFF still has ten digits";
  EXPECT_EQ(HexDigitsOf(TiB + 1), 11);
  EXPECT_EQ(HexDigitsOf(~0ull), 16);

  uint8_t bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
  const TCharTable chars = DotsForControls();
  struct Row {
    const char* label;
    uint64_t fileSize, lineOffset;
    const wchar_t* lineStart;
  } rows[] = {
      {"last line of a 1 TiB file", TiB, TiB - 16, L"FFFFFFFFF0: A0"},
      {"line below 2^40 of a larger file", TiB + 32, TiB - 16, L"0FFFFFFFFF0: A0"},
      {"first line past 2^40", TiB + 32, TiB, L"10000000000: A0"},
      {"second line past 2^40", TiB + 32, TiB + 16, L"10000000010: A0"},
      {"first line of a larger file", TiB + 32, 0, L"00000000000: A0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const int digits = HexDigitsOf(row.fileSize);
    const std::wstring line = HexLineText(row.lineOffset, bytes, 16, 16, digits, chars);
    EXPECT_EQ(line.substr(0, std::wcslen(row.lineStart)), row.lineStart);
    const int charsColumn = HexCharsColumn(16, digits);
    for (uint32_t i = 0; i < 16; ++i) {
      SCOPED_TRACE("byte " + std::to_string(i));
      const int pair = HexColumnOf(i, 16, digits);
      const wchar_t hex[] = L"0123456789ABCDEF";
      EXPECT_EQ(line.substr(static_cast<size_t>(pair), 2), std::wstring({L'A', hex[i]}));
      EXPECT_EQ(line[static_cast<size_t>(charsColumn) + i], chars[bytes[i]]);
      // A click on either digit, on the blank after the pair or on the character picks the byte.
      EXPECT_EQ(HexClickedIndex(pair, 16, digits), static_cast<int>(i));
      EXPECT_EQ(HexClickedIndex(pair + 1, 16, digits), static_cast<int>(i));
      EXPECT_EQ(HexClickedIndex(pair + 2, 16, digits), static_cast<int>(i));
      EXPECT_EQ(HexClickedIndex(charsColumn + static_cast<int>(i), 16, digits), static_cast<int>(i));
      EXPECT_EQ(HexByteAtColumn(pair, 16, digits), static_cast<int>(i));
    }
    // On the offset the first byte, beyond the characters the last.
    EXPECT_EQ(HexClickedIndex(0, 16, digits), 0);
    EXPECT_EQ(HexClickedIndex(charsColumn + 40, 16, digits), 15);
  }
}

TEST(ByteViewLines, BinaryLineAndCopyText) {
  const uint8_t bytes[] = {'a', 0, '\r', '\n', '\t', 7, 'z'};
  const TCharTable chars = DotsForControls();
  EXPECT_EQ(BinaryLineText(bytes, 7, chars), L"a.....z");
  // NUL and bell would cut or garble the text; line ends and tabs are kept.
  EXPECT_EQ(CopyTextOf(bytes, 7, chars), L"a.\r\n\t.z");
}

}  // namespace
