#pragma once
// The base of every window and control of the program: one window procedure (the thunk) hands
// each message to the object that owns the window; C++ failures stop at the thunk and go to
// ReportFailure. Besides, what every control shares: its text (the window text), font with
// colour, background colour, cursor number, hint, alignment in its parent, mouse enter and
// leave, and click and mouse events.
//
// Resolution: Create takes 96-DPI design values and scales them to the DPI of the parent; every
// other position and size (SetBounds, Width, ...) is in the window's own pixels, and code that
// lays out at run time scales its design values with Scale. ChangeDpi takes a window and all
// its controls to another DPI.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Language.h"
#include "ui/common/Accessible.h"
#include "ui/common/Dpi.h"
#include "ui/common/Fonts.h"

class TCursorSet;
class THintWindow;
class TPaintCanvas;
struct TPreferences;

// How a control lays itself out in its parent's client area (see TWindow::Realign).
enum class TAlign : uint8_t { None, Top, Bottom, Left, Right, Client };

// One mouse event as the control reports it: the button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON;
// 0 for a move), the position in the control's client coordinates and the MK_* key flags.
struct TMouseEvent {
  UINT Button = 0;
  int X = 0;
  int Y = 0;
  WPARAM Keys = 0;
};

class TWindow : public IAccessibleSource {
 public:
  TWindow();
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Creates the control's window as a child of parent, at (x, y) in the parent's client area;
  // the bounds are design values, scaled to the parent's DPI. Controls take the parent's font
  // (and, where they say so, its colour) unless one was set.
  void Create(HWND parent, int x, int y, int width, int height, int id = 0);

  // The DPI the window is laid out for, and a design value in its pixels.
  int Dpi() const { return dpi_; }
  int Scale(int designValue) const { return ScaleToDpi(designValue, dpi_); }

  HWND Handle() const { return hwnd_; }
  HWND ParentHandle() const;
  // The object that owns a window created by this layer, or null.
  static TWindow* FromHandle(HWND window);

  // Text: the window text (kept here until the window exists).
  std::wstring Text() const;
  void SetText(const std::wstring& text);

  // Geometry in the parent's client coordinates.
  void SetBounds(int x, int y, int width, int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);
  RECT Bounds() const;
  int Left() const { return Bounds().left; }
  int Top() const { return Bounds().top; }
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;

  void SetVisible(bool visible);
  bool Visible() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  void BringToFront();
  void Invalidate();
  void Update();

  // Look.
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(COLORREF color);
  void SetFontStyle(TFontStyles style);
  void SetFontCharSet(BYTE charSet);
  COLORREF Color() const { return color_; }
  void SetColor(COLORREF color);
  // Take the parent's colour at creation (and now, when already created).
  void SetParentColor(bool parentColor);

  // Cursor number (1 to 6, see Cursors.h) shown over the client area; 0 = the class cursor.
  int Cursor() const { return cursor_; }
  void SetCursor(int number) { cursor_ = number; }
  // The cursor a number shows in this window: from the cursor set of the window's form (see
  // TForm::SetCursors); the system arrow without one.
  HCURSOR AppCursor(int number) const;

  // Hint text as stored (" text |"); see Hints.h.
  std::wstring Hint() const;
  void SetHint(const std::wstring& hint);
  // The hints of the form a window of ours belongs to; null for any other window.
  static THintWindow* HintsOf(HWND window);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  // Lays out the aligned children inside AlignRect: Top ones from the top down, Bottom ones from
  // the bottom up, then Left, Right, and Client filling what is left (each group in creation order).
  void Realign();

  intptr_t Tag = 0;

  // Events. Click: a left press and release inside the control (for buttons: the button's click).
  std::function<void(TWindow& sender)> OnClick;
  std::function<void(TWindow& sender, const TMouseEvent&)> OnMouseDown;
  std::function<void(TWindow& sender, const TMouseEvent&)> OnMouseMove;
  std::function<void(TWindow& sender, const TMouseEvent&)> OnMouseUp;

  // True between mouse enter and mouse leave.
  bool MouseInside() const { return mouseInside_; }

  // Paints the window's own surface (not its children) in its client coordinates.
  virtual void PaintSurface(HDC dc);
  // Paints what lies behind this window (the parent's surface) in this window's coordinates.
  void PaintParentBackground(HDC dc);
  // The part of the client area in which aligned children are laid out.
  virtual RECT AlignRect() const;

  // Click as the user would: runs the click event (buttons: their own click handling).
  virtual void Click();

  // What the control tells assistive technology (Accessible.h). The window's own state
  // (hidden, disabled, focusable, focused) is added to State. A plain control is a client area
  // named by its text, or by its hint when it has no text.
  TAccessibleItem AccessibleSelf() const final;
  // Items: a list's rows, a page control's tabs (index from 0).
  int AccessibleItemCount() const override { return 0; }
  TAccessibleItem AccessibleItem(int index) const override { return {}; }
  // In client coordinates.
  RECT AccessibleItemBounds(int index) const override { return {}; }
  int AccessibleItemAt(POINT client) const override { return -1; }
  int AccessibleFocusedItem() const override { return AccessibleSelectedItem(); }
  int AccessibleSelectedItem() const override { return -1; }
  void AccessibleSelectItem(int index) override {}
  // The default action of an item (the control's own is Click).
  virtual void AccessibleItemAction(int index) {}
  // Lets the window that owns the control say more than the control knows (a label that works
  // as a check box, an edit named by the label before it).
  std::function<void(TAccessibleItem&)> OnAccessible;

  // The language of the form the window belongs to: that of the preferences the form was handed
  // (read each time, so it follows a switch), English for a form handed none.
  TLanguage Language() const;

 protected:
  // A catalogue text in the window's Language.
  const wchar_t* Tr(const LangPair& pair) const { return ::Tr(pair, Language()); }
  const wchar_t* Tr(const StateEntry& entry, int state) const { return ::Tr(entry, state, Language()); }
  // A form's preferences, for the windows inside it; other windows have none.
  virtual const TPreferences* OwnPreferences() const { return nullptr; }

  // The window class of the control and its creation styles.
  virtual const wchar_t* ClassName() const = 0;
  // Another window class this one is built on (a system control), or null for our own.
  virtual const wchar_t* BaseClassName() const { return nullptr; }
  // Whether a system control built on keeps the double clicks of its class (CS_DBLCLKS): list
  // views raise NM_DBLCLK from them, edits select a word, headers report divider double clicks.
  virtual bool KeepsDoubleClicks() const { return true; }
  virtual DWORD CreateStyle() const { return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS; }
  virtual DWORD CreateExStyle() const { return 0; }
  virtual UINT ClassStyle() const { return CS_HREDRAW | CS_VREDRAW; }

  // Takes the window and its controls to dpi: place gives the window its bounds at the new
  // DPI (it is called with the old one), then fonts follow, each control's bounds scale by the
  // ratio of the two DPIs and aligned controls are laid out again.
  void ChangeDpi(int dpi, const std::function<void(int oldDpi)>& place);
  // The window has just been taken from oldDpi to Dpi(): controls adapt what else they scale.
  virtual void DpiChanged(int oldDpi) {}
  // For top-level windows before they are created: the DPI their layout is given in.
  void SetDesignDpi(int dpi) { dpi_ = dpi; }

  // Creates the window; used by Create and by top-level forms.
  void CreateHandle(DWORD style, DWORD exStyle, HWND parent, int x, int y, int width, int height, HMENU idOrMenu);

  // Every message of the window. The default handles what this class adds and passes the rest
  // on with DefaultHandling.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The system's handling: DefWindowProc, or the base control's window procedure.
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

  // A control inside this top-level window took the focus (the form keeps it for later).
  virtual void ControlFocused(HWND control) {}

  // What the control is, before OnAccessible (see AccessibleSelf).
  virtual TAccessibleItem Accessible() const;

  // Hooks for the controls.
  virtual void Created() {}  // the window exists (end of WM_CREATE)
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void FontChanged() { Invalidate(); }
  virtual void TextChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void Resized() { Realign(); }
  // Notifications the parent reflects to the child they are about.
  virtual bool CommandNotify(WORD code);
  virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }
  virtual std::optional<LRESULT> Notify(NMHDR&) { return std::nullopt; }
  // WM_CTLCOLOR* of a system control: the brush for its background (null: the system's colours).
  virtual HBRUSH ControlColor(HDC) { return nullptr; }

  // Double-buffered WM_PAINT through PaintSurface.
  void PaintBuffered();
  // The off-screen canvas of the form this window belongs to (null: none; paint with a
  // bitmap of one's own).
  TPaintCanvas* FormPaintCanvas() const;
  // A form's own canvas, for the windows inside it; other windows have none.
  virtual TPaintCanvas* OwnPaintCanvas() { return nullptr; }
  // A form's cursors and hints, for the windows inside it; other windows have none.
  virtual const TCursorSet* OwnCursors() const { return nullptr; }
  virtual THintWindow* OwnHints() { return nullptr; }

 private:
  // SetWindowPos, unless the window is already there (keep: SWP_NOMOVE and/or SWP_NOSIZE).
  void MoveTo(int x, int y, int width, int height, UINT keep);
  static LRESULT CALLBACK WindowThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void RegisterClassOnce() const;
  void Detach();
  LRESULT HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void ChildAlignmentChanged();

  HWND hwnd_ = nullptr;
  WNDPROC baseProc_ = nullptr;
  std::wstring pendingText_;
  std::wstring pendingHint_;
  TFont font_;
  bool parentFont_ = true;
  COLORREF color_;
  bool parentColor_ = false;
  int cursor_ = 0;
  TAlign align_ = TAlign::None;
  uint64_t creationOrder_ = 0;
  bool mouseInside_ = false;
  bool clickPending_ = false;
  bool aligning_ = false;
  int dpi_ = DesignDpi;
};

// Gives a window this layer did not create (an edit, a list view) a cursor number (1 to 6).
void SetControlCursor(HWND control, int number);

// Hints of any control inside a form of ours (Hints.h), kept by that form: nothing is kept for
// a control of another window.
// Gives a control its hint; an empty hint (or one whose shown part is empty) removes it.
void SetHint(HWND control, const std::wstring& hint);
// The hint as stored for the control (empty when it has none).
std::wstring HintOf(HWND control);
// The tooltip window that shows the hints of the control's top-level window (null before the
// first hint there).
HWND HintWindowOf(HWND control);
// The text the tooltip holds for the control (empty when none).
std::wstring ShownHintOf(HWND control);
