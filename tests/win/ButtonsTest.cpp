// Owner-drawn buttons show their own font colour and the right picture.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <tuple>

#include "system/Handles.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Buttons.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"
#include "ui/common/ImageMenu.h"

namespace {

// Two 16 x 16 solid pictures: 0 red, 1 blue.
UniqueImageList TwoColourList() {
  // Room for two 24-bit 16 x 16 pictures; each filled bitmap is added without a mask.
  UniqueImageList list(ImageList_Create(16, 16, ILC_COLOR24, 2, 0));
  // The screen DC serves as the pattern for both the memory DC and the bitmaps, and it is released
  // at the end.
  HDC screen = GetDC(nullptr);
  UniqueMemoryDC dc(CreateCompatibleDC(screen));
  for (COLORREF color : {clRed, clBlue}) {
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen, 16, 16));
    {
      // The inner block ends the selection before the bitmap is added to the list.
      SelectGuard select(dc.Get(), bitmap.Get());
      UniqueBrush brush(CreateSolidBrush(color));
      RECT all{0, 0, 16, 16};
      FillRect(dc.Get(), &all, brush.Get());
    }
    ImageList_Add(list.Get(), bitmap.Get(), nullptr);
  }
  ReleaseDC(nullptr, screen);
  return list;
}

// How many pixels of the button have the colour.
int CountPixels(HWND button, COLORREF color) {
  // Reads the pixels through the window's DC, so callers update the button before each count.
  WindowDC dc(button);
  RECT client{};
  GetClientRect(button, &client);
  int count = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) count += GetPixel(dc.Get(), x, y) == color;
  return count;
}

// Buttons are made on the window thread on the host form. TearDown destroys the buttons, then the
// form, then the list the buttons draw from.
class Buttons : public testing::Test {
 protected:
  void SetUp() override {
    ui_.Run([&] {
      form_ = MakeHostForm(100, 100, 300, 100);
      list_ = TwoColourList();
    });
  }
  void TearDown() override {
    ui_.Run([&] {
      bitBtn_.reset();
      speed_.reset();
      form_.reset();
      list_.Reset();
    });
  }

  UiThread ui_;
  std::unique_ptr<THostForm> form_;
  UniqueImageList list_;
  std::unique_ptr<TBitBtn> bitBtn_;
  std::unique_ptr<TSpeedButton> speed_;
};

// The glyph is picture 1, solid blue: exactly 256 blue pixels mean the whole picture is drawn,
// unscaled. More than 20 fuchsia pixels mean the caption is drawn in the font's colour.
TEST_F(Buttons, BitBtnShowsItsCaptionInItsFontColourBesideItsPicture) {
  ui_.Run([&] {
    bitBtn_ = std::make_unique<TBitBtn>();
    bitBtn_->SetFont(TFont(L"Tahoma", 16, fsBold, clFuchsia));
    bitBtn_->SetText(L"Close");
    bitBtn_->SetGlyph(list_.Get(), 1);
    bitBtn_->Create(form_->Handle(), 10, 10, 120, 30);
    bitBtn_->Update();
  });
  EXPECT_EQ(WindowText(bitBtn_->Handle()), L"Close");
  EXPECT_GT(ui_.Run([&] { return CountPixels(bitBtn_->Handle(), clFuchsia); }), 20);
  EXPECT_EQ(ui_.Run([&] { return CountPixels(bitBtn_->Handle(), clBlue); }), 16 * 16);
  // A disabled button greys its caption.
  ui_.Run([&] {
    bitBtn_->SetEnabled(false);
    bitBtn_->Update();
  });
  // Disabled, not a single pixel keeps the font colour.
  EXPECT_EQ(ui_.Run([&] { return CountPixels(bitBtn_->Handle(), clFuchsia); }), 0);
}

// SetGlyph(list, 0, 1) gives the red picture when enabled and the blue one when disabled. Each
// case expects all 256 pixels in one colour and none in the other.
TEST_F(Buttons, FlatButtonShowsItsDisabledPictureAndClicksWhileEnabled) {
  std::atomic<int> clicks{0};
  ui_.Run([&] {
    speed_ = std::make_unique<TSpeedButton>();
    speed_->SetGlyph(list_.Get(), 0, 1);
    speed_->OnClick = [&](TWindow&) { ++clicks; };
    speed_->Create(form_->Handle(), 10, 10, 23, 22);
    speed_->Update();
  });
  EXPECT_EQ(ui_.Run([&] { return speed_->Cursor(); }), crHand3D);
  // Reachable with Tab, as every command.
  EXPECT_TRUE(GetWindowLongW(speed_->Handle(), GWL_STYLE) & WS_TABSTOP);
  const struct {
    const char* label;
    bool enabled;
    COLORREF shown, hidden;
  } cases[] = {{"enabled: normal picture", true, clRed, clBlue},
               {"disabled: disabled picture", false, clBlue, clRed},
               {"enabled again", true, clRed, clBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ui_.Run([&] {
      speed_->SetEnabled(c.enabled);
      speed_->Update();
    });
    EXPECT_EQ(ui_.Run([&] { return CountPixels(speed_->Handle(), c.shown); }), 16 * 16);
    EXPECT_EQ(ui_.Run([&] { return CountPixels(speed_->Handle(), c.hidden); }), 0);
  }
  // Posted, so the click runs on the window thread; the wait ends once the counter reaches 1.
  PostMessageW(speed_->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return clicks.load() == 1; }));
}

}  // namespace

namespace {

// A disabled button without a picture of its own greys its picture: the picture's shape in
// light greys, and the transparent parts of a picture with alpha stay the button's face.
TEST_F(Buttons, DisabledButtonGreysItsPictureInItsOwnShape) {
  // No disabled picture is given, so the button has to grey imFirstAid itself.
  ui_.Run([&] {
    speed_ = std::make_unique<TSpeedButton>();
    speed_->SetGlyph(ImageMenu(), imFirstAid);
    speed_->Create(form_->Handle(), 10, 10, 23, 22);
    speed_->SetEnabled(false);
    speed_->Update();
  });
  const auto [face, grey, coloured] = ui_.Run([&] {
    WindowDC dc(speed_->Handle());
    RECT client{};
    GetClientRect(speed_->Handle(), &client);
    // The pixel at the middle of row 1 is taken as the face: every pixel of that colour counts as
    // face.
    const COLORREF background = GetPixel(dc.Get(), client.right / 2, 1);
    int faces = 0, greys = 0, colours = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        const COLORREF c = GetPixel(dc.Get(), x, y);
        if (c == background) {
          ++faces;
        } else if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) {
          ++greys;
        } else {
          ++colours;
        }
      }
    return std::tuple{faces, greys, colours};
  });
  EXPECT_EQ(coloured, 0) << "a disabled picture shows no colour";
  // More than 30 grey pixels but fewer than 256: the shape shows, and it is not a full square.
  EXPECT_GT(grey, 30) << "the picture's shape shows in grey";
  EXPECT_LT(grey, 16 * 16) << "not a flat square: the transparent parts stay the face";
  EXPECT_GT(face, 0);
}

}  // namespace
