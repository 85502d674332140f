// Settings through the real profile functions, in the INI file beside the test executable.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/MaskSet.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"
#include "tests/win/support/WinTestSupport.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = ReplaceExtension(ExecutablePath(), L".ini");
    DeleteFileW(path.c_str());
    Reset();
  }
  void TearDown() override {
    DeleteFileW(path.c_str());
    Reset();
  }
  static void Reset() {
    ResetMaskSet();
    CurrentLanguage = LangEnglish;
    ShowAttention = true;
    AgeFilterOn = false;
    AgeFilterDays = DefaultAgeFilterDays;
  }
  void Write(const std::string& text) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(f);
  }
  std::string Read() {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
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
  CurrentLanguage = LangRussian;  // must come back as English
  MaskSelection.fill(true);
  ResetMaskSet();
  LoadSettings();
  EXPECT_FALSE(SettingsFileExisted);
  EXPECT_EQ(SettingsFileName, path);
  EXPECT_EQ(CurrentLanguage, LangEnglish);
  EXPECT_TRUE(ShowAttention);
  EXPECT_EQ(MaskSelection, (std::array<bool, 8>{false, true, false, true, false, false, false, true}));

  ShowAttention = false;
  MaskSelection[0] = true;
  SaveSettings();
  std::string text = Read();
  for (const char* line : {"[Parameters]", "Param__=0", "Param_0=0", "Param_1=1", "Param_2=1", "Param_3=0",
                           "Param_4=1", "Param_5=0", "Param_6=0", "Param_7=0", "Param_8=1"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

  Reset();
  LoadSettings();
  EXPECT_TRUE(SettingsFileExisted);
  EXPECT_FALSE(ShowAttention);
  EXPECT_TRUE(MaskSelection[0]);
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
    CurrentLanguage = LangEnglish;
    LoadSettings();
    EXPECT_EQ(CurrentLanguage, c.expected) << "Param__=" << c.value;
  }
}

TEST_F(SettingsTest, AMissingKeyTakesItsDefaultAndNamesIgnoreCase) {
  Write("[parameters]\r\nPARAM_1=1\r\nParam_2=0\r\nParam_4=0\r\nParam_5=1\r\nParam_6=1\r\nParam_7=1\r\nParam_8=0\r\n");
  LoadSettings();
  EXPECT_EQ(MaskSelection, (std::array<bool, 8>{true, false, false, false, true, true, true, false}));
  EXPECT_TRUE(ShowAttention);  // Param_0 missing
}

TEST_F(SettingsTest, OtherSectionsAndKeysSurviveASave) {
  Write("[Window]\r\nLeft=10\r\n[Parameters]\r\nExtra=keep me\r\nParam_3=1\r\n[Tail]\r\nX=y\r\n");
  LoadSettings();
  SaveSettings();
  const std::string text = Read();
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
    AgeFilterOn = true;
    AgeFilterDays = 1;
    LoadSettings();
    EXPECT_EQ(AgeFilterOn, c.on) << c.file;
    EXPECT_EQ(AgeFilterDays, c.days) << c.file;
  }
  Write("[Parameters]\r\nFuture=kept\r\n");
  LoadSettings();
  AgeFilterOn = true;
  AgeFilterDays = 30;
  SaveSettings();
  const std::string text = Read();
  for (const char* line : {"Future=kept", "AgeFilter=1", "AgeFilterDays=30"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  Reset();
  LoadSettings();
  EXPECT_TRUE(AgeFilterOn);
  EXPECT_EQ(AgeFilterDays, 30u);
}

TEST_F(SettingsTest, AnUnwritableFileFailsWithTheFileName) {
  LoadSettings();
  SettingsFileName = L"C:\\no-such-folder-for-scourly\\Scourly.ini";
  try {
    SaveSettings();
    FAIL() << "saving into a missing folder must fail";
  } catch (const EIniWriteError& e) {
    EXPECT_EQ(e.Message(), L"Unable to write to C:\\no-such-folder-for-scourly\\Scourly.ini");
  }
}

}  // namespace
