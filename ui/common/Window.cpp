/*
 * Implements the window layer. WindowThunk ties each TWindow to its HWND through GWLP_USERDATA,
 * and a registry of class names records which classes are this layer's and which system procedure
 * each one is built on. Messages go through HandleMessage: own classes paint double-buffered,
 * child notifications go to the child objects, exceptions are reported, and everything else
 * reaches the base procedure or DefWindowProc. Realign lays out aligned children in creation
 * order. Font and colour can be inherited from the parent, and cursors, hints, preferences and the
 * paint canvas are taken from the root form.
 */
#include "ui/common/Window.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "app/Preferences.h"
#include "system/AppMessages.h"
#include "system/Failure.h"
#include "system/Handles.h"
#include "ui/common/Cursors.h"
#include "ui/common/Hints.h"
#include "ui/common/PaintCanvas.h"

namespace {

// Window procedures of the system controls our classes are built on, by our class name.
struct ClassRegistry {
  // Every read and write of baseProcs holds this lock.
  std::mutex lock;
  std::map<std::wstring, WNDPROC> baseProcs;  // null entry: our own class on DefWindowProc
};

ClassRegistry& Registry() {
  // Built on the first call, whatever the order of static initialisation.
  static ClassRegistry registry;
  return registry;
}

// Whether the window's class is one of ours, and the system procedure it is built on.
bool LookUpClass(HWND window, WNDPROC* baseProc) {
  wchar_t name[256] = L"";
  // A class name longer than 255 characters is cut short and then not found.
  if (!GetClassNameW(window, name, 256)) return false;
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto found = registry.baseProcs.find(name);
  // Only registered names count, so system controls and windows of other classes give false.
  if (found == registry.baseProcs.end()) return false;
  if (baseProc) *baseProc = found->second;
  return true;
}

// Each CreateHandle takes the next number; Realign sorts siblings by it, so layout follows
// creation order rather than z-order.
std::atomic<uint64_t> nextCreationOrder{1};

// EndPaint for a BeginPaint, whatever happens while painting.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  // EndPaint validates the update region even when painting throws.
  ~PaintScope() { EndPaint(window_, &paint_); }
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Subclass for windows that are not TWindows, installed by SetControlCursor with the cursor number
// as its reference data.
LRESULT CALLBACK CursorSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR number) {
  if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT &&
      number != 0) {
    const TWindow* form = TWindow::FromHandle(GetAncestor(window, GA_ROOT));
    // Uses the root form's cursor set when the root is a window of this layer; otherwise CursorOf
    // is given no set.
    SetCursor(form ? form->AppCursor(static_cast<int>(number)) : CursorOf(nullptr, static_cast<int>(number)));
    return TRUE;
  }
  // Removes itself on the last message, so the subclass does not outlive the window.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, CursorSubclassProc, id);
  return DefSubclassProc(window, message, wParam, lParam);
}

// What a window of this layer tells assistive technology: its object.
IAccessibleSource* AccessibleSourceOf(HWND window) { return TWindow::FromHandle(window); }

}  // namespace

// The background is the button-face colour until it is set or taken from the parent.
TWindow::TWindow() : color_(GetSysColor(COLOR_BTNFACE)) {}

TWindow::~TWindow() {
  if (!hwnd_) return;
  // Detached first: the derived parts are gone, so the messages of the destruction go to the
  // system's handling only.
  HWND window = hwnd_;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  // With the user data cleared, WindowThunk finds no object, and WM_DESTROY and WM_NCDESTROY go to
  // the base procedure.
  DestroyWindow(window);
}

TWindow* TWindow::FromHandle(HWND window) {
  // Null, destroyed, other-process and foreign-class windows all give null, so the user data is
  // read only from windows this layer created.
  if (!window || !IsWindow(window)) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return nullptr;
  // The class tells; the window procedure may be a subclass (tooltips subclass their tools).
  if (!LookUpClass(window, nullptr)) return nullptr;
  // Can still be null: before WM_NCCREATE has stored the object, or after Detach.
  return reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND TWindow::ParentHandle() const { return hwnd_ ? GetParent(hwnd_) : nullptr; }

// Registers ClassName once per process. A class built on a system control copies that control's
// class and replaces its procedure with WindowThunk.
void TWindow::RegisterClassOnce() const {
  const wchar_t* name = ClassName();
  ClassRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (registry.baseProcs.count(name)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  WNDPROC baseProc = nullptr;
  if (const wchar_t* base = BaseClassName()) {
    // The common controls must be loaded before their classes can be looked up.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    // An unknown base class leaves the name unregistered, so creating the window fails and
    // CreateHandle throws.
    if (!GetClassInfoExW(nullptr, base, &wc)) return;
    baseProc = wc.lpfnWndProc;
    wc.cbSize = sizeof(wc);
    // Our copy of the class stays local to this module.
    wc.style &= ~CS_GLOBALCLASS;
    // Without CS_DBLCLKS, a second quick click arrives as a plain button-down.
    if (!KeepsDoubleClicks()) wc.style &= ~CS_DBLCLKS;
  } else {
    wc.style = ClassStyle();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  }
  wc.lpfnWndProc = WindowThunk;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  // A class already registered under this name is still recorded, with this base procedure.
  if (RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) registry.baseProcs[name] = baseProc;
}

void TWindow::CreateHandle(DWORD style, DWORD exStyle, HWND parent, int x, int y, int width, int height,
                           HMENU idOrMenu) {
  // A window that already has a handle is not created again.
  if (hwnd_) return;
  RegisterClassOnce();
  baseProc_ = nullptr;
  if (BaseClassName()) {
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    baseProc_ = registry.baseProcs[ClassName()];
  }
  // Numbers start at 1 and only grow, so a sibling created later sorts after an earlier one.
  creationOrder_ = nextCreationOrder++;
  // Only child windows inherit, and only from a parent of this layer; the inherit flags are
  // cleared by SetFont and SetColor.
  if (TWindow* owner = (style & WS_CHILD) ? FromHandle(parent) : nullptr) {
    if (parentFont_) font_ = owner->font_;
    if (parentColor_) color_ = owner->color_;
  }
  // The font is scaled to the window's DPI before the window exists.
  font_.SetDpi(dpi_);
  // this travels in lpCreateParams. WindowThunk stores it on WM_NCCREATE, which sets hwnd_ during
  // this call.
  CreateWindowExW(exStyle, ClassName(), pendingText_.c_str(), style, x, y, width, height, parent, idOrMenu,
                  GetModuleHandleW(nullptr), this);
  // A window that is not there would leave its form empty or the program without a window and
  // without a word: the failure goes to the failure handler like any other.
  if (!hwnd_)
    throw EWindowCreationError(L"The window " + std::wstring(ClassName()) + L" could not be created (error " +
                               std::to_wstring(GetLastError()) + L")");
  // System controls get their font by message; own classes answer WM_GETFONT from font_.
  if (baseProc_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  // A hint set before creation is applied now, since the root form's hint window can only be found
  // through a handle.
  if (!pendingHint_.empty()) ::SetHint(hwnd_, pendingHint_);
  pendingHint_.clear();
  // An aligned window asks its parent to lay out again now that it exists.
  if (align_ != TAlign::None) ChildAlignmentChanged();
}

void TWindow::Create(HWND parent, int x, int y, int width, int height, int id) {
  if (hwnd_) return;
  const TWindow* owner = FromHandle(parent);
  // A child takes the DPI of a parent of this layer, otherwise that of the parent window.
  dpi_ = owner ? owner->dpi_ : WindowDpi(parent);
  // Edges are scaled, so that controls that touch at design size still touch.
  const int left = Scale(x), top = Scale(y);
  // Sizes are differences of scaled edges: a control at x 0, width 3, and one at x 3 both meet at
  // Scale(3).
  CreateHandle(CreateStyle(), CreateExStyle(), parent, left, top, Scale(x + width) - left, Scale(y + height) - top,
               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void TWindow::ChangeDpi(int dpi, const std::function<void(int oldDpi)>& place) {
  const int oldDpi = dpi_;
  // Nothing to do for a DPI of zero or less, an unchanged DPI, or a window not yet created.
  if (dpi <= 0 || dpi == oldDpi || !hwnd_) return;
  // Aligned children wait until all of them have their new sizes.
  const bool wasAligning = aligning_;
  // While set, every Realign triggered by the moves below returns at once.
  aligning_ = true;
  // Controls first: a control that places its children when it is resized (a page control)
  // then places them at their new sizes instead of having them scaled twice.
  std::vector<TWindow*> children;
  // Direct children only; each control goes down into its own children.
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (TWindow* control = FromHandle(child)) children.push_back(control);
  for (TWindow* control : children) {
    // The control runs this function inside its own ChangeDpi, after its children and before its
    // DPI, font and layout change.
    control->ChangeDpi(dpi, [control, dpi](int childOldDpi) {
      const RECT b = control->Bounds();
      auto scale = [&](LONG v) { return MulDiv(v, dpi, childOldDpi); };
      const int left = scale(b.left), top = scale(b.top);
      // Edges of a placed control scale, so that controls that touch keep touching; an aligned
      // control's size scales, since its parent places it from its size.
      const bool aligned = control->align_ != TAlign::None;
      // From 96 to 144 DPI, a placed control with left 10 and right 31 becomes left 15, width 47 -
      // 15 = 32 (MulDiv rounds 46.5 up); an aligned control 21 wide becomes 32 wide.
      const int width = aligned ? scale(b.right - b.left) : scale(b.right) - left;
      const int height = aligned ? scale(b.bottom - b.top) : scale(b.bottom) - top;
      SetWindowPos(control->hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    });
  }
  // The caller's function moves this window itself, given the old DPI.
  place(oldDpi);
  dpi_ = dpi;
  font_.SetDpi(dpi);
  if (baseProc_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  // The hooks run after dpi_ and the font have been updated.
  DpiChanged(oldDpi);
  FontChanged();
  // Restored before Realign, so the children are laid out once at their new sizes; a nested call
  // keeps the outer call's suppression.
  aligning_ = wasAligning;
  Realign();
  Invalidate();
}

LRESULT CALLBACK TWindow::WindowThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindow* self = nullptr;
  // WM_NCCREATE is the first message that carries lpCreateParams; a top-level window may get
  // WM_GETMINMAXINFO earlier, with no object attached yet.
  if (message == WM_NCCREATE) {
    self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (self) {
      self->hwnd_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  // Messages before WM_NCCREATE and after Detach go to the base procedure from the registry, or to
  // DefWindowProc.
  if (!self) {
    WNDPROC base = nullptr;
    LookUpClass(window, &base);
    return base ? CallWindowProcW(base, window, message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  // Exceptions never cross the window procedure into the system; they are reported and the message
  // returns 0.
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  // After WM_NCDESTROY the handle is gone; the object lives on without it.
  if (message == WM_NCDESTROY) self->Detach();
  return result;
}

// Breaks the link between handle and object; afterwards Create can make a new window for the
// object.
void TWindow::Detach() {
  if (!hwnd_) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  // A destroyed window gets no WM_MOUSELEAVE, so the flag is reset here and a new window starts
  // tracking afresh.
  mouseInside_ = false;
}

// Classes built on system controls chain to the saved base procedure; own classes go to
// DefWindowProc.
LRESULT TWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return baseProc_ ? CallWindowProcW(baseProc_, hwnd_, message, wParam, lParam)
                   : DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // Created runs after the base procedure has built the control.
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      Created();
      return result;
    }
    case WM_PAINT:
      // System controls paint themselves; only own classes paint through PaintSurface.
      if (baseProc_) break;
      PaintBuffered();
      return 0;
    case WM_PRINTCLIENT:
      if (baseProc_) break;
      // wParam is the DC to print into, which the caller owns, so nothing is buffered.
      PaintSurface(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      if (baseProc_) break;
      return 1;  // WM_PAINT paints everything, double-buffered
    case WM_GETFONT:
      if (baseProc_) break;
      return reinterpret_cast<LRESULT>(font_.Handle());
    case WM_SETTEXT: {
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      TextChanged();
      NotifyAccessible(EVENT_OBJECT_NAMECHANGE, hwnd_);
      return result;
    }
    case WM_GETOBJECT:
      if (const LRESULT answer = AnswerAccessibleQuery(hwnd_, wParam, lParam, AccessibleSourceOf)) return answer;
      break;
    case WM_APP_ACCESSIBLE_ACTION:
      // Action 0 is the default click; any other value is an item index plus 1.
      if (wParam == 0)
        Click();
      else
        AccessibleItemAction(static_cast<int>(wParam) - 1);
      return 0;
    case WM_SIZE: {
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      Resized();
      return result;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // The parent lays out again only when an aligned child changes size or visibility; a move
      // alone does not change what its siblings get.
      if (align_ != TAlign::None && (!(pos->flags & SWP_NOSIZE) || (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))))
        ChildAlignmentChanged();
      return result;
    }
    case WM_SETCURSOR:
      // Only over this window's own client area, and only when a cursor number is set; otherwise
      // the base procedure chooses the cursor.
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT && cursor_ != 0) {
        ::SetCursor(AppCursor(cursor_));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return HandleMouse(message, wParam, lParam);
    case WM_CAPTURECHANGED:
      // Losing capture cancels a click that a button-down started.
      clickPending_ = false;
      break;
    case WM_SETFOCUS:
      // Tells the root form which of its controls now has the focus.
      if (TWindow* root = FromHandle(GetAncestor(hwnd_, GA_ROOT)); root && root != this) root->ControlFocused(hwnd_);
      break;
    case WM_COMMAND:
      // lParam is the control's handle; menu and accelerator commands have none.
      if (lParam) {
        TWindow* child = FromHandle(reinterpret_cast<HWND>(lParam));
        // A child that handles the code consumes it; otherwise the parent's default handling still
        // sees it.
        if (child && child != this && child->CommandNotify(HIWORD(wParam))) return 0;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Menu items carry no control window.
      TWindow* child = item && item->CtlType != ODT_MENU ? FromHandle(item->hwndItem) : nullptr;
      if (child && child != this && child->DrawItem(*item)) return TRUE;
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX: {
      TWindow* child = FromHandle(reinterpret_cast<HWND>(lParam));
      if (child && child != this)
        if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) return reinterpret_cast<LRESULT>(brush);
      break;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      TWindow* child = header ? FromHandle(header->hwndFrom) : nullptr;
      if (child && child != this)
        if (auto result = child->Notify(*header)) return *result;
      break;
    }
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

LRESULT TWindow::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  TMouseEvent event;
  // Signed casts: while the mouse is captured, coordinates are negative left of or above the
  // window.
  event.X = static_cast<short>(LOWORD(lParam));
  event.Y = static_cast<short>(HIWORD(lParam));
  event.Keys = wParam;
  switch (message) {
    case WM_MOUSEMOVE:
      if (!mouseInside_) {
        // Leave is reported once the pointer is elsewhere; enter now.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
        mouseInside_ = true;
        MouseEnter();
      }
      if (OnMouseMove) OnMouseMove(*this, event);
      break;
    case WM_MOUSELEAVE:
      if (mouseInside_) {
        mouseInside_ = false;
        MouseLeave();
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      event.Button = message == WM_LBUTTONDOWN ? VK_LBUTTON : message == WM_RBUTTONDOWN ? VK_RBUTTON : VK_MBUTTON;
      // Own classes capture the mouse so the button-up arrives even outside the window; system
      // controls handle capture themselves.
      if (!baseProc_) {
        SetCapture(hwnd_);
        // Only a left press can become a click.
        clickPending_ = message == WM_LBUTTONDOWN;
      }
      if (OnMouseDown) OnMouseDown(*this, event);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      event.Button = message == WM_LBUTTONUP ? VK_LBUTTON : message == WM_RBUTTONUP ? VK_RBUTTON : VK_MBUTTON;
      const bool click = !baseProc_ && clickPending_ && message == WM_LBUTTONUP;
      clickPending_ = false;
      if (!baseProc_ && GetCapture() == hwnd_) ReleaseCapture();
      if (OnMouseUp) OnMouseUp(*this, event);
      RECT client{};
      if (hwnd_) GetClientRect(hwnd_, &client);
      // A click needs a left press and release on an own class, with the release inside the client
      // rectangle; releasing outside cancels it. OnMouseUp may destroy the window, hence the hwnd_
      // checks.
      if (click && hwnd_ && event.X >= 0 && event.Y >= 0 && event.X < client.right && event.Y < client.bottom) Click();
      break;
    }
    default:
      break;
  }
  // Handlers may destroy the window, and then there is nothing to pass the message on to.
  return hwnd_ ? DefaultHandling(message, wParam, lParam) : 0;
}

bool TWindow::CommandNotify(WORD code) {
  // Only button-click notifications become OnClick; other codes go to default handling.
  if (code != BN_CLICKED) return false;
  if (OnClick) OnClick(*this);
  return true;
}

void TWindow::Click() {
  if (baseProc_ && hwnd_) {
    // For system controls the click goes through the control, which then tells its parent with
    // BN_CLICKED.
    SendMessageW(hwnd_, BM_CLICK, 0, 0);
    return;
  }
  if (OnClick) OnClick(*this);
}

TAccessibleItem TWindow::Accessible() const {
  TAccessibleItem item;
  item.Name = Text();
  // A picture-only control is named by what its tooltip says.
  if (item.Name.empty()) item.Name = HintName(Hint());
  return item;
}

TAccessibleItem TWindow::AccessibleSelf() const {
  TAccessibleItem item = Accessible();
  // The handler may adjust the item after the class's own Accessible has filled it.
  if (OnAccessible) OnAccessible(item);
  return item;
}

void TWindow::PaintBuffered() {
  PaintScope paint(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // PaintSurface draws the whole client area into the form's shared canvas, and the result is then
  // copied to the paint DC.
  PaintOffscreen(FormPaintCanvas(), paint.Dc(), 0, 0, client.right, client.bottom, [this](HDC dc) { PaintSurface(dc); });
}

HCURSOR TWindow::AppCursor(int number) const {
  const TWindow* form = hwnd_ ? FromHandle(GetAncestor(hwnd_, GA_ROOT)) : nullptr;
  // Uses the root form's cursor set when the window sits in a form of this layer, otherwise this
  // window's own set.
  return CursorOf((form ? form : this)->OwnCursors(), number);
}

THintWindow* TWindow::HintsOf(HWND window) {
  TWindow* form = window ? FromHandle(GetAncestor(window, GA_ROOT)) : nullptr;
  return form ? form->OwnHints() : nullptr;
}

TLanguage TWindow::Language() const {
  const TPreferences* preferences = OwnPreferences();
  if (!preferences) {
    const TWindow* form = hwnd_ ? FromHandle(GetAncestor(hwnd_, GA_ROOT)) : nullptr;
    if (form) preferences = form->OwnPreferences();
  }
  // With no preferences found, English is used.
  return preferences ? preferences->Language : LangEnglish;
}

TPaintCanvas* TWindow::FormPaintCanvas() const {
  TWindow* form = hwnd_ ? FromHandle(GetAncestor(hwnd_, GA_ROOT)) : nullptr;
  return form ? form->OwnPaintCanvas() : nullptr;
}

void TWindow::PaintSurface(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The default surface is the whole client area in color_.
  UniqueBrush brush(CreateSolidBrush(color_));
  FillRect(dc, &client, brush.Get());
}

void TWindow::PaintParentBackground(HDC dc) {
  HWND parent = ParentHandle();
  if (!parent) return;
  POINT origin{0, 0};
  // The child's origin in the parent's client coordinates.
  MapWindowPoints(hwnd_, parent, &origin, 1);
  POINT previous{};
  // Shifting the viewport makes the parent paint into this DC as if at its own origin, so the part
  // under this window lands at 0,0.
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
  if (TWindow* owner = FromHandle(parent)) {
    owner->PaintSurface(dc);
  } else {
    RECT client{};
    GetClientRect(parent, &client);
    // A parent that does not erase is filled with the button-face brush.
    if (!SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0))
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  // Restores the origin for whatever this window paints next.
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

RECT TWindow::AlignRect() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return client;
}

void TWindow::Realign() {
  // aligning_ stops re-entry: moving a child sends WM_WINDOWPOSCHANGED, which asks for Realign
  // again.
  if (!hwnd_ || aligning_) return;
  std::vector<TWindow*> children;
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    TWindow* control = FromHandle(child);
    // The child's own visibility: a hidden form or page still lays out its children.
    if (control && control->align_ != TAlign::None && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
      children.push_back(control);
  }
  if (children.empty()) return;
  // Creation order decides which Top child is highest, which Left child is leftmost, and so on.
  std::stable_sort(children.begin(), children.end(),
                   [](const TWindow* a, const TWindow* b) { return a->creationOrder_ < b->creationOrder_; });
  aligning_ = true;
  RECT area = AlignRect();
  auto place = [](TWindow* control, int x, int y, int w, int h) {
    // Negative sizes from a crowded area become zero.
    control->MoveTo(x, y, std::max(w, 0), std::max(h, 0), 0);
  };
  // The edges are filled first, in this order, each taking a strip off area, and Client children
  // get what is left. With an area 100 wide and 50 high, a Top child 10 high and a Left child 20
  // wide: Top at 0,0 100x10, Left at 0,10 20x40, Client at 20,10 80x40.
  for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
    for (TWindow* control : children) {
      if (control->align_ != pass || !control->hwnd_) continue;
      const int w = control->Width(), h = control->Height();
      switch (pass) {
        case TAlign::Top:
          place(control, area.left, area.top, area.right - area.left, h);
          // Read again after the move, in case the window did not take the height it was asked
          // for.
          area.top += control->Height();
          break;
        case TAlign::Bottom:
          place(control, area.left, area.bottom - h, area.right - area.left, h);
          area.bottom -= control->Height();
          break;
        case TAlign::Left:
          place(control, area.left, area.top, w, area.bottom - area.top);
          area.left += control->Width();
          break;
        case TAlign::Right:
          place(control, area.right - w, area.top, w, area.bottom - area.top);
          area.right -= control->Width();
          break;
        case TAlign::Client:
          // Several Client children would each get the same rectangle.
          place(control, area.left, area.top, area.right - area.left, area.bottom - area.top);
          break;
        case TAlign::None:
          break;
      }
    }
  }
  aligning_ = false;
}

void TWindow::ChildAlignmentChanged() {
  // Only a parent of this layer lays out its children; under other parents aligned children stay
  // where they are.
  if (TWindow* parent = FromHandle(ParentHandle())) parent->Realign();
}

void TWindow::SetAlign(TAlign align) {
  // An unchanged alignment causes no layout.
  if (align == align_) return;
  align_ = align;
  if (hwnd_) ChildAlignmentChanged();
}

std::wstring TWindow::Text() const {
  // Before creation the text waits to be passed to CreateWindowExW.
  if (!hwnd_) return pendingText_;
  const int length = GetWindowTextLengthW(hwnd_);
  // One extra character for the terminating null. The length may overestimate, so the string is
  // cut to what was copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd_, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

void TWindow::SetText(const std::wstring& text) {
  if (!hwnd_) {
    pendingText_ = text;
    return;
  }
  SetWindowTextW(hwnd_, text.c_str());
}

void TWindow::SetBounds(int x, int y, int width, int height) { MoveTo(x, y, width, height, 0); }

void TWindow::SetPosition(int x, int y) { MoveTo(x, y, 0, 0, SWP_NOSIZE); }

void TWindow::SetSize(int width, int height) { MoveTo(0, 0, width, height, SWP_NOMOVE); }

void TWindow::MoveTo(int x, int y, int width, int height, UINT keep) {
  if (!hwnd_) return;
  // A window already there is left alone: a mode change lays out every panel again, and each
  // move costs the system a round of messages and region updates.
  const RECT now = Bounds();
  // A part flagged in keep is not changing, so it is not compared.
  const bool samePlace = (keep & SWP_NOMOVE) || (now.left == x && now.top == y);
  const bool sameSize = (keep & SWP_NOSIZE) || (now.right - now.left == width && now.bottom - now.top == height);
  if (samePlace && sameSize) return;
  SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | keep);
}

RECT TWindow::Bounds() const {
  RECT bounds{};
  if (!hwnd_) return bounds;
  GetWindowRect(hwnd_, &bounds);
  // A child window's bounds are in its parent's client coordinates; a top-level window's stay in
  // screen coordinates.
  if (HWND parent = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr)
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

int TWindow::Width() const {
  const RECT bounds = Bounds();
  return bounds.right - bounds.left;
}

int TWindow::Height() const {
  const RECT bounds = Bounds();
  return bounds.bottom - bounds.top;
}

int TWindow::ClientWidth() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return client.right;
}

int TWindow::ClientHeight() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return client.bottom;
}

void TWindow::SetVisible(bool visible) {
  // SW_SHOWNA shows the window without activating it.
  if (hwnd_ && Visible() != visible) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool TWindow::Visible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }

void TWindow::SetEnabled(bool enabled) {
  // Unchanged, there is nothing to repaint (mode changes set every command at once).
  if (!hwnd_ || (IsWindowEnabled(hwnd_) != FALSE) == enabled) return;
  EnableWindow(hwnd_, enabled);
  // Repaints so that own classes draw their new state.
  Invalidate();
}

bool TWindow::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

void TWindow::BringToFront() {
  if (!hwnd_ || GetWindow(hwnd_, GW_HWNDFIRST) == hwnd_) return;  // above its siblings already
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWindow::Invalidate() {
  // TRUE asks for erasing, but own classes answer WM_ERASEBKGND without erasing.
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TWindow::Update() {
  if (hwnd_) UpdateWindow(hwnd_);
}

void TWindow::SetFont(const TFont& font) {
  // An explicit font stops inheriting the parent's.
  parentFont_ = false;
  font_ = font;
  font_.SetDpi(dpi_);
  if (!hwnd_) return;
  if (baseProc_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  FontChanged();
}

void TWindow::SetFontColor(COLORREF color) {
  // Works on a copy of font_, so the change goes through SetFont, which rescales the font and
  // notifies the window.
  TFont font = font_;
  font.SetColor(color);
  SetFont(font);
}

void TWindow::SetFontStyle(TFontStyles style) {
  TFont font = font_;
  font.SetStyle(style);
  SetFont(font);
}

void TWindow::SetFontCharSet(BYTE charSet) {
  TFont font = font_;
  font.SetCharSet(charSet);
  SetFont(font);
}

void TWindow::SetColor(COLORREF color) {
  // An explicit colour stops inheriting the parent's.
  parentColor_ = false;
  color_ = color;
  if (hwnd_) ColorChanged();
}

void TWindow::SetParentColor(bool parentColor) {
  parentColor_ = parentColor;
  // Turning inheritance off keeps the current colour.
  if (!parentColor || !hwnd_) return;
  if (TWindow* parent = FromHandle(ParentHandle())) {
    color_ = parent->color_;
    ColorChanged();
  }
}

// Before creation the hint is held here; after creation the root form's hint window keeps it.
std::wstring TWindow::Hint() const { return hwnd_ ? HintOf(hwnd_) : pendingHint_; }

void TWindow::SetHint(const std::wstring& hint) {
  if (hwnd_)
    ::SetHint(hwnd_, hint);
  else
    pendingHint_ = hint;
}

void SetHint(HWND control, const std::wstring& hint) {
  if (!control || !IsWindow(control)) return;
  // Nothing happens when the control's root is not a form of this layer or has no hint window.
  if (THintWindow* hints = TWindow::HintsOf(control)) hints->Set(GetAncestor(control, GA_ROOT), control, hint);
}

std::wstring HintOf(HWND control) {
  const THintWindow* hints = TWindow::HintsOf(control);
  return hints ? hints->Of(control) : std::wstring();
}

HWND HintWindowOf(HWND control) {
  const THintWindow* hints = TWindow::HintsOf(control);
  return hints ? hints->Tooltip() : nullptr;
}

std::wstring ShownHintOf(HWND control) {
  const THintWindow* hints = TWindow::HintsOf(control);
  return hints ? hints->Shown(control) : std::wstring();
}

// Windows of this layer use their own cursor handling; any other window gets the subclass under id
// 1, with the number as its data.
void SetControlCursor(HWND control, int number) {
  if (TWindow* window = TWindow::FromHandle(control)) {
    window->SetCursor(number);
    return;
  }
  SetWindowSubclass(control, CursorSubclassProc, 1, static_cast<DWORD_PTR>(number));
}
