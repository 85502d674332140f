#pragma once
// The program's own failures (a message for the user and the code address that raised it), and
// where every failure that escapes an event handler goes.
#include <cstdint>
#include <exception>
#include <string>

class EFailure : public std::exception {
 public:
  // Records the caller's code address as the place the failure was raised.
  __attribute__((noinline)) explicit EFailure(std::wstring message)
      : message_(std::move(message)),
        address_(reinterpret_cast<uintptr_t>(__builtin_extract_return_addr(__builtin_return_address(0)))),
        narrow_(Narrow(message_)) {}

  const std::wstring& Message() const noexcept { return message_; }
  uintptr_t Address() const noexcept { return address_; }
  const char* what() const noexcept override { return narrow_.c_str(); }

 private:
  static std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += (c >= 0x20 && c < 0x7F) || c == L'\r' || c == L'\n' || c == L'\t' ? char(c) : '?';
    return out;
  }

  std::wstring message_;
  uintptr_t address_;
  std::string narrow_;
};

// A settings key could not be written.
class EIniWriteError : public EFailure {
 public:
  using EFailure::EFailure;
};

// The keep-list's file could not be written.
class EKeepListWriteError : public EFailure {
 public:
  using EFailure::EFailure;
};

// A window of the program could not be created.
class EWindowCreationError : public EFailure {
 public:
  using EFailure::EFailure;
};

// Receives the failures that escape an event handler or a worker; must not throw.
class IFailureSink {
 public:
  virtual ~IFailureSink() = default;
  virtual void Failed(const std::exception_ptr& failure) noexcept = 0;
};

// Where those failures go is a fact of the whole process, like the system's own unhandled-
// exception filter: they escape from window procedures and workers, which know no owner to hand
// them to. So the sink is installed process-wide, for the life of this scope, and the one before
// it comes back at its end. The program's start installs its exception log so for the run.
class TFailureSinkScope {
 public:
  explicit TFailureSinkScope(IFailureSink& sink);
  ~TFailureSinkScope();
  TFailureSinkScope(const TFailureSinkScope&) = delete;
  TFailureSinkScope& operator=(const TFailureSinkScope&) = delete;

 private:
  IFailureSink* previous_;
};

// Hands a failure to the installed sink; without one it is written to the standard error
// stream. Never throws.
void ReportFailure(const std::exception_ptr& failure) noexcept;
