#pragma once
// The process-wide state a main window test starts from.
#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"

// As after the settings of an English run on a system without Cyrillic code pages: the default
// masks, the settings file present, the attention notice on, the program's own title.
inline void ResetMainWindowState() {
  ResetMaskSet();
  CurrentLanguage = SharedLanguage = LangEnglish;
  SettingsFileExisted = true;
  ShowAttention = true;
  CodePageClass = 0;
  ProgramTitle = L"Scourly";
}
