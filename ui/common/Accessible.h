#pragma once
// What a control tells assistive technology (screen readers, through MSAA): its name, role,
// state, value and description, and the same of its items when it has any (the rows of a list,
// the tabs of a page control). Every window of this layer answers WM_GETOBJECT(OBJID_CLIENT)
// with one small IAccessible that asks the window each time; what the window does not say
// (parent, navigation among windows, location) comes from the system's standard object.
#include <windows.h>
#include <oleacc.h>

#include <string>

struct TAccessibleItem {
  std::wstring Name;
  long Role = ROLE_SYSTEM_CLIENT;
  // STATE_SYSTEM_* flags. For a window, what its own state (hidden, disabled, focusable,
  // focused) does not already tell.
  long State = 0;
  std::wstring Value;
  std::wstring Description;
  // What the control or item does when used ("Press", "Check"); none: no default action.
  std::wstring DefaultAction;
};

// What the accessible object asks of its window, every time it is asked (TWindow answers). Items
// are numbered from 0; positions are in the window's client coordinates.
class IAccessibleSource {
 public:
  virtual ~IAccessibleSource() = default;
  // The window itself; its own state (hidden, disabled, focusable, focused) is added to State.
  virtual TAccessibleItem AccessibleSelf() const = 0;
  virtual int AccessibleItemCount() const = 0;
  virtual TAccessibleItem AccessibleItem(int index) const = 0;
  virtual RECT AccessibleItemBounds(int index) const = 0;
  virtual int AccessibleItemAt(POINT client) const = 0;
  virtual int AccessibleFocusedItem() const = 0;
  virtual int AccessibleSelectedItem() const = 0;
  virtual void AccessibleSelectItem(int index) = 0;
};

// The source of a window, looked up anew at every call: null once the window is gone. A reader
// may keep the object longer than the window lives.
using TAccessibleSourceOf = IAccessibleSource* (*)(HWND window);

// The answer to WM_GETOBJECT for a window of this layer (0 for other object ids).
LRESULT AnswerAccessibleQuery(HWND window, WPARAM flags, LPARAM objectId, TAccessibleSourceOf sourceOf);

// Tells assistive technology that something of the window (child 0) or of its item (index)
// changed: EVENT_OBJECT_NAMECHANGE, _STATECHANGE, _VALUECHANGE, _FOCUS, _SELECTION, ...
void NotifyAccessible(DWORD event, HWND window, int item = -1);
