#pragma once
// The program's tooltip style and per-control hints.
//
// A hint is stored as a blank, the short text, a blank and a vertical bar (" view scan results |");
// only the part before the bar is shown, and a carriage return inside it starts a new line.
// Every tooltip uses Tahoma 9 pt, black, regular, Cyrillic character set, on aqua.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

#include "ui/common/Fonts.h"

// The part of a hint that is shown: everything before the first vertical bar (all of it when
// there is no bar).
std::wstring ShortHint(const std::wstring& hint);
// The shown part as a name: without the blanks at either end, its line breaks as blanks.
std::wstring HintName(const std::wstring& hint);

// The hints of one top-level window's controls and the tooltip that shows them. The window's
// form owns it (TWindow::SetHint and the functions in Window.h reach it through the form); the
// tooltip is made at the first hint, owned by the window, and goes with it.
class THintWindow {
 public:
  THintWindow() = default;
  // Takes the tooltip down before the font it shows its texts in.
  ~THintWindow();
  THintWindow(const THintWindow&) = delete;
  THintWindow& operator=(const THintWindow&) = delete;

  // Gives a control inside root its hint; an empty hint (or one whose shown part is empty)
  // removes it.
  void Set(HWND root, HWND control, const std::wstring& hint);
  // The hint as stored for the control (empty when it has none).
  std::wstring Of(HWND control) const;
  // The tooltip window (null before the first hint).
  HWND Tooltip() const;
  // The text the tooltip holds for the control (empty when none).
  std::wstring Shown(HWND control) const;

 private:
  // The tooltip of root, made when create and there is none yet.
  HWND TooltipOf(HWND root, bool create);
  // The program's tooltip look.
  void ApplyStyle(HWND tooltip);

  // The window thread sets hints; readers may ask from other threads.
  mutable std::mutex lock_;
  std::map<HWND, std::wstring> hints_;  // control -> hint as stored
  HWND tooltip_ = nullptr;
  TFont font_;  // the tooltip's font, at the DPI of its window
};
