// Labels size themselves to their text: lines, tab stops, wrapping, alignment, shadow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Label.h"

namespace {

// Each test gets a fresh host form, built and torn down on the UI thread. Every label made with
// Make is owned by labels_, so the references Make hands out stay valid until TearDown.
class Labels : public testing::Test {
 protected:
  void SetUp() override {
    ui_.Run([&] { form_ = MakeHostForm(100, 100, 600, 400); });
  }
  void TearDown() override {
    ui_.Run([&] {
      // The labels go before the form whose window parents theirs.
      labels_.clear();
      form_.reset();
    });
  }

  // A new auto-sized label in Times New Roman 16 px with the text; returns its handle.
  template <typename L = TLabel>
  L& Make(const std::wstring& text, int x = 10, int y = 10, int w = 0) {
    // L must derive from TLabel, because the label is kept as a unique_ptr<TLabel>. Font and text
    // are set before Create, which gets width w (0 by default) and height 20. The size the tests
    // read is therefore the auto-sized one.
    return *ui_.Run([&] {
      auto label = std::make_unique<L>();
      label->SetFont(TFont(L"Times New Roman", 16, 0, RGB(0, 0, 255), CyrillicCharSet));
      label->SetText(text);
      label->Create(form_->Handle(), x, y, w, 20);
      // The raw pointer comes out of the UI thread's lambda before ownership moves into labels_,
      // which keeps it alive.
      L* raw = label.get();
      labels_.push_back(std::move(label));
      return raw;
    });
  }
  SIZE SizeOf(TLabel& label) {
    // Width and height are read on the UI thread, where the label lives.
    return ui_.Run([&] { return SIZE{label.Width(), label.Height()}; });
  }

  UiThread ui_;
  std::unique_ptr<THostForm> form_;
  std::vector<std::unique_ptr<TLabel>> labels_;
};

// With one.cy the height of one line, each case must be exactly lines × one.cy tall.
// "three\r\rone" counts the empty middle line as a line. "one\r\ntwo" is two lines, so a \n after
// a \r adds none. No line is wider than "three", and the window text keeps the breaks as given.
TEST_F(Labels, CarriageReturnsStartLinesAndTheLabelGrowsWithThem) {
  const SIZE one = SizeOf(Make(L"one"));
  const SIZE widest = SizeOf(Make(L"three"));
  // This guards the products below against a zero height, which would let every case pass.
  ASSERT_GT(one.cy, 10);
  struct Case {
    const wchar_t* text;
    int lines;
  } cases[] = {{L"one\rtwo", 2}, {L"one\rtwo\rthree", 3}, {L"three\r\rone", 3}, {L"one\r\ntwo", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lines: " << c.lines);
    TLabel& label = Make(c.text);
    const SIZE size = SizeOf(label);
    EXPECT_EQ(size.cy, c.lines * one.cy);
    EXPECT_LE(size.cx, widest.cx);
    EXPECT_EQ(WindowText(label.Handle()), c.text);
  }
}

TEST_F(Labels, TabsGoToTheFontsStandardTabStops) {
  // Both tabs stop at the same column, so the text after them ends at the same place.
  const SIZE shortStart = SizeOf(Make(L"a\tValue"));
  const SIZE longStart = SizeOf(Make(L"abc\tValue"));
  const SIZE blank = SizeOf(Make(L"a Value"));
  EXPECT_EQ(shortStart.cx, longStart.cx);
  // A tab reaches further than a blank, so the tabbed line is the wider one.
  EXPECT_GT(shortStart.cx, blank.cx);
  // In several lines the values line up as well: the widest line decides.
  const SIZE summary = SizeOf(Make(L"Mask:\tX\rFound for delete:\tX"));
  const SIZE lastLine = SizeOf(Make(L"Found for delete:\tX"));
  EXPECT_EQ(summary.cx, lastLine.cx);
}

// Longer text widens the label, and emptying it still leaves one line's height rather than zero.
TEST_F(Labels, TextChangesResizeAndEmptyKeepsOneLine) {
  TLabel& label = Make(L"short");
  const SIZE before = SizeOf(label);
  ui_.Run([&] { label.SetText(L"a much longer text than before"); });
  EXPECT_GT(SizeOf(label).cx, before.cx);
  ui_.Run([&] { label.SetText(L""); });
  EXPECT_EQ(SizeOf(label).cy, before.cy);
  // A bigger font makes a bigger label.
  ui_.Run([&] { label.SetText(L"short"); label.SetFont(TFont(L"Times New Roman", 32)); });
  EXPECT_GT(SizeOf(label).cy, before.cy);
}

// With right justification, a wider text grows to the left: the right edge stays put and the left
// moves below its starting x of 10.
TEST_F(Labels, RightAlignedLabelKeepsItsRightEdge) {
  TLabel& label = Make(L"12");
  ui_.Run([&] { label.SetAlignment(TAlignment::RightJustify); });
  const int right = ui_.Run([&] { return label.Bounds().right; });
  ui_.Run([&] { label.SetText(L"1,234,567"); });
  EXPECT_EQ(ui_.Run([&] { return label.Bounds().right; }), right);
  EXPECT_LT(ui_.Run([&] { return label.Left(); }), 10);
}

// The width is fixed at 120 with auto-size off, and auto-size then returns with wrapping on. The
// test expects the label to keep the 120 and to take at least three single-line heights for the
// long text.
TEST_F(Labels, WordWrapKeepsTheWidthAndGrowsInHeight) {
  TLabel& label = Make(L"word");
  const SIZE line = SizeOf(label);
  ui_.Run([&] {
    label.SetAutoSize(false);
    label.SetBounds(10, 10, 120, 20);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetText(L"many words that do not fit into one hundred and twenty pixels");
  });
  const SIZE wrapped = SizeOf(label);
  EXPECT_EQ(wrapped.cx, 120);
  EXPECT_GE(wrapped.cy, 3 * line.cy);
}

// A shadow of size 2 adds 2 on each axis, so a plain 50 × 19 label would read 52 × 21.
TEST_F(Labels, ShadowAddsItsSizeOnBothAxes) {
  const SIZE plain = SizeOf(Make(L"Loading"));
  auto& shadowed = Make<TRxLabel>(L"Loading");
  ui_.Run([&] {
    shadowed.SetShadowSize(2);
    shadowed.SetShadowPos(TShadowPosition::RightTop);
  });
  const SIZE size = SizeOf(shadowed);
  EXPECT_EQ(size.cx, plain.cx + 2);
  EXPECT_EQ(size.cy, plain.cy + 2);
}

}  // namespace
