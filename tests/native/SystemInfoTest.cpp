/*
 * Checks how system facts become display text: Windows names, build numbers, version lines,
 * memory, decimal and clock figures, and processor lines. It then drives GetSystemInformation
 * through a table-based fake source that logs every call. The fake fixes both the 31 fields
 * produced and the exact order in which the platform, registry values, metrics, tick count, packed
 * version and processor are asked for. Further cases show which registry keys each platform reads
 * and that a failed read empties only its own field.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "system/SystemInfo.h"

namespace {

// Version 10.0 is split by build: below 22000 it is named 10, and from 22000 on it is 11. A
// version the table does not know falls back to "Windows v.m" followed by major and minor.
TEST(WindowsNameOf, Table) {
  struct Case {
    uint32_t major, minor, build, platform;
    const wchar_t* expected;
  } cases[] = {
      {3, 51, 1057, PlatformNT, L"Windows «NT 3»"},
      {4, 0, 1381, PlatformNT, L"Windows «NT 4»"},
      {4, 0, 950, PlatformWindows, L"Windows «95»"},
      {4, 10, 1998, PlatformWindows, L"Windows «98»"},
      {4, 90, 3000, PlatformWindows, L"Windows «ME»"},
      {5, 0, 2195, PlatformNT, L"Windows «2000»"},
      {5, 1, 2600, PlatformNT, L"Windows «XP»"},
      {5, 2, 3790, PlatformNT, L"Windows «2003»"},
      {6, 0, 6002, PlatformNT, L"Windows «Vista»"},
      {6, 1, 7601, PlatformNT, L"Windows «7»"},
      {6, 2, 9200, PlatformNT, L"Windows «8»"},
      {6, 3, 9600, PlatformNT, L"Windows «8.1»"},
      {10, 0, 19045, PlatformNT, L"Windows «10»"},
      {10, 0, 21999, PlatformNT, L"Windows «10»"},
      {10, 0, 22000, PlatformNT, L"Windows «11»"},
      {10, 0, 26100, PlatformNT, L"Windows «11»"},
      {5, 4, 0, PlatformNT, L"Windows v.m 5.4"},
      {10, 1, 30000, PlatformNT, L"Windows v.m 10.1"},
      {12, 0, 0, PlatformNT, L"Windows v.m 12.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowsNameOf(c.major, c.minor, c.build, c.platform), c.expected)
        << c.major << "." << c.minor << " build " << c.build;
}

// NT builds pass through whole, while the 95 platform keeps only the low 16 bits, so 0x040A07CE
// gives 0x07CE. Win32s has no build and gives 0.
TEST(WindowsBuildOf, ByPlatform) {
  EXPECT_EQ(WindowsBuildOf(2600, PlatformNT), 2600u);
  EXPECT_EQ(WindowsBuildOf(0x04000A28, PlatformNT), 0x04000A28u);
  EXPECT_EQ(WindowsBuildOf(0x040A07CE, PlatformWindows), 0x07CEu) << "95 platform: low 16 bits";
  EXPECT_EQ(WindowsBuildOf(1234, PlatformWin32s), 0u);
}

// The name is followed by three blanks, then a bracket only when a build or service pack exists. A
// build without a service pack keeps its blank before the closing bracket.
TEST(WindowsLine, BuildAndServicePackForms) {
  struct Case {
    const char* label;
    uint32_t build;
    const wchar_t* servicePack;
    const wchar_t* expected;
  } cases[] = {
      {"build and service pack", 2600, L"Service Pack 3", L"Windows «XP»   (Build 2600 ;  Service Pack 3)"},
      {"build only keeps its blank", 2600, L"", L"Windows «XP»   (Build 2600 )"},
      {"service pack only", 0, L"Service Pack 1", L"Windows «XP»   (Service Pack 1)"},
      {"neither", 0, L"", L"Windows «XP»   "},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowsLine(L"Windows «XP»", c.build, c.servicePack), c.expected) << c.label;
}

// Up to 1,000,000,000 bytes the text is in kilobytes: 1e9 / 1024 = 976,562.5. One byte more
// switches to gigabytes: 1,000,000,001 / 2^30 ≈ 0.93, shown as 0.9. The group and decimal
// separators come from the caller.
TEST(MemoryText, KilobytesUpToOneBillionBytesThenGigabytes) {
  struct Case {
    const char* label;
    uint64_t bytes;
    const wchar_t* expected;
  } cases[] = {
      {"exactly 1,000,000,000 bytes", 1000000000ull, L"976,562.5KB"},
      {"one byte more", 1000000001ull, L"0.9GB"},
      {"1 GB", 1073741824ull, L"1.0GB"},
      {"small", 65536ull * 1024, L"65,536.0KB"},
      {"4 GB exactly", 4294967296ull, L"4.0GB"},
      {"beyond 4 GB", 17179869184ull, L"16.0GB"},
      {"a large server", 1536ull * 1073741824, L"1,536.0GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(MemoryText(c.bytes, L",", L"."), c.expected) << c.label;
  EXPECT_EQ(MemoryText(1000000000ull, L"\u00a0", L","), L"976\u00a0562,5KB") << "the user's separators";
}

// Rounds to the given number of decimals with halves away from zero, so -1234.5 with none gives -1
// 235 and 0.999 becomes 1.00.
TEST(FormatDecimalN, RoundsAndGroups) {
  EXPECT_EQ(FormatDecimalN(2.4, 2, L",", L"."), L"2.40");
  EXPECT_EQ(FormatDecimalN(0.0, 2, L",", L"."), L"0.00");
  EXPECT_EQ(FormatDecimalN(1234567.891, 1, L",", L"."), L"1,234,567.9");
  EXPECT_EQ(FormatDecimalN(0.999, 2, L",", L"."), L"1.00");
  EXPECT_EQ(FormatDecimalN(-1234.5, 0, L" ", L","), L"-1 235");
}

// Fills only the three fields ProcessorLine reads; every other field keeps its default.
tWindowsVersionEx ProcessorRecord(const wchar_t* count, const wchar_t* name, const wchar_t* coprocessor) {
  tWindowsVersionEx info;
  info[siProcessorCount] = count;
  info[siProcessorTypeName] = name;
  info[siCoProcessor] = coprocessor;
  return info;
}

// A coprocessor of "Present" adds «CoProcessor» after the name. A count of one is left out, and
// other counts appear before CPU after their blanks are trimmed. The clock is given in MHz and
// shown in GHz with two decimals, so 66.6 gives 0.07.
TEST(ProcessorLine, CountCoprocessorClockAndMemory) {
  struct Case {
    const char* label;
    tWindowsVersionEx info;
    double mhz;
    const wchar_t* memory;
    const wchar_t* expected;
  } cases[] = {
      {"one processor with a coprocessor", ProcessorRecord(L"1", L"Intel Pentium", L"Present"), 2400, L"1.0GB",
       L"Intel Pentium, «CoProcessor»,  CPU, 2.40 GHz, 1.0GB RAM"},
      {"two processors, no coprocessor", ProcessorRecord(L"2", L"Intel Pentium", L"Absent"), 2400, L"1.0GB",
       L"Intel Pentium, 2 CPU, 2.40 GHz, 1.0GB RAM"},
      {"a count with blanks is trimmed", ProcessorRecord(L" 1 ", L"Intel 486", L"Absent"), 66.6, L"16,384.0KB",
       L"Intel 486, CPU, 0.07 GHz, 16,384.0KB RAM"},
      {"x64 with 16 processors beyond 4 GB", ProcessorRecord(L"16", L"x64", L"Present"), 3600, L"32.0GB",
       L"x64, «CoProcessor»,  16 CPU, 3.60 GHz, 32.0GB RAM"},
      {"no clock measured", ProcessorRecord(L"4", L"ARM64", L"Absent"), 0, L"8.0GB",
       L"ARM64, 4 CPU, 0.00 GHz, 8.0GB RAM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProcessorLine(c.info, c.mhz, c.memory, L",", L"."), c.expected) << c.label;
}

// Architecture 12 names ARM64 whatever the type, and architecture 9 with type 8664 names x64.
// Unknown pairs, such as 2200 with architecture 6 or zeros, give an empty text.
TEST(ProcessorTypeName, Table) {
  struct Case {
    uint32_t type;
    uint16_t architecture;
    const wchar_t* expected;
  } cases[] = {
      {386, 0, L"Intel 386"},       {486, 0, L"Intel 486"},        {586, 0, L"Intel Pentium"},
      {821, 0, L"Motorola 821"},    {4000, 0, L"Mips R4000"},      {10003, 0, L"Hitach SH 3"},
      {10004, 0, L"Hitach SH 3E"},  {10005, 0, L"Hitach SH 4"},    {21064, 0, L"Alpfa 21064"},
      {8664, 9, L"x64"},            {0, 12, L"ARM64"},             {43620, 12, L"ARM64"},
      {2200, 6, L""},               {0, 0, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessorTypeName(c.type, c.architecture), c.expected) << c.type;
}

// Equal readings give 0. The difference is counted over half a second, so 1,200,000,000 counts
// give 2400 MHz.
TEST(CpuMHzFromCounts, SixtyFourBitDifference) {
  EXPECT_EQ(CpuMHzFromCounts(1000, 1000), 0.0);
  EXPECT_DOUBLE_EQ(CpuMHzFromCounts(0, 1200000000ull), 2400.0);
  // 9 GHz counts 4.5e9 in half a second: more than 32 bits hold.
  EXPECT_DOUBLE_EQ(CpuMHzFromCounts(5, 5 + 4500000000ull), 9000.0);
  // A counter that passes its 32-bit boundary between the readings.
  EXPECT_DOUBLE_EQ(CpuMHzFromCounts(0xFFFFFFFFull - 100, 0xFFFFFFFFull - 100 + 1500000000ull), 3000.0);
}

// A system made of tables: every read is logged, registry texts come from a map (absent: no value).
class FakeSystem : public tSystemInfoSource {
 public:
  // Returned by Platform; tests change it to steer which keys GetSystemInformation reads.
  uint32_t platform = PlatformNT;
  // Text values keyed by key path and value name; a pair not stored reads as no value.
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> texts;
  // Binary values under the same keys. A stored value longer than the size asked for reads as no
  // value, which is how a mistyped InstallType is modelled.
  std::map<std::pair<std::wstring, std::wstring>, std::vector<uint8_t>> bytes;
  // Only keys listed here open; KeyOpens fails for every other key.
  std::vector<std::wstring> openable;
  // The expected fields show these as count 2, type 8664, architecture 9 (x64) and level 6
  // (Pentium Pro).
  tProcessorFacts processor{2, 8664, 9, 6};
  uint32_t packed = 0x0A280105;  // 5.1, build 2600 in the high word
  // Each call appends one record, such as "platform", "key|value", "open key", "metric n",
  // "ticks", "version" or "processor", for comparing with the expected order.
  std::vector<std::wstring> log;

  uint32_t Platform() override {
    log.push_back(L"platform");
    return platform;
  }
  std::optional<std::wstring> ReadText(const std::wstring& key, const std::wstring& value) override {
    log.push_back(key + L"|" + value);
    const auto found = texts.find({key, value});
    if (found == texts.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::vector<uint8_t>> ReadBytes(const std::wstring& key, const std::wstring& value,
                                                size_t size) override {
    log.push_back(key + L"|" + value);
    const auto found = bytes.find({key, value});
    if (found == bytes.end() || found->second.size() > size) return std::nullopt;
    return found->second;
  }
  bool KeyOpens(const std::wstring& key) override {
    log.push_back(L"open " + key);
    for (const auto& k : openable)
      if (k == key) return true;
    return false;
  }
  // Only CleanBoot and Debug report 1; every other metric reads 0.
  int Metric(tSystemMetric metric) override {
    log.push_back(L"metric " + std::to_wstring(static_cast<int>(metric)));
    return metric == tSystemMetric::CleanBoot ? 1 : metric == tSystemMetric::Debug ? 1 : 0;
  }
  uint32_t TickCount() override {
    log.push_back(L"ticks");
    return 3661001;  // 1 h 1 min 1.1 s
  }
  uint32_t PackedVersion() override {
    log.push_back(L"version");
    return packed;
  }
  tProcessorFacts Processor() override {
    log.push_back(L"processor");
    return processor;
  }
};

// Written with a leading backslash, as the registry reads expect it.
const std::wstring NtKey = L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// Each version-key value holds its own name, so a field in the wrong slot shows.
FakeSystem NtSystem() {
  // Besides the version values, this also supplies the WOW driver, DOS font and processor
  // identifier texts and an InstallType of {3, 0}. It also makes the floating-point key openable,
  // so every field read from the source has a value.
  FakeSystem system;
  for (const wchar_t* value : {L"RegisteredOrganization", L"RegisteredOwner", L"ProductName", L"ProductId", L"ProductKey",
                               L"ProductType", L"SoftwareType", L"CurrentType", L"Version", L"VersionNumber",
                               L"SubVersionNumber", L"CurrentVersion", L"CurrentBuild", L"CurrentBuildNumber"})
    system.texts[{NtKey, value}] = std::wstring(L"v:") + value;
  system.texts[{NtKey + L"\\WOW\\boot.description", L"System.drv"}] = L"v:System.drv";
  system.texts[{L"\\Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation\\Font", L"Font"}] = L"v:Font";
  system.texts[{L"\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"Identifier"}] = L"v:Identifier";
  system.bytes[{L"\\Software\\Microsoft\\Windows\\CurrentVersion", L"InstallType"}] = {3, 0};
  // Listed without a leading backslash, matching the open call in the expected log.
  system.openable = {L"HARDWARE\\DESCRIPTION\\System\\FloatingPointProcessor"};
  return system;
}

// Fields 14 and 15 come from the packed 0x0A280105: the low word's bytes 5 and 1 give "5.01", and
// the high word's bytes 0x0A and 0x28 give "10.40". The tick count gives the uptime text, and the
// openable key gives "Present".
TEST(GetSystemInformation, ThirtyOneFieldsInTheirOrder) {
  FakeSystem system = NtSystem();
  tWindowsVersionEx info;
  GetSystemInformation(system, info);
  const wchar_t* expected[siFieldCount] = {
      L"v:RegisteredOrganization", L"v:RegisteredOwner", L"v:ProductName", L"v:ProductId", L"v:ProductKey",
      L"v:ProductType", L"v:SoftwareType", L"v:CurrentType", L"Microsoft Windows NT", L"Custom",
      L"Fail-safe boot", L"1 hour 1 min 1.1 sec ago.", L"The debugging version is installed", L"",
      L"5.01", L"10.40", L"v:System.drv", L"v:Font", L"v:Version", L"v:VersionNumber",
      L"v:SubVersionNumber", L"v:CurrentVersion", L"v:CurrentBuild", L"v:CurrentBuildNumber", L"2", L"8664",
      L"x64", L"v:Identifier", L"Pentium Pro", L"Present", L"",
  };
  for (int i = 0; i < siFieldCount; ++i) EXPECT_EQ(info.Fields[i], expected[i]) << "field " << i;

  // The order in which the system is asked.
  const std::vector<std::wstring> order = {
      L"platform",
      L"\\Software\\Microsoft\\Windows\\CurrentVersion|InstallType",
      L"metric 0",
      L"ticks",
      L"metric 1",
      L"metric 2",
      L"version",
      L"\\Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation\\Font|Font",
      L"processor",
      L"\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0|Identifier",
      L"open HARDWARE\\DESCRIPTION\\System\\FloatingPointProcessor",
      NtKey + L"|Version",
      NtKey + L"|VersionNumber",
      NtKey + L"|SubVersionNumber",
      NtKey + L"|CurrentVersion",
      NtKey + L"|CurrentBuild",
      NtKey + L"|CurrentBuildNumber",
      NtKey + L"|RegisteredOrganization",
      NtKey + L"|RegisteredOwner",
      NtKey + L"|ProductName",
      NtKey + L"|ProductId",
      NtKey + L"|ProductKey",
      NtKey + L"|ProductType",
      NtKey + L"|SoftwareType",
      NtKey + L"|CurrentType",
      NtKey + L"\\WOW\\boot.description|System.drv",
  };
  // Comparing the whole log pins each read to its place. For example, the version-number values
  // come before the owner and product texts, and the WOW driver is read last.
  EXPECT_EQ(system.log, order);
}

// On the 95 platform, the product name comes from the Windows version key, and the DOS font is
// read from the MS-DOS Emulation key itself. The system driver stays empty, and with no openable
// key the coprocessor is Absent. The packed 0xC0000A04 shows as 4.10 from its low-word bytes 4 and
// 0x0A.
TEST(GetSystemInformation, PlatformsChooseTheirKeys) {
  {
    SCOPED_TRACE("Windows 95 platform: its own version key, no 16-bit driver, the DOS key without \\Font");
    FakeSystem system;
    system.platform = PlatformWindows;
    system.packed = 0xC0000A04;  // 4.10
    system.texts[{L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProductName"}] = L"Windows 98";
    system.texts[{L"\\Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation", L"Font"}] = L"Terminal";
    tWindowsVersionEx info;
    GetSystemInformation(system, info);
    EXPECT_EQ(info[siPlatformName], L"Microsoft Windows");
    EXPECT_EQ(info[siProductName], L"Windows 98");
    EXPECT_EQ(info[siDosFont], L"Terminal");
    EXPECT_EQ(info[siPackedVersion], L"4.10");
    EXPECT_EQ(info[siSystemDriver], L"");
    EXPECT_EQ(info[siCoProcessor], L"Absent");
  }
  {
    // Win32s reads no version-key value. The log ends with the floating-point key open, and the
    // eighth call asks a lone backslash for Font.
    SCOPED_TRACE("Win32s: no version key, nothing read from one");
    FakeSystem system;
    system.platform = PlatformWin32s;
    tWindowsVersionEx info;
    GetSystemInformation(system, info);
    EXPECT_EQ(info[siPlatformName], L"Microsoft Windows 3.1x running Win32s");
    EXPECT_EQ(system.log.back(), L"open HARDWARE\\DESCRIPTION\\System\\FloatingPointProcessor");
    EXPECT_EQ(system.log[7], L"\\|Font") << "the DOS font key is a lone backslash";
  }
}

// Two reads fail, yet every later field is still filled, so a failed read empties only its own
// field.
TEST(GetSystemInformation, UnexpectedValuesLeaveTheirFieldEmptyAndTheRestIsRead) {
  FakeSystem system = NtSystem();
  // InstallType stored with more than the two bytes read: the source gives nothing.
  system.bytes[{L"\\Software\\Microsoft\\Windows\\CurrentVersion", L"InstallType"}] = {1, 0, 0, 0};
  // ProductName stored as a number: a text read gives nothing.
  system.texts.erase({NtKey, L"ProductName"});
  // Count 1, type 586, architecture 0 and level 5, shown as Intel Pentium and Pentium.
  system.processor = {1, 586, 0, 5};
  tWindowsVersionEx info;
  GetSystemInformation(system, info);
  EXPECT_EQ(info[siInstallType], L"");
  EXPECT_EQ(info[siProductName], L"");
  EXPECT_EQ(info[siProductId], L"v:ProductId") << "the values after it are still read";
  EXPECT_EQ(info[siSystemDriver], L"v:System.drv");
  EXPECT_EQ(info[siProcessorTypeName], L"Intel Pentium");
  EXPECT_EQ(info[siProcessorLevel], L"Pentium");
  // A one-byte InstallType of 0 to 3 maps to Compact, Typical, Portable and Custom, while 4 has no
  // name and gives empty text.
  for (uint8_t type : {0, 1, 2, 3, 4}) {
    system.bytes[{L"\\Software\\Microsoft\\Windows\\CurrentVersion", L"InstallType"}] = {type};
    tWindowsVersionEx again;
    GetSystemInformation(system, again);
    const wchar_t* names[] = {L"Compact", L"Typical", L"Portable", L"Custom", L""};
    EXPECT_EQ(again[siInstallType], names[type]) << int(type);
  }
}

}  // namespace
