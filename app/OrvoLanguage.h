#pragma once
// The bilingual catalogue: language indexes and the shared catalogue's entries this program shows.
#include <cstddef>
#include <cstdint>
#include <vector>

using TLanguage = uint8_t;  // 0 = English, 1 = Russian; used directly as the position in a pair
inline constexpr TLanguage LangEnglish = 0;
inline constexpr TLanguage LangRussian = 1;

// The language every window takes its texts in; loaded from and saved to the settings.
extern TLanguage CurrentLanguage;
// The language of the shared system routines' own texts; kept equal to CurrentLanguage.
extern TLanguage SharedLanguage;

// One entry: position 0 English, position 1 Russian.
struct LangPair {
  const wchar_t* Text[2];
};

// Two pairs chosen first by a 0/1 state, then by the language.
struct StateEntry {
  LangPair State[2];
};

inline const wchar_t* Tr(const LangPair& pair) { return pair.Text[CurrentLanguage]; }
inline const wchar_t* Tr(const StateEntry& entry, int state) { return entry.State[state ? 1 : 0].Text[CurrentLanguage]; }
inline const wchar_t* TrShared(const LangPair& pair) { return pair.Text[SharedLanguage]; }

// Every entry of the catalogue by its name, in the order of definition, so a check over all the
// texts cannot miss one: each definition registers itself (CATALOGUE_ENTRY and its kin below).
struct TCatalogueEntry {
  const char* Name;
  const LangPair* Pairs;  // a state entry has two, a table one per row
  size_t Count;
};
const std::vector<TCatalogueEntry>& CatalogueEntries();

struct TCatalogueRegistration {
  TCatalogueRegistration(const char* name, const LangPair* pairs, size_t count);
};

// Defines an entry its header declares, and registers it: CATALOGUE_ENTRY(msgYes){{L"Yes", L"Да"}};
#define CATALOGUE_ENTRY(name)                                              \
  static const TCatalogueRegistration name##Registration{#name, &name, 1}; \
  const LangPair name
#define CATALOGUE_STATE_ENTRY(name)                                              \
  static const TCatalogueRegistration name##Registration{#name, name.State, 2}; \
  const StateEntry name

// The font character set that goes with a language: 1 (default) for English, 204 (Cyrillic) for Russian.
inline uint8_t CharSetOf(TLanguage language) { return language == LangRussian ? 204 : 1; }

// The shared catalogue's entries this program shows. A text ending in " |" is a hint: the tooltip
// shows the part before the bar. Placeholders are filled with FillPlaceholders (system/TextFormat.h).

// Dialog words and hints.
extern const LangPair msgNo;
extern const LangPair msgYes;
extern const LangPair msgClose;
extern const LangPair msgCancel;
extern const LangPair msgCloseWindowHint;
extern const LangPair msgCloseHint;
extern const LangPair msgMoreInfoHint;

// Main menu and toolbar.
extern const LangPair msgLanguage;
// The Language menu names each language in itself: msgEnglish in English, msgRussian in Russian.
extern const LangPair msgEnglish;
extern const LangPair msgRussian;
extern const LangPair msgFile;
extern const LangPair msgExit;
extern const LangPair msgExitHint;
extern const LangPair msgOpen;
extern const LangPair msgSelectDirectoryHint;
extern const LangPair msgTools;
extern const LangPair msgRemoveToRecycleBin;
extern const LangPair msgTempWindowsFiles;
extern const LangPair msgTempInternetFiles;
extern const LangPair msgRecycleBin;
extern const LangPair msgHelp;
extern const LangPair msgAboutMenu;
extern const LangPair msgStopScanning;

// Removal and the results list.
extern const LangPair msgDeleting;
extern const LangPair msgRemovedAll;
extern const LangPair msgRemovedSome;
extern const LangPair msgOpenFolder;
extern const LangPair msgOpenWith;
extern const LangPair msgView;
extern const LangPair msgProperties;
extern const LangPair msgRemove;
extern const LangPair msgDoNotRemove;
extern const LangPair msgConfirmDelete;
extern const LangPair msgConfirmRecycle;

// Mask dialog, attention notice, system folders and shell actions.
extern const LangPair msgMaxChars;
extern const LangPair msgAttention;
extern const LangPair msgDoNotShowAgain;
extern const LangPair msgSelectFolder;
extern const LangPair msgFileNotFound;
extern const LangPair msgPathNotFound;

// File viewer.
extern const LangPair msgSelectFileHint;
extern const LangPair msgSearch;
extern const LangPair msgFind;
extern const LangPair msgSearchAgain;
extern const LangPair msgCalculator;
extern const LangPair msgReviewMode;
extern const LangPair msgBinaryMode;
extern const LangPair msgHexMode;
extern const LangPair msgAbout;
extern const LangPair msgFilesOfType;
extern const LangPair msgLookInFolder;
extern const LangPair msgFileNameLabel;
extern const LangPair msgAnyFileFilter;
extern const LangPair msgSearchAgainFrom;
extern const LangPair msgFromTop;
extern const LangPair msgCopySelectedText;
extern const LangPair msgDuplicating;

// State entries, [state][language]: "“NO”" / "“YES”" after the recycle-bin menu item, and the
// verb "Set" / "Reset" of the mask dialog's toggle hint.
extern const StateEntry msgNoYes;
extern const StateEntry msgSetReset;
