// The properties command: "not found" in the program's message window, or the shell's sheet.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/Catalogue.h"
#include "system/Shell.h"
#include "tests/win/support/SystemTestSupport.h"
#include "ui/common/MessageWindow.h"

using namespace systest;

namespace {


class ShowPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeUniqueFolder(L"scourly-properties-");
    ASSERT_FALSE(root_.empty());
    ASSERT_TRUE(WriteFileBytes(root_ + L"file.txt", "x"));
    ASSERT_TRUE(CreateDirectoryW((root_ + L"folder").c_str(), nullptr));
  }
  void TearDown() override {
    DeleteFileW((root_ + L"file.txt").c_str());
    RemoveDirectoryW((root_ + L"folder").c_str());
    RemoveDirectoryW(root_.c_str());
  }
  std::wstring root_;
};

TEST_F(ShowPropertiesTest, MissingTargetsShowNotFoundInTheMessageWindow) {
  struct Case {
    const char* label;
    std::wstring path;
    const LangPair& message;
    TPropertiesResult result;
  };
  const Case cases[] = {
      {"missing file", root_ + L"missing.txt", msgFileNotFound, TPropertiesResult::FileNotFound},
      {"missing folder", root_ + L"missing\\", msgPathNotFound, TPropertiesResult::PathNotFound},
      {"a file named as a folder", root_ + L"file.txt\\", msgPathNotFound, TPropertiesResult::PathNotFound},
      {"a folder without its backslash", root_ + L"folder", msgFileNotFound, TPropertiesResult::FileNotFound},
  };
  for (TLanguage language : {LangEnglish, LangRussian}) {
    TPreferences preferences;
    preferences.Language = language;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      EXPECT_EQ(ShowProperties(c.path), c.result);
      ModalCall modal([&] { ShowPropertiesOrNotFound(preferences, c.path); });
      HWND window = WaitForThreadWindow(modal.ThreadId(), L"TfrmOrvoMsg");
      ASSERT_TRUE(window);
      EXPECT_TRUE(WaitFor([&] { return ChildWithText(window, c.message.Text[language]) != nullptr; }))
          << "language " << int(language);
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
      ASSERT_TRUE(modal.WaitFinished());
    }
  }
}

// Wine 8 answers the "properties" verb with a failure and shows no sheet, so only the
// program's side is checked here: an existing file or folder goes to the shell, no message.
TEST_F(ShowPropertiesTest, ExistingTargetsGoToTheShell) {
  for (const std::wstring& path : {root_ + L"file.txt", root_ + L"folder\\"}) {
    const TPreferences preferences;
    ModalCall modal([&] { ShowPropertiesOrNotFound(preferences, path); });
    // Whatever sheet the shell shows, the program's message window never appears.
    HWND sheet = nullptr;
    WaitFor([&] {
      EXPECT_EQ(FindVisibleThreadWindow(modal.ThreadId(), L"TfrmOrvoMsg"), nullptr) << Narrow(path);
      sheet = FindVisibleThreadWindow(modal.ThreadId(), L"#32770");
      return sheet != nullptr || modal.WaitFinished(0);
    }, 5000);
    if (sheet) PostMessageW(sheet, WM_CLOSE, 0, 0);
    ASSERT_TRUE(modal.WaitFinished());
  }
}

}  // namespace
