#include "engine/MaskSet.h"

std::array<bool, StandardMaskCount> MaskSelection{};
TSearchMode SearchMode = TSearchMode::Standard;
std::wstring CustomExtension;

namespace {
struct MaskSetDefaults {
  MaskSetDefaults() { ResetMaskSet(); }
} maskSetDefaults;
}  // namespace

void ResetMaskSet() {
  for (int i = 0; i < StandardMaskCount; ++i) MaskSelection[i] = StandardMasks[i].SelectedByDefault;
  SearchMode = TSearchMode::Standard;
  CustomExtension.clear();
}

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

bool MatchesMask(std::wstring_view name) {
  if (SearchMode == TSearchMode::Customer) return EqualsIgnoringAsciiCase(ExtensionOf(name), CustomExtension);
  if (MaskSelection[0] && !name.empty() && name[0] == L'~') return true;
  const auto ext = ExtensionOf(name);
  if (ext.size() < 2) return false;
  if (MaskSelection[1] && ext[1] == L'~') return true;
  for (int i = 2; i < StandardMaskCount; ++i)
    if (MaskSelection[i] && EqualsIgnoringAsciiCase(ext, StandardMasks[i].Text)) return true;
  return false;
}

std::wstring MaskDisplayForm(int number) {
  const std::wstring text = StandardMasks[number - 1].Text;
  return text.starts_with(L'.') ? L"*" + text : text;
}

std::wstring MaskSummaryText() {
  if (SearchMode == TSearchMode::Customer) return L"*" + CustomExtension;
  std::wstring summary;
  for (int i = 0; i < StandardMaskCount; ++i) {
    if (!MaskSelection[i]) continue;
    if (summary.empty())
      summary += (i == 0) ? L"" : L"*";
    else
      summary += L";  *";
    summary += StandardMasks[i].Text;
  }
  return summary;
}
