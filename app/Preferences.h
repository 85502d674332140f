#pragma once
// The user's preferences for one run: read from the settings file at the start (Settings.h),
// written back at the end, and in between owned by the program's start and handed to each window
// that shows or changes them. The language may change while windows are open: they read it from
// here whenever they caption something.
#include <cstdint>
#include <string>

#include "app/Language.h"
#include "engine/ScanChoice.h"

inline constexpr uint32_t DefaultAgeFilterDays = 7;

struct TPreferences {
  TLanguage Language = LangEnglish;
  // Whether the attention notice is shown before a deletion in Standard mode.
  bool ShowAttention = true;
  // The system code pages' class: 0 other, 1 Cyrillic, 2 Hebrew (CodePageClassOf).
  uint8_t CodePageClass = 0;
  // The masks of the next scan; a running scan has its own copy.
  TMaskChoice Masks;
  // Only files not changed for AgeFilterDays days are found, when AgeFilterOn. Off by default;
  // the days are kept while it is off.
  bool AgeFilterOn = false;
  uint32_t AgeFilterDays = DefaultAgeFilterDays;
  // Full path of the settings file (SettingsPlace.h); empty when there is none (a window made
  // for a test), and then nothing is stored beside it either.
  std::wstring SettingsFileName;
  // Whether the settings file existed, and was not empty, when the settings were loaded.
  bool SettingsFileExisted = false;

  // What a scan started at now (a FILETIME value, UTC) looks for.
  TScanChoice ScanChoiceAt(uint64_t now) const {
    return {Masks, TAgeFilter::NotChangedFor(AgeFilterOn ? AgeFilterDays : 0, now)};
  }
};
