// Settings through the real profile functions, in the INI file beside the test executable.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Settings.h"
#include "engine/MaskSet.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"
#include "tests/win/support/WinTestSupport.h"

namespace {

// Each test starts and ends with no INI file beside the test executable. LoadSettings reports this
// same path as SettingsFileName, so it reads and writes the file that path names.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = ReplaceExtension(ExecutablePath(), L".ini");
    // Deleting the file first keeps a file left by an earlier test or run from changing what
    // LoadSettings finds. The call's failure when no file exists is not checked.
    DeleteFileW(path.c_str());
  }
  void TearDown() override { DeleteFileW(path.c_str()); }
  void Write(const std::string& text) {
    // CREATE_ALWAYS truncates any existing file. The text is written byte for byte with no
    // encoding mark, so each test chooses its own CRLF line ends and letter case.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(f);
  }
  std::string Read() {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // At most 64 KiB is read, and the string is cut to the count actually read. If the file cannot
    // be opened, ReadFile fails, the count stays 0 and the text is empty, so every later find
    // check fails.
    std::string text(65536, '\0');
    DWORD read = 0;
    ReadFile(f, text.data(), DWORD(text.size()), &read, nullptr);
    CloseHandle(f);
    text.resize(read);
    return text;
  }
  std::wstring path;
};

TEST_F(SettingsTest, NoFileGivesDefaultsAndTheFirstSaveWritesAllTenKeys) {
  TPreferences preferences = LoadSettings();
  EXPECT_FALSE(preferences.SettingsFileExisted);
  EXPECT_EQ(preferences.SettingsFileName, path);
  EXPECT_EQ(preferences.Language, LangEnglish);
  EXPECT_TRUE(preferences.ShowAttention);
  EXPECT_EQ(preferences.Masks.Selection, (std::array<bool, 8>{false, true, false, true, false, false, false, true}));

  preferences.ShowAttention = false;
  preferences.Masks.Selection[0] = true;
  SaveSettings(preferences);
  std::string text = Read();
  // The expected lines follow from the changes and defaults: ShowAttention false gives Param_0=0,
  // and Selection[0] set gives Param_1=1. The default selection {f,t,f,t,f,f,f,t} then gives
  // Param_2=1, Param_4=1 and Param_8=1, with the rest 0. English is written as Param__=0.
  for (const char* line : {"[Parameters]", "Param__=0", "Param_0=0", "Param_1=1", "Param_2=1", "Param_3=0",
                           "Param_4=1", "Param_5=0", "Param_6=0", "Param_7=0", "Param_8=1"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

  preferences = LoadSettings();
  EXPECT_TRUE(preferences.SettingsFileExisted);
  EXPECT_FALSE(preferences.ShowAttention);
  EXPECT_TRUE(preferences.Masks.Selection[0]);
}

TEST_F(SettingsTest, LanguageValuesFollowTheIntegerRule) {
  struct Case {
    const char* value;
    TLanguage expected;
  } cases[] = {{"5", LangRussian}, {"0x1", LangRussian}, {"$1", LangRussian}, {"-1", LangRussian},
               {"yes", LangEnglish}, {"", LangEnglish}, {"0", LangEnglish}, {"0x", LangEnglish},
               {"1.0", LangEnglish}, {"0x0", LangEnglish}};
  for (const auto& c : cases) {
    Write(std::string("[Parameters]\r\nParam__=") + c.value + "\r\n");
    EXPECT_EQ(LoadSettings().Language, c.expected) << "Param__=" << c.value;
  }
}

TEST_F(SettingsTest, AMissingKeyTakesItsDefaultAndNamesIgnoreCase) {
  Write("[parameters]\r\nPARAM_1=1\r\nParam_2=0\r\nParam_4=0\r\nParam_5=1\r\nParam_6=1\r\nParam_7=1\r\nParam_8=0\r\n");
  const TPreferences preferences = LoadSettings();
  // Section and key names match in any case. Param_3 is missing, so Selection[2] keeps its default
  // of false, while each key given sets Selection[n-1] for Param_n.
  EXPECT_EQ(preferences.Masks.Selection, (std::array<bool, 8>{true, false, false, false, true, true, true, false}));
  EXPECT_TRUE(preferences.ShowAttention);  // Param_0 missing
}

TEST_F(SettingsTest, OtherSectionsAndKeysSurviveASave) {
  Write("[Window]\r\nLeft=10\r\n[Parameters]\r\nExtra=keep me\r\nParam_3=1\r\n[Tail]\r\nX=y\r\n");
  SaveSettings(LoadSettings());
  const std::string text = Read();
  // Saving rewrites only this program's keys. The unknown key stays in [Parameters], the other
  // sections keep their place around it, and the absent language key is written as 0.
  for (const char* line : {"[Window]", "Left=10", "Extra=keep me", "[Tail]", "X=y", "Param_3=1", "Param__=0"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_LT(text.find("[Window]"), text.find("[Parameters]"));
  EXPECT_LT(text.find("[Parameters]"), text.find("[Tail]"));
}

TEST_F(SettingsTest, TheAgeFilterHasKeysOfItsOwnThatOlderFilesLack) {
  struct Case {
    const char* file;
    bool on;
    uint32_t days;
  } cases[] = {
      {"[Parameters]\r\nParam_1=1\r\n", false, DefaultAgeFilterDays},  // written by an older version
      {"[Parameters]\r\nAgeFilter=1\r\nAgeFilterDays=0x10\r\n", true, 16},
      {"[Parameters]\r\nAgeFilter=1\r\nAgeFilterDays=0\r\n", true, DefaultAgeFilterDays},
      {"[Parameters]\r\nAgeFilter=0\r\nAgeFilterDays=3651\r\n", false, DefaultAgeFilterDays},
      {"[Parameters]\r\nAgeFilter=yes\r\nAgeFilterDays=3650\r\n", false, 3650},
  };
  for (const auto& c : cases) {
    Write(c.file);
    const TPreferences preferences = LoadSettings();
    EXPECT_EQ(preferences.AgeFilterOn, c.on) << c.file;
    EXPECT_EQ(preferences.AgeFilterDays, c.days) << c.file;
  }
  Write("[Parameters]\r\nFuture=kept\r\n");
  TPreferences preferences = LoadSettings();
  preferences.AgeFilterOn = true;
  preferences.AgeFilterDays = 30;
  SaveSettings(preferences);
  const std::string text = Read();
  for (const char* line : {"Future=kept", "AgeFilter=1", "AgeFilterDays=30"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  preferences = LoadSettings();
  EXPECT_TRUE(preferences.AgeFilterOn);
  EXPECT_EQ(preferences.AgeFilterDays, 30u);
}

TEST_F(SettingsTest, AnUnwritableFileFailsWithTheFileName) {
  TPreferences preferences = LoadSettings();
  preferences.SettingsFileName = L"C:\\no-such-folder-for-scourly\\Scourly.ini";
  try {
    SaveSettings(preferences);
    FAIL() << "saving into a missing folder must fail";
  } catch (const EIniWriteError& e) {
    // The failure surfaces as EIniWriteError, and its message carries the full file name that
    // could not be written.
    EXPECT_EQ(e.Message(), L"Unable to write to C:\\no-such-folder-for-scourly\\Scourly.ini");
  }
}

}  // namespace
