// The main window's menus, the language switch and the About entry points.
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
#include "viewer/ViewerWindow.h"

namespace {
HMENU AppendPopup(HMENU parent) {
  HMENU popup = CreatePopupMenu();
  AppendMenuW(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), L"");
  return popup;
}
}  // namespace

void TMainWindow::BuildMenus() {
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
  menuPictures_.SetPicture(mnTools_, 0, true, pictures, imRedFlag);
  menuPictures_.SetPicture(mnLanguage_, cmEnglish, false, pictures, imBritishFlag);
  menuPictures_.SetPicture(mnLanguage_, cmRussian, false, pictures, imRussianFlag);
  menuPictures_.SetPicture(mnTools_, 4, true, pictures, imFolderMagnifier);
  menuPictures_.SetPicture(mnTools_, cmForgetKept, false, pictures, imThumbDown);
  menuPictures_.SetPicture(mnHelp_, cmAbout, false, pictures, imAboutLines);
  SetMenu(Handle(), bar);
}

int TMainWindow::AppendShellIcon(HICON icon) {
  const UniqueIcon owned(icon);  // ours to destroy, even if adding it throws
  if (!owned) return -1;
  return AppendToImageMenu(owned.Get());
}

// The three folder pictures: each folder's small shell icon joins ImageMenu.
void TMainWindow::Initialise() {
  InitialiseState();
  // Beside the settings file; without one (a window made for a test) the list is not stored.
  if (!SettingsFileName.empty()) {
    keepListFile_ = KeepListFileName();
    logFile_ = LogFileBeside(SettingsFileName);
    LoadKeptFiles();
  }
  RefreshForgetItem();
  SHFILEINFOW info{};
  for (int tag : {0, 1}) {
    const std::wstring& folder = tag == 0 ? tempFolder_ : cacheFolder_;
    info = {};
    if (SHGetFileInfoW(folder.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON))
      folderPictures_[tag] = AppendShellIcon(info.hIcon);
  }
  SHFILEINFOW sys{};
  auto systemIcons = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &sys, sizeof(sys), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  if (recycleBin_.IconIndex >= 0 && systemIcons)
    folderPictures_[2] = AppendShellIcon(ImageList_GetIcon(systemIcons, recycleBin_.IconIndex, ILD_TRANSPARENT));
  if (folderPictures_[2] < 0) folderPictures_[2] = imRecycleBin;
  const UINT items[] = {cmTemp, cmCache, cmBasket};
  for (int tag = 0; tag < 3; ++tag)
    if (folderPictures_[tag] >= 0) menuPictures_.SetPicture(mnFolders_, items[tag], false, ImageMenu(), folderPictures_[tag]);
  RefreshRemoveItem();
  ApplyLanguage();
}

void TMainWindow::RefreshRemoveItem() {
  menuPictures_.SetPicture(mnTools_, cmRemove, false, ImageMenu(), removeToRecycleBin_ ? imCheckDisc : imNoEntryDisc);
  SetMenuText(mnTools_, cmRemove, false,
              std::wstring(Tr(msgRemoveToRecycleBin)) + L" - " + Tr(msgNoYes, removeToRecycleBin_ ? 1 : 0));
  DrawMenuBar(Handle());
}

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
      {cmPmViewer, msgView, imPageGrid, !header},
      {cmPmProperties, msgProperties, imSheetTable, true},
  };
  for (const Item& item : items) {
    if (!item.visible) continue;
    if (item.id == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(menu, MF_STRING, item.id, Tr(item.caption));
    menuPictures_.SetPicture(menu, item.id, false, ImageMenu(), item.picture);
  }
}

void TMainWindow::ApplyLanguage() {
  const BYTE charSet = CharSetOf(CurrentLanguage);
  SharedLanguage = CurrentLanguage;
  SetFontCharSet(charSet);
  TFont captionFont = GradientCaption().Font();
  captionFont.SetCharSet(charSet);
  GradientCaption().SetFont(captionFont);
  const HMENU bar = mainMenu_.Get();
  EnableMenuItem(bar, cmEnglish, MF_BYCOMMAND | (CurrentLanguage != LangEnglish ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(bar, cmRussian, MF_BYCOMMAND | (CurrentLanguage != LangRussian ? MF_ENABLED : MF_GRAYED));
  SetText(Tr(msgTitle));
  RepaintCaption();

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

  switch (ViewMode) {
    case vmMessages:
      Notebook.SetPageIndex(CommandPage());
      ShowMessageState(static_cast<int>(lblMessages.Tag));
      break;
    case vmResults:
      Notebook.SetPageIndex(CommandPage());
      break;
    default:
      break;
  }
  FocusOnCommandPage();
}

void TMainWindow::SwitchLanguage(TLanguage language) {
  SharedLanguage = language;
  if (CurrentLanguage == language) return;
  CurrentLanguage = language;
  languageSwitched_ = true;
  ApplyLanguage();
}

void TMainWindow::LanguageClick(int language) {
  SwitchLanguage(static_cast<TLanguage>(language));
}

void TMainWindow::mnRemoveClick() {
  SetRemovesToRecycleBin(!removeToRecycleBin_);
}

void TMainWindow::SetRemovesToRecycleBin(bool toRecycleBin) {
  removeToRecycleBin_ = toRecycleBin;
  RefreshRemoveItem();
  ShowMarkedTotal();
}

void TMainWindow::SysFoldersClick(int tag) {
  const std::wstring& target = tag == 0 ? tempFolder_ : tag == 1 ? cacheFolder_ : recycleBin_.ParsingName;
  ExploreFolder(target, SW_SHOWNORMAL);
}

void TMainWindow::mnAboutClick() { RunAboutAction(); }

void TMainWindow::ExitClick() { Close(); }

void TMainWindow::pmDeleteClick() {
  const int row = listView_.Selected();
  if (row < 0) return;
  foundList_.MarkForRemoval(static_cast<size_t>(row));
  MarksChanged();
  NotifyToggled(static_cast<size_t>(row));
}

void TMainWindow::pmUndeleteClick() {
  const int row = listView_.Selected();
  if (row < 0) return;
  foundList_.ExcludeFromRemoval(static_cast<size_t>(row));
  MarksChanged();
  NotifyToggled(static_cast<size_t>(row));
}

// The entry's path joins the keep-list for later scans, and the entry is kept now.
void TMainWindow::pmAlwaysKeepClick() {
  const int row = listView_.Selected();
  if (row < 0 || mode_ != TWindowMode::Results) return;
  // Saving now would put this one path in place of a list the program could not read.
  if (!KeepListReadable()) return;
  const std::wstring path = foundList_.TargetPath(static_cast<size_t>(row));
  // Kept now as the next scan will keep it: a folder with everything below it.
  TKeepList added(PlatformPathFold);
  added.Add(path);
  foundList_.ExcludeKept(TKeepScope(added));
  MarksChanged();
  NotifyToggled(static_cast<size_t>(row));
  const bool isNew = keepList_.Add(path, ResolvedKeepPath(path));
  RefreshForgetItem();
  if (isNew && !keepListFile_.empty()) SaveKeepList(keepListFile_, keepList_);
}

void TMainWindow::mnForgetKeptClick() {
  if (mode_ == TWindowMode::Removing || keepList_.Empty()) return;
  if (!ShowMessageWindow(FillPlaceholders(Tr(msgConfirmForgetKept), {FormatCount(keepList_.Paths().size())}),
                         mkWarningYesCancel))
    return;
  keepList_.Clear();
  if (!keepListFile_.empty()) SaveKeepList(keepListFile_, keepList_);
  RefreshForgetItem();
}

void TMainWindow::LoadKeptFiles() {
  TKeepListLoad load = LoadKeepList(keepListFile_, logFile_);
  keepList_ = std::move(load.List);
  keepListReadable_ = load.Readable;
  RefreshForgetItem();
}

bool TMainWindow::KeepListReadable() {
  if (keepListReadable_) return true;
  LoadKeptFiles();
  if (keepListReadable_) {
    // Read at last: the results keep what it names, as the scan would have.
    if (mode_ == TWindowMode::Results) {
      foundList_.ExcludeKept(KeepScope());
      MarksChanged();
    }
    return true;
  }
  ShowMessageWindow(FillPlaceholders(Tr(msgKeepListUnreadable), {keepListFile_}), mkError);
  return false;
}

// Forgetting needs a keep-list, and no removal under way.
void TMainWindow::RefreshForgetItem() {
  const bool enabled = !keepList_.Empty() && mode_ != TWindowMode::Removing;
  EnableMenuItem(mnTools_, cmForgetKept, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TMainWindow::pmOpenFolderClick() { ExploreFolder(contextTarget_, SW_SHOWNORMAL); }
void TMainWindow::pmOpenWithClick() { OpenWithDialog(contextTarget_); }
void TMainWindow::pmViewerClick() { ShowFileDump(contextTarget_, false); }
void TMainWindow::pmPropertiesClick() { ShowPropertiesOrNotFound(contextTarget_); }

void TMainWindow::SetMode(TWindowMode mode) {
  mode_ = mode;
  ApplyCommandStates();
  ShowMarkedTotal();  // the total belongs to the Results mode
}

// Which commands exist in the window's mode. A removal takes every command away (the menu bar's
// menus greyed, the command bar hidden); Open and Mask wait for a scan's last hand-off; marks and
// Delete belong to the results before a removal.
void TMainWindow::ApplyCommandStates() {
  const bool removing = mode_ == TWindowMode::Removing;
  const HMENU bar = mainMenu_.Get();
  bool barChanged = false;
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
    const UINT was = EnableMenuItem(bar, UINT(i), MF_BYPOSITION | (removing ? MF_GRAYED : MF_ENABLED));
    barChanged = barChanged || was == UINT(-1) || ((was & MF_GRAYED) != 0) != removing;
  }
  // Redrawing the menu bar redraws the window's frame: only when a menu changed.
  if (barChanged) DrawMenuBar(Handle());
  const bool idle = mode_ == TWindowMode::Idle || mode_ == TWindowMode::Results || mode_ == TWindowMode::Done;
  for (TCommandPage& page : commandPages_) {
    page.btnOpen.SetEnabled(idle);
    page.btnMask.SetEnabled(idle);
    page.btnExit.SetEnabled(!removing);
  }
  btnDelete.SetEnabled(mode_ == TWindowMode::Results && foundList_.MarkedCount() > 0);
  RefreshForgetItem();
}

void TMainWindow::MenuCommand(UINT id) {
  // A removal greys every menu: an accelerator or a late message finds no command either.
  if (mode_ == TWindowMode::Removing) return;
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
