#include "ui/common/WindowDrag.h"

#include "ui/common/Cursors.h"
#include "ui/common/Form.h"

void TWindowDrag::Attach(TForm& form, std::initializer_list<TWindow*> surfaces) {
  form_ = &form;
  for (TWindow* surface : surfaces) {
    surface->OnMouseDown = [this](TWindow&, const TMouseEvent& e) { MouseDown(e.X, e.Y); };
    surface->OnMouseMove = [this](TWindow&, const TMouseEvent& e) { MouseMove(e.X, e.Y); };
    surface->OnMouseUp = [this](TWindow&, const TMouseEvent&) { MouseUp(); };
  }
}

void TWindowDrag::MouseDown(int x, int y) {
  ShowCursor(crMove3D);
  dragging_ = true;
  start_ = POINT{x, y};
}

void TWindowDrag::MouseMove(int x, int y) {
  if (!dragging_) return;
  // The pressed control keeps the mouse and moves with the window, so the offset from where the
  // drag began is how far the window must follow.
  const RECT bounds = form_->Bounds();
  form_->SetPosition(bounds.left + (x - start_.x), bounds.top + (y - start_.y));
}

void TWindowDrag::MouseUp() {
  ShowCursor(crArrow3D);
  if (dragging_) form_->KeepInsideWorkArea();
  dragging_ = false;
}

void TWindowDrag::ShowCursor(int number) {
  ::SetCursor(form_->AppCursor(number));
  if (OnCursor) OnCursor(number);
}
