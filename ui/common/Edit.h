#pragma once
// TEdit: a single-line system edit field with the program's font colour on its own background
// colour, an optional length limit and upper-case conversion, change and key-press events, and
// optionally no context menu.
#include <windows.h>

#include <functional>

#include "system/Handles.h"
#include "ui/common/Window.h"

class TEdit : public TWindow {
 public:
  TEdit();

  // Most characters the user can type (0: the system's limit). Texts set by the program are
  // not cut.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  // Letters become upper case as they are typed (before creation only).
  void SetUpperCase(bool upperCase) { upperCase_ = upperCase; }
  // No context menu at all: the right button offers nothing (the system's edit menu is not shown).
  void SetNoContextMenu(bool none) { noContextMenu_ = none; }

  // Caret position and selection length in characters.
  int SelStart() const;
  void SetSelStart(int position);

  // Every change of the text, by the user or the program.
  std::function<void(TEdit& sender)> OnChange;
  // Every typed character before the field sees it; setting key to 0 swallows it.
  std::function<void(TEdit& sender, wchar_t& key)> OnKeyPress;

 protected:
  const wchar_t* ClassName() const override { return L"TEdit"; }
  const wchar_t* BaseClassName() const override { return WC_EDITW; }
  DWORD CreateStyle() const override;
  DWORD CreateExStyle() const override { return WS_EX_CLIENTEDGE; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool CommandNotify(WORD code) override;
  HBRUSH ControlColor(HDC dc) override;
  // An editable text whose value is the text; the window that places it names it.
  TAccessibleItem Accessible() const override;
  void ColorChanged() override;
  void Created() override;

 private:
  int maxLength_ = 0;
  bool upperCase_ = false;
  bool noContextMenu_ = false;
  UniqueBrush brush_;
};
