#include "ui/common/Hints.h"

#include <commctrl.h>

#include <map>
#include <mutex>

#include "system/Handles.h"
#include "ui/common/Colors.h"
#include "ui/common/Dpi.h"
#include "ui/common/Fonts.h"

namespace {

// Widest tooltip before words wrap; setting one also makes line breaks in the text count.
constexpr int MaxTipWidth = 800;

struct HintTable {
  std::mutex lock;
  std::map<HWND, std::wstring> hints;       // control -> hint as stored
  std::map<HWND, HWND> tooltips;            // top-level window -> its tooltip
};

HintTable& Table() {
  static HintTable table;
  return table;
}

HFONT TooltipFont(int dpi) {
  // One font per DPI for every tooltip of the run; the system frees them with the process.
  static std::mutex lock;
  static std::map<int, TFont> fonts;
  std::lock_guard<std::mutex> guard(lock);
  auto found = fonts.find(dpi);
  if (found == fonts.end()) {
    TFont font = CyrillicFont(L"Tahoma", PointsToPixels(9));
    font.SetDpi(dpi);
    found = fonts.emplace(dpi, font).first;
  }
  return found->second.Handle();
}

// Drops the entries of windows that no longer exist.
void Prune(HintTable& table) {
  for (auto it = table.hints.begin(); it != table.hints.end();) it = IsWindow(it->first) ? std::next(it) : table.hints.erase(it);
  for (auto it = table.tooltips.begin(); it != table.tooltips.end();)
    it = IsWindow(it->first) && IsWindow(it->second) ? std::next(it) : table.tooltips.erase(it);
}

HWND TooltipFor(HintTable& table, HWND root, bool create) {
  auto found = table.tooltips.find(root);
  if (found != table.tooltips.end()) return found->second;
  if (!create) return nullptr;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  // Owned by the top-level window, so it is destroyed with it.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!tip) return nullptr;
  ApplyTooltipStyle(tip);
  table.tooltips[root] = tip;
  return tip;
}

// Turns visual styles off for one window, so its colours show. Looked up at run time: the theme
// library is there only where visual styles are.
void RemoveVisualStyle(HWND window) {
  using SetThemeFunction = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  static const SetThemeFunction setTheme = [] {
    // Kept loaded for the run, like the common controls that use it.
    HMODULE theme = LoadLibraryW(L"uxtheme.dll");
    return theme ? reinterpret_cast<SetThemeFunction>(reinterpret_cast<void*>(GetProcAddress(theme, "SetWindowTheme")))
                 : nullptr;
  }();
  if (setTheme) setTheme(window, L"", L"");
}

TTTOOLINFOW ToolFor(HWND control) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control) ? GetParent(control) : control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

std::wstring HintName(const std::wstring& hint) {
  std::wstring name = ShortHint(hint);
  for (wchar_t& c : name)
    if (c == L'\r' || c == L'\n') c = L' ';
  const size_t first = name.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return name.substr(first, name.find_last_not_of(L' ') - first + 1);
}

std::wstring ShortHint(const std::wstring& hint) {
  const auto bar = hint.find(L'|');
  return bar == std::wstring::npos ? hint : hint.substr(0, bar);
}

void ApplyTooltipStyle(HWND tooltip) {
  // Visual styles would paint their own background over the colour.
  RemoveVisualStyle(tooltip);
  SendMessageW(tooltip, TTM_SETTIPBKCOLOR, clAqua, 0);
  SendMessageW(tooltip, TTM_SETTIPTEXTCOLOR, clBlack, 0);
  // At the DPI of the window the tooltip belongs to.
  const HWND owner = GetWindow(tooltip, GW_OWNER);
  const int dpi = WindowDpi(owner ? owner : tooltip);
  SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(TooltipFont(dpi)), TRUE);
  SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(MaxTipWidth, dpi));
}

void SetHint(HWND control, const std::wstring& hint) {
  if (!control || !IsWindow(control)) return;
  HintTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  Prune(table);
  const HWND root = GetAncestor(control, GA_ROOT);
  std::wstring shown = ShortHint(hint);
  TTTOOLINFOW tool = ToolFor(control);
  if (shown.empty()) {
    table.hints.erase(control);
    if (HWND tip = TooltipFor(table, root, false)) SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  HWND tip = TooltipFor(table, root, true);
  if (!tip) return;
  const bool known = table.hints.count(control) != 0;
  table.hints[control] = hint;
  tool.lpszText = shown.data();
  if (known)
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  else
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring HintOf(HWND control) {
  HintTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  auto found = table.hints.find(control);
  return found == table.hints.end() || !IsWindow(control) ? std::wstring() : found->second;
}

HWND HintWindowOf(HWND control) {
  HintTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  auto found = table.tooltips.find(GetAncestor(control, GA_ROOT));
  return found == table.tooltips.end() ? nullptr : found->second;
}

std::wstring ShownHintOf(HWND control) {
  HWND tip = HintWindowOf(control);
  if (!tip) return {};
  std::wstring buffer(4096, L'\0');
  TTTOOLINFOW tool = ToolFor(control);
  tool.lpszText = buffer.data();
  SendMessageW(tip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
  buffer.resize(wcslen(buffer.c_str()));
  return buffer;
}
