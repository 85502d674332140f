#pragma once
// The exception log: every failure that escapes an event handler is appended to the log file
// (beside the settings file, or beside the executable) and reported in a box; the program goes
// on running.
#include <cstdint>
#include <exception>
#include <string>

#include "system/Failure.h"

// Longest message field written to the log, in characters.
inline constexpr size_t LogMessageLimit = 260;

// The maker's telephone number, shown in the failure box.
inline constexpr const wchar_t* MakerTelephone = L"+1 555 0134 770";

// One log entry: program, time, address (8 upper-case hex digits) and message separated by
// TABs, the message ending in "." and cut to LogMessageLimit characters; a CR ends the entry.
std::wstring BuildLogEntry(const std::wstring& program, const std::wstring& time, uint32_t address,
                           const std::wstring& message);

// The type name of a failure, readable ("EIniWriteError", "std::runtime_error").
std::wstring FailureKindName(const std::exception& failure);

// The text of the failure box for a failure of that kind.
std::wstring FailureBoxText(const std::wstring& kind);

// The log of a run that keeps settings: beside the settings file, its name with ".log".
std::wstring LogFileBeside(const std::wstring& settingsFileName);

// Appends a note that needs no box (a line of a user's file that was passed over) to the log
// at logFileName (blank: the one beside the executable, its path with ".log"), in the same
// entry form as a failure. Never throws.
void LogNote(const std::wstring& logFileName, const std::wstring& message) noexcept;

// The application's handler: logs the failure, shows the box, returns. Never throws. The
// program's start makes one for the run and installs it as the failure sink (system/Failure.h).
class tExceptClass : public IFailureSink {
 public:
  // The log at logFileName; blank: the one beside the executable.
  explicit tExceptClass(std::wstring logFileName = {});
  void AppException(const std::exception_ptr& failure) noexcept;
  void Failed(const std::exception_ptr& failure) noexcept override { AppException(failure); }

 private:
  std::wstring logFileName_;
};
