// The main window's menus: the menu bar, the item menu's making, the language switch, the Tools
// and Help commands.
#include <windows.h>
#include <shellapi.h>

#include "app/Catalogue.h"
#include "app/ExceptionLog.h"
#include "app/KeepListFile.h"
#include "app/Settings.h"
#include "engine/ScanState.h"
#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/Shell.h"
#include "system/TextFormat.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MessageWindow.h"
#include "ui/main/MainWindow.h"

namespace {
// Adds an empty-captioned popup to parent and returns it. ApplyLanguage later fills in the caption
// by position, and the popup belongs to parent from then on.
HMENU AppendPopup(HMENU parent) {
  HMENU popup = CreatePopupMenu();
  AppendMenuW(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), L"");
  return popup;
}
}  // namespace
// The order of appending fixes the positions that are later addressed by index. On the bar: 0
// File, 1 Tools, 2 Help. In Tools: 0 Language, 1 separator, 2 Remove, 3 separator, 4 Folders, 5
// separator, 6 ForgetKept.
void TMainWindow::BuildMenus() {
  // mainMenu_ owns the bar handle from here on.
  mainMenu_.Reset(CreateMenu());
  const HMENU bar = mainMenu_.Get();
  mnFile_ = AppendPopup(bar);
  AppendMenuW(mnFile_, MF_STRING, cmExit, L"");
  mnTools_ = AppendPopup(bar);
  mnLanguage_ = AppendPopup(mnTools_);
  AppendMenuW(mnLanguage_, MF_STRING, cmEnglish, L"");
  AppendMenuW(mnLanguage_, MF_STRING, cmRussian, L"");
  AppendMenuW(mnTools_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(mnTools_, MF_STRING, cmRemove, L"");
  AppendMenuW(mnTools_, MF_SEPARATOR, 0, nullptr);
  mnFolders_ = AppendPopup(mnTools_);
  AppendMenuW(mnFolders_, MF_STRING, cmTemp, L"");
  AppendMenuW(mnFolders_, MF_STRING, cmCache, L"");
  AppendMenuW(mnFolders_, MF_STRING, cmBasket, L"");
  AppendMenuW(mnTools_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(mnTools_, MF_STRING, cmForgetKept, L"");
  mnHelp_ = AppendPopup(bar);
  AppendMenuW(mnHelp_, MF_STRING, cmAbout, L"");

  const HIMAGELIST pictures = ImageMenu();
  menuPictures_.SetPicture(mnFile_, cmExit, false, pictures, imDoorExit);
  // With the flag set to true, 0 is a position, not an id: the Language submenu.
  menuPictures_.SetPicture(mnTools_, 0, true, pictures, imRedFlag);
  menuPictures_.SetPicture(mnLanguage_, cmEnglish, false, pictures, imBritishFlag);
  menuPictures_.SetPicture(mnLanguage_, cmRussian, false, pictures, imRussianFlag);
  // Position 4 in Tools is the Folders submenu.
  menuPictures_.SetPicture(mnTools_, 4, true, pictures, imFolderMagnifier);
  menuPictures_.SetPicture(mnTools_, cmForgetKept, false, pictures, imThumbDown);
  menuPictures_.SetPicture(mnHelp_, cmAbout, false, pictures, imAboutLines);
  SetMenu(Handle(), bar);
}

// Returns the icon's index in ImageMenu, or -1 for a null icon. The icon is destroyed on return
// either way.
int TMainWindow::AppendShellIcon(HICON icon) {
  const UniqueIcon owned(icon);  // ours to destroy, even if adding it throws
  if (!owned) return -1;
  return AppendToImageMenu(owned.Get());
}

// The three folder pictures: each folder's small shell icon joins ImageMenu.
void TMainWindow::Initialise() {
  InitialiseState();
  // Beside the settings file; without one (a window made for a test) the list is not stored.
  if (!preferences_.SettingsFileName.empty()) {
    keepListFile_ = KeepListFileName(preferences_.SettingsFileName);
    logFile_ = LogFileBeside(preferences_.SettingsFileName);
    LoadKeptFiles();
  }
  RefreshForgetItem();
  SHFILEINFOW info{};
  // tag 0 is the Temp folder and 1 the cache folder. info is cleared each pass so that a failed
  // call leaves no earlier hIcon behind.
  for (int tag : {0, 1}) {
    const std::wstring& folder = tag == 0 ? tempFolder_ : cacheFolder_;
    info = {};
    if (SHGetFileInfoW(folder.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON))
      folderPictures_[tag] = AppendShellIcon(info.hIcon);
  }
  SHFILEINFOW sys{};
  // SHGFI_SYSICONINDEX makes the call return the system's small image list; the drive root only
  // serves to obtain that list.
  auto systemIcons = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &sys, sizeof(sys), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  // ImageList_GetIcon makes a new icon, which AppendShellIcon then destroys after copying it.
  if (recycleBin_.IconIndex >= 0 && systemIcons)
    folderPictures_[2] = AppendShellIcon(ImageList_GetIcon(systemIcons, recycleBin_.IconIndex, ILD_TRANSPARENT));
  // When the shell icon could not be added, the Recycle Bin falls back to the built-in picture.
  if (folderPictures_[2] < 0) folderPictures_[2] = imRecycleBin;
  const UINT items[] = {cmTemp, cmCache, cmBasket};
  // A folder whose index is negative keeps its item without a picture.
  for (int tag = 0; tag < 3; ++tag)
    if (folderPictures_[tag] >= 0) menuPictures_.SetPicture(mnFolders_, items[tag], false, ImageMenu(), folderPictures_[tag]);
  RefreshRemoveItem();
  ApplyLanguage();
}

void TMainWindow::RefreshRemoveItem() {
  // The picture and the Yes/No suffix both follow removeToRecycleBin_; true selects index 1 of
  // msgNoYes.
  menuPictures_.SetPicture(mnTools_, cmRemove, false, ImageMenu(), removeToRecycleBin_ ? imCheckDisc : imNoEntryDisc);
  SetMenuText(mnTools_, cmRemove, false,
              std::wstring(Tr(msgRemoveToRecycleBin)) + L" - " + Tr(msgNoYes, removeToRecycleBin_ ? 1 : 0));
  DrawMenuBar(Handle());
}

// Rebuilds the list's popup on each call, with Reset replacing the previous one. Items are
// filtered by visible. For example, a file row that is not excluded, in Results mode, gets Do not
// remove, Always keep, a separator, Open with, View (when a viewer is set) and Properties.
void TMainWindow::BuildContextMenu(bool header, bool excluded) {
  pmListView_.Reset(CreatePopupMenu());
  const HMENU menu = pmListView_.Get();
  struct Item {
    UINT id;
    const LangPair& caption;
    int picture;
    bool visible;
  } items[] = {
      {cmPmDelete, msgRemove, imThumbDown, excluded},
      {cmPmUndelete, msgDoNotRemove, imThumbUp, !excluded},
      {cmPmAlwaysKeep, msgAlwaysKeep, imThumbUp, mode_ == TWindowMode::Results},
      {0, msgRemove, -1, true},  // separator
      {cmPmOpenFolder, msgOpenFolder, imOpenFolder, header},
      {cmPmOpenWith, msgOpenWith, imFolderDocument, !header},
      {cmPmViewer, msgView, imPageGrid, !header && bool(openFileViewer_)},
      {cmPmProperties, msgProperties, imSheetTable, true},
  };
  for (const Item& item : items) {
    if (!item.visible) continue;
    // An id of 0 marks the separator, so its caption and picture are never used.
    if (item.id == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(menu, MF_STRING, item.id, Tr(item.caption));
    menuPictures_.SetPicture(menu, item.id, false, ImageMenu(), item.picture);
  }
}

void TMainWindow::ApplyLanguage() {
  const TLanguage language = Language();
  // The charset of the new language goes to the window's fonts and to the gradient caption's own
  // font.
  const BYTE charSet = CharSetOf(language);
  SetFontCharSet(charSet);
  TFont captionFont = GradientCaption().Font();
  captionFont.SetCharSet(charSet);
  GradientCaption().SetFont(captionFont);
  const HMENU bar = mainMenu_.Get();
  // The current language is greyed, so choosing it again is not offered.
  EnableMenuItem(bar, cmEnglish, MF_BYCOMMAND | (language != LangEnglish ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(bar, cmRussian, MF_BYCOMMAND | (language != LangRussian ? MF_ENABLED : MF_GRAYED));
  SetText(Tr(msgTitle));
  RepaintCaption();

  // Submenu captions are set by position (the true flag), following the order in BuildMenus.
  SetMenuText(bar, 0, true, Tr(msgFile));
  SetMenuText(mnFile_, cmExit, false, Tr(msgExit));
  SetMenuText(bar, 1, true, Tr(msgTools));
  SetMenuText(mnTools_, 0, true, Tr(msgLanguage));
  SetMenuText(mnLanguage_, cmEnglish, false, msgEnglish.Text[LangEnglish]);  // each language named in itself
  SetMenuText(mnLanguage_, cmRussian, false, msgRussian.Text[LangRussian]);
  RefreshRemoveItem();
  SetMenuText(mnTools_, 4, true, Tr(msgOpenFolder));
  SetMenuText(mnFolders_, cmTemp, false, Tr(msgTempWindowsFiles));
  SetMenuText(mnFolders_, cmCache, false, Tr(msgTempInternetFiles));
  SetMenuText(mnFolders_, cmBasket, false, Tr(msgRecycleBin));
  SetMenuText(mnTools_, cmForgetKept, false, Tr(msgForgetKept));
  SetMenuText(bar, 2, true, Tr(msgHelp));
  SetMenuText(mnHelp_, cmAbout, false, Tr(msgAboutMenu));
  DrawMenuBar(Handle());

  btnStop.SetText(Tr(msgStopScanning));
  lblMessages.SetText(Tr(msgSelectSourceFolder));
  lblScanning.SetText(Tr(msgPleaseWait));
  lblScannedTitle.SetText(Tr(msgScanned));
  lblFolderTitle.SetText(Tr(msgFoldersCount));
  lblFileTitle.SetText(Tr(msgFilesCount));
  lblFoundTitle.SetText(Tr(msgFoundForDelete));
  lblTimeTitle.SetText(Tr(msgTimeElapsed));
  // The button's caption includes the number of marked files, formatted in the new language.
  btnDelete.SetText(FillPlaceholders(Tr(msgDeleteButton), {FormatCount(foundList_.MarkedCount())}));
  lblTotal.SetText(L"");  // formed again in the new language
  ShowMarkedTotal();
  lblDelete.SetText(Tr(msgDeleting));
  lblDeleteOk.SetText(Tr(msgRemovedAll));
  lblDeleteError.SetText(Tr(msgRemovedSome));
  pnlScannedInfo.Realign();
  pnlResultInfo.Realign();
  // A failure reason in the status line follows the language too.
  shownReason_.clear();
  ShowEntryReason();

  // The Messages page gets back its command page and message text, and Results only the command
  // page; other pages, such as scanning, are left as they are.
  switch (shownPage_) {
    case TWorkPage::Messages:
      Notebook.SetPageIndex(CommandPage());
      ShowMessageState(messageState_);
      break;
    case TWorkPage::Results:
      Notebook.SetPageIndex(CommandPage());
      break;
    default:
      break;
  }
  // Called after the page switch, so the focus lands on the command page that is now showing.
  FocusOnCommandPage();
}

void TMainWindow::SwitchLanguage(TLanguage language) {
  // Choosing the current language does nothing, and languageSwitched_ is set only on a real
  // change.
  if (preferences_.Language == language) return;
  preferences_.Language = language;
  languageSwitched_ = true;
  ApplyLanguage();
}

void TMainWindow::LanguageClick(int language) {
  // MenuCommand passes only LangEnglish or LangRussian here.
  SwitchLanguage(static_cast<TLanguage>(language));
}

void TMainWindow::mnRemoveClick() {
  SetRemovesToRecycleBin(!removeToRecycleBin_);
}

void TMainWindow::SetRemovesToRecycleBin(bool toRecycleBin) {
  removeToRecycleBin_ = toRecycleBin;
  // Both the menu item and the status total are formed again, since each reflects the removal
  // mode.
  RefreshRemoveItem();
  ShowMarkedTotal();
}

void TMainWindow::SysFoldersClick(int tag) {
  // tag 2 opens the Recycle Bin by its parsing name rather than by a folder path.
  const std::wstring& target = tag == 0 ? tempFolder_ : tag == 1 ? cacheFolder_ : recycleBin_.ParsingName;
  ExploreFolder(target, SW_SHOWNORMAL);
}

void TMainWindow::mnAboutClick() { RunAboutAction(); }

void TMainWindow::ExitClick() { Close(); }

void TMainWindow::MenuCommand(UINT id) {
  // A removal greys every menu: an accelerator or a late message finds no command either.
  if (mode_ == TWindowMode::Removing) return;
  // Ids not listed here are ignored.
  switch (id) {
    case cmExit: ExitClick(); break;
    case cmEnglish: LanguageClick(LangEnglish); break;
    case cmRussian: LanguageClick(LangRussian); break;
    case cmRemove: mnRemoveClick(); break;
    case cmTemp: SysFoldersClick(0); break;
    case cmCache: SysFoldersClick(1); break;
    case cmBasket: SysFoldersClick(2); break;
    case cmAbout: mnAboutClick(); break;
    case cmForgetKept: mnForgetKeptClick(); break;
    case cmPmAlwaysKeep: pmAlwaysKeepClick(); break;
    case cmPmDelete: pmDeleteClick(); break;
    case cmPmUndelete: pmUndeleteClick(); break;
    case cmPmOpenFolder: pmOpenFolderClick(); break;
    case cmPmOpenWith: pmOpenWithClick(); break;
    case cmPmViewer: pmViewerClick(); break;
    case cmPmProperties: pmPropertiesClick(); break;
    default: break;
  }
}
