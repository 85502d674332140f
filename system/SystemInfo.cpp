/*
 * Turns raw system facts into display texts: the Windows name and build, processor, boot and
 * install descriptions, and memory and speed lines. GetSystemInformation pulls every fact through
 * a tSystemInfoSource and stores one text per field in a tWindowsVersionEx. The platform chooses
 * the registry key whose version values are read last; without one, those fields are not set.
 * FormatDecimalN does the rounding and digit grouping that MemoryText and ProcessorLine depend on.
 */
#include "system/SystemInfo.h"

#include <cmath>
#include <cstdio>

#include "system/TextFormat.h"

namespace {

// The first build of Windows 11, which still reports version 10.0.
constexpr uint32_t FirstWindows11Build = 22000;

std::wstring Printf(const wchar_t* format, unsigned a, unsigned b) {
  wchar_t buffer[32] = {};
  // The output is cut off at 31 characters. For example, "%u.%.2u" with 4 and 0 gives "4.00".
  std::swprintf(buffer, 32, format, a, b);
  return buffer;
}

std::wstring Trimmed(const std::wstring& text) {
  // Only spaces are trimmed; a text made entirely of spaces becomes empty.
  const auto first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace

std::wstring WindowsNameOf(uint32_t major, uint32_t minor, uint32_t build, uint32_t platform) {
  struct Row {
    uint32_t major, minor;
    const wchar_t* name;
  };
  static constexpr Row rows[] = {
      {3, 51, L"Windows «NT 3»"}, {4, 10, L"Windows «98»"},   {4, 90, L"Windows «ME»"},
      {5, 0, L"Windows «2000»"},  {5, 1, L"Windows «XP»"},    {5, 2, L"Windows «2003»"},
      {6, 0, L"Windows «Vista»"}, {6, 1, L"Windows «7»"},     {6, 2, L"Windows «8»"},
      {6, 3, L"Windows «8.1»"},
  };
  // Version 4.0 and version 10.0 are each shared by two releases, so the platform or the build
  // decides. Build 22631 gives «11» and build 19045 gives «10». An unlisted 6.4 gives "Windows v.m
  // 6.4".
  if (major == 4 && minor == 0) return platform == PlatformNT ? L"Windows «NT 4»" : L"Windows «95»";
  if (major == 10 && minor == 0) return build >= FirstWindows11Build ? L"Windows «11»" : L"Windows «10»";
  for (const Row& row : rows)
    if (row.major == major && row.minor == minor) return row.name;
  return Printf(L"Windows v.m %u.%u", major, minor);
}

uint32_t WindowsBuildOf(uint32_t build, uint32_t platform) {
  if (platform == PlatformNT) return build;
  // On the non-NT platform only the low 16 bits are kept: 0x040A0B6A gives 0x0B6A, which is 2922.
  // Any other platform gives 0.
  if (platform == PlatformWindows) return build & 0xFFFF;
  return 0;
}

std::wstring WindowsLine(const std::wstring& name, uint32_t build, const std::wstring& servicePack) {
  std::wstring text;
  // Build 19045 alone gives "(Build 19045 )". With a service pack it gives "(Build 19045 ;
  // Service Pack 1)", and a service pack alone gives "(Service Pack 1)". With neither, the name is
  // followed by three spaces.
  if (build > 0) text = L"(Build " + std::to_wstring(build) + L" ";
  if (!servicePack.empty()) text = text.empty() ? L"(" + servicePack : text + L";  " + servicePack;
  if (!text.empty()) text += L")";
  return name + L"   " + text;
}

std::wstring ProcessorTypeName(uint32_t type, uint16_t architecture) {
  switch (type) {
    case 386: return L"Intel 386";
    case 486: return L"Intel 486";
    case 586: return L"Intel Pentium";
    case 821: return L"Motorola 821";
    case 4000: return L"Mips R4000";
    case 8664: return L"x64";
    case 10003: return L"Hitach SH 3";
    case 10004: return L"Hitach SH 3E";
    case 10005: return L"Hitach SH 4";
    case 21064: return L"Alpfa 21064";
    default: break;
  }
  constexpr uint16_t ArchitectureArm64 = 12;
  // An unlisted type still gets "ARM64" when the architecture is 12; otherwise it gets an empty
  // text.
  return architecture == ArchitectureArm64 ? L"ARM64" : L"";
}

namespace {

std::wstring ProcessorLevelName(uint16_t level) {
  switch (level) {
    case 3: return L"80386";
    case 4: return L"80486";
    case 5: return L"Pentium";
    case 6: return L"Pentium Pro";
    default: return {};
  }
}

std::wstring InstallTypeName(const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes || bytes->empty()) return {};
  // Only the first byte of the value chooses the name; an empty or missing value gives an empty
  // text.
  switch ((*bytes)[0]) {
    case 0: return L"Compact";
    case 1: return L"Typical";
    case 2: return L"Portable";
    case 3: return L"Custom";
    default: return {};
  }
}

std::wstring BootModeName(int mode) {
  switch (mode) {
    case 0: return L"Normal boot";
    case 1: return L"Fail-safe boot";
    case 2: return L"Fail-safe with network boot";
    default: return {};
  }
}

}  // namespace

void GetSystemInformation(tSystemInfoSource& source, tWindowsVersionEx& info) {
  const auto text = [&source](const std::wstring& key, const wchar_t* value) {
    return source.ReadText(key, value).value_or(std::wstring());
  };
  // 8: the platform, which chooses the key of the version values.
  const uint32_t platform = source.Platform();
  std::wstring versionKey;
  // Win32s and unknown platforms leave versionKey empty, so the early return below skips the
  // version values and the system driver.
  switch (platform) {
    case PlatformWin32s:
      info[siPlatformName] = L"Microsoft Windows 3.1x running Win32s";
      break;
    case PlatformWindows:
      info[siPlatformName] = L"Microsoft Windows";
      versionKey = L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
      break;
    case PlatformNT:
      info[siPlatformName] = L"Microsoft Windows NT";
      versionKey = L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
      break;
    default:
      break;
  }
  // 9 to 15: installation, boot mode, up time, debug and double-byte systems, packed version.
  info[siInstallType] =
      InstallTypeName(source.ReadBytes(L"\\Software\\Microsoft\\Windows\\CurrentVersion", L"InstallType", 2));
  info[siBootMode] = BootModeName(source.Metric(tSystemMetric::CleanBoot));
  info[siUpTime] = DurationText(source.TickCount(), true);
  if (source.Metric(tSystemMetric::Debug) != 0) info[siDebugSystem] = L"The debugging version is installed";
  if (source.Metric(tSystemMetric::DbcsEnabled) != 0)
    info[siDoubleByteSystem] = L"The double-byte character set (DBCS) version is installed";
  const uint32_t packed = source.PackedVersion();
  // The low byte is printed before the second byte, with the second padded to two digits. For
  // example, 0x1DB10106 gives "6.01" here and "29.177" for the high half.
  info[siPackedVersion] = Printf(L"%u.%.2u", packed & 0xFF, (packed >> 8) & 0xFF);
  info[siPackedVersionHigh] = Printf(L"%u.%.2u", (packed >> 24) & 0xFF, (packed >> 16) & 0xFF);
  // 17: the MS-DOS window font.
  std::wstring dosKey = L"\\";
  // Any other platform reads "Font" from the lone "\" key.
  if (platform == PlatformWindows) dosKey += L"Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation";
  if (platform == PlatformNT) dosKey += L"Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation\\Font";
  info[siDosFont] = text(dosKey, L"Font");
  // 24 to 29: the processor.
  const tProcessorFacts processor = source.Processor();
  info[siProcessorCount] = std::to_wstring(processor.Count);
  info[siProcessorType] = std::to_wstring(processor.Type);
  info[siProcessorTypeName] = ProcessorTypeName(processor.Type, processor.Architecture);
  info[siProcessorLevel] = ProcessorLevelName(processor.Level);
  info[siProcessorIdentifier] = text(L"\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"Identifier");
  info[siCoProcessor] = source.KeyOpens(L"HARDWARE\\DESCRIPTION\\System\\FloatingPointProcessor") ? L"Present" : L"Absent";
  if (versionKey.empty()) return;
  // 18 to 23, then 0 to 7: the values of the version key.
  static constexpr struct {
    tSystemInfoField field;
    const wchar_t* value;
  } versionValues[] = {
      {siVersion, L"Version"},
      {siVersionNumber, L"VersionNumber"},
      {siSubVersionNumber, L"SubVersionNumber"},
      {siCurrentVersion, L"CurrentVersion"},
      {siCurrentBuild, L"CurrentBuild"},
      {siCurrentBuildNumber, L"CurrentBuildNumber"},
      {siRegisteredOrganization, L"RegisteredOrganization"},
      {siRegisteredOwner, L"RegisteredOwner"},
      {siProductName, L"ProductName"},
      {siProductId, L"ProductId"},
      {siProductKey, L"ProductKey"},
      {siProductType, L"ProductType"},
      {siSoftwareType, L"SoftwareType"},
      {siCurrentType, L"CurrentType"},
  };
  // A missing value reads as an empty text, so every field in the table is set once a version key
  // exists.
  for (const auto& v : versionValues) info[v.field] = text(versionKey, v.value);
  // 16: the 16-bit system driver, NT only.
  if (platform == PlatformNT) info[siSystemDriver] = text(versionKey + L"\\WOW\\boot.description", L"System.drv");
}

double CpuMHzFromCounts(uint64_t first, uint64_t second) {
  const uint64_t counts = second - first;
  // Equal counts give 0. Otherwise the difference is divided by 500,000: 1,500,000,000 counts give
  // 3000.0.
  return counts == 0 ? 0.0 : static_cast<double>(counts) / 500000.0;
}

std::wstring FormatDecimalN(double value, int decimals, std::wstring_view thousands, std::wstring_view point) {
  const bool negative = value < 0;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The absolute value is rounded once at the wanted precision, then split into whole and fraction
  // parts. For example, 2.456 with 2 decimals gives scaled 246, whole 2 and fraction 46, so
  // "2.46".
  const uint64_t scaled = static_cast<uint64_t>(std::llround(std::fabs(value) * scale));
  const uint64_t whole = scaled / static_cast<uint64_t>(scale);
  // The minus sign appears only when something non-zero is left after rounding: -0.004 with 2
  // decimals gives "0.00".
  std::wstring text = (negative && scaled != 0 ? L"-" : L"") + GroupDigits(whole, thousands);
  if (decimals > 0) {
    std::wstring fraction = std::to_wstring(scaled % static_cast<uint64_t>(scale));
    // The fraction is zero-padded to the number of decimals: 3.05 gives 305, 305 % 100 is 5, which
    // is shown as "05".
    fraction.insert(0, decimals - fraction.size(), L'0');
    text += std::wstring(point) + fraction;
  }
  return text;
}

std::wstring MemoryText(uint64_t totalBytes, std::wstring_view thousands, std::wstring_view point) {
  // Above 1,000,000,000 bytes the value is shown in binary gigabytes, otherwise in kilobytes. For
  // example, 17,179,869,184 gives "16.0GB", and 536,870,912 gives "524,288.0KB" with a comma
  // separator.
  if (totalBytes > 1000000000ull)
    return FormatDecimalN(static_cast<double>(totalBytes) / 1073741824.0, 1, thousands, point) + L"GB";
  return FormatDecimalN(static_cast<double>(totalBytes) / 1024.0, 1, thousands, point) + L"KB";
}

std::wstring ProcessorLine(const tWindowsVersionEx& info, double mhz, const std::wstring& memory,
                           std::wstring_view thousands, std::wstring_view point) {
  const std::wstring separator = info[siCoProcessor] == L"Present" ? L", «CoProcessor»,  " : L", ";
  const std::wstring processors = Trimmed(info[siProcessorCount]);
  // A single processor drops the count. For example, " 8 ", "x64", 3600 MHz and "16.0GB" give
  // "x64, 8 CPU, 3.60 GHz, 16.0GB RAM".
  const std::wstring count = processors == L"1" ? L"" : processors + L" ";
  return info[siProcessorTypeName] + separator + count + L"CPU, " +
         FormatDecimalN(mhz / 1000.0, 2, thousands, point) + L" GHz, " + memory + L" RAM";
}
