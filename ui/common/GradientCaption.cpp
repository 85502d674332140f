/*
 * Paints a window's caption bar as a left-to-right gradient with the small icon and the window
 * text, leaving the caption buttons alone. PaintedArea works out the bar in window coordinates
 * from the frame thickness and the button count. TextLeft and FittedFont build on it, and Paint
 * uses all three on a window DC clipped to that area. FittedFont caches its answer in mutable
 * members keyed by bar height, font look and DPI, so repeated paints do not measure again.
 */
#include "ui/common/GradientCaption.h"

#include <string>

#include "system/Handles.h"
#include "ui/common/Colors.h"
#include "ui/common/Dpi.h"

namespace {

// WS_CAPTION is two style bits together, so both must be set.
bool HasCaption(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }

// Without a system menu there are no buttons. A minimize or maximize box counts as three buttons
// (close, maximize, minimize), a help button as two, and otherwise close stands alone.
int CaptionButtonCount(LONG style, LONG exStyle) {
  if (!(style & WS_SYSMENU)) return 0;
  if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) return 3;
  return (exStyle & WS_EX_CONTEXTHELP) ? 2 : 1;
}

// The window's small icon as the system shows it in the title bar, or null.
HICON CaptionIcon(HWND window) {
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  // Windows with a modal-dialog frame or the tool-window style get no caption icon.
  if (exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW)) return nullptr;
  if (auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0))) return icon;
  if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM))) return icon;
  if (auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0))) return icon;
  if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON))) return icon;
  return LoadIconW(nullptr, IDI_APPLICATION);
}

TRIVERTEX Vertex(int x, int y, COLORREF color) {
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  // TRIVERTEX channels are 16 bits wide, so the 8-bit value goes to the high byte: 0xFF becomes
  // 0xFF00.
  vertex.Red = static_cast<COLOR16>(GetRValue(color) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(color) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
  return vertex;
}

}  // namespace

void TGradientCaption::UsePaintedFrame(HWND window) {
  // dwmapi is looked up: it is missing before Windows Vista.
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  // The lookup runs once per process, and the library stays loaded so the pointer stays valid.
  static const auto setAttribute = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    return dwm ? reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
               : nullptr;
  }();
  if (!setAttribute || !window) return;
  const DWORD DwmNonClientRenderingPolicy = 2;  // DWMWA_NCRENDERING_POLICY
  const DWORD DwmPolicyDisabled = 1;           // DWMNCRP_DISABLED
  setAttribute(window, DwmNonClientRenderingPolicy, &DwmPolicyDisabled, sizeof(DwmPolicyDisabled));
}

TGradientCaption::TGradientCaption() : font_(CyrillicFont(L"Trebuchet MS", 19, fsBold, clWhite)) {}

COLORREF TGradientCaption::StartColor() const {
  // Without a set colour the system colour is read at each call, so it follows system colour
  // changes.
  return startColor_ ? *startColor_ : GetSysColor(COLOR_ACTIVECAPTION);
}

RECT TGradientCaption::PaintedArea(HWND window) const {
  RECT area{};
  if (!window || !HasCaption(window)) return area;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  POINT clientOrigin{0, 0};
  ClientToScreen(window, &clientOrigin);
  // The frame is as thick at the top as at the sides; the bar's last line is its bottom edge.
  const int border = clientOrigin.x - bounds.left;
  const bool tool = exStyle & WS_EX_TOOLWINDOW;
  const int dpi = WindowDpi(window);
  const int captionHeight = SystemMetricForDpi(tool ? SM_CYSMCAPTION : SM_CYCAPTION, dpi);
  const int buttonWidth = SystemMetricForDpi(tool ? SM_CXSMSIZE : SM_CXSIZE, dpi);
  area.left = border;
  area.top = border;
  // A window 400 pixels wide with an 8-pixel border and three 30-pixel buttons gives right = 400 -
  // 8 - 90 = 302.
  area.right = (bounds.right - bounds.left) - border - CaptionButtonCount(style, exStyle) * buttonWidth;
  area.bottom = border + captionHeight - 1;
  // Keeps the rectangle from inverting when the buttons take more than the window's width.
  if (area.right < area.left) area.right = area.left;
  return area;
}

int TGradientCaption::TextLeft(HWND window) const {
  const RECT area = PaintedArea(window);
  const int dpi = WindowDpi(window);
  // Leaves the icon's width plus a 4-pixel gap when there is an icon, then a 2-pixel margin, all
  // scaled to the window's DPI.
  return area.left + (CaptionIcon(window) ? SystemMetricForDpi(SM_CXSMICON, dpi) + ScaleToDpi(4, dpi) : 0) +
         ScaleToDpi(2, dpi);
}

const TFont& TGradientCaption::FittedFont(HWND window) const {
  const RECT area = PaintedArea(window);
  const int barHeight = area.bottom - area.top;
  TFont wanted = font_;
  wanted.SetDpi(WindowDpi(window));
  // The cached font is reused only if bar height, font look and DPI all match the previous call.
  if (fittedBarHeight_ == barHeight && fittedFrom_.SameLook(wanted) && fittedFrom_.Dpi() == wanted.Dpi())
    return fitted_;
  fittedFrom_ = wanted;
  fittedBarHeight_ = barHeight;
  fitted_ = wanted;
  WindowDC dc(window, true);
  // Without a DC or a positive bar height, the font is returned at its full size.
  if (!dc.Get() || barHeight <= 0) return fitted_;
  // The character cell (ascenders, descenders and the leading above) must fit the bar.
  for (;;) {
    SelectGuard select(dc.Get(), fitted_.Handle());
    TEXTMETRICW metrics{};
    // Shrinks one unit at a time until the character cell fits the bar or the height reaches 6,
    // its floor.
    if (!GetTextMetricsW(dc.Get(), &metrics) || metrics.tmHeight <= barHeight || fitted_.Height() <= 6) break;
    fitted_.SetHeight(fitted_.Height() - 1);
  }
  return fitted_;
}

void TGradientCaption::Paint(HWND window, bool windowActive) const {
  // Nothing is painted unless the caption is turned on, nor for a hidden or minimized window.
  if (!active_ || !window || !IsWindowVisible(window) || IsIconic(window)) return;
  const RECT area = PaintedArea(window);
  if (area.right <= area.left || area.bottom <= area.top) return;
  WindowDC dc(window, true);
  if (!dc.Get()) return;
  // The saved state is restored at the end, which also removes the clip added next.
  const int saved = SaveDC(dc.Get());
  // The clip keeps the gradient and text off the caption buttons.
  IntersectClipRect(dc.Get(), area.left, area.top, area.right, area.bottom);

  const COLORREF start = windowActive ? StartColor() : GetSysColor(COLOR_INACTIVECAPTION);
  const COLORREF end = GetSysColor(windowActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  TRIVERTEX vertices[2] = {Vertex(area.left, area.top, start), Vertex(area.right, area.bottom, end)};
  GRADIENT_RECT span{0, 1};
  // The two vertices are opposite corners, and GRADIENT_FILL_RECT_H blends from the start colour
  // at the left to the end colour at the right.
  GradientFill(dc.Get(), vertices, 2, &span, 1, GRADIENT_FILL_RECT_H);

  const int dpi = WindowDpi(window);
  if (HICON icon = CaptionIcon(window)) {
    const int size = SystemMetricForDpi(SM_CYSMICON, dpi);
    // Centred vertically in the bar, 2 scaled pixels from its left edge.
    DrawIconEx(dc.Get(), area.left + ScaleToDpi(2, dpi), area.top + (area.bottom - area.top - size) / 2, icon,
               SystemMetricForDpi(SM_CXSMICON, dpi), size, 0, nullptr, DI_NORMAL);
  }

  const int length = GetWindowTextLengthW(window);
  // Holds one extra character for the terminator GetWindowTextW writes; the string is then cut to
  // the count actually copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  RECT textArea = area;
  textArea.left = TextLeft(window);
  const TFont& fitted = FittedFont(window);
  SelectGuard font(dc.Get(), fitted.Handle());
  SetBkMode(dc.Get(), TRANSPARENT);
  SetTextColor(dc.Get(), fitted.Color());
  DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &textArea,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  RestoreDC(dc.Get(), saved);
}
