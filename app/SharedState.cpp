/*
 * Defines the process-wide values and the path helpers, each of which splits a path on its last
 * "\" or "/", whichever comes later.
 */
#include "app/SharedState.h"

std::wstring ProgramTitle;
std::wstring LogFileName;
int CaptionHeight = 0;
int EdgeHeight = 0;
std::function<void()> AboutAction;
std::function<void()> ReleaseSplash;

void RunAboutAction() {
  // A copy: the action may replace itself while it runs.
  if (const auto about = AboutAction) about();
}

std::wstring FileNameOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& newExtension) {
  const auto slash = path.find_last_of(L"\\/");
  const auto dot = path.rfind(L'.');
  // A dot before the last separator belongs to a folder name, so "C:\a.b\prog" becomes
  // "C:\a.b\prog.log", while "C:\dir\prog.exe" becomes "C:\dir\prog.log".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path + newExtension;
  return path.substr(0, dot) + newExtension;
}
