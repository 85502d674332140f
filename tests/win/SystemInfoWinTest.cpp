// System information read from the running system (Wine's registry and processor).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "system/SystemInfo.h"

namespace {

// rfind at position 0 checks that the name starts with the table's "Windows «" prefix.
TEST(DetectWindowsVersion, NamesTheRunningWindows) {
  const TWindowsVersion windows = DetectWindowsVersion();
  EXPECT_EQ(windows.Name.rfind(L"Windows «", 0), 0u) << "a version of the table: " << windows.Name.c_str();
  EXPECT_GT(windows.Build, 0u);
}

// A value written under HKEY_LOCAL_MACHINE for one test and removed again.
class MachineValue {
 public:
  // Opens or creates the key under HKEY_LOCAL_MACHINE. If that fails, key_ stays null, written_
  // and hadOld_ are false, and the destructor does nothing. Up to 512 bytes of any old value are
  // kept.
  MachineValue(const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) : name_(name) {
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) !=
        ERROR_SUCCESS)
      key_ = nullptr;
    // Keep what was there, to put it back.
    DWORD oldSize = sizeof(old_);
    hadOld_ = key_ && RegQueryValueExW(key_, name, nullptr, &oldType_, old_, &oldSize) == ERROR_SUCCESS;
    oldSize_ = oldSize;
    written_ = key_ && RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  }
  // Restores the old value or deletes the new one. Objects are destroyed in reverse order, so
  // values stacked on the same name unwind correctly.
  ~MachineValue() {
    if (!key_) return;
    if (hadOld_)
      RegSetValueExW(key_, name_, 0, oldType_, old_, oldSize_);
    else
      RegDeleteValueW(key_, name_);
    RegCloseKey(key_);
  }
  bool Written() const { return written_; }

 private:
  HKEY key_ = nullptr;
  const wchar_t* name_;
  bool written_ = false;
  bool hadOld_ = false;
  DWORD oldType_ = 0;
  BYTE old_[512] = {};
  DWORD oldSize_ = 0;
};

// Processor fields are checked against GetSystemInfo and against the expectation of an x64 host.
// The other fields only need to be present and well formed.
TEST(GetSystemInformation, ReadsTheRunningSystem) {
  tWindowsVersionEx info;
  GetSystemInformation(info);
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  EXPECT_EQ(info[siPlatformName], L"Microsoft Windows NT");
  EXPECT_EQ(info[siProcessorCount], std::to_wstring(system.dwNumberOfProcessors));
  EXPECT_EQ(info[siProcessorType], L"8664");
  EXPECT_EQ(info[siProcessorTypeName], L"x64");
  EXPECT_FALSE(info[siProductName].empty());
  EXPECT_FALSE(info[siCurrentVersion].empty());
  EXPECT_TRUE(info[siCoProcessor] == L"Present" || info[siCoProcessor] == L"Absent");
  EXPECT_NE(info[siUpTime].find(L" ago."), std::wstring::npos);
}

// Two values get a number where text is read, and a third gets real text. That shows a wrong type
// empties only its own field.
TEST(GetSystemInformation, ValuesOfAnotherTypeLeaveOnlyTheirFieldEmpty) {
  const DWORD number = 1;
  MachineValue installType(L"Software\\Microsoft\\Windows\\CurrentVersion", L"InstallType", REG_DWORD, &number,
                           sizeof number);
  MachineValue owner(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"RegisteredOwner", REG_DWORD, &number,
                     sizeof number);
  const wchar_t organisation[] = L"Scourly test";
  MachineValue organisationValue(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"RegisteredOrganization",
                                 REG_SZ, organisation, sizeof organisation);
  ASSERT_TRUE(installType.Written() && owner.Written() && organisationValue.Written());
  tWindowsVersionEx info;
  GetSystemInformation(info);
  EXPECT_EQ(info[siInstallType], L"");
  EXPECT_EQ(info[siRegisteredOwner], L"");
  EXPECT_EQ(info[siRegisteredOrganization], L"Scourly test");
  // The product name is read after the bad values, so it shows the read went on.
  EXPECT_FALSE(info[siProductName].empty()) << "the values after them are still read";
  {
    const BYTE typical[2] = {1, 0};
    // This replaces the REG_DWORD written above. Leaving the block restores that REG_DWORD, and
    // the outer object then restores the original value.
    MachineValue binary(L"Software\\Microsoft\\Windows\\CurrentVersion", L"InstallType", REG_BINARY, typical, 2);
    tWindowsVersionEx again;
    GetSystemInformation(again);
    EXPECT_EQ(again[siInstallType], L"Typical");
  }
}

// More than 100 MHz is only a plausibility floor. The main check is that the priorities the
// measurement changes are put back.
TEST(MeasureCpuMHz, MeasuresAndRestoresThePriorities) {
  const DWORD priorityClass = GetPriorityClass(GetCurrentProcess());
  const int threadPriority = GetThreadPriority(GetCurrentThread());
  const double mhz = MeasureCpuMHz();
  EXPECT_GT(mhz, 100.0);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), priorityClass);
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), threadPriority);
}

// An About window closed during the measurement asks it to stop: it ends without waiting out its
// half second, gives no clock, and leaves the priorities as they were.
TEST(MeasureCpuMHz, AStopRequestEndsItAtOnceWithoutAClock) {
  const DWORD priorityClass = GetPriorityClass(GetCurrentProcess());
  // Atomics, because the measuring thread writes them and this thread reads them. The values -1
  // and -99 mark "not yet written".
  std::atomic<double> mhz{-1};
  std::atomic<int> threadPriority{-99}, priorityAfter{-99};
  const auto start = std::chrono::steady_clock::now();
  std::jthread measuring([&](std::stop_token stop) {
    threadPriority = GetThreadPriority(GetCurrentThread());
    mhz = MeasureCpuMHz(stop);
    priorityAfter = GetThreadPriority(GetCurrentThread());
  });
  // The stop may be requested before the measurement even starts. Either way it must return 0
  // within 400 ms, and join makes the thread's writes visible here.
  measuring.request_stop();
  measuring.join();
  EXPECT_EQ(mhz.load(), 0.0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "waited out the half second";
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), priorityClass);
  // The thread's priority is read on the measuring thread itself, before and after the
  // measurement.
  EXPECT_EQ(priorityAfter.load(), threadPriority.load());
}

}  // namespace
