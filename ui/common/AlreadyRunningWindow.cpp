/*
 * Builds and runs the window a second copy of the program shows: a black, borderless popup clipped
 * to an ellipse, with a red elliptic Shape on it that carries two shadowed labels and a Close
 * button. ShowRunning hands over the cursor set and calls CreateRunning to make the form, and
 * FormCreate builds the controls, plays a resource sound and gives out cursors. Escape and the
 * button close it, and the help key runs the About action. Each control's cursor is kept in
 * ownCursor_, but while a drag has set screenCursor_ every control shows that one instead, and
 * ApplyCursors passes the choice to all five windows.
 */
#include "ui/common/AlreadyRunningWindow.h"

#include <memory>

#include "system/Handles.h"
#include "system/ProgramValues.h"
#include "system/WindowOps.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"

namespace {

// Positions on the form; the controls on the ellipse are placed relative to it.
constexpr RECT kShape{10, 10, 490, 150};
// These are form coordinates. The children of Shape get them minus Shape's top-left corner, so
// kTextAt (112, 30) becomes (102, 20) inside it.
constexpr POINT kTextAt{112, 30};
constexpr POINT kTitleAt{30, 60};
constexpr SIZE kTitleSize{440, 37};
constexpr POINT kCloseAt{192, 110};
constexpr SIZE kCloseSize{96, 28};

}  // namespace

void TAlreadyRunningWindow::CreateRunning() {
  SetColor(clBlack);
  SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clBlack));
  SetKeyPreview(true);
  CreateForm(nullptr, WS_POPUP, 0, FormWidth, FormHeight);
  // Uses Width() and Height(), so it runs after CreateForm has sized the window to 500 by 160.
  ShapeAsEllipse();
  CentreInsideWorkArea();
}

void TAlreadyRunningWindow::CreateControls() {
  Shape.SetShapeType(TShapeType::Ellipse);
  Shape.SetBrushColor(clRed);
  // Shape is 480 by 140 at (10, 10), so about 10 pixels of the black form show around it inside
  // the 500-by-160 elliptic region.
  Shape.Create(Handle(), kShape.left, kShape.top, kShape.right - kShape.left, kShape.bottom - kShape.top, idShape);

  // The texts and the button lie on the ellipse, so they show it through their transparency.
  const HWND onShape = Shape.Handle();
  lblText.SetFont(CyrillicFont(L"MS Sans Serif", 19, fsBold, clAqua));
  lblText.SetTransparent(true);
  lblText.SetShadowColor(clBlack);
  lblText.SetShadowPos(TShadowPosition::RightTop);
  lblText.SetText(L"Program is already running");
  lblText.Create(onShape, kTextAt.x - kShape.left, kTextAt.y - kShape.top, 255, 24, idText);

  lblTitle.SetFont(CyrillicFont(L"MS Sans Serif", 32, fsBold, clWhite));
  lblTitle.SetTransparent(true);
  lblTitle.SetAutoSize(false);
  lblTitle.SetAlignment(TAlignment::Center);
  lblTitle.SetShadowColor(clBlack);
  lblTitle.SetShadowPos(TShadowPosition::RightTop);
  lblTitle.Create(onShape, kTitleAt.x - kShape.left, kTitleAt.y - kShape.top, kTitleSize.cx, kTitleSize.cy, idTitle);

  btnClose.SetFont(CyrillicFont(L"MS Sans Serif", 19, fsBold, clRed));
  btnClose.SetFontColorMove(clFuchsia);
  btnClose.SetFontStyleMove(fsBold);
  btnClose.SetText(L"Close");
  btnClose.OnClick = [this](TWindow&) { btnCloseClick(); };
  btnClose.Create(onShape, kCloseAt.x - kShape.left, kCloseAt.y - kShape.top, kCloseSize.cx, kCloseSize.cy, idClose);

  drag_.Attach(*this, {this, &Shape, &lblText, &lblTitle});
  drag_.OnCursor = [this](int number) { DragCursor(number); };
}

void TAlreadyRunningWindow::FormCreate() {
  PlayResourceSound(L"OrvoRunning");
  CreateControls();
  SetOwnCursor(*this, crArrow3D);
  SetOwnCursor(btnClose, crHand3D);
  lblTitle.SetText(ProgramTitle);
}

// The window shows as the ellipse inscribed in its outer rectangle: a black ring around Shape.
void TAlreadyRunningWindow::ShapeAsEllipse() {
  UniqueRegion region(CreateEllipticRgn(0, 0, Width(), Height()));
  // SetWindowRgn takes the region only when it succeeds. If it fails, the guard still deletes the
  // region.
  if (region && SetWindowRgn(Handle(), region.Get(), TRUE)) region.Release();  // the system owns it now
}

void TAlreadyRunningWindow::FormDpiChanged() { ShapeAsEllipse(); }

bool TAlreadyRunningWindow::EscapePressed() {
  Close();
  return true;
}

bool TAlreadyRunningWindow::HelpPressed() {
  // The About window's action is set by the main window, which a refused start never creates.
  RunAboutAction();
  return true;
}

void TAlreadyRunningWindow::btnCloseClick() { Close(); }

void TAlreadyRunningWindow::DragCursor(int number) {
  screenCursor_ = number;
  SetOwnCursor(Shape, number);
}

void TAlreadyRunningWindow::SetOwnCursor(TWindow& control, int number) {
  TWindow* controls[] = {this, &Shape, &lblText, &lblTitle, &btnClose};
  // Controls are matched by address. A control outside these five changes nothing, but all cursors
  // are still reapplied.
  for (int i = 0; i < 5; ++i)
    if (controls[i] == &control) ownCursor_[i] = number;
  ApplyCursors();
}

void TAlreadyRunningWindow::ApplyCursors() {
  TWindow* controls[] = {this, &Shape, &lblText, &lblTitle, &btnClose};
  // For example, after DragCursor(crMove3D) every control shows the move cursor, whatever its own
  // number is.
  for (int i = 0; i < 5; ++i) controls[i]->SetCursor(screenCursor_ ? screenCursor_ : ownCursor_[i]);
}

void ShowRunning(const TCursorSet& cursors) {
  // The unique_ptr destroys the form once ShowModal returns.
  auto form = std::make_unique<TAlreadyRunningWindow>();
  form->SetCursors(&cursors);
  form->CreateRunning();
  form->ShowModal();
}
