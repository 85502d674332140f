/*
 * Builds the parts of a failure report as text: the log entry from its fields, a readable type
 * name for a failure, and the box text, with the log's name derived from the settings file's.
 */
#include "app/ExceptionLog.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "system/ProgramValues.h"

std::wstring LogFileBeside(const std::wstring& settingsFileName) { return ReplaceExtension(settingsFileName, L".log"); }

std::wstring BuildLogEntry(const std::wstring& program, const std::wstring& time, uint32_t address,
                           const std::wstring& message) {
  wchar_t hex[9];
  // The buffer holds eight hex digits and the terminator; an address of 0x1A2B becomes 00001A2B.
  std::swprintf(hex, 9, L"%08X", static_cast<unsigned>(address));
  std::wstring text = message;
  // The period is added before the cut, so a message longer than LogMessageLimit loses it again.
  if (!text.empty() && text.back() != L'.') text += L'.';
  if (text.size() > LogMessageLimit) text.resize(LogMessageLimit);
  return program + L'\t' + time + L'\t' + hex + L'\t' + text + L'\r';
}

std::wstring FailureKindName(const std::exception& failure) {
  const char* mangled = typeid(failure).name();
  int status = 0;
  // __cxa_demangle allocates the name with malloc, so free releases it; when status is not 0 the
  // mangled name is used as it is.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  const std::string name = (status == 0 && readable) ? readable.get() : mangled;
  return std::wstring(name.begin(), name.end());
}

std::wstring FailureBoxText(const std::wstring& kind) {
  return L"Exception condition: " + kind + L"\r\n\r\nPlease call me up: " + MakerTelephone;
}
