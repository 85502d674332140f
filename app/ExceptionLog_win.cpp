/*
 * Appends log entries and shows the failure box on Windows. LogNote and tExceptClass::AppException
 * both build an entry with BuildLogEntry, stamp it with the user's local date and time, and append
 * it through AppendToLog to the path LogPath picks. AppException first rethrows the failure to
 * learn its kind, message and address, then shows the box. Both catch everything, so no failure
 * leaves them.
 */
#include <windows.h>

#include "app/ExceptionLog.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "system/MessageBoxes.h"
#include "system/ProgramValues.h"

namespace {

// Short date and time in the user's locale formats, joined by a blank.
std::wstring LocalTimeText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t date[128] = L"", time[128] = L"";
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128, nullptr);
  GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &now, nullptr, time, 128);
  return std::wstring(date) + L' ' + time;
}

// Appends the entry in the ANSI code page with one write; a log that cannot be written is
// passed over: the program must keep running whatever happens to its log.
void AppendToLog(const std::wstring& path, const std::wstring& entry) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  // The first call only measures the ANSI bytes; characters the code page lacks become its default
  // character.
  const int size = WideCharToMultiByte(CP_ACP, 0, entry.data(), static_cast<int>(entry.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, entry.data(), static_cast<int>(entry.size()), bytes.data(), size, nullptr, nullptr);
  LARGE_INTEGER end{};
  // OPEN_ALWAYS keeps an existing log, so the write goes after moving to its end.
  if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_END)) return;
  DWORD written = 0;
  WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring Widen(const char* text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // n counts the terminating null, so the string holds n - 1 characters and the second call writes
  // the null into its terminator slot.
  std::wstring wide(n > 0 ? size_t(n - 1) : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return wide;
}

std::wstring LogPath(const std::wstring& logFileName) {
  // An empty name, or one of blanks and tabs only, counts as blank.
  if (logFileName.find_first_not_of(L" \t") == std::wstring::npos) return ReplaceExtension(ExecutablePath(), L".log");
  return logFileName;
}

}  // namespace

void LogNote(const std::wstring& logFileName, const std::wstring& message) noexcept {
  try {
    AppendToLog(LogPath(logFileName), BuildLogEntry(FileNameOf(ExecutablePath()), LocalTimeText(), 0, message));
  } catch (...) {
    // A note that cannot be written is lost; the caller goes on.
  }
}

tExceptClass::tExceptClass(std::wstring logFileName) : logFileName_(std::move(logFileName)) {}

void tExceptClass::AppException(const std::exception_ptr& failure) noexcept {
  try {
    std::wstring kind = L"Exception", message;
    uint32_t address = 0;
    try {
      // Rethrowing sorts the failure by type; a null pointer or an unknown kind keeps "Exception"
      // with an empty message.
      if (failure) std::rethrow_exception(failure);
    } catch (const EFailure& e) {
      kind = FailureKindName(e);
      message = e.Message();
      // Cut to 32 bits for the entry's eight-digit field.
      address = static_cast<uint32_t>(e.Address());
    } catch (const std::exception& e) {
      kind = FailureKindName(e);
      message = Widen(e.what());
    } catch (...) {
    }
    AppendToLog(LogPath(logFileName_), BuildLogEntry(FileNameOf(ExecutablePath()), LocalTimeText(), address, message));
    ShowErrorBox(FailureBoxText(kind), ProgramTitle);
  } catch (...) {
    // Nothing may leave the handler: it runs inside window procedures.
  }
}
