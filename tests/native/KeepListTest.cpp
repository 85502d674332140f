// The keep-list: what it keeps, and its file's text both ways.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/KeepListFile.h"
#include "engine/KeepList.h"

namespace {

TEST(KeepList, AFileIsKeptByItselfAndAFolderKeepsEverythingBelowIt) {
  TKeepList list;
  EXPECT_TRUE(list.Add(L"C:\\Temp\\keep.tmp"));
  EXPECT_TRUE(list.Add(L"D:\\Work\\Build\\"));
  EXPECT_TRUE(list.Add(L"C:\\Проекты\\Старый\\"));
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
  for (const auto& c : files) EXPECT_EQ(list.KeepsFile(c.path), c.kept) << c.label;
  EXPECT_TRUE(list.KeepsFolder(L"D:\\Work\\Build\\"));
  EXPECT_TRUE(list.KeepsFolder(L"D:\\Work\\Build\\sub\\"));
  EXPECT_FALSE(list.KeepsFolder(L"D:\\Work\\"));
  EXPECT_FALSE(list.KeepsFolder(L"C:\\Temp\\")) << "a listed file does not keep its folder";
  EXPECT_TRUE(list.ListsFilesIn(L"c:\\temp\\"));
  EXPECT_FALSE(list.ListsFilesIn(L"D:\\Work\\Build\\"));

  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.KeepsFile(L"C:\\Temp\\keep.tmp"));
  EXPECT_FALSE(list.KeepsFolder(L"D:\\Work\\Build\\"));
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
      "C:\\Temp\\\xC3(.tmp\n"     // 9: not UTF-8
      "C:\\Temp\\a.tmp\n"         // listed already: taken once
      "E:\\last.tmp";             // no line end at the end of the file
  TKeepList list;
  std::vector<std::pair<size_t, std::wstring>> skipped;
  ParseKeepList(text, list, [&](size_t n, const std::wstring& line) { skipped.emplace_back(n, line); });
  EXPECT_EQ(list.Paths(), (std::vector<std::wstring>{L"C:\\Temp\\a.tmp", L"D:\\Old\\", L"\\\\server\\share\\c.bak",
                                                      L"C:\\Папка\\d.tmp", L"E:\\last.tmp"}));
  ASSERT_EQ(skipped.size(), 4u);
  EXPECT_EQ(skipped[0], std::make_pair(size_t(3), std::wstring(L"relative\\b.tmp")));
  EXPECT_EQ(skipped[1].first, 5u);
  EXPECT_EQ(skipped[2].first, 7u);
  EXPECT_EQ(skipped[3].first, 9u);
}

TEST(KeepListFile, WritesWhatItReadsBack) {
  TKeepList list;
  for (const wchar_t* path : {L"C:\\Temp\\a.tmp", L"D:\\Old\\", L"C:\\Папка\\日本\\d.tmp", L"C:\\emoji\\\U0001F600.tmp"})
    ASSERT_TRUE(list.Add(path));
  const std::string text = KeepListText(list);
  EXPECT_EQ(text.substr(0, 15), "C:\\Temp\\a.tmp\r\n");
  TKeepList again;
  size_t skipped = 0;
  ParseKeepList(text, again, [&](size_t, const std::wstring&) { ++skipped; });
  EXPECT_EQ(again.Paths(), list.Paths());
  EXPECT_EQ(skipped, 0u);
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
      {L" C:\\a.tmp", false},   {L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsKeepablePath(c.path), c.keepable) << std::string(ToUtf8(c.path));
}

}  // namespace
