#pragma once
// A title bar painted as a horizontal gradient, with the window's own text in a chosen font.
// The form paints it over what the system drew (non-client paint, activation, text and icon
// changes) and leaves the caption buttons to the system.
#include <windows.h>

#include <optional>

#include "ui/common/Fonts.h"

class TGradientCaption {
 public:
  TGradientCaption();

  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  // Colour at the left end while the window is active; the active-caption colour unless set.
  COLORREF StartColor() const;
  void SetStartColor(COLORREF color) { startColor_ = color; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_ = font; }
  // The font the text is drawn in on the window: the font at the window's DPI, made smaller
  // where its characters would be taller than the bar, so that the text fits the bar.
  const TFont& FittedFont(HWND window) const;

  // Prepares the window for a painted bar: with desktop composition (Windows Vista on) the
  // system draws the frame itself, over anything the program paints there, so the window is
  // given the classic frame, which the program's painting reaches.
  static void UsePaintedFrame(HWND window);
  // The caption bar without the caption buttons, in window coordinates (empty without a caption).
  RECT PaintedArea(HWND window) const;
  // Where the caption text starts, in window coordinates.
  int TextLeft(HWND window) const;
  // Paints the bar of the window; active chooses the colours of an active or inactive window.
  void Paint(HWND window, bool windowActive) const;

 private:
  bool active_ = false;
  std::optional<COLORREF> startColor_;
  TFont font_;
  // FittedFont's last answer and what it was for.
  mutable TFont fitted_;
  mutable TFont fittedFrom_;
  mutable int fittedBarHeight_ = 0;
};
