#include "ui/common/Hints.h"

#include <commctrl.h>

#include "system/Handles.h"
#include "ui/common/Colors.h"
#include "ui/common/Dpi.h"

namespace {

// Widest tooltip before words wrap; setting one also makes line breaks in the text count.
constexpr int MaxTipWidth = 800;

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

THintWindow::~THintWindow() {
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void THintWindow::ApplyStyle(HWND tooltip) {
  // Visual styles would paint their own background over the colour.
  RemoveVisualStyle(tooltip);
  SendMessageW(tooltip, TTM_SETTIPBKCOLOR, clAqua, 0);
  SendMessageW(tooltip, TTM_SETTIPTEXTCOLOR, clBlack, 0);
  // At the DPI of the window the tooltip belongs to.
  const HWND owner = GetWindow(tooltip, GW_OWNER);
  const int dpi = WindowDpi(owner ? owner : tooltip);
  font_ = CyrillicFont(L"Tahoma", PointsToPixels(9));
  font_.SetDpi(dpi);
  SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
  SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(MaxTipWidth, dpi));
}

HWND THintWindow::TooltipOf(HWND root, bool create) {
  if (tooltip_ && IsWindow(tooltip_) && GetWindow(tooltip_, GW_OWNER) == root) return tooltip_;
  if (!create) return nullptr;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  // Owned by the top-level window, so it is destroyed with it.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!tip) return nullptr;
  // A tooltip of an earlier window of the form went with that window.
  hints_.clear();
  tooltip_ = tip;
  ApplyStyle(tip);
  return tip;
}

void THintWindow::Set(HWND root, HWND control, const std::wstring& hint) {
  if (!control || !IsWindow(control)) return;
  std::lock_guard<std::mutex> guard(lock_);
  // Drops the entries of controls that no longer exist.
  std::erase_if(hints_, [](const auto& entry) { return !IsWindow(entry.first); });
  std::wstring shown = ShortHint(hint);
  TTTOOLINFOW tool = ToolFor(control);
  if (shown.empty()) {
    hints_.erase(control);
    if (HWND tip = TooltipOf(root, false)) SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  HWND tip = TooltipOf(root, true);
  if (!tip) return;
  const bool known = hints_.count(control) != 0;
  hints_[control] = hint;
  tool.lpszText = shown.data();
  if (known)
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  else
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring THintWindow::Of(HWND control) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = hints_.find(control);
  return found == hints_.end() || !IsWindow(control) ? std::wstring() : found->second;
}

HWND THintWindow::Tooltip() const {
  std::lock_guard<std::mutex> guard(lock_);
  return tooltip_ && IsWindow(tooltip_) ? tooltip_ : nullptr;
}

std::wstring THintWindow::Shown(HWND control) const {
  HWND tip = Tooltip();
  if (!tip) return {};
  std::wstring buffer(4096, L'\0');
  TTTOOLINFOW tool = ToolFor(control);
  tool.lpszText = buffer.data();
  SendMessageW(tip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
  buffer.resize(wcslen(buffer.c_str()));
  return buffer;
}
