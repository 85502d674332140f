#pragma once
// Dragging a window without a title bar by its surfaces: a press of any mouse button on one of
// them begins the drag and shows the move cursor, the window follows the mouse, and the release
// shows the arrow and pulls the window back inside the work area.
#include <windows.h>

#include <functional>
#include <initializer_list>

class TForm;
class TWindow;

class TWindowDrag {
 public:
  // The surfaces' mouse events move form.
  void Attach(TForm& form, std::initializer_list<TWindow*> surfaces);
  bool Dragging() const { return dragging_; }

  // The cursor number of the drag's stage (the move cursor at the press, the arrow at the
  // release), for the form to give its surfaces; the screen cursor shows it already.
  std::function<void(int cursor)> OnCursor;

 private:
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp();
  void ShowCursor(int number);

  TForm* form_ = nullptr;
  bool dragging_ = false;
  // Where the drag began, in the pressed control's coordinates.
  POINT start_{0, 0};
};
