#pragma once
// Facts about the running system for the About window: the Windows version, a record of 31
// system-information texts, the processor clock, and the two lines the About window builds from
// them. Each is gathered when asked.
#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// A Windows version as the About window names it (DetectWindowsVersion).
struct TWindowsVersion {
  std::wstring Name;         // "Windows «XP»", or "Windows v.m 5.4" for a version not in the table
  uint32_t Build = 0;        // NT: the build; 95 platform: its low 16 bits; otherwise 0
  std::wstring ServicePack;  // empty when there is none
};

// The platform identifiers of the version information.
inline constexpr uint32_t PlatformWin32s = 0;
inline constexpr uint32_t PlatformWindows = 1;  // Windows 95, 98, ME
inline constexpr uint32_t PlatformNT = 2;

// The name of a Windows version: the table's name, or "Windows v.m major.minor".
std::wstring WindowsNameOf(uint32_t major, uint32_t minor, uint32_t build, uint32_t platform);
// The build number as the program keeps it for that platform.
uint32_t WindowsBuildOf(uint32_t build, uint32_t platform);
// The About window's Windows line: the name, three blanks and "(Build 2600 ;  Service Pack 3)"
// or the parts of it there are.
std::wstring WindowsLine(const std::wstring& name, uint32_t build, const std::wstring& servicePack);

// The system-information record: 31 texts in a fixed order, empty unless their source gave one.
enum tSystemInfoField : int {
  siRegisteredOrganization = 0,
  siRegisteredOwner,
  siProductName,
  siProductId,
  siProductKey,
  siProductType,
  siSoftwareType,
  siCurrentType,
  siPlatformName,
  siInstallType,
  siBootMode,
  siUpTime,
  siDebugSystem,
  siDoubleByteSystem,
  siPackedVersion,
  siPackedVersionHigh,
  siSystemDriver,
  siDosFont,
  siVersion,
  siVersionNumber,
  siSubVersionNumber,
  siCurrentVersion,
  siCurrentBuild,
  siCurrentBuildNumber,
  siProcessorCount,
  siProcessorType,
  siProcessorTypeName,
  siProcessorIdentifier,
  siProcessorLevel,
  siCoProcessor,
  siSpare,
  siFieldCount
};

struct tWindowsVersionEx {
  std::array<std::wstring, siFieldCount> Fields;
  std::wstring& operator[](tSystemInfoField field) { return Fields[field]; }
  const std::wstring& operator[](tSystemInfoField field) const { return Fields[field]; }
};

// The system metrics the record asks about.
enum class tSystemMetric : uint8_t { CleanBoot, Debug, DbcsEnabled };

// The processor facts of the system information.
struct tProcessorFacts {
  uint32_t Count = 0;
  uint32_t Type = 0;          // the processor type number (386, 586, 8664, ...)
  uint16_t Architecture = 0;  // PROCESSOR_ARCHITECTURE_* (9 x64, 12 ARM64)
  uint16_t Level = 0;
};

// Where the record's facts come from: the running system, or a fake in tests. Registry keys
// are under HKEY_LOCAL_MACHINE, read only, and may start with a backslash.
class tSystemInfoSource {
 public:
  virtual ~tSystemInfoSource() = default;
  virtual uint32_t Platform() = 0;
  // A text value; nothing when the key or the value is missing or the value is not text.
  virtual std::optional<std::wstring> ReadText(const std::wstring& key, const std::wstring& value) = 0;
  // A binary value of at most size bytes; nothing when missing, not binary, or longer.
  virtual std::optional<std::vector<uint8_t>> ReadBytes(const std::wstring& key, const std::wstring& value,
                                                        size_t size) = 0;
  // Whether the key opens for reading.
  virtual bool KeyOpens(const std::wstring& key) = 0;
  virtual int Metric(tSystemMetric metric) = 0;
  virtual uint32_t TickCount() = 0;
  // The packed version number (GetVersion).
  virtual uint32_t PackedVersion() = 0;
  virtual tProcessorFacts Processor() = 0;
};

// Fills the record from the source, field by field in the order the source is asked.
void GetSystemInformation(tSystemInfoSource& source, tWindowsVersionEx& info);

// The name of a processor type number (8664 "x64"; an ARM64 architecture "ARM64"); empty if unknown.
std::wstring ProcessorTypeName(uint32_t type, uint16_t architecture);

// The processor clock in MHz from two readings of the time-stamp counter taken 500 ms apart;
// 0 when the counter did not move. The difference is taken in 64 bits, so no clock wraps it.
double CpuMHzFromCounts(uint64_t first, uint64_t second);

// A number as the "%.Nn" format writes it: rounded to that many decimals, thousands grouped by
// three with the given separator, the given decimal point.
std::wstring FormatDecimalN(double value, int decimals, std::wstring_view thousands, std::wstring_view point);

// The memory text of the About window: above 1,000,000,000 bytes in GB ("0.9GB"), otherwise in
// KB ("976,562.5KB"), one decimal.
std::wstring MemoryText(uint64_t totalBytes, std::wstring_view thousands, std::wstring_view point);

// The About window's processor line, e.g. "Intel Pentium, «CoProcessor»,  CPU, 2.40 GHz, 1.0GB RAM",
// from the record's fields 24, 26 and 29.
std::wstring ProcessorLine(const tWindowsVersionEx& info, double mhz, const std::wstring& memory,
                           std::wstring_view thousands, std::wstring_view point);

#ifdef _WIN32
// The running Windows, read in a way the program's manifest cannot bend. Cheap: asked whenever
// it is shown.
TWindowsVersion DetectWindowsVersion();
// Fills the record from the running system.
void GetSystemInformation(tWindowsVersionEx& info);
// Estimates the processor clock in MHz over half a second at real-time priority; 0 without a
// time-stamp counter, or when stop is requested meanwhile (it then returns at once). It waits
// meanwhile: a window thread calls it from a thread of its own.
double MeasureCpuMHz(std::stop_token stop = {});
// The total physical memory in bytes.
uint64_t TotalPhysicalMemory();
// The user's thousands separator and decimal point.
std::wstring UserThousandSeparator();
std::wstring UserDecimalPoint();
#endif
