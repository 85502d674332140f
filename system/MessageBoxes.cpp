/*
 * Builds message box captions, always starting them with a blank.
 */
#include "system/MessageBoxes.h"

std::wstring MessageBoxCaption(const std::wstring& title, bool error) {
  if (title.empty()) return error ? L" Error" : L" Information";
  return L" " + title;
}
