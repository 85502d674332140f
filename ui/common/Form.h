#pragma once
// Top-level windows: creation at a given client size, modal showing with a result, closing with
// a close query, keys seen by the form before its controls (key preview), size limits and an
// optional gradient title bar. Also the message-loop helpers every window thread uses.
#include <windows.h>

#include <functional>
#include <vector>

#include "system/Handles.h"
#include "ui/common/GradientCaption.h"
#include "ui/common/Hints.h"
#include "ui/common/PaintCanvas.h"
#include "ui/common/Window.h"

// Modal results (the dialog command identifiers).
enum TModalResult : int {
  mrNone = 0,
  mrOk = IDOK,
  mrCancel = IDCANCEL,
  mrAbort = IDABORT,
  mrRetry = IDRETRY,
  mrIgnore = IDIGNORE,
  mrYes = IDYES,
  mrNo = IDNO,
};

// Modifier keys held with a key.
using TShiftState = uint8_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
TShiftState CurrentShiftState();

class TForm : public TWindow {
 public:
  TForm();
  // A form that shows catalogue texts: it and its controls speak the preferences' language.
  explicit TForm(const TPreferences& preferences);

  // Creates the window, hidden, with the given styles and client size (design values) at
  // (left, top) on the screen. The form's handler FormCreate runs inside and lays the form out at
  // design size; then the form and its controls are scaled to the DPI of the window.
  void CreateForm(HWND owner, DWORD style, DWORD exStyle, int clientWidth, int clientHeight, int left = 0,
                  int top = 0);

  // Shows the form modally: every other enabled window of the thread is disabled and a message
  // loop runs until the form has a modal result (or is gone); then the windows are enabled again,
  // the window that was active before is activated again and the form is hidden.
  int ShowModal();
  // The same modal run, but it disables only the one window given (none when null): a notice
  // that holds up its owner and leaves the thread's other windows alone.
  int ShowModalOver(HWND window);
  bool IsModal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  // A non-zero result ends a modal run.
  void SetModalResult(int result);
  // Closes the form: a modal form ends with mrCancel (unless it has a result already); another
  // form asks FormCloseQuery, runs FormClose and destroys its window.
  void Close();

  void Show();
  void Hide();

  // The control that has the focus while the form is active, and gets it back whenever the form
  // is activated again (after a dialog, a message, another program). Setting it focuses it now
  // when the form is active. Until one is set or focused, the first control in tab order.
  HWND ActiveControl() const { return activeControl_; }
  void SetActiveControl(HWND control);
  // The focus moves to the next control in tab order (the previous one with back): visible and
  // enabled windows with WS_TABSTOP, in the order of the window tree, wrapping round.
  void SelectNextControl(bool back);

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }

  // In the window's pixels.
  void SetClientSize(int width, int height);
  // Places the window in the middle of the work area (CentreInWorkArea) at its present size.
  void CentreInsideWorkArea();
  // Pulls the window back inside the work area (after the user moved, sized or dragged it).
  void KeepInsideWorkArea();
  // The behaviour every window of the program shares, in this one place: F1 (seen before the
  // controls), a double click on the title bar and the "&About..." system command open the
  // About window, and the end of a move or size pulls the window back inside the work area
  // (TitleDoubleClick, ExitSizeMove).
  void SetDialogBehaviour(bool on) { dialogBehaviour_ = on; }
  // Smallest outer size, in design values; 0 leaves that dimension free.
  void SetMinSize(int width, int height);
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }

  // Gives the window the program's icon, in the sizes of the window's DPI (also after a change).
  void SetProgramIcon();

  TGradientCaption& GradientCaption() { return gradientCaption_; }
  // Repaints the gradient title bar (after a change of its settings).
  void RepaintCaption();

  // What opens the About window from the form (F1, a title-bar double click, the "&About..."
  // system command). The main window gives itself one; a form given none runs that of its
  // owner, else that of another form of its thread (see SharingForm), and nothing happens when
  // none has one.
  void SetAboutAction(std::function<void()> action) { aboutAction_ = std::move(action); }
  void RunAboutAction() const;

  // The cursors the form and its controls show (Cursors.h), kept by the caller for as long as
  // the form lives. The program hands its set to its first forms; a form handed none shows those
  // of its owner, else those of another form of its thread (see SharingForm).
  void SetCursors(const TCursorSet* cursors) { cursors_ = cursors; }

  // Modeless dialogs the form owns (the viewer's find dialog): every loop of the program gives
  // them their keyboard handling (IsDialogMessage) while they are registered.
  void AddModelessDialog(HWND dialog);
  void RemoveModelessDialog(HWND dialog);
  // Gives a message for one of those dialogs its keyboard handling; true when it is used up.
  static bool ModelessDialogMessage(MSG& message);

  // Offers a keyboard message to the form that owns its window before the control sees it:
  // key preview (FormKeyDown) and Tab between controls. True when the message is used up.
  static bool PreTranslate(MSG& message);

 protected:
  const wchar_t* ClassName() const override = 0;
  DWORD CreateStyle() const override { return WS_OVERLAPPEDWINDOW; }

  // The form's events.
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormActivate() {}
  // key := 0 uses the key up. Escape and F1 go to their own handlers instead.
  virtual void FormKeyDown(WORD& key, TShiftState shift) {}
  // Escape, seen with the form's other keys: true when the form used it (a dialog closes).
  virtual bool EscapePressed() { return false; }
  // F1, seen before the controls whatever the key preview: true when the form used it. With
  // the dialog behaviour it opens the About window (when AboutAllowed) or does nothing.
  virtual bool HelpPressed();
  // Enter where the focused control does not take it itself (a focused button is pressed
  // instead): true when the form used it, for instance pressing its default button.
  virtual bool EnterPressed() { return false; }
  virtual bool FormCloseQuery() { return true; }
  // With the dialog behaviour: a double click on the title bar, and the end of a move.
  virtual void TitleDoubleClick();
  // Whether the About entry points (F1, title double click, system command) act now; a window
  // that takes no command for a while says false meanwhile.
  virtual bool AboutAllowed() const { return true; }
  virtual void ExitSizeMove() { KeepInsideWorkArea(); }
  virtual void FormClose() {}
  // How a modal run brings the form into view, once the other windows are disabled, and takes
  // it away, once they take input again; a form that animates its coming and going says so here.
  virtual void ShowModalWindow();
  virtual void HideModalWindow();
  // The form and its controls have been scaled to a new DPI (at creation or by WM_DPICHANGED):
  // what the form lays out at run time is laid out again.
  virtual void FormDpiChanged() {}

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Created() override { FormCreate(); }
  void ControlFocused(HWND control) override { activeControl_ = control; }
  TPaintCanvas* OwnPaintCanvas() override { return &paintCanvas_; }
  const TCursorSet* OwnCursors() const override;
  THintWindow* OwnHints() override { return &hints_; }
  const TPreferences* OwnPreferences() const override { return preferences_; }

 private:
  LRESULT HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // F1: HelpPressed; true when the key is used up.
  bool HelpKey(UINT message, WPARAM key);
  // Escape (EscapePressed), then the form's other keys (FormKeyDown).
  void FormKey(WORD& key);
  LRESULT PaintCaptionAfter(UINT message, WPARAM wParam, LPARAM lParam);
  // The modal run over the given windows (ShowModal, ShowModalOver).
  int RunModal(std::vector<HWND> disable);
  // The modal message loop: until the form has a modal result its close query accepts, or is gone.
  void ModalLoop();
  void ScaleClientSize(int dpi, int oldDpi);
  // ChangeDpi, then the form's own run-time layout.
  void ScaleForm(int dpi, const std::function<void(int oldDpi)>& place);
  // Gives the focus to the active control, or to the first control when it cannot take it.
  void RestoreFocus();
  // Enter: presses the focused button, or else asks EnterPressed. True when used up.
  bool EnterKey(HWND focused);
  // What the program hands only to some of its forms (the About action, the cursors) is shared
  // by the others: the first form that has it (has) of this one, its owners in turn and the
  // other forms of its thread; null when none has it.
  const TForm* SharingForm(bool (*has)(const TForm& form)) const;

  const TPreferences* preferences_ = nullptr;
  HWND activeControl_ = nullptr;
  bool keyPreview_ = false;
  bool dialogBehaviour_ = false;
  bool modal_ = false;
  int modalResult_ = mrNone;
  int minWidth_ = 0;
  int minHeight_ = 0;
  bool captionActive_ = false;
  TGradientCaption gradientCaption_;
  UniqueIcon bigIcon_, smallIcon_;
  TPaintCanvas paintCanvas_;  // shared by the paints of every window in the form
  THintWindow hints_;         // the hints of the form's controls
  std::function<void()> aboutAction_;
  const TCursorSet* cursors_ = nullptr;
  std::vector<HWND> modelessDialogs_;
};

// Dispatches one message the way every loop of the program does (key preview, then the
// window).
void DispatchWithPreview(MSG& message);
// The thread's main message loop; returns the exit code of WM_QUIT.
int RunMessageLoop();
