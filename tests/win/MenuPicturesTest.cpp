// Panels lay out aligned children inside bevels and border; notebooks show one named page;
// gauges show their percentage as text; image lists become menu pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/Handles.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Colors.h"
#include "ui/common/Gauge.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MenuPictures.h"
#include "ui/common/Notebook.h"
#include "ui/common/Panel.h"
#include "ui/common/PictureBits.h"

namespace {

// Fixture for container tests: one host form per test, and every window it creates lives on the
// test's window thread.
class Containers : public testing::Test {
 protected:
  void SetUp() override {
    // The host form is made on the window thread, so every child created inside it belongs to the
    // same thread.
    ui_.Run([&] { form_ = MakeHostForm(100, 100, 400, 300); });
  }
  void TearDown() override {
    ui_.Run([&] {
      // Windows kept by the test are destroyed before the host form they were created in, and on
      // the thread that created them.
      windows_.clear();
      form_.reset();
    });
  }
  // Keep moves ownership into windows_ so the window lives until TearDown. The returned reference
  // points at the window itself, not at the unique_ptr, so it stays valid when the vector grows.
  template <typename W>
  W& Keep(std::unique_ptr<W> window) {
    W& raw = *window;
    windows_.push_back(std::move(window));
    return raw;
  }

  UiThread ui_;
  std::unique_ptr<THostForm> form_;
  // Owns every window passed to Keep. TearDown clears it explicitly, so its destruction does not
  // depend on member order.
  std::vector<std::unique_ptr<TWindow>> windows_;
};

TEST_F(Containers, AlignedChildrenFillThePanelInsideItsBevelsAndBorder) {
  // 200 x 150 panel, raised outer and lowered inner bevel of 2, border 5: the inner area starts
  // at 9 and is 182 x 132.
  struct Child {
    const char* label;
    TAlign align;
    int w, h;
    // Expected rectangle relative to the panel, so the panel's own 10,10 position in the form
    // never appears here.
    RECT expected;
  } children[] = {
      {"top", TAlign::Top, 50, 20, {9, 9, 191, 29}},
      {"second top below the first", TAlign::Top, 50, 10, {9, 29, 191, 39}},
      {"bottom", TAlign::Bottom, 50, 15, {9, 126, 191, 141}},
      {"left", TAlign::Left, 30, 5, {9, 39, 39, 126}},
      {"right", TAlign::Right, 40, 5, {151, 39, 191, 126}},
      {"client takes the rest", TAlign::Client, 5, 5, {39, 39, 151, 126}},
  };
  // Raw pointers only; the windows are owned by windows_ and stay alive for the whole test.
  std::vector<TPanel*> made;
  ui_.Run([&] {
    auto& panel = Keep(std::make_unique<TPanel>());
    panel.SetBevelOuter(TBevelCut::Raised);
    panel.SetBevelInner(TBevelCut::Lowered);
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(5);
    panel.Create(form_->Handle(), 10, 10, 200, 150);
    // Children are aligned in creation order. The two tops stack from 9 to 29 to 39, and the
    // bottom takes 141-15=126 to 141. Left and right take the height between 39 and 126. Right
    // starts at 191-40=151, and the client gets what remains, 39..151 by 39..126.
    for (const Child& c : children) {
      auto& child = Keep(std::make_unique<TPanel>());
      child.SetAlign(c.align);
      // The 0,0 position is overridden by alignment. Only the width counts for left and right, and
      // only the height for top and bottom. The 5 x 5 client child ends up 112 x 87.
      child.Create(panel.Handle(), 0, 0, c.w, c.h);
      made.push_back(&child);
    }
  });
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(children[i].label);
    // Bounds is read on the window thread, and the RECT is copied back to the test thread.
    const RECT bounds = ui_.Run([&] { return made[i]->Bounds(); });
    EXPECT_EQ(bounds.left, children[i].expected.left);
    EXPECT_EQ(bounds.top, children[i].expected.top);
    EXPECT_EQ(bounds.right, children[i].expected.right);
    EXPECT_EQ(bounds.bottom, children[i].expected.bottom);
  }
  // Hiding the top child gives its room to the others.
  ui_.Run([&] { made[0]->SetVisible(false); });
  // With the first top hidden, the second top moves up from 29 to the inner edge at 9.
  EXPECT_EQ(ui_.Run([&] { return made[1]->Top(); }), 9);
}

TEST_F(Containers, NotebookShowsExactlyOneNamedPageFillingIt) {
  TNotebook* notebook = nullptr;
  ui_.Run([&] {
    notebook = &Keep(std::make_unique<TNotebook>());
    notebook->Create(form_->Handle(), 0, 0, 300, 26);
    // Pages get indices 0..4 in this order, so "Stop" is 2 and "Gauge" is 4.
    for (const wchar_t* name : {L"English", L"Russian", L"Stop", L"Progres", L"Gauge"}) notebook->AddPage(name);
  });
  // Joins the texts of all visible pages with commas. Exactly one visible page gives a bare name,
  // and two would show a comma.
  auto visiblePages = [&] {
    return ui_.Run([&] {
      std::wstring shown;
      for (int i = 0; i < notebook->PageCount(); ++i)
        if (notebook->Page(i).Visible()) shown += (shown.empty() ? L"" : L",") + notebook->Page(i).Text();
      return shown;
    });
  };
  // The first page added is the one shown before any selection.
  EXPECT_EQ(visiblePages(), L"English");
  struct Step {
    const char* label;
    std::function<void()> action;
    int index;
    const wchar_t* shown;
  } steps[] = {
      {"by index", [&] { notebook->SetPageIndex(2); }, 2, L"Stop"},
      {"by name", [&] { notebook->SetActivePage(L"Gauge"); }, 4, L"Gauge"},
      {"index out of range changes nothing", [&] { notebook->SetPageIndex(5); }, 4, L"Gauge"},
      {"unknown name changes nothing", [&] { notebook->SetActivePage(L"Nothing"); }, 4, L"Gauge"},
      {"back to the first", [&] { notebook->SetPageIndex(0); }, 0, L"English"},
  };
  // Steps run in order and each depends on the one before. The out-of-range and unknown-name steps
  // expect index 4 because the "by name" step left it there.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    ui_.Run(step.action);
    EXPECT_EQ(ui_.Run([&] { return notebook->PageIndex(); }), step.index);
    EXPECT_EQ(visiblePages(), step.shown);
    EXPECT_EQ(ui_.Run([&] { return notebook->ActivePage(); }), step.shown);
  }
  // Pages are real child windows named by their text, and fill the notebook.
  const auto pages = ChildWindows(notebook->Handle(), L"TPage");
  ASSERT_EQ(pages.size(), 5u);
  const RECT page = ScreenRect(pages[0]);
  // A page is exactly the notebook's 300 x 26.
  EXPECT_EQ(page.right - page.left, 300);
  EXPECT_EQ(page.bottom - page.top, 26);
  EXPECT_EQ(WindowText(pages[0]), L"English");
}

TEST_F(Containers, GaugeShowsItsPercentageAsText) {
  TGauge* gauge = nullptr;
  ui_.Run([&] {
    gauge = &Keep(std::make_unique<TGauge>());
    gauge->SetColor(clRed);
    gauge->SetForeColor(clLime);
    gauge->Create(form_->Handle(), 0, 0, 300, 26);
  });
  // Before any range or progress is set, the text reads 0%.
  EXPECT_EQ(WindowText(gauge->Handle()), L"0%");
  struct Case {
    const char* label;
    int min, max, progress;
    const wchar_t* text;
  } cases[] = {
      {"plain percent", 0, 100, 42, L"42%"},
      {"beyond the maximum is the maximum", 0, 100, 150, L"100%"},
      {"below the minimum is the minimum", 0, 100, -3, L"0%"},
      {"another range, rounded down", 0, 3, 1, L"33%"},
      {"range not starting at zero", 100, 300, 150, L"25%"},
  };
  // Range is set before progress on every case, so the progress is judged in the new range. For
  // example, (150-100)/(300-100) = 50/200 gives 25%, and 1/3 gives 33.3, shown as 33%.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui_.Run([&] {
      gauge->SetRange(c.min, c.max);
      gauge->SetProgress(c.progress);
    });
    EXPECT_EQ(WindowText(gauge->Handle()), c.text);
  }
  // The filled part is drawn in the fill colour, the rest in the background colour.
  ui_.Run([&] {
    gauge->SetRange(0, 100);
    gauge->SetProgress(50);
    // Update makes the gauge paint now, so the pixels read below show the 50% state.
    gauge->Update();
  });
  // Each pixel is read through its own window DC on the window thread. At 50% of 300 pixels, x=2
  // lies in the filled half and x=297 in the empty half.
  const COLORREF pixels[2] = {ui_.Run([&] {
                                WindowDC dc(gauge->Handle());
                                return GetPixel(dc.Get(), 2, 2);
                              }),
                              ui_.Run([&] {
                                WindowDC dc(gauge->Handle());
                                return GetPixel(dc.Get(), 297, 2);
                              })};
  // SetForeColor gives the fill colour and SetColor the unfilled background.
  EXPECT_EQ(pixels[0], clLime);
  EXPECT_EQ(pixels[1], clRed);
}

// A 16 x 16 masked image: a red square from (4, 4) to (11, 11), transparent elsewhere.
UniqueImageList RedSquareList() {
  // 16 x 16 pictures with a mask, room for one image and growth by one.
  UniqueImageList list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
  // The colour bitmap is made compatible with the screen; the mask is a 1-bit monochrome bitmap.
  HDC screen = GetDC(nullptr);
  UniqueBitmap image(CreateCompatibleBitmap(screen, 16, 16));
  UniqueBitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
  ReleaseDC(nullptr, screen);
  // One memory DC is used to draw the image and then the mask, in turn.
  UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
  {
    // The guard's scope ends before ImageList_Add, because an image list does not accept a bitmap
    // still selected into a DC.
    SelectGuard select(dc.Get(), image.Get());
    RECT all{0, 0, 16, 16}, square{4, 4, 12, 12};
    // The black outside the square is never seen, because the mask decides transparency.
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(dc.Get(), &square, red.Get());
  }
  {
    SelectGuard select(dc.Get(), mask.Get());
    RECT all{0, 0, 16, 16}, square{4, 4, 12, 12};
    // In the mask, white marks transparent pixels and black marks opaque ones. RECT right and
    // bottom are exclusive, so 12 leaves pixels 4..11 opaque.
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc.Get(), &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  ImageList_Add(list.Get(), image.Get(), mask.Get());
  return list;
}

TEST(MenuPictures, PictureIsDrawnTransparentBesideTheItemsTextWithAGap) {
  UiThread ui;
  ui.Run([] {
    UniqueImageList list = RedSquareList();
    // Image 0 comes back as a 32-bit bitmap with alpha.
    UniqueBitmap bitmap = PremultipliedPicture(list.Get(), 0);
    ASSERT_TRUE(bitmap);
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectW(bitmap.Get(), sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(dib.dsBm.bmWidth, 16);
    // Indexing y*16+x reads row 0 as the top row. The rows checked (0 and 6) stay outside and
    // inside the square's rows 4..11 whichever way the rows run.
    const auto* pixels = static_cast<const uint32_t*>(dib.dsBm.bmBits);
    const struct {
      const char* label;
      int x, y;
      uint32_t argb;
    } cases[] = {{"transparent corner", 0, 0, 0x00000000u}, {"opaque red inside", 6, 6, 0xFFFF0000u},
                 {"transparent right of the square", 13, 6, 0x00000000u}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      EXPECT_EQ(pixels[c.y * 16 + c.x], c.argb);
    }
    // Only one image was added, so index 1 gives an empty result.
    EXPECT_FALSE(PremultipliedPicture(list.Get(), 1));

    UniqueMenu menu(CreatePopupMenu());
    AppendMenuW(menu.Get(), MF_STRING, 101, L"&Exit");
    TMenuPictures pictures;
    ASSERT_TRUE(pictures.SetPicture(menu.Get(), 101, false, list.Get(), 0));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // Item data is fetched because Measure and Draw identify the picture's item by it.
    info.fMask = MIIM_BITMAP | MIIM_STRING | MIIM_DATA;
    wchar_t text[32] = L"";
    info.dwTypeData = text;
    // cch must be set before each call, because GetMenuItemInfoW overwrites it with the text
    // length. It is reset again below for that reason.
    info.cch = 32;
    ASSERT_TRUE(GetMenuItemInfoW(menu.Get(), 101, FALSE, &info));
    EXPECT_EQ(info.hbmpItem, HBMMENU_CALLBACK) << "drawn by the owner when the menu shows it";
    EXPECT_STREQ(text, L"&Exit");

    // The menu leaves room for the picture and a gap before the text.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 101, 0, 0, info.dwItemData};
    ASSERT_TRUE(pictures.MeasureItem(measure, DesignDpi));
    // At DesignDpi the item is one picture wide plus the gap, and one picture high.
    EXPECT_EQ(measure.itemWidth, UINT(MenuPictureSize + MenuPictureGap));
    EXPECT_EQ(measure.itemHeight, UINT(MenuPictureSize));
    // Id 102 and data 12345 match nothing set through pictures, so MeasureItem declines.
    MEASUREITEMSTRUCT foreign{ODT_MENU, 0, 102, 0, 0, 12345};
    EXPECT_FALSE(pictures.MeasureItem(foreign, DesignDpi)) << "an item that is not ours is left to its owner";

    // Drawn on the highlight, on plain menu colour and greyed: the transparent parts show what
    // is behind, the square keeps its colour (never inverted), a disabled item's is grey.
    struct Look {
      const char* label;
      UINT state;
      COLORREF background;
      COLORREF square;
    } looks[] = {{"highlighted", ODS_SELECTED, RGB(0, 0, 128), RGB(255, 0, 0)},
                 {"plain", 0, RGB(240, 240, 240), RGB(255, 0, 0)},
                 {"disabled", ODS_GRAYED, RGB(240, 240, 240), RGB(0, 0, 0)}};
    // Each look draws on a fresh 40 x 20 DIB; the negative height makes it top-down.
    for (const Look& c : looks) {
      SCOPED_TRACE(c.label);
      UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
      BITMAPINFO bi{};
      bi.bmiHeader = {sizeof(bi.bmiHeader), 40, -20, 1, 32, BI_RGB};
      void* bits = nullptr;
      UniqueBitmap canvas(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
      SelectGuard select(dc.Get(), canvas.Get());
      RECT all{0, 0, 40, 20};
      UniqueBrush back(CreateSolidBrush(c.background));
      FillRect(dc.Get(), &all, back.Get());
      // For ODT_MENU the window handle field carries the menu handle. The item rectangle starts at
      // 2,2, which is why every probe below adds 2.
      DRAWITEMSTRUCT draw{ODT_MENU, 0, 101, ODA_DRAWENTIRE, c.state, reinterpret_cast<HWND>(menu.Get()), dc.Get(),
                          RECT{2, 2, 2 + MenuPictureSize + MenuPictureGap, 2 + MenuPictureSize}, info.dwItemData};
      ASSERT_TRUE(pictures.DrawItem(draw, DesignDpi));
      // Flushes batched GDI drawing so the DIB holds the picture before it is read.
      GdiFlush();
      EXPECT_EQ(GetPixel(dc.Get(), 2, 2), c.background) << "transparent corner";
      // x=13 lies right of the square, whose last column is 11.
      EXPECT_EQ(GetPixel(dc.Get(), 2 + 13, 2 + 6), c.background) << "transparent right of the square";
      const COLORREF inside = GetPixel(dc.Get(), 2 + 6, 2 + 6);
      // Grey means equal red, green and blue. It must still differ from the background, or the
      // square would vanish.
      if (c.state & ODS_GRAYED) {
        EXPECT_EQ(GetRValue(inside), GetGValue(inside));
        EXPECT_EQ(GetGValue(inside), GetBValue(inside));
        EXPECT_NE(inside, c.background);
      } else {
        EXPECT_EQ(inside, c.square);
      }
      // MenuPictureSize+1 falls inside the gap after the picture, which must stay background.
      EXPECT_EQ(GetPixel(dc.Get(), 2 + MenuPictureSize + 1, 2 + 6), c.background) << "the gap before the text";
    }

    // ClearPicture takes the owner-drawn bitmap off the item, so hbmpItem reads null again.
    pictures.ClearPicture(menu.Get(), 101, false);
    info.cch = 32;
    ASSERT_TRUE(GetMenuItemInfoW(menu.Get(), 101, FALSE, &info));
    EXPECT_EQ(info.hbmpItem, nullptr);
  });
}

// A 32-bit canvas filled white, for comparing drawn pictures pixel by pixel.
struct Canvas {
  // The DC is built in the initializer; the bitmap and its selection come later in the body.
  explicit Canvas(int side) : side(side), dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO bi{};
    // The negative height makes the DIB top-down, so At(x, y) reads row y counted from the top.
    bi.bmiHeader = {sizeof(bi.bmiHeader), side, -side, 1, 32, BI_RGB};
    bitmap.Reset(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0));
    select.emplace(dc.Get(), bitmap.Get());
    // White with a zero top byte.
    for (int i = 0; i < side * side; ++i) bits[i] = 0x00FFFFFFu;
  }
  // Drops the top byte so alpha does not matter. The value keeps the DIB's byte order, so red and
  // blue are swapped against a true COLORREF. Comparing two canvases is unaffected, and white
  // reads the same either way.
  COLORREF At(int x, int y) const { return bits[y * side + x] & 0xFFFFFFu; }
  int side;
  UniqueMemoryDC dc;
  UniqueBitmap bitmap;
  uint32_t* bits = nullptr;
  // Optional so the selection can be made once the bitmap exists. It is declared last, so it is
  // destroyed first and deselects the bitmap before the bitmap and DC go.
  std::optional<SelectGuard> select;
};

TEST(MenuPictures, AtEachDpiTheItemGrowsAndThePictureComesFromTheSetOfThatSize) {
  UiThread ui;
  ui.Run([] {
    UniqueMenu menu(CreatePopupMenu());
    AppendMenuW(menu.Get(), MF_STRING, 101, L"&Exit");
    TMenuPictures pictures;
    // The picture comes from ImageMenu() with no DPI argument, index imDoorExit.
    ASSERT_TRUE(pictures.SetPicture(menu.Get(), 101, false, ImageMenu(), imDoorExit));
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(menu.Get(), 101, FALSE, &info));
    const struct {
      int dpi;
      UINT size, gap;
    } cases[] = {{96, 16, 4}, {120, 20, 5}, {144, 24, 6}, {192, 32, 8}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.dpi << " DPI");
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, 101, 0, 0, info.dwItemData};
      ASSERT_TRUE(pictures.MeasureItem(measure, c.dpi));
      EXPECT_EQ(measure.itemWidth, c.size + c.gap);
      EXPECT_EQ(measure.itemHeight, c.size);

      // Drawn by the menu at the DPI, and the set's own picture drawn as it is: the same pixels
      // (a smaller picture stretched would blur them).
      const int side = static_cast<int>(c.size + c.gap);
      Canvas drawn(side), expected(side);
      DRAWITEMSTRUCT draw{ODT_MENU, 0, 101, ODA_DRAWENTIRE, 0, reinterpret_cast<HWND>(menu.Get()), drawn.dc.Get(),
                          RECT{0, 0, side, static_cast<int>(c.size)}, info.dwItemData};
      ASSERT_TRUE(pictures.DrawItem(draw, c.dpi));
      int width = 0, height = 0;
      // The set for this DPI must have exactly the expected size, or the pixel comparison would
      // compare different pictures.
      ImageList_GetIconSize(ImageMenu(c.dpi), &width, &height);
      ASSERT_EQ(UINT(width), c.size);
      // The reference is drawn at 0,0, so the menu must put the picture at the left of its item
      // rectangle.
      ImageList_Draw(ImageMenu(c.dpi), imDoorExit, expected.dc.Get(), 0, 0, ILD_NORMAL | ILD_TRANSPARENT);
      GdiFlush();
      int differing = 0, painted = 0;
      for (int y = 0; y < static_cast<int>(c.size); ++y)
        for (int x = 0; x < side; ++x) {
          const COLORREF a = drawn.At(x, y), b = expected.At(x, y);
          // Non-white reference pixels are counted, so an empty picture cannot pass. A channel
          // difference above 2 counts as differing.
          if (b != 0xFFFFFFu) ++painted;
          if (std::abs(GetRValue(a) - GetRValue(b)) > 2 || std::abs(GetGValue(a) - GetGValue(b)) > 2 ||
              std::abs(GetBValue(a) - GetBValue(b)) > 2)
            ++differing;
        }
      // More than a quarter of the picture must be painted, for example more than 64 of 256 pixels
      // at 96 DPI.
      EXPECT_GT(painted, static_cast<int>(c.size * c.size) / 4) << "the picture shows";
      EXPECT_EQ(differing, 0);
    }
  });
}

}  // namespace
