/*
 * Tests the command-line front end. SplitCommandLine turns a raw line into words, and
 * ParseCommandLine turns the words into either a TCleanRequest or an error sentence. UsageText,
 * CsvHeader, CsvRecord, ToUtf8 and ExitCodeOf turn a run and its outcome into text, report bytes
 * and a process code. Each table-driven test prints the failing input with PrintToString, so a
 * case shows its exact characters.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/KeepListFile.h"

namespace {

using Args = std::vector<std::wstring>;

// Quotes group blanks and are dropped, and an empty pair still gives an empty word. A backslash
// before a quote stays a backslash while the quote still closes, so "C:\My Temp\" keeps its final
// backslash. Quotes inside a word join it, as in /report:"C:\a b.csv". Tabs split like blanks, and
// trailing blanks add no word.
TEST(CommandLine, WordsSplitAtBlanksOutsideQuotesAndABackslashIsAlwaysItself) {
  struct Case {
    const wchar_t* line;
    Args words;
  } cases[] = {
      {L"Scourly.exe /clean C:\\Temp", {L"Scourly.exe", L"/clean", L"C:\\Temp"}},
      {L"\"C:\\Program Files\\Scourly.exe\" /clean \"C:\\My Temp\\\" /preview",
       {L"C:\\Program Files\\Scourly.exe", L"/clean", L"C:\\My Temp\\", L"/preview"}},
      {L"x  /report:\"C:\\a b.csv\"\t/older:3 ", {L"x", L"/report:C:\\a b.csv", L"/older:3"}},
      {L"x \"\" y", {L"x", L"", L"y"}},
      {L"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << testing::PrintToString(std::wstring(c.line));
}

TEST(CommandLine, ReadsEverySwitchInAnyCaseAndOrder) {
  // Switch names match in any case and with - as well as /, in any order, and a blank after a
  // semicolon in the mask list is ignored.
  const TCommandLineParse parse = ParseCommandLine(
      {L"/PREVIEW", L"/clean", L"C:\\Work dir", L"-Older:7", L"/Mask:~*.*; *.tmp;*.bak", L"/report:C:\\r.csv", L"/permanent"});
  ASSERT_TRUE(parse.Request) << testing::PrintToString(parse.Error);
  const TCleanRequest& r = *parse.Request;
  EXPECT_EQ(r.Folder, L"C:\\Work dir");
  EXPECT_TRUE(r.Preview);
  EXPECT_TRUE(r.Permanent);
  EXPECT_EQ(r.OlderDays, std::optional<uint32_t>(7));
  EXPECT_EQ(r.ReportPath, L"C:\\r.csv");
  // The flags follow the order of the standard list ~*.*;*.~*;*.$$$;*.BAK;*.CHK;*.OLD;*.GID;*.TMP,
  // so ~*.*, *.bak and *.tmp set flags 0, 3 and 7.
  EXPECT_EQ(r.Masks, (std::array<bool, 8>{true, false, false, true, false, false, false, true}));
  EXPECT_TRUE(r.Extension.empty());
}

// Masks stays empty when only /ext is given. The extension is uppercased and gets a leading dot
// when it has none, and a trailing semicolon in /mask adds no mask.
TEST(CommandLine, MasksAndExtensionsAsTheMaskDialogTakesThem) {
  struct Case {
    const wchar_t* arg;
    std::optional<std::array<bool, 8>> masks;
    const wchar_t* extension;
  } cases[] = {
      {L"/mask:~*.*;*.~*;*.$$$;*.BAK;*.CHK;*.OLD;*.GID;*.TMP", std::array<bool, 8>{1, 1, 1, 1, 1, 1, 1, 1}, L""},
      {L"/mask:*.chk;", std::array<bool, 8>{0, 0, 0, 0, 1, 0, 0, 0}, L""},
      {L"/ext:log", std::nullopt, L".LOG"},
      {L"/ext:.Dmp", std::nullopt, L".DMP"},
      {L"/ext:ABCDEFG", std::nullopt, L".ABCDEFG"},
  };
  for (const Case& c : cases) {
    const TCommandLineParse parse = ParseCommandLine({L"/clean", L"D:\\x", c.arg});
    ASSERT_TRUE(parse.Request) << testing::PrintToString(std::wstring(c.arg));
    EXPECT_EQ(parse.Request->Masks, c.masks) << testing::PrintToString(std::wstring(c.arg));
    EXPECT_EQ(parse.Request->Extension, c.extension) << testing::PrintToString(std::wstring(c.arg));
  }
}

// Each case checks only that the error contains the given fragment, so the rest of the sentence
// may change, and that no request comes back. The accepted ranges show here: /older takes 1 to
// 3650 days and /ext 1 to 7 characters without wildcards.
TEST(CommandLine, BadArgumentsAreRefusedWithASentenceThatNamesTheProblem) {
  struct Case {
    const char* label;
    Args args;
    const wchar_t* inError;
  } cases[] = {
      {"nothing to clean", {L"/preview"}, L"/clean FOLDER is missing"},
      {"no folder after /clean", {L"/clean"}, L"needs the folder"},
      {"a blank folder", {L"/clean", L"  "}, L"needs the folder"},
      {"an unknown mask", {L"/clean", L"C:\\", L"/mask:*.LOG"}, L"\"*.LOG\" is not one of the standard masks"},
      {"an empty mask list", {L"/clean", L"C:\\", L"/mask:;"}, L"at least one mask"},
      {"masks and an extension", {L"/clean", L"C:\\", L"/mask:*.TMP", L"/ext:LOG"}, L"not both"},
      {"an extension of eight", {L"/clean", L"C:\\", L"/ext:ABCDEFGH"}, L"1 to 7 characters"},
      {"a wildcard extension", {L"/clean", L"C:\\", L"/ext:T*P"}, L"cannot hold"},
      {"days not a number", {L"/clean", L"C:\\", L"/older:week"}, L"number of days"},
      {"negative days", {L"/clean", L"C:\\", L"/older:-1"}, L"number of days"},
      {"no days", {L"/clean", L"C:\\", L"/older:0"}, L"from 1 to 3650"},
      {"more days than the filter takes", {L"/clean", L"C:\\", L"/older:3651"}, L"from 1 to 3650"},
      {"no report name", {L"/clean", L"C:\\", L"/report:"}, L"needs a file name"},
      {"an unknown switch", {L"/clean", L"C:\\", L"/force"}, L"Unknown switch /force"},
      {"a value where none belongs", {L"/clean", L"C:\\", L"/preview:yes"}, L"Unknown switch"},
      {"a stray word", {L"/clean", L"C:\\", L"D:\\"}, L"is not a switch"},
      {"/? with more", {L"/?", L"/clean", L"C:\\"}, L"stands alone"},
      {"/clean twice", {L"/clean", L"C:\\", L"/clean", L"D:\\"}, L"twice"},
      {"a switch for the folder", {L"/clean", L"/preview"}, L"/preview is a switch, not a folder."},
      {"a dash switch for the folder", {L"/clean", L"-older:3", L"C:\\"}, L"(a folder of that name is written .\\-older:3)"},
      {"a drive alone", {L"/clean", L"C:"}, L"\"C:\" depends on the current folder of drive C:; give the folder's full path, such as C:\\."},
      {"a drive-relative folder", {L"/preview", L"/clean", L"d:Temp"}, L"such as d:\\Temp."},
  };
  for (const Case& c : cases) {
    const TCommandLineParse parse = ParseCommandLine(c.args);
    EXPECT_FALSE(parse.Request) << c.label;
    EXPECT_NE(parse.Error.find(c.inError), std::wstring::npos) << c.label << ": " << testing::PrintToString(parse.Error);
  }
  // /? on its own parses to a request with Help set; with other arguments it is refused above.
  const TCommandLineParse help = ParseCommandLine({L"/?"});
  ASSERT_TRUE(help.Request);
  EXPECT_TRUE(help.Request->Help);
}

TEST(CommandLine, AFolderIsTakenAsGivenWhenItIsNoSwitchAndNoDriveRelativePath) {
  // Forward slashes, UNC paths, relative names, a lone slash and a letter without a colon are all
  // kept verbatim. ".\-old" is the form that gets a folder starting with a dash past the switch
  // check.
  for (const wchar_t* folder : {L"C:\\", L"c:/Temp", L"\\\\srv\\share", L".\\-old", L"Temp", L"\\Temp", L"/", L"C"}) {
    const TCommandLineParse parse = ParseCommandLine({L"/clean", folder, L"/preview"});
    ASSERT_TRUE(parse.Request) << testing::PrintToString(std::wstring(folder)) << testing::PrintToString(parse.Error);
    EXPECT_EQ(parse.Request->Folder, folder);
    EXPECT_TRUE(parse.Request->Preview);
  }
}

TEST(CommandLine, TheUsageNamesEveryExitCode) {
  const std::wstring usage = UsageText();
  // Each code must stand after a blank or line break and before a blank, so a code is found as a
  // number of its own and not as a digit inside another.
  for (int code : {ceAllRemoved, ceSomeFailed, ceBadArguments, ceFolderUnusable, ceProgramDamaged, ceKeepListUnreadable})
    EXPECT_TRUE(usage.find(L" " + std::to_wstring(code) + L" ") != std::wstring::npos ||
                usage.find(L"\n" + std::to_wstring(code) + L" ") != std::wstring::npos)
        << code;
}

TEST(CommandLine, ReportRecordsQuoteWhatCsvNeedsAndAreUtf8) {
  // The header begins with the UTF-8 byte order mark, and every record ends in CR LF.
  EXPECT_EQ(CsvHeader(), "\xEF\xBB\xBFpath,size,outcome,reason\r\n");
  EXPECT_EQ(CsvRecord(L"C:\\a\\b.tmp", 12, L"recycled", L""), "C:\\a\\b.tmp,12,recycled,\r\n");
  // A field holding a comma or a quote is wrapped in quotes with its inner quotes doubled. The
  // reason, with its colon and blanks, stays bare.
  EXPECT_EQ(CsvRecord(L"C:\\a,b\\\"q\".tmp", 0, L"failed", L"Not removed: access denied."),
            "\"C:\\a,b\\\"\"q\"\".tmp\",0,failed,Not removed: access denied.\r\n");
  // Cyrillic, and a character outside the basic plane (a surrogate pair in UTF-16).
  EXPECT_EQ(CsvRecord(L"\u0444.tmp", 1, L"deleted", L""), "\xD1\x84.tmp,1,deleted,\r\n");
  EXPECT_EQ(ToUtf8(std::wstring(L"\U0001F600")), "\xF0\x9F\x98\x80");
}

TEST(CommandLine, TheExitCodeSaysWhetherEveryFileWent) {
  // Default totals, with nothing found, count as all removed.
  TCleanTotals totals;
  EXPECT_EQ(ExitCodeOf(totals), ceAllRemoved) << "nothing found";
  totals.Found = totals.Removed = 3;
  EXPECT_EQ(ExitCodeOf(totals), ceAllRemoved);
  // Any failure turns the code into ceSomeFailed, even though Removed equals Found.
  totals.Failed = 1;
  EXPECT_EQ(ExitCodeOf(totals), ceSomeFailed);
}

}  // namespace
