#pragma once
// The bilingual catalogue: language indexes and the shared catalogue's entries this program shows.
#include <cstdint>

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

// The font character set that goes with a language: 1 (default) for English, 204 (Cyrillic) for Russian.
inline uint8_t CharSetOf(TLanguage language) { return language == LangRussian ? 204 : 1; }
