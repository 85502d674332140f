/*
 * Picks the settings file's place from what the start-up found on disk; without a known roaming
 * folder it always stays beside the program.
 */
#include "app/SettingsPlace.h"

TSettingsPlace ChooseSettingsPlace(const TSettingsProbe& probe) {
  if (!probe.AppDataKnown) return TSettingsPlace::BesideProgram;
  if (probe.BesideFileExists && probe.BesideFileWritable) return TSettingsPlace::BesideProgram;
  if (probe.AppDataFileExists) return TSettingsPlace::AppData;
  return probe.ProgramFolderWritable ? TSettingsPlace::BesideProgram : TSettingsPlace::AppData;
}
