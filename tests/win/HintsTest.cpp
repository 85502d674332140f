// Hints: the shown part of a stored hint, and the program's tooltip look.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Colors.h"
#include "ui/common/Hints.h"
#include "ui/common/Panel.h"

namespace {

// ShortHint keeps everything before the first '|' and adds no trimming, so blanks and '\r' stay. A
// bar at the start or an empty string gives an empty result. For " a | b | c" the result is " a ".
TEST(Hints, OnlyThePartBeforeTheBarIsShown) {
  const struct {
    const char* label;
    const wchar_t* stored;
    const wchar_t* shown;
  } cases[] = {
      {"blank, text, blank, bar", L" view scan results |", L" view scan results "},
      {"no bar: all of it", L"plain", L"plain"},
      {"long part after the bar", L" short | the long description", L" short "},
      {"second bar belongs to the long part", L" a | b | c", L" a "},
      {"lines kept", L" if you want to view \r more information, \r please click here |",
       L" if you want to view \r more information, \r please click here "},
      {"bar first: nothing", L"| only long", L""},
      {"empty", L"", L""},
  };
  for (const auto& c : cases) {
    // Each failure is reported with its case's label.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ShortHint(c.stored), c.shown);
  }
}

TEST(Hints, ControlsGetTheirHintInTheProgramsTooltipLook) {
  UiThread ui;
  std::unique_ptr<THostForm> form;
  std::unique_ptr<TPanel> first, second;
  ui.Run([&] {
    form = MakeHostForm();
    first = std::make_unique<TPanel>();
    // The hint is set before the window exists and must still reach the tooltip once Create runs
    // (see the check at 475).
    first->SetHint(L" set mask to search temporary files |");  // before the window exists
    first->Create(form->Handle(), 0, 0, 50, 50);
    second = std::make_unique<TPanel>();
    second->Create(form->Handle(), 60, 0, 50, 50);
    // The free SetHint on a handle has the same effect as the member.
    SetHint(second->Handle(), L" view scan results |");
  });
  // HintOf returns the stored text with its bar, while ShownHintOf returns only the part ShortHint
  // keeps.
  EXPECT_EQ(HintOf(first->Handle()), L" set mask to search temporary files |");
  EXPECT_EQ(ui.Run([&] { return ShownHintOf(first->Handle()); }), L" set mask to search temporary files ");
  EXPECT_EQ(ui.Run([&] { return ShownHintOf(second->Handle()); }), L" view scan results ");

  // One tooltip per top-level window, aqua with black Tahoma 9 pt, Cyrillic.
  const HWND tip = HintWindowOf(first->Handle());
  ASSERT_NE(tip, nullptr);
  // Both panels share one tooltip because they share one top-level form.
  EXPECT_EQ(tip, HintWindowOf(second->Handle()));
  EXPECT_EQ(ClassNameOf(tip), L"tooltips_class32");
  EXPECT_EQ(GetWindow(tip, GW_OWNER), form->Handle());
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPBKCOLOR, 0, 0)), clAqua);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPTEXTCOLOR, 0, 0)), clBlack);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
  // -12 is 9 pt at 96 DPI: 9 × 96 / 72 = 12.
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_EQ(font.lfCharSet, 204);
  EXPECT_GT(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 0);  // line breaks count

  // A changed hint replaces the text; an empty one removes the hint.
  ui.Run([&] { first->SetHint(L" close the program |"); });
  EXPECT_EQ(ui.Run([&] { return ShownHintOf(first->Handle()); }), L" close the program ");
  // Clearing the hint leaves no shown text for the first panel.
  ui.Run([&] { first->SetHint(L""); });
  EXPECT_EQ(first->Hint(), L"");
  EXPECT_EQ(ui.Run([&] { return ShownHintOf(first->Handle()); }), L"");
  // One tool is left, the second panel's, so the first panel's tool was removed rather than
  // emptied.
  EXPECT_EQ(ui.Run([&] { return static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)); }), 1);

  ui.Run([&] {
    first.reset();
    second.reset();
    form.reset();
  });
  // The tooltip is owned by the form, so it is destroyed along with it.
  EXPECT_FALSE(IsWindow(tip));
}

}  // namespace
