#pragma once
// The program-wide tooltip style and per-control hints.
//
// A hint is stored as a blank, the short text, a blank and a vertical bar (" view scan results |");
// only the part before the bar is shown, and a carriage return inside it starts a new line.
// Every tooltip uses Tahoma 9 pt, black, regular, Cyrillic character set, on aqua.
#include <windows.h>

#include <string>

// The part of a hint that is shown: everything before the first vertical bar (all of it when
// there is no bar).
std::wstring ShortHint(const std::wstring& hint);
// The shown part as a name: without the blanks at either end, its line breaks as blanks.
std::wstring HintName(const std::wstring& hint);

// Gives a control its hint; an empty hint (or one whose shown part is empty) removes it.
void SetHint(HWND control, const std::wstring& hint);
// The hint as stored for the control (empty when it has none).
std::wstring HintOf(HWND control);
// The tooltip window that shows the hints of the control's top-level window (null before the
// first hint there).
HWND HintWindowOf(HWND control);
// The text the tooltip holds for the control (empty when none).
std::wstring ShownHintOf(HWND control);

// The program's tooltip look, for any tooltip window (also those of system controls).
void ApplyTooltipStyle(HWND tooltip);
