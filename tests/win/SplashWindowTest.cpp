// The splash window as start-up shows it: size, placement on top, its text and its picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "system/WindowOps.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Cursors.h"
#include "ui/common/SplashWindow.h"

namespace {

TEST(LoadingWindow, ShowsLoadingBesideTheIconOnTopOfEverything) {
  const TCursorSet cursors;
  UiThread ui;
  std::unique_ptr<TSplashWindow> splash;
  ui.Run([&] { splash = ShowLoading(cursors); });
  HWND form = FindVisibleThreadWindow(ui.ThreadId(), L"TfrmLoading");
  ASSERT_NE(form, nullptr);

  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 345);
  EXPECT_EQ(client.bottom, 108);
  EXPECT_TRUE(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindowLongW(form, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0) << "no border";
  const tWindowPos centred = CentreInWorkArea(345, 108);
  RECT outer = ScreenRect(form);
  EXPECT_EQ(outer.left, centred.Left);
  EXPECT_EQ(outer.top, centred.Top);

  auto labels = ChildWindows(form, L"TRxLabel");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(WindowText(labels[0]), L"Loading");
  // The label (233 x 64) and the picture (64 x 64) share one row inside both panels' borders,
  // the picture at the left, the label at the right.
  auto images = ChildWindows(form, L"TImage");
  ASSERT_EQ(images.size(), 1u);
  RECT label = ScreenRect(labels[0]), image = ScreenRect(images[0]);
  EXPECT_EQ(label.right - label.left, 233);
  EXPECT_EQ(label.bottom - label.top, 64);
  EXPECT_EQ(image.right - image.left, 64);
  EXPECT_EQ(image.bottom - image.top, 64);
  EXPECT_EQ(label.top, image.top);
  EXPECT_LT(image.right, label.left);
  EXPECT_GE(image.left - outer.left, 20) << "inside the outer and the inner border";
  EXPECT_GE(outer.right - label.right, 20);

  ui.Run([&] {
    // The picture holds the program's icon drawn to its height.
    BITMAP bm{};
    ASSERT_NE(splash->imgIcon.Bitmap(), nullptr);
    ASSERT_TRUE(GetObjectW(splash->imgIcon.Bitmap(), sizeof bm, &bm));
    EXPECT_EQ(bm.bmHeight, 64);
    EXPECT_EQ(splash->Cursor(), crBusy3D);
    EXPECT_EQ(splash->pnlInner.AppCursor(crBusy3D), cursors.Registered(crBusy3D)) << "the busy cursor it was handed";
    splash.reset();
  });
  EXPECT_FALSE(IsWindow(form)) << "releasing the splash destroys its window";
}

}  // namespace
