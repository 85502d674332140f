#pragma once
// The two languages of the program's texts, and a text pair's pick by language. Which language
// is in force is a preference (Preferences.h): windows take it from the preferences they were
// handed, and free functions that make texts are given it.
#include <cstdint>

using TLanguage = uint8_t;  // 0 = English, 1 = Russian; used directly as the position in a pair
inline constexpr TLanguage LangEnglish = 0;
inline constexpr TLanguage LangRussian = 1;

// One entry: position 0 English, position 1 Russian.
struct LangPair {
  const wchar_t* Text[2];
};

// Two pairs chosen first by a 0/1 state, then by the language.
struct StateEntry {
  LangPair State[2];
};

inline const wchar_t* Tr(const LangPair& pair, TLanguage language) { return pair.Text[language]; }
inline const wchar_t* Tr(const StateEntry& entry, int state, TLanguage language) {
  return entry.State[state ? 1 : 0].Text[language];
}

// The font character set that goes with a language: 1 (default) for English, 204 (Cyrillic) for Russian.
inline uint8_t CharSetOf(TLanguage language) { return language == LangRussian ? 204 : 1; }
