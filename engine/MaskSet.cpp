/*
 * Decides which bare file names match a mask choice and turns choices into display text, all from
 * the StandardMasks table read at position minus one; comparisons fold only a..z.
 */
#include "engine/MaskSet.h"

std::wstring_view ExtensionOf(std::wstring_view name) {
  auto dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? std::wstring_view{} : name.substr(dot);
}

bool EqualsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool MatchesMask(const TMaskChoice& masks, std::wstring_view name) {
  // Custom mode compares the extension alone, so "notes.tmp" matches ".TMP".
  if (masks.Mode == TSearchMode::Customer) return EqualsIgnoringAsciiCase(ExtensionOf(name), masks.CustomExtension);
  const auto& selection = masks.Selection;
  // Mask 1 is tested before the extension check, so "~draft" matches with no full stop at all.
  if (selection[0] && !name.empty() && name[0] == L'~') return true;
  const auto ext = ExtensionOf(name);
  if (ext.size() < 2) return false;
  if (selection[1] && ext[1] == L'~') return true;
  for (int i = 2; i < StandardMaskCount; ++i)
    if (selection[i] && EqualsIgnoringAsciiCase(ext, StandardMasks[i].Text)) return true;
  return false;
}

std::wstring MaskDisplayForm(int number) {
  const std::wstring text = StandardMasks[number - 1].Text;
  return text.starts_with(L'.') ? L"*" + text : text;
}

std::wstring MaskSummaryText(const TMaskChoice& masks) {
  if (masks.Mode == TSearchMode::Customer) return L"*" + masks.CustomExtension;
  std::wstring summary;
  for (int i = 0; i < StandardMaskCount; ++i) {
    if (!masks.Selection[i]) continue;
    if (summary.empty())
      summary += (i == 0) ? L"" : L"*";
    else
      summary += L";  *";
    summary += StandardMasks[i].Text;
  }
  return summary;
}
