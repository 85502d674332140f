#pragma once
// Push buttons drawn by the program so their fonts and colours show: TBitBtn (picture and
// caption) and TSpeedButton (a flat picture button with an optional caption). Both are system
// buttons underneath: BM_CLICK, the keyboard and BN_CLICKED work as usual, and the caption is
// the window text.
#include <windows.h>
#include <commctrl.h>

#include "ui/common/Window.h"

// A picture from an image list the caller keeps alive; index -1 = none.
struct TGlyph {
  HIMAGELIST List = nullptr;
  int Index = -1;
  bool Empty() const { return !List || Index < 0; }
};

class TButtonBase : public TWindow {
 public:
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  // A non-zero result is given to the button's form when the button is clicked.
  int ModalResult = 0;
  // Whether the button is shown pressed (held down by the mouse or the space bar).
  bool Pressed() const;

 protected:
  const wchar_t* BaseClassName() const override { return WC_BUTTONW; }
  // A quick second click is a second click: an owner-drawn button would report it as
  // BN_DOUBLECLICKED instead.
  bool KeepsDoubleClicks() const override { return false; }
  DWORD CreateStyle() const override;
  bool CommandNotify(WORD code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  // A push button named by its caption, or by its tooltip when it shows a picture only.
  TAccessibleItem Accessible() const override;
  virtual void DrawButton(HDC dc, const RECT& rect, UINT state) = 0;
  void MouseEnter() override { Invalidate(); }
  void MouseLeave() override { Invalidate(); }

  // Draws the glyph and the caption side by side, centred in rect, 4 pixels apart; a greyed
  // glyph and a grey caption show a disabled button.
  void DrawGlyphAndCaption(HDC dc, RECT rect, const TGlyph& glyph, bool greyGlyph, bool greyCaption);

 private:
  bool tabStop_ = true;
};

class TBitBtn : public TButtonBase {
 public:
  const TGlyph& Glyph() const { return glyph_; }
  void SetGlyph(HIMAGELIST list, int index);

 protected:
  const wchar_t* ClassName() const override { return L"TBitBtn"; }
  void DrawButton(HDC dc, const RECT& rect, UINT state) override;

 private:
  TGlyph glyph_;
};

class TSpeedButton : public TButtonBase {
 public:
  TSpeedButton();
  const TGlyph& Glyph() const { return glyph_; }
  // The picture shown while enabled, and the one while disabled (-1: the enabled one greyed).
  void SetGlyph(HIMAGELIST list, int index, int disabledIndex = -1);
  int DisabledIndex() const { return disabledIndex_; }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);

 protected:
  const wchar_t* ClassName() const override { return L"TSpeedButton"; }
  void DrawButton(HDC dc, const RECT& rect, UINT state) override;

 private:
  TGlyph glyph_;
  int disabledIndex_ = -1;
  bool flat_ = true;
};

// Draws image index of list at (x, y), greyed when not enabled.
void DrawGlyph(HDC dc, HIMAGELIST list, int index, int x, int y, bool enabled);
