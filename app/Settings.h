#pragma once
// The settings kept from one run to the next, in an INI file beside the executable (or in the
// user's application data when the program's folder cannot be written):
// section "Parameters", keys "Param__" (language), "Param_0" (attention notice), "Param_1".."Param_8" (masks),
// "AgeFilter" and "AgeFilterDays" (the age filter; files without them read as off, 7 days).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/Preferences.h"

inline constexpr const wchar_t* SettingsSection = L"Parameters";
inline constexpr const wchar_t* LanguageKey = L"Param__";
inline constexpr const wchar_t* ShowAttentionKey = L"Param_0";
// The age filter: whether it is on, and its number of days (kept while it is off).
inline constexpr const wchar_t* AgeFilterKey = L"AgeFilter";
inline constexpr const wchar_t* AgeFilterDaysKey = L"AgeFilterDays";

// A stored number of days: 1..3650, anything else the fallback.
uint32_t ParseAgeFilterDays(std::wstring_view text, uint32_t fallback);

// A value as an integer: decimal, or hexadecimal after "0x" or "$"; nothing else.
std::optional<int32_t> ParseIniInteger(std::wstring_view text);
// A stored boolean: non-zero integer true, zero false, anything else the fallback.
bool ParseIniBool(std::wstring_view text, bool fallback);
// The class of an ANSI and an OEM code page: 1251 → 1, 1255 → 2; else the OEM page decides
// (855, 866 → 1; 862 → 2); else 0.
uint8_t CodePageClassOf(unsigned ansiCodePage, unsigned oemCodePage);

#ifdef _WIN32
// The system's code pages' class (CodePageClassOf).
uint8_t DetectCodePageClass();
// Reads the settings once at start-up: where they live, whether the file existed, the language,
// the attention notice, the mask selection and the age filter, and the code pages' class.
TPreferences LoadSettings();
// Writes all twelve keys to the preferences' settings file (other keys of the file stay as they
// are); a key that cannot be written raises EIniWriteError "Unable to write to <file>".
void SaveSettings(const TPreferences& preferences);
#endif
