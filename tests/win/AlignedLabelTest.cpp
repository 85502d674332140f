// Auto-sized labels that are aligned in their parent: the alignment decides the dimension it
// owns and the text the other one, so a text change that keeps the size moves nothing (the scan
// counters change their text many times a second while the worker waits).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Label.h"

namespace {

// Counts the position changes a window receives.
LRESULT CALLBACK CountMoves(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR counter) {
  if (message == WM_WINDOWPOSCHANGED) ++*reinterpret_cast<int*>(counter);
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST(AlignedLabels, TheAlignmentOwnsItsDimensionAndAnUnchangedSizeMovesNothing) {
  struct Case {
    const char* label;
    TAlign align;
    bool widthFromText, heightFromText;
  } cases[] = {
      {"left", TAlign::Left, true, false},
      {"right", TAlign::Right, true, false},
      {"top", TAlign::Top, false, true},
      {"bottom", TAlign::Bottom, false, true},
  };
  UiThread ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<THostForm> form;
    std::unique_ptr<TLabel> owned = std::make_unique<TLabel>(), ownedSibling = std::make_unique<TLabel>();
    TLabel& label = *owned;
    TLabel& sibling = *ownedSibling;
    int moves = 0;
    const SIZE client{400, 60};
    ui.Run([&] {
      form = MakeHostForm(100, 100, client.cx, client.cy);
      label.SetFont(TFont(L"Tahoma", 19, fsBold, RGB(0, 0, 128), RUSSIAN_CHARSET));
      label.SetLayout(TTextLayout::Center);
      label.SetAlign(c.align);
      label.SetText(L"0");
      label.Create(form->Handle(), 0, 0, 10, 26);
      sibling.SetAlign(c.align);
      sibling.SetText(L"next");
      sibling.Create(form->Handle(), 0, 0, 10, 26);
      SetWindowSubclass(label.Handle(), CountMoves, 1, reinterpret_cast<DWORD_PTR>(&moves));
    });
    const SIZE text = ui.Run([&] {
      label.SetText(L"123,456");
      return SIZE{label.Width(), label.Height()};
    });
    const RECT siblingBefore = ui.Run([&] { return sibling.Bounds(); });
    if (c.widthFromText) {
      EXPECT_GT(text.cx, 40);
      EXPECT_LT(text.cx, client.cx / 2);
      EXPECT_EQ(text.cy, client.cy) << "the height is the alignment's";
    } else {
      EXPECT_EQ(text.cx, client.cx) << "the width is the alignment's";
      EXPECT_GT(text.cy, 10);
      EXPECT_LT(text.cy, client.cy / 2);
    }

    // The same text, and another one of the same size: nothing moves, neither label nor sibling.
    moves = 0;
    ui.Run([&] {
      label.SetText(L"123,456");
      label.SetText(L"654,321");
    });
    EXPECT_EQ(moves, 0);
    const RECT siblingAfter = ui.Run([&] { return sibling.Bounds(); });
    EXPECT_TRUE(EqualRect(&siblingBefore, &siblingAfter));

    // A longer text grows the text's dimension only, and the sibling makes room.
    const SIZE longer = ui.Run([&] {
      label.SetText(L"123,456,789,012");
      return SIZE{label.Width(), label.Height()};
    });
    if (c.widthFromText) {
      EXPECT_GT(longer.cx, text.cx);
      EXPECT_EQ(longer.cy, client.cy);
      const RECT moved = ui.Run([&] { return sibling.Bounds(); });
      EXPECT_FALSE(EqualRect(&siblingBefore, &moved));
    } else {
      EXPECT_EQ(longer.cx, client.cx);
      EXPECT_EQ(longer.cy, text.cy);
    }
    ui.Run([&] {
      RemoveWindowSubclass(label.Handle(), CountMoves, 1);
      owned.reset();
      ownedSibling.reset();
      form.reset();
    });
  }
}

}  // namespace
