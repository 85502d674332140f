#include <windows.h>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "app/SettingsPlace.h"
#include "engine/MaskSet.h"
#include "system/Failure.h"
#include "system/ProgramValues.h"

namespace {

bool ReadBool(const wchar_t* key, bool fallback) {
  wchar_t value[64] = L"";
  GetPrivateProfileStringW(SettingsSection, key, L"", value, 64, SettingsFileName.c_str());
  return ParseIniBool(value, fallback);
}

std::wstring ReadText(const wchar_t* key) {
  wchar_t value[64] = L"";
  GetPrivateProfileStringW(SettingsSection, key, L"", value, 64, SettingsFileName.c_str());
  return value;
}

void WriteText(const wchar_t* key, const std::wstring& value) {
  if (!WritePrivateProfileStringW(SettingsSection, key, value.c_str(), SettingsFileName.c_str()))
    throw EIniWriteError(L"Unable to write to " + SettingsFileName);
}

void WriteBool(const wchar_t* key, bool value) { WriteText(key, value ? L"1" : L"0"); }

}  // namespace

void DetectCodePageClass() { CodePageClass = CodePageClassOf(GetACP(), GetOEMCP()); }

void LoadSettings() {
  DetectCodePageClass();
  SettingsFileName = SettingsFilePath();
  // An empty file holds no choice yet: package managers make one to keep it across updates.
  WIN32_FILE_ATTRIBUTE_DATA file{};
  SettingsFileExisted = GetFileAttributesExW(SettingsFileName.c_str(), GetFileExInfoStandard, &file) &&
                        (file.nFileSizeLow != 0 || file.nFileSizeHigh != 0);
  CurrentLanguage = ReadBool(LanguageKey, false) ? LangRussian : LangEnglish;
  SearchMode = TSearchMode::Standard;
  ShowAttention = ReadBool(ShowAttentionKey, true);
  for (int n = 1; n <= StandardMaskCount; ++n)
    MaskSelection[n - 1] = ReadBool(StandardMasks[n - 1].SettingsKey, MaskSelection[n - 1]);
  AgeFilterOn = ReadBool(AgeFilterKey, false);
  AgeFilterDays = ParseAgeFilterDays(ReadText(AgeFilterDaysKey), DefaultAgeFilterDays);
}

void SaveSettings() {
  WriteBool(LanguageKey, CurrentLanguage == LangRussian);
  WriteBool(ShowAttentionKey, ShowAttention);
  for (int n = 1; n <= StandardMaskCount; ++n) WriteBool(StandardMasks[n - 1].SettingsKey, MaskSelection[n - 1]);
  WriteBool(AgeFilterKey, AgeFilterOn);
  WriteText(AgeFilterDaysKey, std::to_wstring(AgeFilterDays));
}
