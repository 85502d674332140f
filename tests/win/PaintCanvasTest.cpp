// The off-screen canvas a form's windows share: each paint shows only its own window's pixels,
// whatever a larger window painted on the canvas before it; the caption measurer's canvases
// measure as the screen does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "system/TextMeasure.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Label.h"
#include "ui/common/Panel.h"
#include "ui/main/CaptionMeasurer.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255), Green = RGB(0, 128, 0);

// Pixels of the window's client area for which test holds, and all of them.
template <typename Test>
std::pair<int, int> CountPixels(HWND window, Test&& test) {
  WindowDC dc(window);
  RECT client{};
  GetClientRect(window, &client);
  int matching = 0, all = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x, ++all) matching += test(GetPixel(dc.Get(), x, y)) ? 1 : 0;
  return {matching, all};
}

TEST(PaintCanvas, EachPaintShowsOnlyItsOwnWindowAfterALargerOne) {
  UiThread ui;
  std::unique_ptr<THostForm> form;
  TPanel red, blue, green;
  TLabel label;
  ui.Run([&] {
    form = MakeHostForm(100, 100, 500, 300);
    auto panel = [&](TPanel& p, COLORREF color, int x, int y, int w, int h) {
      p.SetBevelOuter(TBevelCut::None);
      p.SetColor(color);
      p.CreatePlain(form->Handle(), TAlign::None, x, y, w, h);
    };
    panel(red, Red, 0, 0, 480, 200);
    panel(blue, Blue, 0, 220, 60, 20);
    panel(green, Green, 100, 220, 200, 40);
    label.SetTransparent(true);
    label.SetFont(TFont(L"Tahoma", 16, 0, RGB(0, 0, 0), CyrillicCharSet));
    label.SetText(L"Wg Жщ");
    label.Create(green.Handle(), 4, 4, 0, 20);
    // The large window first, then the small ones, each painted at once.
    for (TWindow* w : {static_cast<TWindow*>(&red), static_cast<TWindow*>(&blue), static_cast<TWindow*>(&green),
                       static_cast<TWindow*>(&label)}) {
      w->Invalidate();
      w->Update();
    }
  });
  const auto [blues, bluePixels] = ui.Run([&] { return CountPixels(blue.Handle(), [](COLORREF c) { return c == Blue; }); });
  EXPECT_EQ(blues, bluePixels);
  // The label: its parent's green behind black text (smoothed towards green), never red.
  const auto [clean, labelPixels] = ui.Run([&] {
    return CountPixels(label.Handle(), [](COLORREF c) { return GetRValue(c) == 0 && GetBValue(c) == 0; });
  });
  EXPECT_GT(labelPixels, 0);
  EXPECT_EQ(clean, labelPixels);
  const auto [greens, _] = ui.Run([&] { return CountPixels(label.Handle(), [](COLORREF c) { return c == Green; }); });
  EXPECT_GT(greens, labelPixels / 2);
  EXPECT_LT(greens, labelPixels);  // and the text is there
  ui.Run([&] { form.reset(); });
}

// A text's width on the desktop window's own canvas: the screen's.
int ScreenWidth(std::wstring_view text, HFONT font) {
  const HWND desktop = GetDesktopWindow();
  const HDC screen = GetWindowDC(desktop);
  const HGDIOBJ previous = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(screen, previous);
  ReleaseDC(desktop, screen);
  return size.cx;
}

// Both measurers of the program (the scan's captions, the windows' texts) measure as the screen
// does.
TEST(PaintCanvas, TheMeasurersMeasureAsTheScreenDoes) {
  UiThread ui;
  ui.Run([] {
    UniqueFont folder(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, L"Times New Roman"));
    UniqueFont file(CreateFontW(-26, 0, 0, 0, FW_BOLD, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, L"MS Sans Serif"));
    TCaptionMeasurer measurer(folder.Get(), file.Get());
    EXPECT_GT(measurer.WidestCharacter(TCaptionFont::FileEntry), measurer.WidestCharacter(TCaptionFont::FolderHeader));
    for (const wchar_t* text : {L"", L"   ~build.tmp", L"C:\\Users\\bench\\Temp\\", L"   Отчёт.bak", L"WWWWWWWW iiiiiiii"}) {
      SCOPED_TRACE(testing::Message() << std::wstring(text).size() << " characters");
      const TTextMeasure measure;
      EXPECT_EQ(measurer.TextWidth(text, TCaptionFont::FolderHeader), ScreenWidth(text, folder.Get()));
      EXPECT_EQ(measurer.TextWidth(text, TCaptionFont::FileEntry), ScreenWidth(text, file.Get()));
      EXPECT_EQ(measure.Width(text, folder.Get()), ScreenWidth(text, folder.Get()));
      EXPECT_EQ(measure.Width(text, file.Get()), ScreenWidth(text, file.Get()));
    }
  });
}

}  // namespace
