#pragma once
// The two system message boxes the program uses: errors and information, OK only.
#include <string>

// Caption: " " + title, or " Error" / " Information" when the title is empty.
std::wstring MessageBoxCaption(const std::wstring& title, bool error);

#ifdef _WIN32
void ShowErrorBox(const std::wstring& text, const std::wstring& title);
void ShowInfoBox(const std::wstring& text, const std::wstring& title);
#endif
