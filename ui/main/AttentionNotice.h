#pragma once
// The attention notice: before marked files are deleted, a borderless, brightly coloured window
// says that the program takes no responsibility for the deletion. It grows from its centre,
// fades out when closed and can be dragged by its surface. In Standard search mode it offers a
// mark that stops it being shown (the preferences' ShowAttention); in Customer mode it shows no mark.
#include <windows.h>

#include "app/Preferences.h"
#include "ui/common/Form.h"
#include "ui/common/HoverControls.h"
#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/Panel.h"
#include "ui/common/WindowDrag.h"

class TAttentionNotice : public TForm {
 public:
  // The designed client size; the shown size is derived from it by language.
  static constexpr int DesignedWidth = 484;
  static constexpr int DesignedHeight = 333;
  // Milliseconds of the growing and the fading animation.
  static constexpr DWORD AnimationTime = 250;

  // The notice speaks the preferences' language, hides its mark when their masks are in Customer
  // mode, and keeps the mark in their ShowAttention when it closes.
  explicit TAttentionNotice(TPreferences& preferences) : TForm(preferences), preferences_(preferences) {}

  // Control identifiers, so tests and tools can find the controls.
  enum : int {
    idGeneralPanel = 101,
    idWorkingPanel = 102,
    idTitle = 103,
    idSpacer = 104,
    idText = 105,
    idBottomPanel = 106,
    idAgainPanel = 107,
    idShowAgainImage = 108,
    idShowAgainLabel = 109,
    idClosePanel = 110,
    idClose = IDCANCEL,
  };

  // Creates the window hidden, without border, title bar or system menu, owned by owner.
  void CreateAttention(HWND owner);
  // The mark: 1 when "do not show again" is marked.
  int Mark() const { return showAgainMarked_ ? 1 : 0; }

  TPanel pnlGeneralPanel;
  TPanel pnlWorkingPanel;
  TRxLabel lblTitle;
  TLabel lblSpacer;
  TLabel lblText;
  // The bottom row: the mark on the left (hidden in Customer mode), the Close button's panel on
  // the right.
  TPanel pnlBottom;
  TPanel pnlAgain;
  TImage imgShowAgain;
  TLabel lblShowAgain;
  TPanel pnlClose;
  THoverButton btnClose;

 protected:
  const wchar_t* ClassName() const override { return L"TfrmAttention"; }
  void FormCreate() override;
  // However the notice is closed (Close, a system close shortcut), the mark decides whether it
  // is shown again.
  void FormClose() override;
  // Escape and Enter close the notice as its Close button does.
  bool EscapePressed() override;
  void FormKeyDown(WORD& key, TShiftState shift) override;
  TAccessibleItem Accessible() const override;
  // Sizes and centres the notice, lets it grow into view, fills it and shows it.
  void ShowModalWindow() override;
  // Fades out.
  void HideModalWindow() override;

 private:
  void ShowAgainClick();
  void btnCloseClick();

  void CreateControls();
  // The mark "do not show again" and the Close button, along the bottom of the working panel.
  void CreateBottomRow(const RECT& inside);
  // Gives the window and its panels the cursor, as the screen cursor changes during a drag.
  void SetPanelCursors(int number);

  TPreferences& preferences_;
  // Dragged by its surface: the window, its panels and the texts.
  TWindowDrag drag_;
  bool showAgainMarked_ = false;
};

// Shows the notice as a modal run over mainWindow (the only window it disables) and returns
// when the user has closed it; the only lasting effect is the new value of the preferences'
// ShowAttention. mainWindow may be null.
void ShowAttentionNotice(TPreferences& preferences, HWND mainWindow);
