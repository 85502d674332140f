// The file viewer's commands: toolbar buttons, popup menus, find dialog, search and search
// again, copy, review modes, properties and the calculator.
#include <windows.h>

#include <vector>

#include "app/Catalogue.h"
#include "system/ProgramValues.h"
#include "system/Shell.h"
#include "system/TextFormat.h"
#include "system/WindowOps.h"
#include "ui/common/MessageWindow.h"
#include "viewer/ViewerWindow.h"

namespace {

// Where a drop-down menu opens, in the clicked button's coordinates at 96 DPI: its left edge,
// 18 pixels below the button's top within its panel.
constexpr int DropDownOffset = 2 + 18;

// Labels the open dialog, once it is shown, in the language its caller gave (lCustData).
UINT_PTR CALLBACK OpenDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != CDN_INITDONE) return 0;
  const auto language = static_cast<TLanguage>(reinterpret_cast<const OFNOTIFYW*>(lParam)->lpOFN->lCustData);
  SetOpenDialogLabels(dialog, Tr(msgOpen, language), Tr(msgClose, language), Tr(msgFilesOfType, language),
                      Tr(msgFileNameLabel, language), Tr(msgLookInFolder, language));
  return 0;
}

// The filter "text|pattern" as the dialog takes it: parts separated by NUL, ended by two.
std::wstring DialogFilter(const std::wstring& filter) {
  std::wstring result = filter;
  for (wchar_t& c : result)
    if (c == L'|') c = L'\0';
  result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

}  // namespace

bool TViewerWindow::ItemEnabled(UINT command) const {
  for (HMENU menu : {pmSearch_.Get(), pmTools_.Get(), pmReview_}) {
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1)) return (state & (MF_GRAYED | MF_DISABLED)) == 0;
  }
  return false;
}

void TViewerWindow::CloseClick() { Close(); }

void TViewerWindow::btnAboutClick() { RunAboutAction(); }

void TViewerWindow::DropDown(HMENU menu, TWindow& button) {
  POINT at{0, button.Scale(DropDownOffset)};
  ClientToScreen(button.Handle(), &at);
  const UINT command = PopupMenuAt(menu, at.x, at.y, Handle(), TPM_RETURNCMD);
  if (command) MenuCommand(command);
}

void TViewerWindow::btnSearchClick(TWindow& button) { DropDown(pmSearch_.Get(), button); }

void TViewerWindow::btnToolsClick(TWindow& button) {
  copyEnabled_ = byteView.SelLength() > 0;
  EnableMenuItem(pmTools_.Get(), cmCopy, MF_BYCOMMAND | (copyEnabled_ ? MF_ENABLED : MF_GRAYED));
  DropDown(pmTools_.Get(), button);
}

void TViewerWindow::MenuCommand(UINT command) {
  switch (command) {
    case cmFind: pmFindClick(); break;
    case cmAgain: pmAgainClick(); break;
    case cmCopy: pmCopyClick(); break;
    case cmHex: pmHexBinClick(vbmodeHex); break;
    case cmBin: pmHexBinClick(vbmodeBinary); break;
    case cmProperties: pmPropertiesClick(); break;
    case cmCalculator: pmCalculatorClick(); break;
    default: break;
  }
}

void TViewerWindow::btnOpenClick() {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring filter = DialogFilter(Tr(msgAnyFileFilter));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_EXPLORER |
                 OFN_ENABLEHOOK;
  dialog.lpfnHook = OpenDialogHook;
  dialog.lCustData = Language();
  if (!GetOpenFileNameW(&dialog)) return;
  viewedPath_ = file.data();
  FormResize();
  LoadFile();
}

void TViewerWindow::pmFindClick() {
  // A new search begins here: one still running would move the start it resets.
  byteView.CancelSearch();
  if (findDialog_ && IsWindow(findDialog_)) {
    // Already on screen: it comes to the front.
    SetActiveWindow(findDialog_);
  } else {
    RECT window{};
    GetWindowRect(Handle(), &window);
    find_ = {};
    find_.lStructSize = sizeof(find_);
    find_.hwndOwner = Handle();
    find_.lpstrFindWhat = findText_.data();
    // Bytes or characters, either reading of the length fits the buffer.
    find_.wFindWhatLen = static_cast<WORD>(findText_.size());
    find_.Flags = FR_DOWN | FR_NOUPDOWN | FR_NOWHOLEWORD | (matchCase_ ? FR_MATCHCASE : 0);
    findDialog_ = FindTextW(&find_);
    if (!findDialog_) return;
    SetWindowPos(findDialog_, nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    AddModelessDialog(findDialog_);
  }
  searchStart_ = 0;
  againEnabled_ = true;
  UpdateAgainItem();
}

void TViewerWindow::UpdateAgainItem() {
  const bool enabled = againEnabled_ && !byteView.Searching();
  EnableMenuItem(pmSearch_.Get(), cmAgain, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TViewerWindow::FindDialogClose() {
  matchCase_ = (find_.Flags & FR_MATCHCASE) != 0;
  RemoveModelessDialog(findDialog_);
  findDialog_ = nullptr;
}

void TViewerWindow::FindDialogFind() {
  if (findDialog_) PostMessageW(findDialog_, WM_COMMAND, IDCANCEL, 0);
  searchText_ = findText_.data();
  const bool matchCase = (find_.Flags & FR_MATCHCASE) != 0;
  const bool wholeWords = (find_.Flags & FR_WHOLEWORD) != 0;
  // It runs on; SearchEnded takes the outcome.
  byteView.StartSearch(searchText_, wholeWords, matchCase, searchStart_);
  UpdateAgainItem();
}

void TViewerWindow::SearchEnded(int64_t found) {
  UpdateAgainItem();
  if (found != -1) {
    byteView.SetSelection(static_cast<uint64_t>(found), byteView.LastSearchLength(), true);
    searchStart_ = found + 1;
    return;
  }
  // Escape ended the search: nothing found, nothing to ask, the start stays.
  if (byteView.LastSearchEnd() == TSearchEnd::Cancelled) return;
  if (byteView.LastSearchEnd() == TSearchEnd::NotInCodePage) {
    ShowMessageWindow(preferences_, FillPlaceholders(Tr(msgSearchTextNotInCodePage), {searchText_}), mkError);
    return;
  }
  PlayResourceSound(L"OrvoIncorrec");
  // Searching again changes nothing: Yes has the focus first.
  if (!ShowMessageWindow(preferences_, FillPlaceholders(Tr(msgSearchAgainFrom), {searchText_, Tr(msgFromTop)}),
                         mkWarningYesCancel, true))
    return;
  searchStart_ = 0;
  FindDialogFind();
}

void TViewerWindow::pmAgainClick() {
  // Not while a search runs: it would only replace it.
  if (againEnabled_ && !byteView.Searching()) FindDialogFind();
}

void TViewerWindow::pmCopyClick() {
  if (copyEnabled_) byteView.CopyToClipboard();
}

void TViewerWindow::pmHexBinClick(int tag) {
  byteView.SetMode(static_cast<TBinHexMode>(tag));
  EnableMenuItem(pmReview_, cmHex, MF_BYCOMMAND | (byteView.Mode() != vbmodeHex ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(pmReview_, cmBin, MF_BYCOMMAND | (byteView.Mode() != vbmodeBinary ? MF_ENABLED : MF_GRAYED));
  SetFocus(byteView.Handle());
}

void TViewerWindow::pmPropertiesClick() { ShowPropertiesOrNotFound(preferences_, viewedPath_); }

void TViewerWindow::pmCalculatorClick() { calculatorKeys.Start(Handle()); }
