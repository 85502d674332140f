#pragma once
// TMainWindow: the main window. It carries the menu bar, the command bar, the work area with
// its three panels (message, scan progress, results) and the status line, and drives the scan:
// choose a folder, start the worker, follow its reports, form and show the results.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/Catalogue.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FoundList.h"
#include "engine/KeepList.h"
#include "engine/ScanReports.h"
#include "system/SystemFolders.h"
#include "ui/common/Controls.h"
#include "ui/main/CaptionMeasurer.h"
#include "ui/main/ResultsList.h"
#include "ui/main/WindowHandOff.h"

// The window's modes (ViewMode).
enum TViewMode : uint8_t { vmMessages = 2, vmResults = 3, vmScanning = 4, vmSorting = 5, vmForming = 6 };

// Control identifiers, for tests and accessibility tools.
enum TMainControlId : int {
  idNotebook = 1000,
  idBtnExitE, idBtnOpenE, idBtnMaskE, idBtnInfoE, idBtnFirstAidE,
  idBtnExitR, idBtnOpenR, idBtnMaskR, idBtnInfoR, idBtnFirstAidR,
  idBtnStop, idProgressBar, idGauge,
  idLblMessages, idLblScanning, idLblDirName, idLblFileName, idLblScanMsg,
  idLblScannedTitle, idLblFolderTitle, idLblFolder, idLblFileTitle, idLblFile,
  idLblFoundTitle, idLblFound, idLblTimeTitle, idLblTime,
  idListView, idNbDelBtn, idBtnDelete, idLblDelete, idLblDeleteOk, idLblDeleteError,
  idLblPath, idImgResize,
  idPnlMessages, idPnlScanning, idPnlViewer,
  idLblTotal,
};

// Pages of the command bar (Notebook), in page order: the idle page of each language, then
// the pages of the scan's stages.
enum TCommandBarPage : int { cbEnglish = 0, cbRussian = 1, cbStop = 2, cbProgress = 3, cbGauge = 4 };
// Pages of the scan notebook (nbScanMode) and of the delete area (nbDelBtn).
enum TScanModePage : int { smPath = 0, smMsg = 1 };
enum TDeleteAreaPage : int { daButton = 0, daText = 1, daDeleteOk = 2, daDeleteError = 3 };

// Menu command identifiers.
enum TMainMenuId : UINT {
  cmExit = 100, cmEnglish, cmRussian, cmRemove, cmTemp, cmCache, cmBasket, cmAbout,
  cmForgetKept,
  cmPmDelete = 200, cmPmUndelete, cmPmOpenFolder, cmPmOpenWith, cmPmViewer, cmPmProperties, cmPmAlwaysKeep,
};

// The class name of the main window (tests find it by class and process).
inline constexpr const wchar_t* MainWindowClass = L"TfrmRemove";

class TMainWindow : public TForm, public IScanReports, public IFoundListView {
 public:
  TMainWindow();
  ~TMainWindow() override;

  // Creates the window (hidden) and runs its creation steps.
  void CreateMainWindow();
  // Run once, at the first activation: takes the start-up's splash window away.
  void SetSplashRelease(std::function<void()> release) { releaseSplash_ = std::move(release); }

  TViewMode ViewMode = vmMessages;
  void SetViewMode(TViewMode mode);
  // -1 none, 0 the folder prompt, 1 nothing found.
  void ShowMessageState(int state);

  // Commands.
  void btnOpenClick();
  // The Open command after the folder is chosen: resets the scan labels, enters Scanning and
  // starts the worker on the folder (also used by the benchmarks, which choose no folder).
  void StartScan(const std::wstring& folder);
  void btnMaskClick();
  void btnInfoClick();
  void btnFirstAidClick();
  void btnStopClick();
  void ExitClick();
  void LanguageClick(int language);
  void mnRemoveClick();
  void SysFoldersClick(int tag);
  void mnAboutClick();
  void btnDeleteClick();

  // Re-captions the window in CurrentLanguage.
  void ApplyLanguage();
  void SwitchLanguage(TLanguage language);

  // Scanner reports (window thread; the worker waits).
  void OnFolderEntered() override;
  void OnTimeTick() override;
  void OnFileSeen() override;
  void OnFileFound() override;
  void OnSortStarted() override;
  void OnSortStep(uint32_t steps) override;
  void OnResultsReady() override;
  void OnNothingFound() override;
  void OnScanEnded() override;
  void OnScanFailure(const std::exception_ptr& failure) override;

  // The found-file list's window steps.
  void BeginForming(size_t fileCount) override;
  void FormingProgress(size_t position) override;
  void EndForming() override;
  void MarksChanged() override;
  void ShowAttentionNotice() override;
  bool ConfirmRemoval(size_t count, bool toRecycleBin) override;
  void BeginRemoving(size_t fileCount) override;
  void EntryRemoved(size_t row, size_t done) override;
  void EndRemoving(bool failed) override;

  // The scan summary text (Info).
  std::wstring ScanSummaryText() const;
  HMENU MainMenu() const { return mainMenu_.Get(); }
  HMENU ContextMenu() const { return pmListView_.Get(); }
  TResultsList& ListView() { return listView_; }
  // The path the context menu's shell commands act on (set when the menu opens).
  const std::wstring& ContextTarget() const { return contextTarget_; }
  const TKeepList& KeepList() const { return keepList_; }
  // The drive type of a path's volume (GetDriveTypeW); tests put in drives Wine cannot make.
  void SetDriveTypeProbe(std::function<UINT(const std::wstring& path)> probe) { driveTypeOf_ = std::move(probe); }

 protected:
  const wchar_t* ClassName() const override { return MainWindowClass; }
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  // Escape asks to end the program; during a removal it is ignored.
  bool EscapePressed() override;
  bool AboutAllowed() const override { return !CommandsInert(); }
  bool FormCloseQuery() override;
  void FormClose() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Resized() override;
  void FormDpiChanged() override;

 private:
  void BuildFrame();
  void BuildCommandBar();
  void BuildCommandPage(TPage& page, int language, const std::array<int, 3>& widths);
  void BuildMessagesPanel();
  void BuildScanningPanel();
  void BuildViewerPanel();
  void BuildStatusLine();
  // Makes the caption fonts for the window's DPI and hands them to the results list.
  void ScaleCaptionFonts();
  void BuildMenus();
  // The context menu with the items that apply to a header or a file, marked or excluded.
  void BuildContextMenu(bool header, bool excluded);
  int AppendShellIcon(HICON icon);
  void pmDeleteClick();
  void pmUndeleteClick();
  void pmOpenFolderClick();
  void pmOpenWithClick();
  void pmViewerClick();
  void pmPropertiesClick();
  void pmAlwaysKeepClick();
  void mnForgetKeptClick();
  // "Forget kept files" is offered only when something is kept.
  void RefreshForgetItem();
  // The status line's total of the marked files, in the language and mode in force.
  void ShowMarkedTotal();
  void Initialise();
  void InitialiseState();
  void FormResize();
  void SetInfoEnabled(bool enabled);
  void SetFirstAidEnabled(bool enabled);
  void SetApplicationTitle(const std::wstring& title);
  void ShowWindowTitle();
  void RefreshRemoveItem();
  void ListViewDblClick();
  void ListViewMouseDown();
  void ShowEntryReason();
  // The menu bar's menus and the system menu's commands; off while a removal runs.
  void SetCommandsEnabled(bool enabled);
  // True while a removal runs: commands, keys and close requests change nothing then.
  bool CommandsInert() const { return RemovalRunning; }
  void MenuCommand(UINT id);
  int CommandPage() const;

  // Frame.
  TPanel pnlPageControl, pnlWorking, pnlPageControlWork, pnlStatus, pnlPath;
  TBevel BevelMainMenu, BevelNotebook;
  TNotebook Notebook;
  // Command bar, per language page: Exit, Open, Mask, and the Info/First-aid panel.
  struct TCommandPage {
    TSpeedButton btnExit, btnOpen, btnMask, btnInfo, btnFirstAid;
    TBevel bevels[3];
    TPanel pnlInfoHelp;
  };
  std::array<TCommandPage, 2> commandPages_;
  THoverButton btnStop;
  TProgressBar ProgressBar;
  uint32_t sortBarPosition_ = 0;
  TGauge Gauge;
  int gaugePercent_ = -1;
  // Work area.
  TPanel pnlMessages, pnlScanning, pnlViewer, pnlScanInformation, pnlScannedInfo, pnlResultInfo, pnlDelBtn, pnlDelete;
  TRxLabel lblMessages, lblScanning, lblScanMsg, lblDelete, lblDeleteError;
  TLabel lblDeleteOk;
  TNotebook nbScanMode, nbDelBtn;
  TLabel lblDirName, lblFileName, lblScannedTitle, lblFolderTitle, lblFolder, lblFileTitle, lblFile;
  TLabel lblFoundTitle, lblFound, lblTimeTitle, lblTime;
  TResultsList listView_;
  THoverButton btnDelete;
  // Status line.
  TLabel lblPathNull, lblPath;
  TImage imgResize;
  // The results list's caption fonts, of a folder row and of a file row; the scanner measures
  // the captions in them too. Kept at the window's DPI (ScaleCaptionFonts).
  TFont folderCaptionFont_ = CyrillicFont(L"Times New Roman", 12);
  TFont fileCaptionFont_ = CyrillicFont(L"MS Sans Serif", 13, fsBold);

  UniqueMenu mainMenu_, pmListView_;
  HMENU mnFile_ = nullptr, mnTools_ = nullptr, mnLanguage_ = nullptr, mnFolders_ = nullptr, mnHelp_ = nullptr;
  TMenuPictures menuPictures_;
  std::wstring tempFolder_, cacheFolder_;
  tSpecialFolderNameIcon recycleBin_;
  int folderPictures_[3] = {-1, -1, -1};  // ImageMenu indexes of the three folder icons
  std::wstring contextTarget_;
  bool activated_ = false;
  std::function<void()> releaseSplash_;
  bool languageSwitched_ = false;
  std::wstring windowTitle_;
  std::wstring shownReason_;  // the selected entry's failure reason shown in the status line
  TLabel lblTotal;             // the marked files' count and size, right in the status line
  TKeepList keepList_;
  std::wstring keepListFile_;  // empty: the list lives only as long as the window
  std::function<UINT(const std::wstring& path)> driveTypeOf_;

};

// The one main window, while it exists.
extern TMainWindow* frmRemove;
