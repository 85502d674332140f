#pragma once
// The already-running window: a black-ringed red ellipse that tells a second copy of the program
// that the first one runs. Shown modally before the second copy ends; dragged by any part of it.
#include "ui/common/Form.h"
#include "ui/common/Label.h"
#include "ui/common/OrvoBitBtn.h"
#include "ui/common/Shape.h"

class TfrmRunning : public TForm {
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
  TOrvoBitBtn btnClose;

 protected:
  const wchar_t* ClassName() const override { return L"TfrmRunning"; }
  void FormCreate() override;
  void FormKeyDown(WORD& key, TShiftState shift) override;
  void FormDpiChanged() override;
  void btnCloseClick();
  void FormMouseDown(TWindow& sender, const TMouseEvent& event);
  void FormMouseMove(TWindow& sender, const TMouseEvent& event);
  void FormMouseUp(TWindow& sender, const TMouseEvent& event);

 private:
  void ShapeAsEllipse();
  void CreateControls();
  // The cursor every control of the window shows while set (0: each its own).
  void SetScreenCursor(int number);
  void SetOwnCursor(TWindow& control, int number);
  void ApplyCursors();

  int screenCursor_ = 0;
  // Whether a drag runs and where (in the pressed control's coordinates) it began.
  bool dragging_ = false;
  POINT dragStart_{0, 0};
  int ownCursor_[5] = {};  // form, Shape, lblText, lblTitle, btnClose
};

// Creates the already-running window, shows it modally and destroys it when the run ends.
void ShowRunning();
