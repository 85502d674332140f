#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "viewer/ByteSearch.h"

namespace {

// Windows-1251's lower-case folding: A-Z, the Cyrillic capitals 0xC0-0xDF and a few more.
TLowerTable Cp1251Lower() {
  TLowerTable t = AsciiLowerTable();
  for (int c = 0xC0; c <= 0xDF; ++c) t[size_t(c)] = uint8_t(c + 0x20);
  t[0xA8] = 0xB8;  // Ё
  t[0x80] = 0x90;  // Ђ
  t[0xAA] = 0xBA;  // Є
  return t;
}

// Lower case of the letters the modelled pages hold: A-Z, the Cyrillic capitals and Ђ, Ё.
wchar_t ModelLower(wchar_t c) {
  if ((c >= L'A' && c <= L'Z') || (c >= 0x0410 && c <= 0x042F)) return wchar_t(c + 0x20);
  if (c >= 0x0400 && c <= 0x040F) return wchar_t(c + 0x50);
  return c;
}

// Windows-1251 as the platform converts it, in the part the table needs.
TCodePageFolding Cp1251Model() {
  static const std::pair<uint8_t, wchar_t> extra[] = {{0x80, 0x0402}, {0x90, 0x0452}, {0xA8, 0x0401},
                                                      {0xB8, 0x0451}, {0xAA, 0x0404}, {0xBA, 0x0454}};
  TCodePageFolding page;
  page.CharOf = [](uint8_t b) -> wchar_t {
    if (b < 0x80) return b;
    if (b >= 0xC0) return wchar_t(0x0410 + (b - 0xC0));
    for (const auto& [byte, c] : extra)
      if (byte == b) return c;
    return 0;
  };
  page.ByteOf = [](wchar_t c) -> int {
    if (c < 0x80) return c;
    if (c >= 0x0410 && c <= 0x044F) return 0xC0 + (c - 0x0410);
    for (const auto& [byte, ch] : extra)
      if (ch == c) return byte;
    return -1;
  };
  page.LowerOf = ModelLower;
  return page;
}

// UTF-8: a byte from 0x80 up is never a character by itself, and no character past 0x7F is one byte.
TCodePageFolding Utf8Model() {
  TCodePageFolding page;
  page.CharOf = [](uint8_t b) -> wchar_t { return b < 0x80 ? b : 0; };
  page.ByteOf = [](wchar_t c) -> int { return c < 0x80 ? c : -1; };
  page.LowerOf = ModelLower;
  return page;
}

// A reader over an in-memory file that can fail at one offset and counts its reads.
struct MemoryFile {
  std::string bytes;
  int64_t failAt = -1;
  std::atomic<int> reads{0};
  TBlockReader Reader() {
    return [this](uint64_t offset, uint8_t* buffer, size_t size) -> int64_t {
      ++reads;
      if (failAt >= 0 && offset + size > uint64_t(failAt)) return -1;
      if (offset >= bytes.size()) return 0;
      const size_t n = std::min(size, bytes.size() - size_t(offset));
      std::memcpy(buffer, bytes.data() + offset, n);
      return int64_t(n);
    };
  }
};

// A reader of the file that throws from the given offset on, as a reader whose disk went away.
TBlockReader ThrowingFrom(MemoryFile& file, uint64_t from) {
  return [from, inner = file.Reader()](uint64_t offset, uint8_t* buffer, size_t size) -> int64_t {
    if (offset >= from) throw std::runtime_error("the disk went away");
    return inner(offset, buffer, size);
  };
}

// The reference: the rule itself, one position at a time.
int64_t Naive(const std::string& file, const std::string& needle, bool matchCase, const TLowerTable& lower,
              uint64_t start) {
  if (needle.empty()) return -1;
  for (size_t p = start; p + needle.size() <= file.size(); ++p) {
    bool ok = true;
    for (size_t i = 0; i < needle.size() && ok; ++i) {
      const uint8_t a = uint8_t(file[p + i]), b = uint8_t(needle[i]);
      ok = matchCase ? a == b : lower[a] == lower[b];
    }
    if (ok) return int64_t(p);
  }
  return -1;
}

TSearchResult Search(MemoryFile& file, const std::string& needle, bool matchCase, uint64_t start,
                     size_t block = 64, const TLowerTable& lower = AsciiLowerTable()) {
  TByteSearch search(needle, matchCase, lower);
  return SearchStream(search, start, file.bytes.size(), {file.Reader()}, nullptr, block);
}

struct NeedleCase {
  const char* label;
  std::string file;
  std::string needle;
  bool matchCase;
  uint64_t start;
  int64_t expected;
};

TEST(ByteSearch, NeedleTable) {
  // 64-byte blocks: "NEEDLE" at 61 straddles the first boundary.
  std::string straddle(200, '.');
  straddle.replace(61, 6, "NEEDLE");
  std::string atEnd(128, '.');
  atEnd.replace(122, 6, "needle");
  const std::string cyr = std::string(70, ' ') + "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет"
  const NeedleCase cases[] = {
      {"found at offset 0", "abcabc", "abc", true, 0, 0},
      {"next search from offset 1 finds the second", "abcabc", "abc", true, 1, 3},
      {"found twice, from past the second: none", "abcabc", "abc", true, 4, -1},
      {"case ignored: ABC finds abc", "xxabcxx", "ABC", false, 0, 2},
      {"case matched: ABC does not find abc", "xxabcxx", "ABC", true, 0, -1},
      {"across a block boundary", straddle, "NEEDLE", true, 0, 61},
      {"across a block boundary, case ignored", straddle, "needle", false, 0, 61},
      {"ending exactly at the file's end", atEnd, "needle", true, 0, 122},
      {"needle longer than the rest of the file", "abcdef", "defg", true, 3, -1},
      {"needle longer than the file", "ab", "abc", true, 0, -1},
      {"empty file", "", "a", false, 0, -1},
      {"empty needle", "abc", "", false, 0, -1},
      {"start beyond the end", "abc", "a", false, 10, -1},
      {"one byte", "....x", "X", false, 0, 4},
      {"NUL bytes in the needle", std::string("ab\0\0cd", 6), std::string("\0c", 2), true, 0, 3},
      {"Cyrillic, case ignored in 1251", cyr, "\xEF\xD0\xC8\xC2\xC5\xD2", false, 0, 70},  // "пРИВЕТ"
      {"Cyrillic, case matched in 1251", cyr, "\xEF\xD0\xC8\xC2\xC5\xD2", true, 0, -1},
  };
  const TLowerTable lower = Cp1251Lower();
  for (const NeedleCase& c : cases) {
    MemoryFile file{c.file};
    const TSearchResult r = Search(file, c.needle, c.matchCase, c.start, 64, lower);
    EXPECT_EQ(r.Offset, c.expected) << c.label;
    EXPECT_EQ(r.End, c.expected >= 0 ? TSearchEnd::Found : TSearchEnd::NotFound) << c.label;
  }
}

// The table of a code page, built from what the platform says of the page (1251 and UTF-8 here).
TEST(ByteSearch, LowerTableFollowsTheCodePage) {
  TCodePageFolding withoutSmallYo = Cp1251Model();
  withoutSmallYo.ByteOf = [full = Cp1251Model().ByteOf](wchar_t c) { return c == 0x0451 ? -1 : full(c); };
  TLowerTable cp1251WithoutYo = Cp1251Lower();
  cp1251WithoutYo[0xA8] = 0xA8;
  struct Row {
    const char* label;
    TCodePageFolding page;
    TLowerTable expected;
  } rows[] = {
      {"1251: A-Z, the Cyrillic capitals, Ё, Ђ, Є", Cp1251Model(), Cp1251Lower()},
      {"UTF-8: A-Z only, no byte of a longer sequence", Utf8Model(), AsciiLowerTable()},
      {"a lower case the page lacks leaves the capital as it is", withoutSmallYo, cp1251WithoutYo},
  };
  for (const Row& row : rows) {
    const TLowerTable table = LowerTableOf(row.page);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(int(table[size_t(b)]), int(row.expected[size_t(b)])) << row.label << ", byte " << b;
  }
  // With UTF-8 as the page, a search that ignores case still does so for Latin letters, and
  // compares the two-byte Cyrillic letters as they are.
  const TLowerTable utf8 = LowerTableOf(Utf8Model());
  MemoryFile file{"..HeLLo.. \xD0\x9F\xD1\x80\xD0\xB8 \xD0\xBF\xD1\x80\xD0\xB8"};  // "При при"
  EXPECT_EQ(Search(file, "hello", false, 0, 64, utf8).Offset, 2);
  EXPECT_EQ(Search(file, "\xD0\xBF\xD1\x80\xD0\xB8", false, 0, 64, utf8).Offset, 17);
}

TEST(ByteSearch, AgreesWithTheRuleOnRandomFilesAndBlockSizes) {
  std::mt19937 random(7);
  const TLowerTable lower = Cp1251Lower();
  const char alphabet[] = "aAbB\xC0\xE0 \n";
  for (int round = 0; round < 400; ++round) {
    std::string text(size_t(random() % 300), ' ');
    for (char& ch : text) ch = alphabet[random() % 8];
    std::string needle(size_t(1 + random() % 5), ' ');
    for (char& ch : needle) ch = alphabet[random() % 8];
    const bool matchCase = random() % 2;
    const uint64_t start = text.empty() ? 0 : random() % text.size();
    const size_t block = size_t(8 + random() % 80);
    MemoryFile file{text};
    const int64_t expected = Naive(text, needle, matchCase, lower, start);
    ASSERT_EQ(Search(file, needle, matchCase, start, block, lower).Offset, expected)
        << "round " << round << " block " << block << " start " << start;
    // Three workers taking the blocks in turn find the same first match.
    const TByteSearch search(needle, matchCase, lower);
    const TSearchResult side = SearchStream(search, start, text.size(), {file.Reader(), file.Reader(), file.Reader()},
                                            nullptr, block);
    ASSERT_EQ(side.Offset, expected) << "three workers, round " << round << " block " << block << " start " << start;
  }
}

TEST(ByteSearch, LongScanFindsTheOnlyMatchAndLooksAtEveryVectorLane) {
  // Long enough for the vector loop; the match lands on every lane position in turn.
  for (size_t at = 0; at < 70; ++at) {
    std::string text(4096 + at, 'e');
    text.replace(text.size() - 5, 5, "QZxyQ");
    TByteSearch search("qzxyq", false, AsciiLowerTable());
    EXPECT_EQ(search.FindIn(reinterpret_cast<const uint8_t*>(text.data()), text.size()), text.size() - 5) << at;
  }
}

TEST(ByteSearch, ReadFailureAndCancelEndTheSearch) {
  MemoryFile file{std::string(1000, '.')};
  file.failAt = 300;
  TSearchResult r = Search(file, "x", true, 0, 128);
  EXPECT_EQ(r.End, TSearchEnd::ReadFailed);
  EXPECT_EQ(r.FailedAt, 256u);
  EXPECT_EQ(r.Offset, -1);

  MemoryFile quiet{std::string(1000, '.')};
  int asked = 0;
  TByteSearch search("x", true, AsciiLowerTable());
  r = SearchStream(search, 0, 1000, {quiet.Reader()}, [&] { return ++asked == 3; }, 128);
  EXPECT_EQ(r.End, TSearchEnd::Cancelled);
  EXPECT_EQ(quiet.reads, 2);
}

TEST(ByteSearch, AReaderThatThrowsEndsTheSearchWithItsFailure) {
  // One worker: the failure ends the search after the blocks before it were searched.
  MemoryFile file{std::string(1000, '.')};
  TByteSearch search("x", true, AsciiLowerTable());
  EXPECT_THROW(SearchStream(search, 0, 1000, {ThrowingFrom(file, 384)}, nullptr, 128), std::runtime_error);
  EXPECT_EQ(file.reads, 3);
}

TEST(ByteSearch, ReadsWholeBlocksAndStopsAtAShortRead) {
  // The file shrank after the size was taken: the short read ends the search.
  MemoryFile file{std::string(1000, '.')};
  TByteSearch search("x", true, AsciiLowerTable());
  const TSearchResult r = SearchStream(search, 0, 5000, {file.Reader()}, nullptr, 256);
  EXPECT_EQ(r.End, TSearchEnd::NotFound);
  EXPECT_EQ(file.reads, 4);
}

// A worker that falls behind: its first block takes long, so the blocks after it are done first.
TBlockReader Slowed(MemoryFile& file, uint64_t slowOffset) {
  return [&file, slowOffset, inner = file.Reader()](uint64_t offset, uint8_t* buffer, size_t size) {
    if (offset == slowOffset) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return inner(offset, buffer, size);
  };
}

TEST(ByteSearch, SideBySideTheEarliestBlockDecides) {
  // Blocks of 100 bytes; the caller takes block 0 alone, then the caller and a helper take
  // blocks 1, 2, ... in turn. The caller is slowed on block 1, so the helper reaches later
  // blocks first: whatever ends the search there must not win over block 1.
  struct Row {
    const char* label;
    std::string file;
    int64_t failAt;
    TSearchEnd end;
    int64_t offset;
    uint64_t failedAt;
  };
  std::string twoMatches(1000, '.');
  twoMatches.replace(150, 1, "x");
  twoMatches.replace(450, 1, "x");
  std::string lateMatch(1000, '.');
  lateMatch.replace(750, 1, "x");
  const Row rows[] = {
      {"a match in the slow block wins over a later one", twoMatches, -1, TSearchEnd::Found, 150, 0},
      {"a match wins over a later read failure", twoMatches, 600, TSearchEnd::Found, 150, 0},
      {"a read failure wins over a later match", lateMatch, 350, TSearchEnd::ReadFailed, -1, 300},
      {"a match past every block that was read ahead", lateMatch, -1, TSearchEnd::Found, 750, 0},
  };
  const TByteSearch search("x", true, AsciiLowerTable());
  for (const Row& row : rows) {
    MemoryFile file{row.file};
    file.failAt = row.failAt;
    const TSearchResult r = SearchStream(search, 0, row.file.size(), {Slowed(file, 100), file.Reader()}, nullptr, 100);
    EXPECT_EQ(r.End, row.end) << row.label;
    EXPECT_EQ(r.Offset, row.offset) << row.label;
    if (row.end == TSearchEnd::ReadFailed) {
      EXPECT_EQ(r.FailedAt, row.failedAt) << row.label;
    }
  }
}

TEST(ByteSearch, SideBySideAHelpersFailureReachesTheCaller) {
  MemoryFile file{std::string(1000, '.')};
  TByteSearch search("x", true, AsciiLowerTable());
  // The caller is held up on block 1 while the helper goes on to the failing blocks.
  EXPECT_THROW(SearchStream(search, 0, 1000, {Slowed(file, 100), ThrowingFrom(file, 500)}, nullptr, 100),
               std::runtime_error);
  // A match before the failing block is still found: the failure came after it.
  MemoryFile early{std::string(1000, '.')};
  early.bytes[120] = 'x';
  EXPECT_EQ(SearchStream(search, 0, 1000, {Slowed(early, 100), ThrowingFrom(early, 500)}, nullptr, 100).Offset, 120);
}

TEST(ByteSearch, ASearchEndingInItsFirstBlockReadsOnlyIt) {
  // A repeated search usually finds its match close by: no other worker reads anything.
  MemoryFile file{std::string(1000, '.')};
  file.bytes[10] = 'x';
  MemoryFile helper{file.bytes};
  TByteSearch search("x", true, AsciiLowerTable());
  EXPECT_EQ(SearchStream(search, 0, 1000, {file.Reader(), helper.Reader()}, nullptr, 100).Offset, 10);
  EXPECT_EQ(file.reads, 1);
  EXPECT_EQ(helper.reads, 0);
}

}  // namespace
