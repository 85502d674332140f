/*
 * Builds and runs the program's modal message window. ShowMessageWindow clears the file-level
 * answer flag and creates a TfrmOrvoMsg below the screen. FormCreate builds the panels, label and
 * two glyph buttons, and Prepare applies the kind's sound, captions, font and icon before
 * ShowModal. On its first activation the window sizes itself to the label and centres in the work
 * area, and later moves are pulled back inside it. Only the Yes button sets the answer flag that
 * ShowMessageWindow returns once the modal loop ends. F1, a title-bar double click and the system
 * menu's About item all run the shared About action.
 */
#include <windows.h>
#include <commctrl.h>

#include "app/OrvoMessages.h"
#include "app/SharedState.h"
#include "resources/resource.h"
#include "ui/common/Colors.h"
#include "ui/common/OrvoCursor.h"

namespace {

// Whether the user pressed Yes in the message shown now; false until then.
bool MessageAnsweredYes = false;
// Whether the first-activation steps of the message shown now have run.
bool MessageActivated = false;

// The system command of the "&About..." item of the system menu.
constexpr UINT AboutCommand = 2024;
// How near the work area's edges a moved window may come before it is pulled back.
constexpr int WorkAreaMargin = 1;

// Images of the button glyphs.
constexpr int GlyphYes = 0;
// Indexes into the image list, in the order MakeButtonGlyphs adds the two bitmaps.
constexpr int GlyphClose = 1;

// The label's font for kinds without their own font; Prepare starts from it and replaces colour,
// height and style only when OwnFont is set.
TFont DesignFont() { return TFont(L"Times New Roman", 16, 0, clBlue, CyrillicCharSet); }

RECT WorkArea() {
  // The whole screen is the starting value, so the result is the screen's size if the work-area
  // query does not fill it in.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// Centred by the work area's size (its offsets are not added); 0 where the window does not fit.
POINT CentredInWorkArea(int width, int height) {
  const RECT area = WorkArea();
  const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  // Example: a work area of 1920 x 1040 and a window of 400 x 150 give (760, 445); a window 2000
  // wide gives a negative x, which is reset to 0.
  POINT at{(areaWidth - width) / 2, (areaHeight - height) / 2};
  if (at.x < 0 || at.x > areaWidth) at.x = 0;
  if (at.y < 0 || at.y > areaHeight) at.y = 0;
  return at;
}

// Pulled back inside the work area; every test looks at the position as it came in, and where
// two fire the later one wins.
POINT KeptInWorkArea(int left, int top, int width, int height) {
  const RECT area = WorkArea();
  const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  POINT at{left, top};
  // Example with a work area of 0, 0, 1920, 1040 and a window 400 wide: a left of -5 is below 1,
  // so x becomes 0; a left of 1600 ends at 2000, past 1919, so x becomes 1520.
  if (left < area.left + WorkAreaMargin) at.x = area.left;
  if (top < area.top + WorkAreaMargin) at.y = area.top;
  if (areaWidth - WorkAreaMargin < left + width) at.x = areaWidth - width;
  if (areaHeight - WorkAreaMargin < top + height) at.y = areaHeight - height;
  // A window larger than the work area gets a negative position from the right or bottom rule, so
  // it is pinned at 0 to keep its top-left corner visible.
  if (at.x < 0) at.x = 0;
  if (at.y < 0) at.y = 0;
  return at;
}

// A dialog's system menu: Move and Close stay (five entries go, by position), then a separator
// and "&About...".
void PrepareDialogSystemMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  // Once position 0 is gone, the entry that was second sits at 0 and stays; each removal at
  // position 1 shifts the rest up, so four of them take out the next four entries.
  for (int position : {0, 1, 1, 1, 1}) RemoveMenu(menu, position, MF_BYPOSITION);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, AboutCommand, L"&About...");
}

// Each sound kind maps to one system beep; the Program kind plays the question beep.
void PlayKindSound(TMessageSound sound) {
  switch (sound) {
    case TMessageSound::Warning:
      MessageBeep(MB_ICONEXCLAMATION);
      break;
    case TMessageSound::Information:
      MessageBeep(MB_ICONASTERISK);
      break;
    case TMessageSound::Program:
      MessageBeep(MB_ICONQUESTION);
      break;
  }
}

void RunAboutAction() {
  // The shared action is copied and called only when one is set, so nothing happens if none has
  // been installed.
  if (const auto about = AboutAction) about();
}

// Two 16 x 16 glyphs: a green tick for Yes and a red cross for Close, on a transparent ground.
UniqueImageList MakeButtonGlyphs() {
  // Magenta fills each bitmap and is also the mask colour, so ImageList_AddMasked turns the
  // background transparent.
  constexpr COLORREF Ground = RGB(255, 0, 255);
  UniqueImageList list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0));
  if (!list) return list;
  HDC screen = GetDC(nullptr);
  UniqueMemoryDC dc(CreateCompatibleDC(screen));
  UniqueBitmap tick(CreateCompatibleBitmap(screen, 16, 16));
  UniqueBitmap cross(CreateCompatibleBitmap(screen, 16, 16));
  // The screen DC serves only as the pattern for the memory DC and the bitmaps, so it is released
  // at once.
  ReleaseDC(nullptr, screen);
  // If any GDI object could not be made, the list is returned with no images in it.
  if (!dc || !tick || !cross) return list;
  auto draw = [&](HBITMAP bitmap, COLORREF color, std::initializer_list<std::initializer_list<POINT>> strokes) {
    // The guard keeps the bitmap selected only while it is drawn, so it is out of the DC again
    // before ImageList_AddMasked uses it.
    SelectGuard select(dc.Get(), bitmap);
    UniqueBrush ground(CreateSolidBrush(Ground));
    RECT all{0, 0, 16, 16};
    FillRect(dc.Get(), &all, ground.Get());
    UniquePen pen(CreatePen(PS_SOLID, 3, color));
    SelectGuard selectPen(dc.Get(), pen.Get());
    // Each stroke is one 3-pixel polyline: the tick is a single three-point stroke, and the cross
    // is two diagonals.
    for (const auto& stroke : strokes) Polyline(dc.Get(), stroke.begin(), static_cast<int>(stroke.size()));
  };
  draw(tick.Get(), RGB(0, 160, 0), {{{2, 8}, {6, 12}, {13, 3}}});
  draw(cross.Get(), RGB(220, 0, 0), {{{3, 3}, {12, 12}}, {{12, 3}, {3, 12}}});
  // The order of adding fixes the indices: the tick becomes 0 (GlyphYes) and the cross 1
  // (GlyphClose).
  ImageList_AddMasked(list.Get(), tick.Get(), Ground);
  ImageList_AddMasked(list.Get(), cross.Get(), Ground);
  return list;
}

}  // namespace

// With key preview on, the form sees Escape and F1 in FormKeyDown before the focused control does.
TfrmOrvoMsg::TfrmOrvoMsg() { SetKeyPreview(true); }

void TfrmOrvoMsg::FormCreate() {
  SetMinSize(218, 114);
  // Off the screen until the first activation has sized and placed it.
  SetPosition(Left(), GetSystemMetrics(SM_CYSCREEN) + 1);
  // The program's own icon is used for both the large and the small title-bar icon.
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SCOURLY));
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  PrepareDialogSystemMenu(Handle());

  SetCursor(crArrow3D);
  pnlGeneralPanel.SetBevelOuter(TBevelCut::None);
  pnlGeneralPanel.SetAlign(TAlign::Client);
  pnlGeneralPanel.SetCursor(crArrow3D);
  pnlGeneralPanel.Create(Handle(), 0, 0, ClientWidth(), ClientHeight());

  imgIcon.Create(pnlGeneralPanel.Handle(), 8, 8, 32, 32);

  lblTitle.SetFont(DesignFont());
  lblTitle.Create(pnlGeneralPanel.Handle(), 48, 10, 0, 0);

  pnlButton.SetBevelOuter(TBevelCut::None);
  pnlButton.SetFont(TFont(L"MS Sans Serif", 11, fsBold, clBlack, CyrillicCharSet));
  pnlButton.SetCursor(crArrow3D);
  // The button panel is placed for the size at creation; FormActivate moves it again once the
  // window has been sized to the text.
  pnlButton.Create(pnlGeneralPanel.Handle(), ClientWidth() - 175, ClientHeight() - 30, 175, 30);

  glyphs_ = MakeButtonGlyphs();
  btnOk.SetFont(TFont(L"MS Sans Serif", 13, fsBold, clGreen, CyrillicCharSet));
  btnOk.SetFontColorMove(clTeal);
  btnOk.SetFontStyleMove(fsBold);
  btnOk.SetTabStop(false);
  btnOk.SetGlyph(glyphs_.Get(), GlyphYes);
  btnOk.SetCursor(crHand3D);
  btnOk.OnClick = [this](TWindow&) { btnOkClick(); };
  btnOk.Create(pnlButton.Handle(), 0, 0, 75, 25, IDOK);

  btnClose.SetFont(TFont(L"MS Sans Serif", 11, fsBold, clRed, CyrillicCharSet));
  btnClose.SetFontColorMove(clTeal);
  btnClose.SetFontStyleMove(fsBold);
  btnClose.SetTabStop(false);
  btnClose.SetGlyph(glyphs_.Get(), GlyphClose);
  btnClose.SetCursor(crHand3D);
  btnClose.OnClick = [this](TWindow&) { btnCloseClick(); };
  btnClose.Create(pnlButton.Handle(), 80, 0, 90, 25, IDCANCEL);
}

void TfrmOrvoMsg::Prepare(const std::wstring& text, TMessageKind kind) {
  // ShowMessageWindow calls this after CreateForm and before ShowModal, so the kind's sound plays
  // before the window appears.
  const TMessageKindStyle& style = MessageKindStyle(kind);
  PlayKindSound(style.Sound);
  btnOk.SetText(Tr(msgYes));
  btnOk.SetVisible(style.ShowYes);
  btnClose.SetText(Tr(*style.OtherButton));
  TFont font = DesignFont();
  if (style.OwnFont) {
    font.SetColor(style.FontColor);
    font.SetHeight(PointsToPixels(style.FontPoints));
    font.SetStyle(fsBold);
  }
  font.SetCharSet(CyrillicCharSet);
  lblTitle.SetFont(font);
  lblTitle.SetText(text);
  imgIcon.SetIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(style.IconId)));
}

void TfrmOrvoMsg::FormActivate() {
  // Activation repeats each time the window regains focus; the flag limits sizing and centring to
  // the first activation, and ShowMessageWindow clears it around each modal run.
  if (MessageActivated) return;
  MessageActivated = true;
  // Pending messages are handled first, because the window's size below is taken from the label's
  // position and size.
  ProcessMessages();
  SetText(ProgramTitle);
  // The 40 pixels below the label make room for the 30-pixel button panel. Example with a label at
  // top 10 that is 40 high, a caption of 23 and an edge of 2: the height is 10 + 40 + 40 + 23 + 8
  // = 121.
  const int height = lblTitle.Top() + lblTitle.Height() + 40 + CaptionHeight + 4 * EdgeHeight;
  // The edge height also serves for the width.
  const int width = lblTitle.Left() + lblTitle.Width() + 8 + 4 * EdgeHeight;
  SetSize(width, height);
  // Anchors the button panel again at the bottom-right corner of the resized panel.
  pnlButton.SetPosition(pnlGeneralPanel.ClientWidth() - pnlButton.Width(),
                        pnlGeneralPanel.ClientHeight() - pnlButton.Height());
  const POINT at = CentredInWorkArea(Width(), Height());
  SetPosition(at.x, at.y);
}

// The key is zeroed once handled, so it goes no further. Escape closes the window as a No, and F1
// runs the About action.
void TfrmOrvoMsg::FormKeyDown(WORD& key, TShiftState) {
  if (key == VK_ESCAPE) {
    key = 0;
    Close();
  } else if (key == VK_F1) {
    key = 0;
    RunAboutAction();
  }
}

void TfrmOrvoMsg::btnOkClick() {
  // The flag is set before Close, so ShowMessageWindow reads true once ShowModal returns.
  MessageAnsweredYes = true;
  Close();
}

void TfrmOrvoMsg::btnCloseClick() { Close(); }

void TfrmOrvoMsg::TitleDoubleClick() { RunAboutAction(); }

// Runs when a drag or resize ends, and moves the window only when KeptInWorkArea has changed its
// corner.
void TfrmOrvoMsg::ExitSizeMove() {
  const RECT bounds = Bounds();
  const POINT at = KeptInWorkArea(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (at.x != bounds.left || at.y != bounds.top) SetPosition(at.x, at.y);
}

LRESULT TfrmOrvoMsg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCLBUTTONDBLCLK:
      // Instead of the title bar's usual effect.
      TitleDoubleClick();
      return 0;
    case WM_SYSCOMMAND:
      if (wParam == AboutCommand) {
        RunAboutAction();
        return 0;
      }
      break;
    case WM_EXITSIZEMOVE: {
      // The base handler runs first, so the move is complete before the window is pulled back into
      // the work area.
      const LRESULT result = TForm::HandleMessage(message, wParam, lParam);
      ExitSizeMove();
      return result;
    }
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

bool ShowMessageWindow(const std::wstring& text, TMessageKind kind) {
  // Cleared before the window exists, so an answer from an earlier message cannot carry over to
  // this one.
  MessageAnsweredYes = false;
  TfrmOrvoMsg form;
  // The window is created one pixel below the screen's bottom edge and the active window is its
  // owner; FormActivate places it later.
  form.CreateForm(GetActiveWindow(), WS_CAPTION | WS_SYSMENU, 0, 210, 80, 0, GetSystemMetrics(SM_CYSCREEN) + 1);
  form.Prepare(text, kind);
  // Cleared just before showing and again afterwards, so the next window also runs its
  // first-activation sizing.
  MessageActivated = false;
  form.ShowModal();
  MessageActivated = false;
  return MessageAnsweredYes;
}

// The kinds used are 4 for exit, 6 for stop and 7 for the stop hint; the hint's answer is ignored.
bool ConfirmExit() { return ShowMessageWindow(Tr(msgConfirmExit), 4); }

bool ConfirmStop() { return ShowMessageWindow(Tr(msgConfirmStop), 6); }

void ShowStopHint(const std::wstring& buttonName) { ShowMessageWindow(StopHintText(buttonName), 7); }
