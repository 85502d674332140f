// SetEditTextWithHint on a real edit field: trimming, caret, and the tooltip that appears only
// when the text does not fit.
#include <gtest/gtest.h>

#include "system/TextFormat.h"
#include "system/TextMeasure.h"
#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Edit.h"
#include "ui/common/EditHint.h"
#include "ui/common/Hints.h"

namespace {

TEST(EditTextWithHint, TrimsPlacesTheCaretAndHintsOnlyWhatDoesNotFit) {
  UiThread ui;
  struct Case {
    const char* label;
    const wchar_t* text;
    bool caretToEnd;
    const wchar_t* shown;
    int caret;
    bool hinted;
  } cases[] = {
      {"fits, caret after the first character", L"ABC", false, L"ABC", 1, false},
      {"fits, caret at the end", L"ABC", true, L"ABC", 3, false},
      {"blanks trimmed", L"  ABC \t", true, L"ABC", 3, false},
      {"empty", L"", true, L"", 0, false},
      {"too wide", L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true, L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 30, true},
      // A tooltip left from the text before is cleared by one that fits.
      {"fits again", L"AB", true, L"AB", 2, false},
  };
  ui.Run([&] {
    auto host = MakeHostForm();
    TEdit edit;
    edit.SetFont(TFont(L"Tahoma", 21, fsBold));
    edit.Create(host->Handle(), 10, 10, 151, 33);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label);
      SetEditTextWithHint(edit.Handle(), c.text, c.caretToEnd);
      EXPECT_EQ(edit.Text(), c.shown);
      EXPECT_EQ(edit.SelStart(), c.caret);
      const bool wide = TTextMeasure().Width(c.text, edit.Font().Handle()) > edit.Width();
      ASSERT_EQ(wide, c.hinted) << "the case's text no longer has the intended width";
      EXPECT_EQ(HintOf(edit.Handle()), c.hinted ? L" " + std::wstring(c.text) + L" |" : L"");
      EXPECT_EQ(ShownHintOf(edit.Handle()), c.hinted ? L" " + std::wstring(c.text) + L" " : L"");
    }
  });
}

TEST(EditTextWithHint, WidthIsMeasuredOnTheUntrimmedText) {
  UiThread ui;
  ui.Run([&] {
    auto host = MakeHostForm();
    TEdit edit;
    edit.SetFont(TFont(L"Tahoma", 21, fsBold));
    edit.Create(host->Handle(), 10, 10, 151, 33);
    // A short text padded with blanks to more than the field's width.
    std::wstring padded = L"AB";
    const TTextMeasure measure;
    while (measure.Width(padded, edit.Font().Handle()) <= edit.Width()) padded += L' ';
    SetEditTextWithHint(edit.Handle(), padded, true);
    EXPECT_EQ(edit.Text(), L"AB");
    EXPECT_EQ(HintOf(edit.Handle()), L" " + padded + L" |");
  });
}

}  // namespace
