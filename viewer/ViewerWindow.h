#pragma once
// The file viewer: a modal window that shows one file's bytes as a hexadecimal dump or in
// fixed-length lines, with search, search again, copy, the file's properties sheet and a
// shortcut to the system calculator; optionally an Open button to pick another file.
#include <windows.h>
#include <commdlg.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/Preferences.h"
#include "system/Handles.h"
#include "ui/common/Controls.h"
#include "viewer/ByteView.h"
#include "viewer/CalculatorKeys.h"

// Opens the viewer on the file, modally; returns when the user has closed it.
void ShowFileDump(const TPreferences& preferences, const std::wstring& path, bool showOpenButton);

// The window class name, so tests and tools can find the window.
inline constexpr const wchar_t* ViewerWindowClass = L"TfrmFlDumpER";

class TViewerWindow : public TForm {
 public:
  static constexpr int DesignWidth = 690;
  static constexpr int DesignHeight = 444;

  enum : int {
    idStarting = 300,
    idViewer,
    idByteView,
    idPath,
    idNotebook,
    idResize,
    idClose = 310,  // the English page; the Russian page adds pageIdStep
    idOpen,
    idSearch,
    idTools,
    idAbout,
    pageIdStep = 10,
  };
  // Popup menu commands.
  enum : UINT { cmFind = 400, cmAgain, cmCopy, cmHex, cmBin, cmProperties, cmCalculator };
  enum TStage : uint8_t { stStarting, stViewer };

  // The file to show and whether the toolbar offers Open to pick another one.
  TViewerWindow(const TPreferences& preferences, std::wstring path, bool showOpenButton);
  ~TViewerWindow() override;
  void CreateViewer();

  TByteView byteView;
  TCalculatorKeys calculatorKeys;
  HMENU SearchMenu() const { return pmSearch_.Get(); }
  HMENU ToolsMenu() const { return pmTools_.Get(); }
  HMENU ReviewMenu() const { return pmReview_; }
  HWND FindDialog() const { return findDialog_; }
  TStage Stage() const { return stage_; }
  bool ItemEnabled(UINT command) const;

  // Commands (also what the menus and keys run).
  void CloseClick();
  void btnOpenClick();
  void btnSearchClick(TWindow& button);
  void btnToolsClick(TWindow& button);
  void btnAboutClick();
  void pmFindClick();
  void pmAgainClick();
  void pmCopyClick();
  void pmHexBinClick(int tag);
  void pmPropertiesClick();
  void pmCalculatorClick();
  void FindDialogFind();
  void FindDialogClose();

 protected:
  const wchar_t* ClassName() const override { return ViewerWindowClass; }
  void FormCreate() override;
  void FormActivate() override;
  void FormKeyDown(WORD& key, TShiftState shift) override;
  bool EscapePressed() override;
  void FormClose() override;
  void Resized() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct TToolbarPage {
    TPanel pnlClose, pnlOpen, pnlButton, pnlAbout;
    TSpeedButton btnClose, btnOpen, btnSearch, btnTools, btnAbout;
    std::array<TBevel, 5> separators;
  };

  void BuildFrame();
  void BuildToolbar();
  void BuildToolbarPage(TPage& page, int language);
  void BuildMenus();
  void ApplyTexts();
  void FormResize();
  void LoadFile();
  void ShowStage(TStage stage);
  void MenuCommand(UINT command);
  void DropDown(HMENU menu, TWindow& button);
  // The byte view's search has ended (found: the match or -1).
  void SearchEnded(int64_t found);
  // Search Again: once the find dialog was shown, and not while a search runs.
  void UpdateAgainItem();

  // Frame.
  TPanel pnlPageControl, pnlStarting, pnlViewer, pnlToolbar, pnlBevel, pnlView, pnlStatus, pnlPath;
  TBevel bvlGrip, bvlToolbar;
  TRxLabel lblStarting;
  TNotebook toolbarNotebook;
  std::array<TToolbarPage, 2> pages_;
  TLabel lblPathNull, lblPath;
  TImage imgResize;

  const TPreferences& preferences_;
  std::wstring viewedPath_;
  const bool showOpenButton_;
  bool activated_ = false;  // the first activation has loaded the file
  int64_t searchStart_ = 0;  // where the next search begins
  std::wstring searchText_;  // the text of the search under way or last made

  UniqueMenu pmSearch_, pmTools_;
  HMENU pmReview_ = nullptr;
  TMenuPictures menuPictures_;
  bool copyEnabled_ = true;
  bool againEnabled_ = false;
  TStage stage_ = stStarting;

  FINDREPLACEW find_{};
  std::array<wchar_t, 512> findText_{};
  bool matchCase_ = false;  // the find dialog's option, kept for its next opening
  HWND findDialog_ = nullptr;  // the find dialog while it is on screen
  UINT findMessage_ = 0;
};
