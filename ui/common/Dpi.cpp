/*
 * Finds the DPI a window or the system uses, and scales system metrics and window frames to it.
 * The per-monitor user32 functions are called through pointers that are looked up once. Where
 * those functions are missing, it falls back to the older system-wide calls.
 */
#include "ui/common/Dpi.h"

namespace {

// The per-monitor functions exist from Windows 10 1607 on; they are looked up, so that the
// program still starts on older systems, which lay everything out at the system DPI.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  // GetProcAddress returns a generic function pointer. Casting through void* gives the typed
  // pointer, which is null when the name is absent.
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  // No screen DC gives 96, the design DPI; so does a non-positive answer.
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DesignDpi;
}

}  // namespace

int SystemDpi() {
  // Looked up once, on the first call. Initialising a local static is thread-safe since C++11.
  static const auto getDpiForSystem = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
  const int dpi = getDpiForSystem ? static_cast<int>(getDpiForSystem()) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  const int dpi = getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  static const auto getSystemMetricsForDpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (getSystemMetricsForDpi) return getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
  // Without the function, the metric at system DPI is scaled: 17 pixels at 96 DPI become
  // MulDiv(17, 144, 96) = 26 at 144 DPI, rounded.
  return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
  static const auto adjust = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjust && adjust(&rect, style, menu, exStyle, static_cast<UINT>(dpi))) return;
  // Used when the function is missing or fails. The frame is then computed at the system's DPI,
  // whatever dpi says.
  AdjustWindowRectEx(&rect, style, menu, exStyle);
}
