// The keep-list: what it keeps, and its file's text both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/KeepListFile.h"
#include "engine/KeepList.h"

namespace {

TEST(KeepList, AFileIsKeptByItselfAndAFolderKeepsEverythingBelowIt) {
  // Entries ending in a backslash are folders and keep everything below them at any depth. Other
  // entries keep only the file of that exact name.
  TKeepList list;
  EXPECT_TRUE(list.Add(L"C:\\Temp\\keep.tmp"));
  EXPECT_TRUE(list.Add(L"D:\\Work\\Build\\"));
  EXPECT_TRUE(list.Add(L"C:\\Проекты\\Старый\\"));
  // Add answers false for a path already listed, whatever its letter case.
  EXPECT_FALSE(list.Add(L"c:\\TEMP\\KEEP.TMP")) << "listed already, in other letter case";
  struct Case {
    const char* label;
    const wchar_t* path;
    bool kept;
  } files[] = {
      {"the listed file", L"C:\\Temp\\keep.tmp", true},
      {"the listed file in other case", L"c:\\temp\\KEEP.TMP", true},
      {"its neighbour", L"C:\\Temp\\other.tmp", false},
      {"a name that only begins alike", L"C:\\Temp\\keep.tmp.bak", false},
      {"directly in a listed folder", L"D:\\Work\\Build\\a.obj", true},
      {"deep below a listed folder", L"D:\\work\\build\\x\\y\\z.tmp", true},
      {"in a folder that only begins alike", L"D:\\Work\\Builder\\a.tmp", false},
      {"above a listed folder", L"D:\\Work\\a.tmp", false},
      {"below a Cyrillic folder in other case", L"C:\\ПРОЕКТЫ\\старый\\ф.tmp", true},
  };
  // Matches go by whole path components, so keep.tmp.bak and Builder, which only begin like an
  // entry, are not kept. Without a fold of its own, the list still matches Cyrillic letters across
  // case.
  for (const auto& c : files) EXPECT_EQ(list.KeepsFile(c.path), c.kept) << c.label;
  EXPECT_TRUE(list.KeepsFolder(L"D:\\Work\\Build\\"));
  EXPECT_TRUE(list.KeepsFolder(L"D:\\Work\\Build\\sub\\"));
  EXPECT_FALSE(list.KeepsFolder(L"D:\\Work\\"));
  // KeepsFolder is true for a listed folder and any folder below it, never for the folder that
  // merely holds a listed file.
  EXPECT_FALSE(list.KeepsFolder(L"C:\\Temp\\")) << "a listed file does not keep its folder";
  // ListsFilesIn works the other way round: true for a folder holding a listed file, false for a
  // listed folder itself.
  EXPECT_TRUE(list.ListsFilesIn(L"c:\\temp\\"));
  EXPECT_FALSE(list.ListsFilesIn(L"D:\\Work\\Build\\"));

  // After Clear nothing is kept.
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.KeepsFile(L"C:\\Temp\\keep.tmp"));
  EXPECT_FALSE(list.KeepsFolder(L"D:\\Work\\Build\\"));
}

// A fold as a platform's case table has it: ASCII, Latin-1 letters, Greek with both small sigmas,
// Cyrillic. Only tables decide such pairs, so the list takes its fold from its maker.
std::wstring TableFold(std::wstring_view path) {
  // Folds to upper case by code point. Small letters of ASCII, Latin-1 (skipping 0xF7, the
  // division sign), Greek and the main Cyrillic block sit 0x20 above their capitals. The letters
  // in 0x450 to 0x45F sit 0x50 above, so ё 0x451 becomes Ё 0x401. Both σ and ς end as Σ.
  std::wstring folded(path);
  for (wchar_t& c : folded) {
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
      c = wchar_t(c - 0x20);
    else if (c == 0x3C2)  // ς, the final sigma
      c = 0x3A3;
    else if (c >= 0x450 && c <= 0x45F)
      c = wchar_t(c - 0x50);
  }
  return folded;
}

TEST(KeepList, EntriesAndFoundPathsMeetWhereTheyReallyAre) {
  // The list compares with the fold it is given.
  TKeepList list(TableFold);
  // As spelled in the file, and where its maker resolved each to.
  ASSERT_TRUE(list.Add(L"C:\\PROGRA~1\\App\\cache.tmp", L"C:\\Program Files\\App\\cache.tmp"));
  ASSERT_TRUE(list.Add(L"Z:\\Shared\\", L"\\\\srv\\share\\Shared\\"));  // a mapped drive
  ASSERT_TRUE(list.Add(L"\\\\?\\C:\\Long\\a.tmp"));
  ASSERT_TRUE(list.Add(L"\\\\?\\UNC\\nas\\docs\\b.tmp"));
  // An entry resolved without a trailing backslash keeps both the file of that name and everything
  // in a folder of that name. One resolved with a backslash keeps only what is below it.
  ASSERT_TRUE(list.Add(L"D:\\Work\\Old", L"D:\\Work\\Old"));  // no backslash: file or folder
  ASSERT_TRUE(list.Add(L"D:\\Work\\Dir", L"D:\\Work\\Dir\\"));  // resolved as an existing folder
  ASSERT_TRUE(list.Add(L"C:\\Über\\Σισυφος\\"));  // ending with the final sigma
  ASSERT_TRUE(list.Add(L"C:\\Данные\\ёлка.tmp"));
  EXPECT_FALSE(list.Add(L"C:\\Program Files\\App\\CACHE.TMP", L"C:\\Program Files\\App\\CACHE.TMP"))
      << "the long name of a listed short one is listed already";
  EXPECT_FALSE(list.Add(L"C:\\Long\\A.tmp")) << "the same file without the prefix";
  EXPECT_EQ(list.Paths().front(), L"C:\\PROGRA~1\\App\\cache.tmp") << "the file keeps the spelling";

  struct Case {
    const char* label;
    const wchar_t* rootFolder;  // the scan's root as chosen, and where it is
    const wchar_t* rootFinal;
    const wchar_t* found;
    bool kept;
  } cases[] = {
      {"a short root meets the long entry", L"C:\\PROGRA~1\\", L"C:\\Program Files\\", L"C:\\PROGRA~1\\App\\cache.tmp", true},
      {"a short root, another file", L"C:\\PROGRA~1\\", L"C:\\Program Files\\", L"C:\\PROGRA~1\\App\\other.tmp", false},
      {"the long root itself", L"C:\\Program Files\\", L"C:\\Program Files\\", L"C:\\program files\\APP\\Cache.TMP", true},
      {"the share scanned by its path", L"\\\\srv\\share\\", L"\\\\srv\\share\\", L"\\\\srv\\share\\Shared\\x.tmp", true},
      {"the share scanned by another drive", L"Y:\\", L"\\\\SRV\\Share\\", L"Y:\\shared\\sub\\x.tmp", true},
      {"the spelling counts too", L"Z:\\", L"", L"Z:\\Shared\\x.tmp", true},
      {"another drive not resolved is not the share", L"Y:\\", L"", L"Y:\\Shared\\x.tmp", false},
      {"a prefixed entry", L"C:\\", L"C:\\", L"C:\\long\\a.TMP", true},
      {"a prefixed network entry", L"\\\\nas\\docs\\", L"\\\\nas\\docs\\", L"\\\\NAS\\Docs\\b.tmp", true},
      {"a line without backslash keeps the folder's files", L"D:\\", L"D:\\", L"D:\\Work\\Old\\a.tmp", true},
      {"and the file of that name", L"D:\\", L"D:\\", L"D:\\Work\\old", true},
      {"but not a folder that begins alike", L"D:\\", L"D:\\", L"D:\\Work\\Older\\a.tmp", false},
      {"an existing folder's line keeps below it", L"D:\\", L"D:\\", L"D:\\work\\dir\\x\\y.tmp", true},
      {"but no file of its name", L"D:\\", L"D:\\", L"D:\\Work\\Dir", false},
      {"Ü and ü, Σ and σ", L"C:\\", L"C:\\", L"C:\\über\\σισυφος\\x.tmp", true},
      {"ς as Σ", L"C:\\", L"C:\\", L"C:\\ÜBER\\ΣΙΣΥΦΟΣ\\x.tmp", true},
      {"Σ is no other letter", L"C:\\", L"C:\\", L"C:\\Über\\Σισυφοι\\x.tmp", false},
      {"Cyrillic with ё", L"C:\\", L"C:\\", L"C:\\ДАННЫЕ\\ЁЛКА.TMP", true},
      {"a path outside the root as it is", L"C:\\PROGRA~1\\", L"C:\\Program Files\\", L"C:\\Long\\a.tmp", true},
  };
  for (const Case& c : cases) {
    // The scope pairs the list with the scan's root as chosen and as resolved. A found path under
    // the chosen root is also matched as if it lay under the resolved root; an empty resolved root
    // leaves only the spelling to match.
    const TKeepScope scope(list, c.rootFolder, c.rootFinal);
    EXPECT_EQ(scope.KeepsFile(c.found), c.kept) << c.label;
  }
  const TKeepScope share(list, L"Y:\\", L"\\\\srv\\share\\");
  EXPECT_TRUE(share.KeepsFolder(L"Y:\\Shared\\deeper\\"));
  EXPECT_FALSE(share.KeepsFolder(L"Y:\\"));
  const TKeepScope shortRoot(list, L"C:\\PROGRA~1\\", L"C:\\Program Files\\");
  // App under the short root holds the listed cache.tmp, while the root itself holds no listed
  // file.
  EXPECT_TRUE(shortRoot.ListsFilesIn(L"C:\\PROGRA~1\\App\\"));
  EXPECT_FALSE(shortRoot.ListsFilesIn(L"C:\\PROGRA~1\\"));
}

TEST(KeepListFile, ReadsFullPathsAndSkipsEveryOtherLine) {
  const std::string text =
      "\xEF\xBB\xBF"              // a byte-order mark some editors write
      "C:\\Temp\\a.tmp\r\n"
      "\r\n"                      // blank: passed over without a word
      "relative\\b.tmp\n"         // 3: not a full path
      "D:\\Old\\\n"
      "C:\\Temp\\bad?.tmp\n"      // 5: a wildcard
      "\\\\server\\share\\c.bak\n"
      "\\\\server\n"              // 7: no share
      "C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\\d.tmp\n"  // C:\Папка\d.tmp
      "\\\\?\\C:\\Long\\e.tmp\n"
      "\\\\?\\UNC\\nas\\docs\\\n"
      "\\\\?\\GLOBALROOT\\Device\\x\n"  // 11: a device, not a path
      "\\\\.\\C:\\f.tmp\n"        // 12: the same
      "C:\\Temp\\a.tmp\n"         // listed already: taken once
      "E:\\last.tmp";             // no line end at the end of the file
  TKeepList list;
  std::vector<std::pair<size_t, std::wstring>> skipped;
  EXPECT_TRUE(ParseKeepList(text, list, [&](size_t n, const std::wstring& line) { skipped.emplace_back(n, line); }));
  EXPECT_EQ(list.Paths(), (std::vector<std::wstring>{L"C:\\Temp\\a.tmp", L"D:\\Old\\", L"\\\\server\\share\\c.bak",
                                                      L"C:\\Папка\\d.tmp", L"\\\\?\\C:\\Long\\e.tmp",
                                                      L"\\\\?\\UNC\\nas\\docs\\", L"E:\\last.tmp"}));
  ASSERT_EQ(skipped.size(), 5u);
  EXPECT_EQ(skipped[0], std::make_pair(size_t(3), std::wstring(L"relative\\b.tmp")));
  EXPECT_EQ(skipped[1].first, 5u);
  EXPECT_EQ(skipped[2].first, 7u);
  EXPECT_EQ(skipped[3].first, 11u);
  EXPECT_EQ(skipped[4].first, 12u);
  // Prefixed entries still keep the plain paths they name, in any letter case.
  EXPECT_TRUE(list.KeepsFile(L"C:\\long\\E.TMP"));
  EXPECT_TRUE(list.KeepsFile(L"\\\\nas\\docs\\sub\\g.tmp"));
}

// A list read wrongly keeps nothing: bytes that are not text in a known form are no list at all,
// never a shorter one.
TEST(KeepListFile, OnlyUtf8AndMarkedUtf16AreText) {
  // Builds UTF-16 bytes in either order, with or without the mark. A code point above 0xFFFF
  // becomes a surrogate pair: for U+1F600, 0xF600 gives 0xD83D and 0xDE00. Where wchar_t has 16
  // bits the literal already holds that pair and the branch never runs.
  auto utf16 = [](const std::wstring& text, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    auto unit = [&](uint32_t u) {
      const char high = char((u >> 8) & 0xFF), low = char(u & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    for (wchar_t c : text) {
      const auto cp = uint32_t(c);
      if (cp >= 0x10000) {
        unit(0xD800 + ((cp - 0x10000) >> 10));
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        unit(cp);
      }
    }
    return bytes;
  };
  const std::wstring lines = L"C:\\Папка\\a.tmp\r\nD:\\Σ\\\r\n";
  const std::vector<std::wstring> paths{L"C:\\Папка\\a.tmp", L"D:\\Σ\\"};
  // The odd-length case adds a single byte. The surrogate cases leave a half unpaired: 0x3D 0xD8
  // is 0xD83D in little-endian order with nothing after it.
  struct Case {
    const char* label;
    std::string bytes;
    bool text;
    std::vector<std::wstring> paths;
  } cases[] = {
      {"UTF-8", ToUtf8(lines), true, paths},
      {"UTF-16 LE with its mark", utf16(lines, false, true), true, paths},
      {"UTF-16 BE with its mark", utf16(lines, true, true), true, paths},
      {"UTF-16 with a pair", utf16(L"C:\\\U0001F600.tmp", false, true), true, {L"C:\\\U0001F600.tmp"}},
      {"empty", "", true, {}},
      {"a mark alone", "\xFF\xFE", true, {}},
      {"UTF-16 LE without its mark", utf16(lines, false, false), false, {}},
      {"UTF-16 of an odd length", utf16(lines, false, true) + "C", false, {}},
      {"a lone high surrogate", utf16(L"C:\\a", false, true) + "\x3D\xD8", false, {}},
      {"a lone low surrogate", utf16(L"C:\\", false, true) + std::string("\x00\xDC", 2) + utf16(L"a", false, false), false, {}},
      {"Windows-1251 text", "C:\\\xCF\xE0\xEF\xEA\xE0\\a.tmp\r\n", false, {}},
      {"one bad byte among good lines", "C:\\a.tmp\r\nC:\\\xC3(.tmp\r\nC:\\b.tmp\r\n", false, {}},
      {"an overlong slash", "C:\\a\xC0\xAF" "b\r\n", false, {}},
      {"a NUL", std::string("C:\\a.tmp\0\r\n", 11), false, {}},
  };
  for (const Case& c : cases) {
    TKeepList list;
    // Bad bytes anywhere give false and an empty list, however many lines were good. Empty input
    // and a lone mark are text with no paths.
    EXPECT_EQ(ParseKeepList(c.bytes, list), c.text) << c.label;
    EXPECT_EQ(list.Paths(), c.paths) << c.label;
  }
}

TEST(KeepListFile, WritesWhatItReadsBack) {
  TKeepList list;
  for (const wchar_t* path : {L"C:\\Temp\\a.tmp", L"D:\\Old\\", L"C:\\Папка\\日本\\d.tmp", L"C:\\emoji\\\U0001F600.tmp"})
    ASSERT_TRUE(list.Add(path));
  // The text is UTF-8 with CRLF after each path and no mark: the first 15 bytes are the first
  // path's 13 characters and its line end.
  const std::string text = KeepListText(list);
  EXPECT_EQ(text.substr(0, 15), "C:\\Temp\\a.tmp\r\n");
  TKeepList again;
  size_t skipped = 0;
  EXPECT_TRUE(ParseKeepList(text, again, [&](size_t, const std::wstring&) { ++skipped; }));
  // Read back, the same paths come in the same order with no line skipped, the character beyond
  // 0xFFFF included.
  EXPECT_EQ(again.Paths(), list.Paths());
  EXPECT_EQ(skipped, 0u);
  // An empty list writes nothing.
  EXPECT_EQ(KeepListText(TKeepList{}), "");
}

TEST(KeepListFile, FullPathRules) {
  struct Case {
    const wchar_t* path;
    bool keepable;
  } cases[] = {
      {L"C:\\", true},          {L"c:\\a\\b.tmp", true},     {L"\\\\srv\\share\\", true},
      {L"C:", false},           {L"C:a.tmp", false},         {L"\\a.tmp", false},
      {L"\\\\\\share\\", false}, {L"\\\\srv\\\\x", false},   {L"C:\\a\\\\b", false},
      {L"C:\\a\tb", false},     {L"C:\\a:stream", false},    {L"C:\\a/b", false},
      {L" C:\\a.tmp", false},   {L"", false},              {L"\\\\?\\C:\\a", false},
      {L"\\\\.\\C:\\a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsKeepablePath(c.path), c.keepable) << std::string(ToUtf8(c.path));
}

}  // namespace
