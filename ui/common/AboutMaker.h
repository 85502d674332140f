#pragma once
// The maker's own values shown and used by the About window, kept in this one place.
#include <string>

// The copyright line: the wording, the years given to the About window and the maker's name.
inline constexpr const wchar_t* MakerName = L"Scourly developers";
inline std::wstring CopyrightLine(const std::wstring& years) { return L"Copyright \u00a9 " + years + L" " + MakerName; }

// Opened by a click on the copyright line. A documentation address until the project
// publishes its own page.
inline constexpr const wchar_t* MakerHomePage = L"https://scourly.example.org/";

// A click on the contact line starts a mail to this address.
inline constexpr const wchar_t* MakerMailAddress = L"scourly@example.org";
// The contact line's text (the project has no telephone).
inline constexpr const wchar_t* MakerContactText = L"Write to us";

// The one-line terms-of-use notice.
inline constexpr const wchar_t* MakerTermsLine = L"Free software, provided as is, without warranty of any kind.";
