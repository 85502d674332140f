/*
 * Creates and shows the splash window. ShowLoading hands the form its cursor set before creating
 * it, and the busy cursors are set in FormCreate. FormCreate builds the outer panel, then the
 * inner panel in the outer panel's align rectangle, then the icon and the label in the inner
 * panel's align rectangle, each at the bounds its alignment will give it. FormShow animates the
 * window's appearance.
 */
#include "ui/common/SplashWindow.h"

#include "resources/resource.h"
#include "system/WindowOps.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"

void TSplashWindow::CreateLoading() {
  // A popup has no caption or border, and topmost keeps it above other windows.
  CreateForm(nullptr, WS_POPUP, WS_EX_TOPMOST, FormWidth, FormHeight);
  CentreInsideWorkArea();
}

void TSplashWindow::FormCreate() {
  SetCursor(crBusy3D);

  // Each control gets the place its alignment gives it, also while the form is still hidden.
  pnlOuter.SetColor(clOlive);
  pnlOuter.SetBevelInner(TBevelCut::Lowered);
  pnlOuter.SetBorderWidth(10);
  pnlOuter.SetAlign(TAlign::Client);
  pnlOuter.SetCursor(crBusy3D);
  pnlOuter.Create(Handle(), 0, 0, FormWidth, FormHeight);

  // Read after creation, so the inner bevel and the 10-pixel border are already taken off.
  const RECT outer = pnlOuter.AlignRect();
  pnlInner.SetColor(clWhite);
  pnlInner.SetBorderWidth(10);
  pnlInner.SetCursor(crBusy3D);
  pnlInner.CreatePlain(pnlOuter.Handle(), TAlign::Client, outer.left, outer.top, outer.right - outer.left,
                       outer.bottom - outer.top);

  const RECT inner = pnlInner.AlignRect();
  // The icon and the label share one row, the full height of the inner panel.
  const int rowHeight = inner.bottom - inner.top;
  imgIcon.SetAlign(TAlign::Left);
  imgIcon.Create(pnlInner.Handle(), inner.left, inner.top, 64, rowHeight);

  lblLoading.SetFont(CyrillicFont(L"Times New Roman", 64, fsBold, clRed));
  lblLoading.SetShadowColor(clYellow);
  lblLoading.SetShadowSize(2);
  lblLoading.SetShadowPos(TShadowPosition::RightTop);
  lblLoading.SetLayout(TTextLayout::Bottom);
  lblLoading.SetAutoSize(false);
  lblLoading.SetAlign(TAlign::Right);
  lblLoading.SetText(L"Loading");
  // Placed against the right edge, 233 pixels wide, where Right alignment will keep it.
  lblLoading.Create(pnlInner.Handle(), inner.right - 233, inner.top, 233, rowHeight);

  // The largest image of the program's icon, drawn to the picture's height.
  UniqueIcon icon(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SCOURLY), IMAGE_ICON, 48, 48, 0)));
  // When the icon cannot be loaded, the picture stays empty and the splash still shows.
  if (icon) imgIcon.SetBitmap(DrawIconScaled(icon.Get(), imgIcon.Handle(), true));
}

void TSplashWindow::FormShow() {
  // The window seems to fly out of the screen's bottom-right corner.
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const RECT from{w, h, w, h};
  RECT to{};
  GetWindowRect(Handle(), &to);
  // The animation starts from an empty rectangle at the screen's bottom-right corner.
  DrawAnimatedRects(GetDesktopWindow(), IDANI_CAPTION, &from, &to);
}

std::unique_ptr<TSplashWindow> ShowLoading(const TCursorSet& cursors) {
  auto form = std::make_unique<TSplashWindow>();
  form->SetCursors(&cursors);
  form->CreateLoading();
  form->Show();
  // Paints the form and every child now, instead of waiting for paint messages to be processed.
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return form;
}
