#pragma once
// The mask set: which file names count as temporary. A choice is a value: the preferences hold
// the one for the next scan, and each scan carries its own copy.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct StandardMask {
  const wchar_t* Text;         // as stored, e.g. L".BAK"
  const wchar_t* SettingsKey;  // "Param_1" .. "Param_8"
  bool SelectedByDefault;
};

inline constexpr int StandardMaskCount = 8;

// Position (1..8) is a mask's identity; StandardMasks[N - 1] is mask N.
inline constexpr std::array<StandardMask, StandardMaskCount> StandardMasks{{
    {L"~*.*", L"Param_1", false},
    {L".~*", L"Param_2", true},
    {L".$$$", L"Param_3", false},
    {L".BAK", L"Param_4", true},
    {L".CHK", L"Param_5", false},
    {L".OLD", L"Param_6", false},
    {L".GID", L"Param_7", false},
    {L".TMP", L"Param_8", true},
}};

enum class TSearchMode : uint8_t { Standard = 0, Customer = 1 };

// The masks to search with: the standard masks selected (the start-of-run selection by default),
// or one custom extension instead.
struct TMaskChoice {
  // Selection[N - 1] tells whether standard mask N is selected.
  std::array<bool, StandardMaskCount> Selection = DefaultMaskSelection();
  TSearchMode Mode = TSearchMode::Standard;
  // "." followed by what the user typed (upper case, at most 7 characters); empty in Standard mode.
  std::wstring CustomExtension;

  static constexpr std::array<bool, StandardMaskCount> DefaultMaskSelection() {
    std::array<bool, StandardMaskCount> selection{};
    for (size_t i = 0; i < selection.size(); ++i) selection[i] = StandardMasks[i].SelectedByDefault;
    return selection;
  }
  bool operator==(const TMaskChoice&) const = default;
};

// Does the bare file name (no folder part) match the masks of the choice?
bool MatchesMask(const TMaskChoice& masks, std::wstring_view name);

// The choice's masks as one line for the scan summary.
std::wstring MaskSummaryText(const TMaskChoice& masks);

// How mask N (1..8) is shown to the user: "*" before a text that begins with a full stop.
std::wstring MaskDisplayForm(int number);

// The tail of the name from its last full stop, full stop included; empty without one.
std::wstring_view ExtensionOf(std::wstring_view name);

// Only a..z fold (to A..Z); every other code unit compares exactly.
inline wchar_t FoldAscii(wchar_t c) { return (c >= L'a' && c <= L'z') ? wchar_t(c - (L'a' - L'A')) : c; }
bool EqualsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b);
// <0, 0, >0 by code units after folding; on a common prefix the shorter one is smaller.
// Inline: the sort of the found files spends its time here.
inline int CompareIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  // Identical code units stay equal after folding: skip the common run eight bytes at a time
  // (found paths share long folder prefixes).
  constexpr size_t perWord = sizeof(uint64_t) / sizeof(wchar_t);
  size_t i = 0;
  while (i + perWord <= n) {
    uint64_t x, y;
    // GCC 12 warns here for short constant strings, whose loop never runs (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
#pragma GCC diagnostic pop
    if (x != y) break;
    i += perWord;
  }
  while (i < n && a[i] == b[i]) ++i;
  for (; i < n; ++i) {
    // Code units compare as unsigned numbers whatever the width of wchar_t.
    const auto x = static_cast<uint32_t>(FoldAscii(a[i]));
    const auto y = static_cast<uint32_t>(FoldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
