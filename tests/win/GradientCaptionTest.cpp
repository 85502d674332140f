// The gradient title bar stays painted through the system's own caption painting (text,
// activation), keeps the caption buttons, and shows the window text.
#include <gtest/gtest.h>

#include <memory>

#include "system/Handles.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Colors.h"

namespace {

class TCaptionForm : public TForm {
 protected:
  const wchar_t* ClassName() const override { return L"TCaptionTestForm"; }
};

class GradientCaption : public testing::Test {
 protected:
  // The gradient is switched on and given its lime start colour before CreateForm builds the
  // window. WS_CAPTION | WS_SYSMENU gives the form a title bar with a close button for the system
  // to draw.
  void SetUp() override {
    ui_.Run([&] {
      form_ = std::make_unique<TCaptionForm>();
      form_->GradientCaption().SetActive(true);
      form_->GradientCaption().SetStartColor(clLime);
      form_->CreateForm(nullptr, WS_CAPTION | WS_SYSMENU, 0, 400, 80, 100, 100);
      form_->Show();
      SetForegroundWindow(form_->Handle());
    });
    // Activation is asynchronous. Every test reads the active caption's colours, so setup waits
    // until the form really is the foreground window.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == form_->Handle(); }));
  }
  // Both forms are destroyed on the UI thread that created their windows.
  void TearDown() override {
    ui_.Run([&] {
      other_.reset();
      form_.reset();
    });
  }

  // Coordinates are window-relative, frame included, the same system PaintedArea uses, so pixels
  // inside the caption can be read.
  COLORREF Pixel(int x, int y) {
    return ui_.Run([&] {
      WindowDC dc(form_->Handle(), true);
      return GetPixel(dc.Get(), x, y);
    });
  }
  RECT Area() {
    return ui_.Run([&] { return form_->GradientCaption().PaintedArea(form_->Handle()); });
  }
  // Pixels of the text colour in the text part of the bar.
  int WhitePixels() {
    // Only columns from TextLeft to the bar's right edge are scanned, on every row of the bar. The
    // start of the gradient left of the text is skipped, and only exact clWhite pixels count, so
    // an untitled form counts 0.
    return ui_.Run([&] {
      const RECT area = form_->GradientCaption().PaintedArea(form_->Handle());
      const int textLeft = form_->GradientCaption().TextLeft(form_->Handle());
      WindowDC dc(form_->Handle(), true);
      int count = 0;
      for (int y = area.top; y < area.bottom; ++y)
        for (int x = textLeft; x < area.right; x += 1) count += GetPixel(dc.Get(), x, y) == clWhite;
      return count;
    });
  }

  UiThread ui_;
  std::unique_ptr<TCaptionForm> form_;
  std::unique_ptr<THostForm> other_;
};

TEST_F(GradientCaption, BarStartsInItsColourAndLeavesTheCloseButtonToTheSystem) {
  const RECT area = Area();
  const RECT window = ScreenRect(form_->Handle());
  ASSERT_GT(area.bottom, area.top);
  // The bar ends one caption-button width short of the window's right edge, less its own left
  // inset. For example, a 400-pixel window with area.left 8 and SM_CXSIZE 36 gives area.right 356.
  EXPECT_EQ(area.right, (window.right - window.left) - area.left - GetSystemMetrics(SM_CXSIZE));
  EXPECT_EQ(Pixel(area.left, area.top + 1), clLime);
  // Inside the close button the system's drawing is left as it is.
  EXPECT_NE(Pixel(area.right + GetSystemMetrics(SM_CXSIZE) / 2, (area.top + area.bottom) / 2), clLime);
  EXPECT_EQ(WhitePixels(), 0);  // no text yet
}

TEST_F(GradientCaption, StaysPaintedWhenTheTextChangesAndShowsTheText) {
  // Changing the text makes the system paint the caption again, and the gradient must survive
  // that.
  ui_.Run([&] { form_->SetText(L"Removing temporary files by the mask."); });
  const RECT area = Area();
  EXPECT_EQ(Pixel(area.left, area.top + 1), clLime);
  // More than 30 white pixels show that the text was drawn over the gradient.
  EXPECT_GT(WhitePixels(), 30);
  EXPECT_EQ(WindowText(form_->Handle()), L"Removing temporary files by the mask.");
}

TEST_F(GradientCaption, InactiveWindowShowsTheInactiveColoursAndActiveAgainTheGradient) {
  ui_.Run([&] {
    // A second form taking the foreground deactivates form_. Both colour checks poll because the
    // repaint after each activation change arrives later.
    other_ = MakeHostForm(600, 500, 100, 50);
    SetForegroundWindow(other_->Handle());
  });
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other_->Handle(); }));
  const RECT area = Area();
  // Inactive, the bar's start shows the system's inactive caption colour instead of lime.
  EXPECT_TRUE(WaitFor([&] { return Pixel(area.left, area.top + 1) == GetSysColor(COLOR_INACTIVECAPTION); }));
  ui_.Run([&] { SetForegroundWindow(form_->Handle()); });
  EXPECT_TRUE(WaitFor([&] { return Pixel(area.left, area.top + 1) == clLime; }));
}

}  // namespace
