/*
 * Windows side of SystemInfo.h. RunningSystem answers the source's questions from the registry
 * under HKEY_LOCAL_MACHINE, the version functions, the system metrics and GetSystemInfo, and
 * GetSystemInformation(info) passes one to the shared filler. DetectWindowsVersion prefers ntdll's
 * RtlGetVersion and falls back to GetVersionExW. MeasureCpuMHz reads the time-stamp counter twice,
 * half a second apart, under RealTimeScope, and leaves the arithmetic to CpuMHzFromCounts. The
 * locale helpers fall back to "," and "." when the user's text cannot be read.
 */
#include <windows.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "system/Handles.h"
#include "system/SystemInfo.h"

namespace {

// Registry keys are given with an optional leading backslash (rooted at HKEY_LOCAL_MACHINE).
std::wstring WithoutLeadingBackslash(const std::wstring& key) {
  return !key.empty() && key[0] == L'\\' ? key.substr(1) : key;
}

// The key below HKEY_LOCAL_MACHINE opened for reading; empty when it does not open.
UniqueRegKey OpenMachineKey(const std::wstring& key) {
  UniqueRegKey opened;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, WithoutLeadingBackslash(key).c_str(), 0, KEY_READ, opened.Put()) !=
      ERROR_SUCCESS)
    opened.Release();  // nothing was opened: no key to close
  return opened;
}

class RunningSystem : public tSystemInfoSource {
 public:
  uint32_t Platform() override {
    OSVERSIONINFOW version{sizeof(version)};
    // When GetVersionExW fails, an NT system is assumed, as DetectWindowsVersion also does.
    if (!GetVersionExW(&version)) return PlatformNT;
    return version.dwPlatformId;
  }

  std::optional<std::wstring> ReadText(const std::wstring& key, const std::wstring& value) override {
    const UniqueRegKey opened = OpenMachineKey(key);
    if (!opened.Get()) return std::nullopt;
    DWORD type = 0, size = 0;
    // The first query asks only for the type and the size in bytes, so the buffer can be sized
    // before the data is read.
    if (RegQueryValueExW(opened.Get(), value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // One character more than the reported size, e.g. 10 bytes give 6 characters (12 bytes), so a
    // text stored without a zero still fits; a value that grew between the two queries makes the
    // second one fail, and nothing is returned.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(opened.Get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return std::nullopt;
    // The stored text need not end with a zero; it ends at the first one.
    text.resize(std::min<size_t>(bytes / sizeof(wchar_t), text.size()));
    if (const auto zero = text.find(L'\0'); zero != std::wstring::npos) text.resize(zero);
    return text;
  }

  std::optional<std::vector<uint8_t>> ReadBytes(const std::wstring& key, const std::wstring& value,
                                                size_t size) override {
    const UniqueRegKey opened = OpenMachineKey(key);
    if (!opened.Get()) return std::nullopt;
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(opened.Get(), value.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
      return std::nullopt;
    // A wrong type or an oversized value is refused before anything is allocated; an empty binary
    // value gives an empty vector without a second query.
    if (type != REG_BINARY || bytes > size) return std::nullopt;
    std::vector<uint8_t> data(bytes);
    if (bytes > 0 && RegQueryValueExW(opened.Get(), value.c_str(), nullptr, &type, data.data(), &bytes) != ERROR_SUCCESS)
      return std::nullopt;
    data.resize(bytes);
    return data;
  }

  bool KeyOpens(const std::wstring& key) override { return static_cast<bool>(OpenMachineKey(key)); }

  int Metric(tSystemMetric metric) override {
    switch (metric) {
      case tSystemMetric::CleanBoot: return GetSystemMetrics(SM_CLEANBOOT);
      case tSystemMetric::Debug: return GetSystemMetrics(SM_DEBUG);
      case tSystemMetric::DbcsEnabled: return GetSystemMetrics(SM_DBCSENABLED);
    }
    // A metric outside the three cases reads as 0.
    return 0;
  }

  uint32_t TickCount() override { return GetTickCount(); }
  uint32_t PackedVersion() override { return GetVersion(); }

  tProcessorFacts Processor() override {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    tProcessorFacts facts;
    facts.Count = system.dwNumberOfProcessors;
    facts.Type = system.dwProcessorType;
    facts.Architecture = system.wProcessorArchitecture;
    facts.Level = system.wProcessorLevel;
    return facts;
  }
};

// Raises the process to real-time priority for a measurement and restores it afterwards.
class RealTimeScope {
 public:
  // Members are initialised in declaration order, so both handles exist before the saved class and
  // priority are read from them, and both are read before the body changes them.
  RealTimeScope()
      : process_(GetCurrentProcess()), thread_(GetCurrentThread()),
        priorityClass_(GetPriorityClass(process_)), threadPriority_(GetThreadPriority(thread_)) {
    SetPriorityClass(process_, REALTIME_PRIORITY_CLASS);
    SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
  }
  ~RealTimeScope() {
    SetThreadPriority(thread_, threadPriority_);
    // GetPriorityClass returns 0 on failure; the class is then left as it is rather than set to 0.
    if (priorityClass_ != 0) SetPriorityClass(process_, priorityClass_);
  }
  RealTimeScope(const RealTimeScope&) = delete;
  RealTimeScope& operator=(const RealTimeScope&) = delete;

 private:
  HANDLE process_;
  HANDLE thread_;
  DWORD priorityClass_;
  int threadPriority_;
};

bool HasTimeStampCounter() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Bit 4 of the feature flags: the time-stamp counter.
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & (1u << 4)) != 0;
#else
  return false;
#endif
}

uint64_t TimeStampNow() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return 0;
#endif
}

std::wstring LocaleText(LCTYPE type, const wchar_t* fallback) {
  // A locale text longer than the buffer makes the call fail, and the fallback is returned.
  wchar_t buffer[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, ARRAYSIZE(buffer)) == 0) return fallback;
  return buffer;
}

}  // namespace

TWindowsVersion DetectWindowsVersion() {
  // The version the manifest cannot change: Windows 11 reports itself as 10.0 everywhere, and
  // GetVersionEx answers 6.2 to a program without the newest compatibility entries.
  RTL_OSVERSIONINFOW version{sizeof(version)};
  using RtlGetVersionProc = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto rtlGetVersion =
      ntdll ? reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
            : nullptr;
  // RtlGetVersion returns 0 on success; otherwise the record is cleared and GetVersionExW fills
  // it, and if that fails too, a zero version with the NT platform goes on to WindowsNameOf.
  if (!rtlGetVersion || rtlGetVersion(&version) != 0) {
    version = RTL_OSVERSIONINFOW{sizeof(version)};
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) version.dwPlatformId = PlatformNT;
  }
  // The service pack text is forced to end inside its array before it is copied.
  version.szCSDVersion[ARRAYSIZE(version.szCSDVersion) - 1] = L'\0';
  TWindowsVersion windows;
  windows.ServicePack = version.szCSDVersion;
  windows.Build = WindowsBuildOf(version.dwBuildNumber, version.dwPlatformId);
  windows.Name =
      WindowsNameOf(version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber, version.dwPlatformId);
  return windows;
}

void GetSystemInformation(tWindowsVersionEx& info) {
  RunningSystem system;
  GetSystemInformation(system, info);
}

double MeasureCpuMHz(std::stop_token stop) {
  if (!HasTimeStampCounter()) return 0;
  uint64_t first = 0, second = 0;
  {
    RealTimeScope realTime;
    Sleep(10);
    first = TimeStampNow();
    // The half second between the readings ends early when the caller stops waiting for it (an
    // About window closed meanwhile): the window thread then never waits for the measurement.
    std::mutex lock;
    std::condition_variable_any stopped;
    std::unique_lock<std::mutex> guard(lock);
    // The predicate never holds, so the wait ends only at the 500 ms timeout or on a stop request;
    // nothing else can notify these local objects.
    stopped.wait_for(guard, stop, std::chrono::milliseconds(500), [] { return false; });
    // Returning here leaves the block, so RealTimeScope restores the priorities before the caller
    // gets 0.
    if (stop.stop_requested()) return 0;
    second = TimeStampNow();
  }
  return CpuMHzFromCounts(first, second);
}

uint64_t TotalPhysicalMemory() {
  MEMORYSTATUSEX status{sizeof(status)};
  // 0 when the memory status cannot be read.
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

std::wstring UserThousandSeparator() { return LocaleText(LOCALE_STHOUSAND, L","); }
std::wstring UserDecimalPoint() { return LocaleText(LOCALE_SDECIMAL, L"."); }
