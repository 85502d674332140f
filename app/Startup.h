#pragma once
// The start-up's own stages: the single-instance guard and the self-integrity check.
#include <cstdint>
#include <string>

// The name and size of the object that keeps a second copy from starting (per logged-on user:
// no global namespace prefix).
inline constexpr const wchar_t* InstanceObjectName = L"One_Instalation_Program_Scourly_12_June_2011";
inline constexpr uint32_t InstanceObjectSize = 32;

// The exit code of a start whose main window could not be made; the failure that kept it from
// being made was reported and logged like any other.
inline constexpr int ExitWithoutMainWindow = 1;

// Creates or opens the named paging-file section; true when this process is its first holder.
// The handle stays open for the life of the process. A blank name or zero size, or a section
// that cannot be created, shows an error box and ends the process (exit code 0).
bool IsFirstInstance(const std::wstring& name, uint32_t size);

// Whether the executable's stored PE checksum is set and matches its contents.
bool ExecutableIsIntact(const std::wstring& path);

