#pragma once
// Reading what assistive technology gets from a window, in process (Wine refuses the query from
// another process): AccessibleObjectFromWindow on its client, then name, role, state, value,
// description and the number of children, of the window or of one of its items.
#include <windows.h>
#include <oleacc.h>

#include <string>

struct TAccessibleRead {
  bool Answered = false;
  std::wstring Name, Value, Description, DefaultAction;
  long Role = 0;
  long State = 0;
  long Children = 0;
};

// Call on the window's thread: our answer is made there and COM hands it over directly.
inline TAccessibleRead ReadAccessible(HWND window, long child = CHILDID_SELF) {
  TAccessibleRead read;
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) &&
      object) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), std::wstring& out) {
      BSTR value = nullptr;
      if ((object->*get)(id, &value) == S_OK && value) out = value;
      SysFreeString(value);
    };
    auto number = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long& out) {
      VARIANT value;
      VariantInit(&value);
      if ((object->*get)(id, &value) == S_OK && value.vt == VT_I4) out = value.lVal;
      VariantClear(&value);
    };
    text(&IAccessible::get_accName, read.Name);
    text(&IAccessible::get_accValue, read.Value);
    text(&IAccessible::get_accDescription, read.Description);
    text(&IAccessible::get_accDefaultAction, read.DefaultAction);
    number(&IAccessible::get_accRole, read.Role);
    number(&IAccessible::get_accState, read.State);
    if (child == CHILDID_SELF) object->get_accChildCount(&read.Children);
    object->Release();
    read.Answered = true;
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return read;
}

// Asks for the default action of the window or its item, as a reader does; the window runs it
// once its thread takes its messages again. Call on the window's thread.
inline HRESULT DoAccessibleDefaultAction(HWND window, long child = CHILDID_SELF) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HRESULT done = E_FAIL;
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) &&
      object) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    done = object->accDoDefaultAction(id);
    object->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return done;
}
