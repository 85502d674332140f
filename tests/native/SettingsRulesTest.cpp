/*
 * Checks the pure rules behind the program's settings. These are how INI texts become integers and
 * booleans, how an ANSI and OEM code-page pair maps to a class, how the settings path is built
 * from the program path, and where the settings file goes given what was found on disk. Each test
 * runs a table of inputs through one function and compares each result with the expected one.
 */
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/SettingsPlace.h"
#include "system/ProgramValues.h"

namespace {

// Decimal numbers take an optional sign, and hexadecimal follows 0x, 0X or $. A 32-bit hex pattern
// wraps, so $ffffffff reads as -1, while 2147483648 and 0x100000000 do not fit and give no value.
// A prefix with no digits, a fraction or trailing letters also give no value.
TEST(IniValues, IntegersDecimalAndHexadecimal) {
  struct Case {
    const wchar_t* text;
    std::optional<int32_t> value;
  } cases[] = {
      {L"0", 0},          {L"5", 5},           {L"-1", -1},        {L"+7", 7},         {L"0x1", 1},
      {L"0X1f", 31},      {L"$FF", 255},       {L"$ffffffff", -1}, {L"2147483647", 2147483647},
      {L"-2147483648", INT32_MIN},             {L"2147483648", std::nullopt},      {L"0x100000000", std::nullopt},
      {L"", std::nullopt}, {L"yes", std::nullopt}, {L"0x", std::nullopt}, {L"$", std::nullopt},
      {L"1.0", std::nullopt}, {L"12a", std::nullopt}, {L"-", std::nullopt}, {L"0xg", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
}

// Any parsed integer other than zero is true, and zero is false. Only text that does not parse
// returns the fallback, so "yes" follows the second argument.
TEST(IniValues, BooleansFallBackOnAnythingElse) {
  EXPECT_TRUE(ParseIniBool(L"5", false));
  EXPECT_TRUE(ParseIniBool(L"0x1", false));
  EXPECT_FALSE(ParseIniBool(L"0", true));
  EXPECT_TRUE(ParseIniBool(L"yes", true));
  EXPECT_FALSE(ParseIniBool(L"yes", false));
  EXPECT_FALSE(ParseIniBool(L"", false));
}

// The class depends on the pair, not on one page alone: ANSI 1252 gives 0 with OEM 437, 1 with 866
// or 855, and 2 with 862.
TEST(CodePages, Classes) {
  struct Case {
    unsigned ansi, oem;
    uint8_t expected;
  } cases[] = {{1251, 437, 1}, {1255, 866, 2}, {1252, 866, 1}, {1252, 855, 1},
               {1252, 862, 2}, {1252, 437, 0}, {1251, 862, 1}, {65001, 65001, 0}};
  for (const auto& c : cases) EXPECT_EQ(CodePageClassOf(c.ansi, c.oem), c.expected) << c.ansi << "/" << c.oem;
}

// The dot in the folder "x.y" is not taken as an extension, so ".ini" is appended to "tool".
TEST(Paths, ExtensionAndFileName) {
  EXPECT_EQ(ReplaceExtension(L"C:\\x\\Scourly.exe", L".ini"), L"C:\\x\\Scourly.ini");
  EXPECT_EQ(ReplaceExtension(L"C:\\x\\tool.exe", L".log"), L"C:\\x\\tool.log");
  EXPECT_EQ(ReplaceExtension(L"C:\\x.y\\tool", L".ini"), L"C:\\x.y\\tool.ini");
  EXPECT_EQ(FileNameOf(L"C:\\x\\Scourly.exe"), L"Scourly.exe");
}

// A writable file beside the program wins over everything. An existing app-data file beats
// creating a new file beside the program. With no application-data folder known, the place is
// beside the program.
TEST(SettingsPlace, PortableUnlessTheProgramFolderIsClosed) {
  constexpr auto Beside = TSettingsPlace::BesideProgram, AppData = TSettingsPlace::AppData;
  struct Case {
    const char* label;
    TSettingsProbe probe;  // beside exists, beside writable, app-data file exists, folder writable, app data known
    TSettingsPlace expected;
  } cases[] = {
      {"portable, first start", {false, false, false, true, true}, Beside},
      {"portable, settings kept", {true, true, false, true, true}, Beside},
      {"a writable file beside the program wins over the app-data one", {true, true, true, true, true}, Beside},
      {"installed, first start", {false, false, false, false, true}, AppData},
      {"installed, settings kept", {false, false, true, false, true}, AppData},
      {"an app-data file comes before a new file beside the program", {false, false, true, true, true}, AppData},
      {"a read-only file beside the program", {true, false, false, false, true}, AppData},
      {"a read-only file in a writable folder", {true, false, false, true, true}, Beside},
      {"no application-data folder at all", {false, false, false, false, false}, Beside},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseSettingsPlace(c.probe), c.expected) << c.label;
}

}  // namespace
