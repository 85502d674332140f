#include "ui/common/Form.h"

#include "system/ProgramValues.h"
#include "system/WindowOps.h"

#include <algorithm>
#include <vector>

#include "resources/resource.h"
#include "system/AppMessages.h"
#include "system/Failure.h"

namespace {

struct ThreadWindows {
  HWND except;
  std::vector<HWND> windows;
};

BOOL CALLBACK AddShownWindow(HWND window, LPARAM data) {
  auto* list = reinterpret_cast<ThreadWindows*>(data);
  if (window != list->except && IsWindowVisible(window)) list->windows.push_back(window);
  return TRUE;
}

// The visible top-level windows of this thread other than form.
std::vector<HWND> OtherShownWindows(HWND form) {
  ThreadWindows list{form, {}};
  EnumThreadWindows(GetCurrentThreadId(), AddShownWindow, reinterpret_cast<LPARAM>(&list));
  return list.windows;
}

// Disables the enabled ones of the given windows for a modal run and enables them again at its
// end, also when the run ends by a failure; then the window active before is active again.
class ModalScope {
 public:
  explicit ModalScope(const std::vector<HWND>& windows) : active_(GetActiveWindow()) {
    for (HWND window : windows)
      if (window && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled_.push_back(window);
      }
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope() {
    for (HWND window : disabled_)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active_ && IsWindow(active_) && IsWindowEnabled(active_)) SetActiveWindow(active_);
  }

 private:
  HWND active_;
  std::vector<HWND> disabled_;
};

// The tab stops inside parent, in the order of the window tree (depth first, each window's
// children in creation order): visible, enabled windows with WS_TABSTOP. Containers marked
// WS_EX_CONTROLPARENT are searched; a container that is a tab stop itself (a page control)
// comes before its contents.
void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
    if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) CollectTabStops(child, stops);
  }
}

bool CanHoldFocus(HWND form, HWND control) {
  return control && IsWindow(control) && IsChild(form, control) && IsWindowVisible(control) &&
         IsWindowEnabled(control);
}

}  // namespace

TShiftState CurrentShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  return shift;
}

TForm::TForm() { SetFont(DefaultFont()); }

TForm::TForm(const TPreferences& preferences) : TForm() { preferences_ = &preferences; }

void TForm::CreateForm(HWND owner, DWORD style, DWORD exStyle, int clientWidth, int clientHeight, int left,
                       int top) {
  SetDesignDpi(DesignDpi);
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectForDpi(outer, style, false, exStyle, DesignDpi);
  CreateHandle((style | WS_CLIPCHILDREN) & ~WS_VISIBLE, exStyle, owner, left, top, outer.right - outer.left,
               outer.bottom - outer.top, nullptr);
  if (!Handle()) return;
  if (gradientCaption_.Active()) TGradientCaption::UsePaintedFrame(Handle());
  ScaleForm(WindowDpi(Handle()), [this](int oldDpi) { ScaleClientSize(WindowDpi(Handle()), oldDpi); });
}

void TForm::SetProgramIcon() {
  if (!Handle()) return;
  auto load = [this](int width, int height) {
    return UniqueIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SCOURLY),
                                                    IMAGE_ICON, SystemMetricForDpi(width, Dpi()),
                                                    SystemMetricForDpi(height, Dpi()), LR_DEFAULTCOLOR)));
  };
  UniqueIcon big = load(SM_CXICON, SM_CYICON), small = load(SM_CXSMICON, SM_CYSMICON);
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  // The old icons are released only once the window shows the new ones.
  bigIcon_ = std::move(big);
  smallIcon_ = std::move(small);
}

void TForm::ScaleForm(int dpi, const std::function<void(int oldDpi)>& place) {
  if (dpi == Dpi()) return;
  ChangeDpi(dpi, place);
  if (bigIcon_) SetProgramIcon();
  FormDpiChanged();
  if (gradientCaption_.Active()) RepaintCaption();
}

void TForm::ScaleClientSize(int dpi, int oldDpi) {
  const DWORD style = GetWindowLongW(Handle(), GWL_STYLE), exStyle = GetWindowLongW(Handle(), GWL_EXSTYLE);
  const bool menu = GetMenu(Handle()) != nullptr;
  // The client size as laid out at oldDpi: the outer size less the frame of oldDpi. The window
  // already wears the frame of its monitor, which is larger, so its measured client area is
  // smaller than the one the layout was made for.
  RECT oldFrame{0, 0, 0, 0};
  AdjustWindowRectForDpi(oldFrame, style, menu, exStyle, oldDpi);
  const int width = MulDiv(Width() - (oldFrame.right - oldFrame.left), dpi, oldDpi);
  const int height = MulDiv(Height() - (oldFrame.bottom - oldFrame.top), dpi, oldDpi);
  RECT outer{0, 0, width, height};
  AdjustWindowRectForDpi(outer, style, menu, exStyle, dpi);
  SetSize(outer.right - outer.left, outer.bottom - outer.top);
}

void TForm::SetClientSize(int width, int height) {
  if (!Handle()) return;
  RECT outer{0, 0, width, height};
  AdjustWindowRectForDpi(outer, GetWindowLongW(Handle(), GWL_STYLE), GetMenu(Handle()) != nullptr,
                         GetWindowLongW(Handle(), GWL_EXSTYLE), Dpi());
  SetSize(outer.right - outer.left, outer.bottom - outer.top);
}

void TForm::SetMinSize(int width, int height) {
  minWidth_ = width;
  minHeight_ = height;
  if (Handle() && (Width() < Scale(width) || Height() < Scale(height))) SetSize(Width(), Height());
}

void TForm::SetActiveControl(HWND control) {
  activeControl_ = control;
  if (control && Handle() && GetActiveWindow() == Handle()) SetFocus(control);
}

void TForm::RestoreFocus() {
  HWND control = activeControl_;
  if (!CanHoldFocus(Handle(), control)) {
    std::vector<HWND> stops;
    CollectTabStops(Handle(), stops);
    control = stops.empty() ? nullptr : stops.front();
  }
  if (control && GetFocus() != control) SetFocus(control);
}

void TForm::SelectNextControl(bool back) {
  std::vector<HWND> stops;
  CollectTabStops(Handle(), stops);
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), GetFocus());
  size_t next = back ? stops.size() - 1 : 0;
  if (at != stops.end()) {
    const size_t index = static_cast<size_t>(at - stops.begin());
    next = back ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  }
  // The keyboard is in use: the controls show their focus cues from now on.
  SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  SetFocus(stops[next]);
}

bool TForm::EnterKey(HWND focused) {
  if (TWindow* control = FromHandle(focused); control && control != this) {
    MSG message{focused, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    const LRESULT wants = SendMessageW(focused, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&message));
    if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    if (wants & DLGC_BUTTON) {
      control->Click();
      return true;
    }
  }
  try {
    return EnterPressed();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  return true;
}

void TForm::Show() {
  if (!Handle()) return;
  ShowWindow(Handle(), SW_SHOW);
  // The first frame is the painted window, not an empty one.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TForm::Hide() {
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  // Wakes the modal loop if the result came from a sent message.
  if (result != mrNone && modal_ && Handle()) PostMessageW(Handle(), WM_NULL, 0, 0);
}

int TForm::ShowModal() { return RunModal(OtherShownWindows(Handle())); }

int TForm::ShowModalOver(HWND window) { return RunModal({window}); }

int TForm::RunModal(std::vector<HWND> disable) {
  if (!Handle() || modal_) return mrNone;
  modalResult_ = mrNone;
  modal_ = true;
  try {
    // The windows take input again before the form goes, so the activation passes back to them.
    ModalScope scope(disable);
    ShowModalWindow();
    ModalLoop();
  } catch (...) {
    modal_ = false;
    if (Handle()) HideModalWindow();
    throw;
  }
  modal_ = false;
  if (Handle()) HideModalWindow();
  return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::ModalLoop() {
  while (Handle()) {
    if (modalResult_ != mrNone) {
      // The close query may keep the form open.
      bool close = true;
      try {
        close = FormCloseQuery();
        if (close) FormClose();
      } catch (...) {
        ReportFailure(std::current_exception());
      }
      if (close) break;
      modalResult_ = mrNone;
    }
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // The thread is ending: hand the quit message on to the outer loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
    if (got < 0) break;
    DispatchWithPreview(message);
  }
}

void TForm::ShowModalWindow() { ShowWindow(Handle(), SW_SHOW); }

void TForm::HideModalWindow() {
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Close() {
  if (!Handle()) return;
  if (modal_) {
    if (modalResult_ == mrNone) SetModalResult(mrCancel);
    return;
  }
  if (!FormCloseQuery()) return;
  FormClose();
  if (Handle()) DestroyWindow(Handle());
}

void TForm::RepaintCaption() {
  if (Handle()) gradientCaption_.Paint(Handle(), captionActive_);
}

LRESULT TForm::PaintCaptionAfter(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultHandling(message, wParam, lParam);
  if (message == WM_NCACTIVATE) captionActive_ = wParam != FALSE;
  gradientCaption_.Paint(Handle(), captionActive_);
  return result;
}

namespace {

struct ThreadFormSearch {
  bool (*has)(const TForm& form);
  const TForm* found;
};

BOOL CALLBACK FindSharingForm(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ThreadFormSearch*>(data);
  const auto* form = dynamic_cast<const TForm*>(TWindow::FromHandle(window));
  if (!form || !search->has(*form)) return TRUE;
  search->found = form;
  return FALSE;
}

}  // namespace

const TForm* TForm::SharingForm(bool (*has)(const TForm& form)) const {
  if (has(*this)) return this;
  for (HWND owner = Handle() ? GetWindow(Handle(), GW_OWNER) : nullptr; owner; owner = GetWindow(owner, GW_OWNER))
    if (const auto* form = dynamic_cast<const TForm*>(FromHandle(owner)); form && has(*form)) return form;
  // A form whose owner is none of ours (a message shown while another program was active).
  ThreadFormSearch search{has, nullptr};
  const DWORD thread = Handle() ? GetWindowThreadProcessId(Handle(), nullptr) : GetCurrentThreadId();
  EnumThreadWindows(thread, FindSharingForm, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void TForm::RunAboutAction() const {
  const TForm* form = SharingForm([](const TForm& f) { return static_cast<bool>(f.aboutAction_); });
  // A copy: the action may replace itself, or close the form, while it runs.
  std::function<void()> about;
  if (form) about = form->aboutAction_;
  if (about) about();
}

const TCursorSet* TForm::OwnCursors() const {
  const TForm* form = SharingForm([](const TForm& f) { return f.cursors_ != nullptr; });
  return form ? form->cursors_ : nullptr;
}

void TForm::TitleDoubleClick() { RunAboutAction(); }

bool TForm::HelpPressed() {
  if (!dialogBehaviour_) return false;
  if (AboutAllowed()) RunAboutAction();
  return true;
}

bool TForm::HelpKey(UINT message, WPARAM key) {
  if (message != WM_KEYDOWN || key != VK_F1) return false;
  try {
    return HelpPressed();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
  return true;
}

void TForm::FormKey(WORD& key) {
  if (key == VK_ESCAPE && EscapePressed()) {
    key = 0;
    return;
  }
  FormKeyDown(key, CurrentShiftState());
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (dialogBehaviour_) {
    if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
      // Instead of the title bar's usual effect (maximise or restore).
      if (AboutAllowed()) TitleDoubleClick();
      return 0;
    }
    if (message == WM_SYSCOMMAND && wParam == AboutCommandId) {
      if (AboutAllowed()) RunAboutAction();
      return 0;
    }
  }
  const LRESULT result = HandleFormMessage(message, wParam, lParam);
  if (dialogBehaviour_ && message == WM_EXITSIZEMOVE) ExitSizeMove();
  return result;
}

LRESULT TForm::HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETICON:
    case WM_SETTEXT:
      if (gradientCaption_.Active()) return PaintCaptionAfter(message, wParam, lParam);
      break;
    case WM_SHOWWINDOW:
      if (wParam) FormShow();
      break;
    case WM_ERASEBKGND: {
      // Until the form's own painting comes, the system shows the background, never black.
      RECT client{};
      GetClientRect(Handle(), &client);
      UniqueBrush brush(CreateSolidBrush(Color()));
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush.Get());
      return 1;
    }
    case WM_ACTIVATE: {
      const bool activated = LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam);
      if (activated) PostMessageW(Handle(), WM_APP_FORM_ACTIVATED, 0, 0);
      const LRESULT result = TWindow::HandleMessage(message, wParam, lParam);
      // The system focuses the window itself; the control that had the focus gets it back.
      if (activated) RestoreFocus();
      return result;
    }
    case WM_SETFOCUS:
      // Code that focuses the form means its controls.
      RestoreFocus();
      return 0;
    case WM_APP_FORM_ACTIVATED:
      if (GetActiveWindow() == Handle()) FormActivate();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      if (HelpKey(message, wParam)) return 0;
      WORD key = static_cast<WORD>(wParam);
      FormKey(key);
      if (key == 0) return 0;
      if (key == VK_RETURN && message == WM_KEYDOWN && !(CurrentShiftState() & (ssCtrl | ssAlt)) && EnterKey(Handle()))
        return 0;
      break;
    }
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DPICHANGED: {
      // The system suggests the window's bounds at the new DPI (the monitor it moved to).
      const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
      ScaleForm(LOWORD(wParam), [this, &suggested](int) {
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      });
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (minWidth_ > 0) info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, Scale(minWidth_));
      if (minHeight_ > 0) info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, Scale(minHeight_));
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // The size limits hold for sizes set by the program too.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(pos->flags & SWP_NOSIZE)) {
        pos->cx = std::max(pos->cx, Scale(minWidth_));
        pos->cy = std::max(pos->cy, Scale(minHeight_));
      }
      break;
    }
    default:
      break;
  }
  return TWindow::HandleMessage(message, wParam, lParam);
}

bool TForm::PreTranslate(MSG& message) {
  if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !message.hwnd) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  // Keys of the form's own window reach FormKey through its window procedure.
  if (!root || root == message.hwnd) return false;
  auto* form = dynamic_cast<TForm*>(FromHandle(root));
  if (!form) return false;
  if (form->HelpKey(message.message, message.wParam)) return true;
  if (form->keyPreview_) {
    WORD key = static_cast<WORD>(message.wParam);
    try {
      form->FormKey(key);
    } catch (...) {
      ReportFailure(std::current_exception());
      return true;
    }
    if (key == 0) return true;
  }
  if (message.message != WM_KEYDOWN || (CurrentShiftState() & (ssCtrl | ssAlt))) return false;
  if (message.wParam == VK_TAB) {
    const LRESULT wants = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
    if (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
    form->SelectNextControl((CurrentShiftState() & ssShift) != 0);
    return true;
  }
  if (message.wParam == VK_RETURN) return form->EnterKey(message.hwnd);
  return false;
}

void TForm::AddModelessDialog(HWND dialog) {
  if (dialog) modelessDialogs_.push_back(dialog);
}

void TForm::RemoveModelessDialog(HWND dialog) { std::erase(modelessDialogs_, dialog); }

bool TForm::ModelessDialogMessage(MSG& message) {
  // A dialog handles the messages of its own window and its controls only.
  const HWND dialog = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  const auto* owner = dialog ? dynamic_cast<const TForm*>(FromHandle(GetWindow(dialog, GW_OWNER))) : nullptr;
  if (!owner || std::find(owner->modelessDialogs_.begin(), owner->modelessDialogs_.end(), dialog) ==
                    owner->modelessDialogs_.end())
    return false;
  return IsWindow(dialog) && IsDialogMessageW(dialog, &message);
}

void DispatchWithPreview(MSG& message) {
  if (TForm::ModelessDialogMessage(message)) return;
  if (TForm::PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got < 0) return -1;
    DispatchWithPreview(message);
  }
  return static_cast<int>(message.wParam);
}

void TForm::CentreInsideWorkArea() {
  const tWindowPos at = CentreInWorkArea(Width(), Height());
  SetPosition(at.Left, at.Top);
}

void TForm::KeepInsideWorkArea() {
  const RECT bounds = Bounds();
  const tWindowPos at = KeepInWorkArea(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (at.Left != bounds.left || at.Top != bounds.top) SetPosition(at.Left, at.Top);
}
