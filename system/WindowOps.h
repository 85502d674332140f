#pragma once
// Operations every window of the program shares, so that they look and behave alike.
#include <windows.h>

#include <cstdint>

#include "system/Handles.h"
#include "system/WindowRules.h"

// The system command of the "&About..." entry the windows add to their system menus.
inline constexpr UINT AboutCommandId = 2024;

// The kinds of system beep.
enum tBeepKind : uint8_t {
  bkSimple = 0,       // the simple beep
  bkInformation = 1,  // MB_ICONINFORMATION
  bkWarning = 2,      // MB_ICONWARNING
  bkError = 3,        // MB_ICONERROR
  bkQuestion = 4,     // MB_ICONQUESTION
  bkDefault = 5,      // MB_OK
};

// The primary monitor's work area (SPI_GETWORKAREA).
tWorkArea GetWorkArea();

// Where a new window of this size goes: centred in the work area (see CentreInArea).
tWindowPos CentreInWorkArea(int width, int height);

// Where a moved window goes: pulled back into the work area (see KeepInArea).
tWindowPos KeepInWorkArea(int left, int top, int width, int height);

// Appends a separator and "&About..." (AboutCommandId) to the window's system menu.
void AddAboutToSystemMenu(HWND window);

// Leaves only Move and Close of the window's standard system menu, then appends the
// separator and "&About..." as AddAboutToSystemMenu does.
void AddAboutToDialogMenu(HWND window);

// Loads the system's size-grip picture (OBM_SIZE) and shows it in the image control (a static
// control); the control's style becomes SS_BITMAP. The caller keeps the returned bitmap for
// as long as the control shows it.
UniqueBitmap LoadSystemBitmap(HWND imageControl);
// The same grip drawn by the system (DrawFrameControl) at the image control's client size, for
// images larger than the bitmap (at a higher DPI), where a stretched bitmap would blur.
UniqueBitmap DrawSystemSizeGrip(HWND imageControl);

// Draws the icon scaled to the image control's client height into a new bitmap and shows it
// in the control. Transparent: the icon's transparent parts show the colour the control's
// parent paints static controls with; otherwise they are white. The caller keeps the bitmap.
UniqueBitmap DrawIconScaled(HICON icon, HWND imageControl, bool transparent);

// Sounds the system beep of that kind.
void BeepKind(tBeepKind kind);

// Plays the raw-data (RT_RCDATA) resource of that name (any letter case) from this program's
// module as WAV data, asynchronously. False when there is no such resource or playing did not
// start. Resources stay loaded, so the data outlives the sound.
bool PlayResourceSound(const wchar_t* name);

// Removes all items of a list view in one batch: updates suspended, list style while deleting.
void ClearListViewFast(HWND listView);

// Sets the labels of a standard open dialog while it is shown. dialog: the hook's child dialog
// (its parent is the open dialog). Empty or null texts leave a label as it is.
void SetOpenDialogLabels(HWND dialog, const wchar_t* okText, const wchar_t* cancelText,
                         const wchar_t* fileTypeLabel, const wchar_t* fileNameLabel,
                         const wchar_t* lookInLabel);

// Simulates a press and release of the virtual key. It never waits: a caller that paces its keys
// does so with a timer.
void PressKey(BYTE virtualKey);

// Screens one character typed into a file-name field (WM_CHAR): a refused one becomes 0, so
// the field ignores it, and the simple beep sounds.
void FilterFileNameKey(HWND edit, wchar_t& typed);

