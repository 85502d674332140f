#pragma once
// The already-running window: a black-ringed red ellipse that tells a second copy of the program
// that the first one runs. Shown modally before the second copy ends; dragged by any part of it.
#include "ui/common/Form.h"
#include "ui/common/HoverControls.h"
#include "ui/common/Label.h"
#include "ui/common/Shape.h"
#include "ui/common/WindowDrag.h"

class TAlreadyRunningWindow : public TForm {
 public:
  static constexpr int FormWidth = 500;
  static constexpr int FormHeight = 160;

  // Control identifiers, so the controls can be found.
  enum : int { idShape = 1, idText = 2, idTitle = 3, idClose = 4 };

  // Creates the window hidden, without a border and centred.
  void CreateRunning();

  TShape Shape;
  TRxLabel lblText;
  TRxLabel lblTitle;
  THoverButton btnClose;

 protected:
  const wchar_t* ClassName() const override { return L"TfrmRunning"; }
  void FormCreate() override;
  bool EscapePressed() override;
  bool HelpPressed() override;
  void FormDpiChanged() override;
  void btnCloseClick();
  // The drag's cursor: the whole window shows it from then on (the arrow stays after the
  // release), and Shape takes it as its own.
  void DragCursor(int number);

 private:
  void ShapeAsEllipse();
  void CreateControls();
  void SetOwnCursor(TWindow& control, int number);
  void ApplyCursors();

  // The cursor every control of the window shows while set (0: each its own).
  int screenCursor_ = 0;
  // Dragged by the window itself, Shape and the labels.
  TWindowDrag drag_;
  int ownCursor_[5] = {};  // form, Shape, lblText, lblTitle, btnClose
};

// Creates the already-running window with the program's cursors, shows it modally and destroys
// it when the run ends.
void ShowRunning(const TCursorSet& cursors);
