/*
 * COLORREF values for the sixteen basic colours. Pure primaries and their mixes use 255, the dark
 * forms use 128, and silver uses 192.
 */
#pragma once
// Named colours used across the windows.
#include <windows.h>

inline constexpr COLORREF clBlack = RGB(0, 0, 0);
inline constexpr COLORREF clMaroon = RGB(128, 0, 0);
inline constexpr COLORREF clGreen = RGB(0, 128, 0);
inline constexpr COLORREF clOlive = RGB(128, 128, 0);
inline constexpr COLORREF clNavy = RGB(0, 0, 128);
inline constexpr COLORREF clPurple = RGB(128, 0, 128);
inline constexpr COLORREF clTeal = RGB(0, 128, 128);
inline constexpr COLORREF clGray = RGB(128, 128, 128);
inline constexpr COLORREF clSilver = RGB(192, 192, 192);
// RGB packs red into the low byte, so clRed is 0x0000FF as a number.
inline constexpr COLORREF clRed = RGB(255, 0, 0);
inline constexpr COLORREF clLime = RGB(0, 255, 0);
inline constexpr COLORREF clYellow = RGB(255, 255, 0);
inline constexpr COLORREF clBlue = RGB(0, 0, 255);
inline constexpr COLORREF clFuchsia = RGB(255, 0, 255);
inline constexpr COLORREF clAqua = RGB(0, 255, 255);
inline constexpr COLORREF clWhite = RGB(255, 255, 255);
