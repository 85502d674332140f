/*
 * Serves the client IAccessible of a window whose items an IAccessibleSource describes, the source
 * being looked up through a callback from the window handle at every call. Items appear to readers
 * as simple elements with child id index + 1, while id 0 (CHILDID_SELF) names the window itself.
 * When the source has no items, or an id names no item, most calls pass to the system's standard
 * object for the window. AnswerAccessibleQuery hands a fresh object to each client query,
 * NotifyAccessible raises events with the same id numbering, and default actions come back to the
 * window as a posted WM_APP_ACCESSIBLE_ACTION.
 */
#include "ui/common/Accessible.h"

#include <atomic>

#include "system/AppMessages.h"
#include "system/Handles.h"

namespace {

// A reference to a COM interface, released when it goes.
template <class I>
class ComRef {
 public:
  ComRef() = default;
  // Copying is barred so each held interface is released exactly once, by the one ComRef that
  // holds it.
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (p_) p_->Release();
  }
  // Gives the slot for a creating call to fill; it is only used on an empty reference, as a
  // pointer already held would not be released.
  I** Out() { return &p_; }
  I* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  I* p_ = nullptr;
};

// Null out gives E_INVALIDARG; an empty text gives S_FALSE with a null string; otherwise a new
// BSTR, which by the COM rule the caller frees. Failed allocation gives E_OUTOFMEMORY.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The state a window shows by itself, whatever kind of control it is.
long WindowState(HWND window) {
  // Bits drawn from the live window, ORed by Describe into the state the source reports for the
  // window itself.
  long state = 0;
  if (!IsWindowVisible(window)) state |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(window)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == window) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

// The IAccessible of one window of this layer. It holds the window handle only and asks the
// window's object at every call, so a reader that keeps it after the window is gone gets an
// error instead of a dangling object.
class TAccessibleObject final : public IAccessible {
 public:
  // If the standard object cannot be created, standard_ stays empty and every fallback below
  // answers on its own (E_NOTIMPL, S_FALSE or E_INVALIDARG). The count starts at 1, held by the
  // creator.
  TAccessibleObject(HWND window, TAccessibleSourceOf sourceOf) : window_(window), sourceOf_(sourceOf) {
    CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(standard_.Out()));
  }

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The count is atomic so readers calling from other threads count correctly; Release deletes the
  // object when it reaches 0.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: not offered (readers use the IAccessible methods).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!Owner()) return RPC_E_DISCONNECTED;
    return standard_ ? standard_->get_accParent(parent) : E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!count) return E_POINTER;
    // With items, or with no standard object, the item count is the answer, so a source with no
    // items and no standard object reports 0.
    if (owner->AccessibleItemCount() > 0 || !standard_) {
      *count = owner->AccessibleItemCount();
      return S_OK;
    }
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!out) return E_POINTER;
    *out = nullptr;
    // Items are simple elements, described by this object with their child id.
    if (owner->AccessibleItemCount() > 0) return ItemIndex(*owner, child) >= 0 ? S_FALSE : E_INVALIDARG;
    return standard_ ? standard_->get_accChild(child, out) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Describe(child, [name](const TAccessibleItem& item) { return ReturnText(item.Name, name); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Describe(child, [value](const TAccessibleItem& item) { return ReturnText(item.Value, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Describe(child, [description](const TAccessibleItem& item) { return ReturnText(item.Description, description); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return Describe(child, [role](const TAccessibleItem& item) {
      if (!role) return E_POINTER;
      VariantInit(role);
      role->vt = VT_I4;
      role->lVal = item.Role;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Describe(child, [state](const TAccessibleItem& item) {
      if (!state) return E_POINTER;
      VariantInit(state);
      state->vt = VT_I4;
      state->lVal = item.State;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return ReturnText({}, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return ReturnText({}, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!focus) return E_POINTER;
    VariantInit(focus);
    // Only when this window has the keyboard focus is the answer built here; otherwise the
    // standard object answers.
    if (GetFocus() != window_) return standard_ ? standard_->get_accFocus(focus) : S_FALSE;
    focus->vt = VT_I4;
    const int item = owner->AccessibleItemCount() > 0 ? owner->AccessibleFocusedItem() : -1;
    // A focused item 2 is reported as child 3; no focused item (-1) reports the window itself.
    focus->lVal = item >= 0 ? item + 1 : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!selection) return E_POINTER;
    VariantInit(selection);
    // Without items the standard object answers; with items, only a selected item (index 0 or
    // more) is reported, as index + 1.
    if (owner->AccessibleItemCount() == 0) return standard_ ? standard_->get_accSelection(selection) : S_FALSE;
    const int item = owner->AccessibleSelectedItem();
    if (item < 0) return S_FALSE;
    selection->vt = VT_I4;
    selection->lVal = item + 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Describe(child, [action](const TAccessibleItem& item) { return ReturnText(item.DefaultAction, action); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    const int item = ItemIndex(*owner, child);
    if (item < 0) return standard_ ? standard_->accSelect(flags, child) : E_NOTIMPL;
    // Taking the selection or the focus both select the item; taking the focus also moves the
    // keyboard focus to the window. Other flags are accepted with S_OK and no effect.
    if (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS)) owner->AccessibleSelectItem(item);
    if (flags & SELFLAG_TAKEFOCUS) SetFocus(window_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!left || !top || !width || !height) return E_POINTER;
    const int item = ItemIndex(*owner, child);
    if (item < 0) return standard_ ? standard_->accLocation(left, top, width, height, child) : E_NOTIMPL;
    RECT bounds = owner->AccessibleItemBounds(item);
    // The source gives client coordinates; the RECT's two corners are mapped as two POINTs into
    // screen coordinates, as readers expect.
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!end) return E_POINTER;
    VariantInit(end);
    const int count = owner->AccessibleItemCount();
    const int item = ItemIndex(*owner, start);
    // The window itself may still ask for its first or last child; any other move from the window,
    // or any move in a source with no items, goes to the standard object.
    if (count == 0 || (item < 0 && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD))
      return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
    int next = -1;
    switch (direction) {
      case NAVDIR_FIRSTCHILD: next = 0; break;
      case NAVDIR_LASTCHILD: next = count - 1; break;
      case NAVDIR_NEXT:
      // With 3 items, NEXT from child 3 (item 2) finds 3, not below 3, so -1 and S_FALSE; PREVIOUS
      // from item 0 gives -1 likewise. Left and right give S_FALSE.
      case NAVDIR_DOWN: next = item + 1 < count ? item + 1 : -1; break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP: next = item - 1; break;
      default: break;
    }
    if (next < 0) return S_FALSE;
    end->vt = VT_I4;
    end->lVal = next + 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (!found) return E_POINTER;
    if (owner->AccessibleItemCount() == 0) return standard_ ? standard_->accHitTest(x, y, found) : S_FALSE;
    VariantInit(found);
    POINT at{x, y};
    // Readers pass screen coordinates; the source works in client coordinates. A point outside the
    // client area is S_FALSE, and a point inside but on no item reports the window itself.
    ScreenToClient(window_, &at);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    const int item = owner->AccessibleItemAt(at);
    found->vt = VT_I4;
    found->lVal = item >= 0 ? item + 1 : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const HRESULT has = Describe(child, [](const TAccessibleItem& item) {
      return item.DefaultAction.empty() ? DISP_E_MEMBERNOTFOUND : S_OK;
    });
    if (has != S_OK) return has;
    // Done after the reader's call returns: the action may open a modal window.
    const WPARAM which = child.lVal == CHILDID_SELF ? 0 : static_cast<WPARAM>(child.lVal);
    return PostMessageW(window_, WM_APP_ACCESSIBLE_ACTION, which, 0) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private so the object can only go through Release, never by a direct delete or on the stack.
  ~TAccessibleObject() = default;

  // The window's source while the window is there.
  IAccessibleSource* Owner() const { return IsWindow(window_) ? sourceOf_(window_) : nullptr; }

  // The item a child id names, or -1 for the window itself (or an id out of range).
  static int ItemIndex(const IAccessibleSource& owner, const VARIANT& child) {
    // Child 1 is item 0; with 3 items, child 4 gives -1, as do ids 0, negative ids and any VARIANT
    // type but VT_I4.
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF) return -1;
    const long index = child.lVal - 1;
    return index >= 0 && index < owner.AccessibleItemCount() ? static_cast<int>(index) : -1;
  }

  // Runs answer on the description of the window (child 0) or of one of its items.
  template <class Answer>
  HRESULT Describe(const VARIANT& child, Answer answer) const {
    // A window gone gives RPC_E_DISCONNECTED before the answer runs, so answers never touch a
    // missing source.
    const IAccessibleSource* owner = Owner();
    if (!owner) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
      TAccessibleItem self = owner->AccessibleSelf();
      self.State |= WindowState(window_);
      return answer(self);
    }
    const int item = ItemIndex(*owner, child);
    if (item < 0) return E_INVALIDARG;
    return answer(owner->AccessibleItem(item));
  }

  // Only the handle is kept; the source is found again through sourceOf_ at each call.
  HWND window_;
  TAccessibleSourceOf sourceOf_;
  // The system's own accessible object for the window's client area, used for everything the
  // source does not describe.
  ComRef<IAccessible> standard_;
  std::atomic<ULONG> references_{1};
};

}  // namespace

LRESULT AnswerAccessibleQuery(HWND window, WPARAM flags, LPARAM objectId, TAccessibleSourceOf sourceOf) {
  // Only the client object is answered here; 0 for any other id leaves it to the system.
  if (static_cast<LONG>(objectId) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  auto* object = new TAccessibleObject(window, sourceOf);
  const LRESULT result = LresultFromObject(IID_IAccessible, flags, object);
  // The object started with one reference; after LresultFromObject has taken its own, this one is
  // dropped so the system's reference alone keeps the object alive.
  object->Release();  // LresultFromObject holds its own reference
  // A failure (no COM on this thread) leaves the query to the system.
  return result < 0 ? 0 : result;
}

void NotifyAccessible(DWORD event, HWND window, int item) {
  // A null window raises no event; item -1 names the window (CHILDID_SELF) and item 0 becomes
  // child 1, matching the ids the object gives.
  if (window) NotifyWinEvent(event, window, OBJID_CLIENT, item >= 0 ? item + 1 : CHILDID_SELF);
}
