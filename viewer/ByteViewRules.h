#pragma once
// Portable rules of the byte viewer: how a 64-bit top line maps onto a 32-bit scroll bar, how a
// line of the hexadecimal and the fixed-length display is laid out, and how bytes become the
// characters shown and copied.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The scroll bar's range when the file has more lines than it can count one by one.
inline constexpr int32_t ScrollUnits = 1 << 30;

// The scroll bar's largest position for a file whose top line can go from 0 to maxTop.
int32_t ScrollMaxOf(uint64_t maxTop);
// The scroll position of a top line (0 <= topLine <= maxTop); 0 and maxTop give the ends.
int32_t ScrollPosOf(uint64_t topLine, uint64_t maxTop);
// The top line of a scroll position (0 <= position <= ScrollMaxOf(maxTop)); the ends give 0
// and maxTop exactly.
uint64_t TopLineOf(int32_t position, uint64_t maxTop);
// The scroll bar's page size for visibleLines lines on screen.
int32_t ScrollPageOf(uint64_t visibleLines, uint64_t maxTop);

// Lines of a file of size bytes at width bytes a line (the last line may be short).
uint64_t LineCountOf(uint64_t size, uint32_t width);
// The largest top line that still fills the screen: the last line at the bottom.
uint64_t MaxTopLineOf(uint64_t lineCount, uint64_t visibleLines);

// The character shown for every byte value: the code page's character, or "." for control
// bytes and bytes the code page leaves undefined.
using TCharTable = std::array<wchar_t, 256>;

// Hexadecimal lines: "OOOOOOOOOO: XX XX ... XX  XX ... XX  cccccccccccccccc", the offset in 10
// hexadecimal digits, an extra gap after the middle byte, then the bytes as characters.
inline constexpr int HexOffsetDigits = 10;
// The offset digits of every line of a file of size bytes: 10, more for a file past a terabyte.
// All lines of one file share them, so the columns, the clicks and the separators line up.
int HexDigitsOf(uint64_t size);
// The column where byte index (0 <= index < width) begins in the hexadecimal part, with offsets
// of the given digits.
int HexColumnOf(uint32_t index, uint32_t width, int digits);
// The column of the first character of the character part.
int HexCharsColumn(uint32_t width, int digits);
// The whole line for count bytes (count <= width) at offset, the offset in at least digits digits.
std::wstring HexLineText(uint64_t offset, const uint8_t* bytes, size_t count, uint32_t width, int digits,
                         const TCharTable& chars);
// A fixed-length line: every byte as its character.
std::wstring BinaryLineText(const uint8_t* bytes, size_t count, const TCharTable& chars);
// The byte index within a hexadecimal line under a column, or -1 (the offset, the gaps).
int HexByteAtColumn(int column, uint32_t width, int digits);
// The byte a click at a column of a hexadecimal line picks: the character's byte in the
// character part, over the pairs the pair at or left of the column (the first one before them).
int HexClickedIndex(int column, uint32_t width, int digits);

// Upper-case hexadecimal digits of an offset, at least minDigits of them.
std::wstring HexOffsetText(uint64_t offset, int minDigits = HexOffsetDigits);

// The clipboard text of selected bytes: each byte as its character, except that the line and
// tab characters stay as they are; other control bytes (NUL among them, which would end the
// text) are given as the display shows them.
std::wstring CopyTextOf(const uint8_t* bytes, size_t count, const TCharTable& chars);

// The largest selection that is copied; a larger one is refused.
inline constexpr uint64_t MaxCopyBytes = 64ull << 20;
