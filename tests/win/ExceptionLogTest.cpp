// The exception log on real files, with the failure box answered as a user would.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ExceptionLog.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"
#include "tests/win/support/WinTestSupport.h"

namespace {

// Reads at most 64 KiB in a single ReadFile call and trims the buffer to the bytes actually read.
// A file that cannot be opened gives an empty string, which the tests then see as missing fields
// rather than a crash.
std::string ReadAll(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::string text(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(f, text.data(), DWORD(text.size()), &read, nullptr);
  CloseHandle(f);
  text.resize(read);
  return text;
}

// Splits one log entry at its tabs. It starts with one empty field, so text without a tab gives
// one field and "a\tb" gives two. A trailing '\r' stays in the last field, which the checks below
// rely on.
std::vector<std::string> Fields(const std::string& entry) {
  std::vector<std::string> out(1);
  for (char c : entry) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

class ExceptionLogTest : public ::testing::Test {
 protected:
  // A failure reported as the program's sink reports it, to the log at logFile.
  void Raise(const std::exception_ptr& failure) {
    // The handler is built for each Raise from the current logFile, so a test can point logFile
    // elsewhere between reports. The sink scope routes the report to it only while ReportFailure
    // runs.
    tExceptClass handler(logFile);
    const TFailureSinkScope sink(handler);
    ReportFailure(failure);
  }
  TempFolder folder{L"log"};
  std::wstring logFile = folder.Path() + L"Scourly.log";
};

TEST_F(ExceptionLogTest, EntriesAreAppendedWithCarriageReturnsOnly) {
  BoxWatcher boxes;
  Raise(std::make_exception_ptr(EIniWriteError(L"Unable to write to C:\\x\\Scourly.ini")));
  Raise(std::make_exception_ptr(std::runtime_error("second failure.")));
  const std::string log = ReadAll(logFile);
  // Two reports give exactly two carriage returns, no line feed, and a '\r' as the last character,
  // so each entry ends with '\r' alone.
  ASSERT_EQ(std::count(log.begin(), log.end(), '\r'), 2) << log;
  EXPECT_EQ(log.find('\n'), std::string::npos);
  EXPECT_EQ(log.back(), '\r');
  const std::string first = log.substr(0, log.find('\r'));
  const auto f = Fields(first);
  // The four fields are the program name, the date and time, an address of 8 hex digits, and the
  // message with a full stop added.
  ASSERT_EQ(f.size(), 4u) << first;
  EXPECT_EQ(f[0], "win_tests.exe");
  EXPECT_NE(f[1].find(' '), std::string::npos) << "date and time joined by a blank: " << f[1];
  EXPECT_EQ(f[2].size(), 8u);
  EXPECT_EQ(f[2].find_first_not_of("0123456789ABCDEF"), std::string::npos) << f[2];
  EXPECT_NE(f[2], "00000000") << "our own failures carry the raising address";
  EXPECT_EQ(f[3], "Unable to write to C:\\x\\Scourly.ini.");
  // The second entry starts just after the first '\r'. Fields keeps its closing '\r', hence the
  // "\r" in the expected message.
  const auto second = Fields(log.substr(log.find('\r') + 1));
  EXPECT_EQ(second[3], "second failure.\r");

  // The failure boxes appear apart from Raise returning, so the test waits until both have been
  // seen.
  ASSERT_TRUE(WaitFor([&] { return boxes.Boxes().size() == 2; }));
  const auto shown = boxes.Boxes();
  EXPECT_EQ(shown[0].Caption, L" Scourly");
  EXPECT_EQ(shown[0].Text, L"Exception condition: EIniWriteError\r\n\r\nPlease call me up: " + std::wstring(MakerTelephone));
  EXPECT_EQ(shown[1].Text.rfind(L"Exception condition: std::runtime_error", 0), 0u) << shown[1].Text;
}

TEST_F(ExceptionLogTest, LongMessagesAreCutAndAnUnwritableLogIsPassedOver) {
  BoxWatcher boxes;
  Raise(std::make_exception_ptr(EFailure(std::wstring(300, L'm'))));
  const auto f = Fields(ReadAll(logFile));
  ASSERT_EQ(f.size(), 4u);
  // A 300-character message is cut to 260 characters, and no full stop is added after the cut.
  EXPECT_EQ(f[3], std::string(260, 'm') + "\r");

  // A path in a folder that does not exist: the log cannot be written, yet Raise returns and a
  // second box is still shown.
  logFile = L"C:\\no-such-folder-for-scourly\\Scourly.log";
  Raise(std::make_exception_ptr(EFailure(L"nowhere to write")));  // returns normally
  ASSERT_TRUE(WaitFor([&] { return boxes.Boxes().size() == 2; }));
}

TEST(LogEntry, Format) {
  struct Case {
    const char* label;
    std::wstring message, expected;
  } cases[] = {
      {"adds a full stop", L"Disk full", L"Disk full."},
      {"keeps one", L"Disk full.", L"Disk full."},
      {"empty stays empty", L"", L""},
      {"line breaks kept", L"a\r\nb", L"a\r\nb."},
      {"cut after the stop", std::wstring(260, L'x'), std::wstring(260, L'x')},
  };
  // With the address 0x4A2B, the third field reads 00004A2B: eight zero-padded upper-case hex
  // digits, then a tab before the formatted message.
  for (const auto& c : cases)
    EXPECT_EQ(BuildLogEntry(L"Scourly.exe", L"13.12.2026 11:00:00", 0x4A2Bu, c.message),
              L"Scourly.exe\t13.12.2026 11:00:00\t00004A2B\t" + c.expected + L"\r")
        << c.label;
}

}  // namespace
