// System folder look-ups and the folder chooser against the real system.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "app/Catalogue.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/SystemFolders.h"
#include "tests/win/support/FolderChooserSupport.h"
#include "tests/win/support/SystemTestSupport.h"

using namespace systest;

namespace {

// The Windows folder as the system reports it, with no trailing backslash. It is the base for the
// expected paths below.
std::wstring WindowsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetWindowsDirectoryW(buffer, MAX_PATH);
  return buffer;
}

// True only when the attributes could be read and the directory bit is set. A missing path gives
// INVALID_FILE_ATTRIBUTES, which makes it false.
bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(GetSystemPath, TempFolderEndsWithExactlyOneBackslash) {
  const std::wstring temp = GetSystemPath(spTempDir, true);
  // At least four characters, so temp[size - 2] exists and a real path such as "C:\x\" fits.
  ASSERT_GE(temp.size(), 4u);
  EXPECT_EQ(temp.back(), L'\\');
  EXPECT_NE(temp[temp.size() - 2], L'\\');
  EXPECT_EQ(temp, TempFolder()) << "the system's temp path already ends with one";
  EXPECT_TRUE(IsFolder(temp));
}

TEST(GetSystemPath, FoldersFollowTheWindowsFolder) {
  const std::wstring windows = WindowsFolder();
  // The drive is the first two characters, for example "C:" from "C:\windows".
  const std::wstring drive = windows.substr(0, 2);
  struct Case {
    const char* label;
    tSystemPath kind;
    std::wstring expected;
  };
  const Case cases[] = {
      {"Windows", spWindowsDir, windows},
      {"Program Files: fixed name on the Windows drive", spProgramFiles, drive + L"\\Program Files"},
      {"Inf", spInfDir, windows + L"\\Inf"},
      {"Fonts", spFontsDir, windows + L"\\Fonts"},
  };
  for (const auto& c : cases) {
    // Each kind is checked in both forms. Asking for the separator must add exactly one backslash
    // to the plain form.
    EXPECT_EQ(GetSystemPath(c.kind, false), c.expected) << c.label;
    EXPECT_EQ(GetSystemPath(c.kind, true), c.expected + L"\\") << c.label;
  }
  const std::wstring system = GetSystemPath(spSystemDir, false);
  EXPECT_TRUE(IsFolder(system)) << Narrow(system);
  // rfind from position 0 finds the Windows folder only at the start, so this is a prefix test.
  EXPECT_EQ(system.rfind(windows, 0), 0u) << "the system folder lies in the Windows folder";
}

TEST(GetSystemPath, CurrentFolderFollowsTheProcess) {
  wchar_t saved[MAX_PATH] = {};
  // The process's current folder is saved so it can be restored before the test ends.
  GetCurrentDirectoryW(MAX_PATH, saved);
  const std::wstring folder = MakeUniqueFolder(L"scourly-current-");
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  EXPECT_EQ(GetSystemPath(spCurrentDir, true), folder);
  // The folder made here ends with a backslash, so the form without a separator is the same text
  // less its last character.
  EXPECT_EQ(GetSystemPath(spCurrentDir, false), folder.substr(0, folder.size() - 1));
  // The current folder is restored first, because Windows will not remove a folder that is a
  // process's current directory.
  SetCurrentDirectoryW(saved);
  RemoveDirectoryW(folder.c_str());
}

// Sets, removes and restores one value of the per-user Shell Folders key.
class ShellFolderValue : public ::testing::Test {
 protected:
  // Per-user key, so the test needs no machine-wide rights.
  static constexpr const wchar_t* Key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  static constexpr int Index = 14;  // "Templates"
  // Opens or creates the key and keeps any existing value, up to 4096 bytes, with its type.
  // hadValue_ records whether there was one to put back.
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
    DWORD size = sizeof saved_;
    hadValue_ = RegQueryValueExW(key_, ShellFolderNames[Index], nullptr, &savedType_, saved_, &size) == ERROR_SUCCESS;
    // The byte count RegQueryValueExW reported, so TearDown writes back exactly that much.
    savedSize_ = size;
  }
  // Puts back the saved value, or deletes the one the test made, so the user's registry ends as it
  // was found.
  void TearDown() override {
    if (hadValue_)
      RegSetValueExW(key_, ShellFolderNames[Index], 0, savedType_, saved_, savedSize_);
    else
      RegDeleteValueW(key_, ShellFolderNames[Index]);
    RegCloseKey(key_);
  }
  // The size includes the terminating null. "C:\Somewhere" is 12 characters, so 13 * 2 = 26 bytes
  // are written.
  void SetText(const std::wstring& text) {
    RegSetValueExW(key_, ShellFolderNames[Index], 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD((text.size() + 1) * sizeof(wchar_t)));
  }
  HKEY key_ = nullptr;
  bool hadValue_ = false;
  DWORD savedType_ = 0, savedSize_ = 0;
  BYTE saved_[4096] = {};
};

TEST_F(ShellFolderValue, ReadsTheValueAndAppliesTheSeparator) {
  SetText(L"C:\\Somewhere\\Templates");
  EXPECT_EQ(GetShellFolder(Index, false), L"C:\\Somewhere\\Templates");
  EXPECT_EQ(GetShellFolder(Index, true), L"C:\\Somewhere\\Templates\\");
  // A value that already ends in a backslash gets none added.
  SetText(L"C:\\Somewhere\\");
  EXPECT_EQ(GetShellFolder(Index, true), L"C:\\Somewhere\\") << "never doubled";
}

TEST_F(ShellFolderValue, MissingValueGivesALoneBackslash) {
  // With the value gone, the plain form is empty and the separator form is the backslash alone.
  RegDeleteValueW(key_, ShellFolderNames[Index]);
  EXPECT_EQ(GetShellFolder(Index, false), L"");
  EXPECT_EQ(GetShellFolder(Index, true), L"\\");
}

TEST_F(ShellFolderValue, ValueThatIsNotTextRaises) {
  const DWORD number = 7;
  // A REG_DWORD where text is expected must raise EFailure rather than give a path.
  RegSetValueExW(key_, ShellFolderNames[Index], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  EXPECT_THROW(GetShellFolder(Index, true), EFailure);
}

TEST(GetShellFolder, IndexOutsideTheTableRaises) {
  // Valid indices run from 0 to ShellFolderCount - 1, so both ends just outside that range are
  // tried.
  EXPECT_THROW(GetShellFolder(-1, false), EFailure);
  EXPECT_THROW(GetShellFolder(ShellFolderCount, false), EFailure);
}

TEST(GetSpecialFolder, RecycleBinHasItsParsingNameAndADisplayName) {
  tSpecialFolderNameIcon bin;
  // A value the lookup would not leave in place, so the test can tell that the index was written.
  bin.IconIndex = -7;
  GetSpecialFolder(RecycleBinRow, bin);
  // CompareStringOrdinal with TRUE ignores case, since the shell may report the name in another
  // case.
  EXPECT_EQ(CompareStringOrdinal(bin.ParsingName.c_str(), -1, L"::{645FF040-5081-101B-9F08-00AA002F954E}", -1, TRUE),
            CSTR_EQUAL)
      << Narrow(bin.ParsingName);
  EXPECT_FALSE(bin.DisplayName.empty());
  EXPECT_NE(bin.IconIndex, -7) << "the icon index is looked up";
}

TEST(GetSpecialFolder, FileSystemFolderGivesItsPath) {
  tSpecialFolderNameIcon fonts;
  GetSpecialFolder(12, fonts);  // CSIDL_FONTS
  EXPECT_EQ(CompareStringOrdinal(fonts.ParsingName.c_str(), -1, (WindowsFolder() + L"\\Fonts").c_str(), -1, TRUE),
            CSTR_EQUAL)
      << Narrow(fonts.ParsingName);
  EXPECT_FALSE(fonts.DisplayName.empty());
  EXPECT_GE(fonts.IconIndex, 0);
}

TEST(GetSpecialFolder, RowOutsideTheTableRaises) {
  tSpecialFolderNameIcon folder;
  EXPECT_THROW(GetSpecialFolder(SpecialFolderCount, folder), EFailure);
}

TEST(GetDisplayName, FormsOfAFolderInTheDesktop) {
  ComPtr<IShellFolder> desktop;
  ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.Put())));
  const std::wstring folder = MakeUniqueFolder(L"scourly-names-");
  CoTaskMemPtr<ITEMIDLIST> list;
  ASSERT_TRUE(SUCCEEDED(SHParseDisplayName(folder.c_str(), nullptr, list.Put(), 0, nullptr)));
  // Form 2 gives the full path. WithSeparator adds the trailing backslash that the folder made
  // here carries.
  const std::wstring parsing = GetDisplayName(desktop.Get(), list.Get(), 2);
  EXPECT_EQ(WithSeparator(parsing), folder);
  // For "C:\T\scourly-names-1\", dropping the last character gives "C:\T\scourly-names-1". The
  // rfind, starting at size - 2, finds the backslash before the name, so "scourly-names-1" is what
  // remains.
  const std::wstring name = folder.substr(0, folder.size() - 1).substr(folder.rfind(L'\\', folder.size() - 2) + 1);
  EXPECT_EQ(GetDisplayName(desktop.Get(), list.Get(), 0), name);
  EXPECT_EQ(GetDisplayName(desktop.Get(), nullptr, 0), L"") << "no item, no name";
  EXPECT_EQ(GetDisplayName(desktop.Get(), list.Get(), 3), L"") << "no such form";
  RemoveDirectoryW(folder.c_str());
}


// Shows the chooser on a thread of its own with an owner window of that thread.
class FolderChooser {
 public:
  // folder_, owner_ and result_ are declared before modal_, so they are set up before modal_
  // receives the call that uses them. dialog_ is assigned in the body, once a #32770 dialog shows
  // on the call's thread or the 20-second wait ends.
  FolderChooser(std::wstring start, std::wstring title)
      : folder_(std::move(start)),
        modal_([this, title] {
          owner_ = CreateTestWindow();
          result_ = BrowseForFolder(owner_, folder_, title);
          DestroyWindow(owner_);
        }) {
    // The shell's first dialog of a run may take long to come up on a cold machine.
    dialog_ = WaitForThreadWindow(modal_.ThreadId(), L"#32770", 20000);
  }
  HWND Dialog() const { return dialog_; }
  HWND Owner() const { return owner_; }
  // Selects a folder the way the chooser's own callers do, then presses OK.
  void Choose(const std::wstring& path) { SelectInChooser(dialog_, path); }
  void Cancel() { PostMessageW(GetDlgItem(dialog_, IDCANCEL), BM_CLICK, 0, 0); }
  // Waits for the call on the chooser's thread to end. Result and Folder should only be read after
  // this returns true.
  bool Finish() { return modal_.WaitFinished(); }
  bool Result() const { return result_; }
  const std::wstring& Folder() const { return folder_; }

 private:
  std::wstring folder_;
  // Atomic because it is written on the chooser's thread and read by the test's thread through
  // Owner.
  std::atomic<HWND> owner_{nullptr};
  bool result_ = false;
  ModalCall modal_;
  HWND dialog_ = nullptr;
};

TEST(BrowseForFolder, CancelLeavesTheFolderAndGivesFalse) {
  FolderChooser chooser(L"C:\\unchanged\\", L"Pick one");
  ASSERT_TRUE(chooser.Dialog());
  // The dialog must be owned by the window made on its own thread.
  EXPECT_EQ(GetWindow(chooser.Dialog(), GW_OWNER), chooser.Owner());
  EXPECT_TRUE(ChildWithText(chooser.Dialog(), L"Pick one")) << "the given title";
  chooser.Cancel();
  ASSERT_TRUE(chooser.Finish());
  EXPECT_FALSE(chooser.Result());
  EXPECT_EQ(chooser.Folder(), L"C:\\unchanged\\");
}

TEST(BrowseForFolder, ChosenFolderComesBackWithOneBackslash) {
  const std::wstring folder = MakeUniqueFolder(L"scourly-chosen-");
  struct Case {
    const char* label;
    std::wstring select;
    std::wstring expected;
  };
  // The ordinary folder is selected without its backslash and must come back with exactly one. The
  // drive root must stay "C:\", not gain a second backslash.
  const Case cases[] = {
      {"ordinary folder", folder.substr(0, folder.size() - 1), folder},
      {"drive root keeps its single backslash", L"C:\\", L"C:\\"},
  };
  for (const auto& c : cases) {
    // An empty start folder, so the chooser opens at its default place.
    FolderChooser chooser(L"", L"Pick one");
    ASSERT_TRUE(chooser.Dialog()) << c.label;
    chooser.Choose(c.select);
    ASSERT_TRUE(chooser.Finish()) << c.label;
    EXPECT_TRUE(chooser.Result()) << c.label;
    EXPECT_EQ(CompareStringOrdinal(chooser.Folder().c_str(), -1, c.expected.c_str(), -1, TRUE), CSTR_EQUAL)
        << c.label << ": " << Narrow(chooser.Folder());
  }
  RemoveDirectoryW(folder.c_str());
}

TEST(BrowseForFolder, TitleShowsInEitherLanguage) {
  // The title comes from the catalogue in each language, and it must show as a child window's
  // text.
  for (TLanguage language : {LangEnglish, LangRussian}) {
    FolderChooser chooser(L"", msgSelectSourceFolder.Text[language]);
    ASSERT_TRUE(chooser.Dialog());
    EXPECT_TRUE(ChildWithText(chooser.Dialog(), msgSelectSourceFolder.Text[language])) << "language " << int(language);
    chooser.Cancel();
    ASSERT_TRUE(chooser.Finish());
  }
}

}  // namespace
