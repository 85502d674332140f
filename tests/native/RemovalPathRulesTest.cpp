/*
 * Table-driven checks of three path helpers: ExtendedLengthPath adding the long-path prefix,
 * IsPlainFilePath deciding which paths count as ordinary absolute file paths, and
 * WithoutLongPathPrefix removing the prefix again. Each table row carries a label that is streamed
 * into the failure message, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "system/RemovalPathRules.h"

namespace {

TEST(ExtendedLengthPath, Table) {
  struct Case {
    const char* label;
    const wchar_t* path;
    const wchar_t* extended;
  };
  const Case cases[] = {
      {"drive path", L"C:\\Temp\\a.tmp", L"\\\\?\\C:\\Temp\\a.tmp"},
      {"network path", L"\\\\server\\share\\a.tmp", L"\\\\?\\UNC\\server\\share\\a.tmp"},
      {"server name starting with a dot", L"\\\\.M\\share\\f.tmp", L"\\\\?\\UNC\\.M\\share\\f.tmp"},
      {"server name starting with a question mark", L"\\\\?M\\share\\f.tmp", L"\\\\?\\UNC\\?M\\share\\f.tmp"},
      {"already extended", L"\\\\?\\C:\\Temp\\a.tmp", L"\\\\?\\C:\\Temp\\a.tmp"},
      {"already extended network path", L"\\\\?\\UNC\\s\\sh\\a", L"\\\\?\\UNC\\s\\sh\\a"},
      {"device path", L"\\\\.\\C:", L"\\\\.\\C:"},
      {"relative", L"Temp\\a.tmp", L"Temp\\a.tmp"},
      {"drive-relative", L"C:Temp", L"C:Temp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.extended) << c.label;
}

// Plain, per this table, means a full drive path or a server-and-share path ending in a file name.
// No component may be empty, be a dot reference, or end in a dot or blank, and no wildcard, pipe,
// slash, stream colon or control character may appear. Leading blanks and non-ASCII letters pass.
TEST(IsPlainFilePath, Table) {
  struct Case {
    const char* label;
    const wchar_t* path;
    bool plain;
  };
  const Case cases[] = {
      {"drive path", L"C:\\Temp\\a.tmp", true},
      {"lower-case drive, blanks inside", L"d:\\My Files\\old copy.bak", true},
      {"Cyrillic", L"C:\\\u0414\u043e\u043a\\~\u0444.tmp", true},
      {"leading blank in a name", L"C:\\Temp\\ a.tmp", true},
      {"network path", L"\\\\server\\share\\dir\\a.tmp", true},
      {"file straight in a share", L"\\\\server\\share\\a.tmp", true},
      {"trailing dot", L"C:\\Temp\\a.tmp.", false},
      {"trailing blank", L"C:\\Temp\\a.tmp ", false},
      {"folder with a trailing dot", L"C:\\Temp.\\a.tmp", false},
      {"folder with a trailing blank", L"C:\\Temp \\a.tmp", false},
      {"parent reference", L"C:\\Temp\\..\\a.tmp", false},
      {"current reference", L"C:\\Temp\\.\\a.tmp", false},
      {"star", L"C:\\Temp\\*.tmp", false},
      {"question mark", L"C:\\Temp\\a?.tmp", false},
      {"DOS wildcard <", L"C:\\Temp\\a<.tmp", false},
      {"DOS wildcard >", L"C:\\Temp\\a>.tmp", false},
      {"DOS wildcard quote", L"C:\\Temp\\a\".tmp", false},
      {"pipe", L"C:\\Temp\\a|b.tmp", false},
      {"forward slash", L"C:\\Temp/a.tmp", false},
      {"stream", L"C:\\Temp\\a.tmp:data", false},
      {"control character", L"C:\\Temp\\a\tb.tmp", false},
      {"empty component", L"C:\\Temp\\\\a.tmp", false},
      {"trailing backslash", L"C:\\Temp\\", false},
      {"drive root", L"C:\\", false},
      {"drive-relative", L"C:a.tmp", false},
      {"relative", L"Temp\\a.tmp", false},
      {"rooted without a drive", L"\\Temp\\a.tmp", false},
      {"long-path prefix", L"\\\\?\\C:\\Temp\\a.tmp", false},
      {"device path", L"\\\\.\\C:\\Temp\\a.tmp", false},
      {"server without a share", L"\\\\server\\a.tmp", false},
      {"empty", L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainFilePath(c.path), c.plain) << c.label;
}

// Undoes both prefix forms, giving a network path back its double backslash, and leaves an
// unprefixed path alone.
TEST(WithoutLongPathPrefix, Table) {
  EXPECT_EQ(WithoutLongPathPrefix(L"\\\\?\\C:\\Temp\\a.tmp"), L"C:\\Temp\\a.tmp");
  EXPECT_EQ(WithoutLongPathPrefix(L"\\\\?\\UNC\\server\\share\\a.tmp"), L"\\\\server\\share\\a.tmp");
  EXPECT_EQ(WithoutLongPathPrefix(L"C:\\Temp\\a.tmp"), L"C:\\Temp\\a.tmp");
}

}  // namespace
