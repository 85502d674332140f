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
#include "app/KeepListFile.h"
#include "app/Preferences.h"
#include "engine/DirectoryListing_win.h"
#include "engine/FoundList.h"
#include "engine/RemovalRun.h"
#include "engine/KeepList.h"
#include "engine/ScanReports.h"
#include "engine/ScanState.h"
#include "system/SystemFolders.h"
#include "ui/common/Controls.h"
#include "ui/common/WindowFade.h"
#include "ui/main/CaptionMeasurer.h"
#include "ui/main/ResultsList.h"
#include "ui/main/WindowHandOff.h"

// What the work area shows. The window's mode (below) decides the commands; the page follows
// the scan's stages within it: while the scan's last report is on its way the page already
// shows the results or the nothing-found message, and the commands still belong to the scan.
enum class TWorkPage : uint8_t { Messages, Results, Scanning, Sorting, Forming };

// The state of the message page: no text, the folder prompt, or the nothing-found notice.
enum class TMessageState : uint8_t { None, FolderPrompt, NothingFound };

// What the window is doing; it decides which commands exist. Idle: the message page, before a
// scan or after one found nothing. Scanning: from Open until the scan's last hand-off (sorting and
// forming included). Results: the found files, marks can change. Removing: the removal's worker
// runs; no command and no close request is taken. Done: the outcomes are shown.
enum class TWindowMode : uint8_t { Idle, Scanning, Results, Removing, Done };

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

class TMainWindow : public TForm, public IScanReports, public IFoundListView, public IRemovalReports {
 public:
  // The window and the windows it opens show and change these preferences; a scan takes its
  // own copy of their masks and age filter when it starts.
  explicit TMainWindow(TPreferences& preferences);
  ~TMainWindow() override;

  // Creates the window (hidden) and runs its creation steps.
  void CreateMainWindow();
  // Run once, at the first activation: takes the start-up's splash window away.
  void SetSplashRelease(std::function<void()> release) { releaseSplash_ = std::move(release); }
  // Shows a file's bytes: the item menu offers "View" only with it. The entry point hands the
  // viewer in, so the main window and the viewer know nothing of each other.
  void SetFileViewer(std::function<void(const std::wstring& path)> open) { openFileViewer_ = std::move(open); }

  TWorkPage ShownPage() const { return shownPage_; }
  // paintNow: the change shows before the caller goes on (a slow step on this thread follows).
  void ShowPage(TWorkPage page, bool paintNow = true);
  TWindowMode Mode() const { return mode_; }
  void ShowMessageState(TMessageState state);
  // The gauge of forming and removal: true when position moves it to another percent.
  bool GaugePercentChanged(size_t position);
  void ShowGaugeAt(size_t position);

  // Commands.
  void btnOpenClick();
  // The Open command after the folder is chosen: a new scan of the folder, shown from its start
  // (FollowScan), and its worker started (also used by the benchmarks, which choose no folder).
  void StartScan(const std::wstring& folder);
  // Shows a new scan from its start: the old rows gone, the scan labels reset, Scanning mode.
  // Its worker reports to this window (benchmarks run one themselves).
  void FollowScan(std::shared_ptr<TScanState> scan);
  // The two halves of it: the scan taken as this window's with the old rows dropped, then the
  // window switched to it (the worker may be listing in between).
  void TakeScan(std::shared_ptr<TScanState> scan);
  void ShowScanStart();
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

  // Re-captions the window in the preferences' language.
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

  // The found-file list's forming steps.
  void BeginForming(size_t fileCount) override;
  void FormingProgress(size_t position) override;
  void EndForming() override;

  // Removal reports (window thread; the worker waits).
  void OnEntriesDecided(const std::vector<TDecidedEntry>& decided, size_t done) override;
  void OnRemovalFailure(const std::exception_ptr& failure) override;
  void OnRemovalEnded(bool failed) override;

  // The current scan (or the last one); a new scan gets a new state.
  const TScanState& Scan() const { return *scan_; }
  std::shared_ptr<const TScanState> CurrentScan() const { return scan_; }
  // Forms and shows the found files of a scan that ran elsewhere, as its results report would
  // (benchmarks and tests show made-up results through it).
  void ShowResultsOf(std::shared_ptr<TScanState> scan);
  // The double click's toggle of a row's mark, in Results mode.
  void ToggleEntry(size_t row);
  // A confirmed Stop, also one before the worker has started.
  void RequestStop() { scan_->StopRequested = true; }
  const TFoundList& FoundList() const { return foundList_; }
  // True at every start: removal sends files to the Recycle Bin; false deletes them for good.
  bool RemovesToRecycleBin() const { return removeToRecycleBin_; }
  void SetRemovesToRecycleBin(bool toRecycleBin);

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
  bool AboutAllowed() const override { return mode_ != TWindowMode::Removing; }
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
  void BuildScanCounts();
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
  // Reads the keep-list's file (again).
  void LoadKeptFiles();
  // Whether the keep-list's file could be read; when it could not, it is read again, and if it
  // still cannot be, the user is told so: nothing may be removed or added to it until then.
  bool KeepListReadable();
  // The keep-list as the current scan's found paths compare with it.
  TKeepScope KeepScope() const { return TKeepScope(keepList_, scan_->RootFolder, scan_->RootFinalPath); }
  // The status line's total of the marked files, in the language and mode in force.
  void ShowMarkedTotal();
  void Initialise();
  void InitialiseState();
  void FormResize();
  void SetInfoEnabled(bool enabled);
  void SetFirstAidEnabled(bool enabled);
  void SetApplicationTitle(const std::wstring& title);
  // Paints the window and its controls now, so a change shows before a slow step.
  void PaintNow();
  void ShowWindowTitle();
  void RefreshRemoveItem();
  void ListViewDblClick();
  void ListViewMouseDown();
  // The keyboard's ways to the list's commands (ResultsList.h): the item menu at the selected
  // row, and the Delete command when its button could be pressed.
  void ListViewContextKey();
  void ListViewDeleteKey();
  void PopupContextMenu(int row, POINT at);
  // Tells assistive technology which rows' marks a toggle of row changed.
  void NotifyToggled(size_t row);
  // The control that has the focus in the mode (FocusForMode), and the same button on the
  // command page of the language in force after a switch.
  void FocusForMode();
  void FocusOnCommandPage();
  void ShowEntryReason();
  // Enters a mode and enables exactly the commands that exist in it.
  void SetMode(TWindowMode mode);
  void ApplyCommandStates();
  // The delete button's caption and state and the list's pictures, after marks or outcomes changed.
  void MarksChanged();
  void ShowAttentionNotice();
  bool ScannedDriveHasRecycleBin() const;
  bool ConfirmRemoval(size_t count, bool toRecycleBin);
  // forGoodInsteadOfBin: a Recycle Bin removal the user agreed to have deleted for good (the bin
  // cannot take the files); their rows then show the deleted-for-good picture.
  void StartRemoval(std::vector<TRemovalItem> files, bool toRecycleBin, bool forGoodInsteadOfBin = false);
  // After a removal into the Recycle Bin: asks whether the files the bin refused go for good.
  void AskAboutNotRecyclable();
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
  // Forming shows its gauge only once it has taken a while: a short one goes straight to Results.
  uint32_t formingStartTick_ = 0;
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
  std::function<void(const std::wstring& path)> openFileViewer_;
  bool languageSwitched_ = false;
  std::wstring windowTitle_;
  std::wstring shownReason_;  // the selected entry's failure reason shown in the status line
  TLabel lblTotal;             // the marked files' count and size, right in the status line
  TKeepList keepList_{PlatformPathFold};
  std::wstring keepListFile_;  // empty: the list lives only as long as the window
  std::wstring logFile_;       // where the keep-list's notes go: the log beside the settings
  bool keepListReadable_ = true;  // false: its file exists but could not be read
  std::function<UINT(const std::wstring& path)> driveTypeOf_;

  TPreferences& preferences_;
  TWindowMode mode_ = TWindowMode::Idle;
  TWorkPage shownPage_ = TWorkPage::Messages;
  TMessageState messageState_ = TMessageState::None;
  // The workers' way to this window, shared with them; cut when the window goes.
  std::shared_ptr<TWindowHandOff> handOff_ = std::make_shared<TWindowHandOff>();
  std::shared_ptr<TScanState> scan_ = std::make_shared<TScanState>();
  TFoundList foundList_;
  bool removeToRecycleBin_ = true;
  bool removalForGoodInsteadOfBin_ = false;  // of the removal running or last run
  bool windowVisible_ = true;  // false while minimised: the scan's counts go to the title then
  // The fade-out when the program ends.
  TWindowFade closeFade_{1};

};
