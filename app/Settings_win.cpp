/*
 * Reads and writes the settings file through the Windows private-profile calls. LoadSettings first
 * finds the file's path, then reads each key with its default as the fallback, so a missing file
 * or key gives the defaults. SaveSettings writes the same keys back and stops with EIniWriteError
 * at the first write that fails.
 */
#include <windows.h>

#include "app/Settings.h"
#include "app/SettingsPlace.h"
#include "engine/MaskSet.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"

namespace {

bool ReadBool(const std::wstring& file, const wchar_t* key, bool fallback) {
  wchar_t value[64] = L"";
  // A missing key reads as an empty string, which ParseIniBool refuses, so the fallback is
  // returned; values longer than 63 characters are cut off.
  GetPrivateProfileStringW(SettingsSection, key, L"", value, 64, file.c_str());
  return ParseIniBool(value, fallback);
}

std::wstring ReadText(const std::wstring& file, const wchar_t* key) {
  wchar_t value[64] = L"";
  GetPrivateProfileStringW(SettingsSection, key, L"", value, 64, file.c_str());
  return value;
}

void WriteText(const std::wstring& file, const wchar_t* key, const std::wstring& value) {
  if (!WritePrivateProfileStringW(SettingsSection, key, value.c_str(), file.c_str()))
    throw EIniWriteError(L"Unable to write to " + file);
}

void WriteBool(const std::wstring& file, const wchar_t* key, bool value) { WriteText(file, key, value ? L"1" : L"0"); }

}  // namespace

uint8_t DetectCodePageClass() { return CodePageClassOf(GetACP(), GetOEMCP()); }

TPreferences LoadSettings() {
  TPreferences preferences;
  preferences.CodePageClass = DetectCodePageClass();
  // The path is both stored in the preferences and kept locally for the reads below.
  const std::wstring file = preferences.SettingsFileName = SettingsFilePath();
  // An empty file holds no choice yet: package managers make one to keep it across updates.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  preferences.SettingsFileExisted = GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) &&
                                    (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
  // The language is stored as a boolean: non-zero means Russian, and a missing or unreadable value
  // means English.
  preferences.Language = ReadBool(file, LanguageKey, false) ? LangRussian : LangEnglish;
  preferences.ShowAttention = ReadBool(file, ShowAttentionKey, true);
  std::array<bool, StandardMaskCount>& selection = preferences.Masks.Selection;
  for (int n = 1; n <= StandardMaskCount; ++n)
    selection[n - 1] = ReadBool(file, StandardMasks[n - 1].SettingsKey, selection[n - 1]);
  preferences.AgeFilterOn = ReadBool(file, AgeFilterKey, false);
  // Read as text so that an out-of-range number such as 0 also falls back to 7 days.
  preferences.AgeFilterDays = ParseAgeFilterDays(ReadText(file, AgeFilterDaysKey), DefaultAgeFilterDays);
  return preferences;
}

void SaveSettings(const TPreferences& preferences) {
  const std::wstring& file = preferences.SettingsFileName;
  WriteBool(file, LanguageKey, preferences.Language == LangRussian);
  WriteBool(file, ShowAttentionKey, preferences.ShowAttention);
  for (int n = 1; n <= StandardMaskCount; ++n)
    WriteBool(file, StandardMasks[n - 1].SettingsKey, preferences.Masks.Selection[n - 1]);
  WriteBool(file, AgeFilterKey, preferences.AgeFilterOn);
  // The days are written in decimal, which ParseAgeFilterDays reads back unchanged.
  WriteText(file, AgeFilterDaysKey, std::to_wstring(preferences.AgeFilterDays));
}
