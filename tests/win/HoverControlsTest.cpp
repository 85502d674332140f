// Hover look of THoverLabel, THoverShadowLabel and THoverButton, driven by the real pointer: the
// pointer is placed over the control (a move message reports it there) and then moved away, so
// the system reports the leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/win/support/HostForm.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"
#include "ui/common/HoverControls.h"

namespace {

enum class Kind { Label, RxLabel, BitBtn };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Label: return "THoverLabel";
    case Kind::RxLabel: return "THoverShadowLabel";
    case Kind::BitBtn: return "THoverButton";
  }
  return "?";
}

void PrintTo(Kind kind, std::ostream* out) { *out << KindName(kind); }

// What the control looks like at one moment.
struct Look {
  COLORREF color;
  TFontStyles style;
  COLORREF shadow;  // 0 for controls without a shadow
  bool operator==(const Look& o) const { return color == o.color && style == o.style && shadow == o.shadow; }
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << "{color " << std::hex << look.color << ", style " << int(look.style) << ", shadow " << look.shadow
             << std::dec << "}";
}

// Puts the pointer at (x, y), moved by the window thread: Wine passes over the echoes of the
// pointer moves a thread made itself, but an echo of another thread's move may reach the window
// thread after a later move and put the pointer back.
void PointerTo(UiThread& ui, int x, int y) {
  ui.Run([&] { SetCursorPos(x, y); });
}

// One hover control on a host form, living on the window thread.
class HoverFixture {
 public:
  HoverFixture(UiThread& ui, Kind kind) : ui_(ui), kind_(kind) {
    ui_.Run([&] {
      form_ = MakeHostForm(200, 200, 300, 120);
      switch (kind_) {
        case Kind::Label: label_ = std::make_unique<THoverLabel>(); break;
        case Kind::RxLabel: rxLabel_ = std::make_unique<THoverShadowLabel>(); break;
        case Kind::BitBtn: button_ = std::make_unique<THoverButton>(); break;
      }
      Control().SetText(L"Hover over me");
      Control().Create(form_->Handle(), 20, 20, 150, 30);
    });
  }
  ~HoverFixture() {
    ui_.Run([&] {
      label_.reset();
      rxLabel_.reset();
      button_.reset();
      form_.reset();
    });
  }

  TWindow& Control() {
    if (label_) return *label_;
    if (rxLabel_) return *rxLabel_;
    return *button_;
  }
  HWND Handle() { return Control().Handle(); }

  // Sets what a window's layout would set: the normal font colour and style, the shadow, and
  // the hover properties.
  void Configure(COLORREF color, TFontStyles style, COLORREF moveColor, TFontStyles moveStyle, COLORREF shadow = 0,
                 COLORREF moveShadow = 0) {
    ui_.Run([&] {
      Control().SetFontColor(color);
      Control().SetFontStyle(style);
      if (label_) {
        label_->SetFontColorMove(moveColor);
        label_->SetFontStyleMove(moveStyle);
      } else if (rxLabel_) {
        rxLabel_->SetFontColorMove(moveColor);
        rxLabel_->SetFontStyleMove(moveStyle);
        rxLabel_->SetShadowColor(shadow);
        rxLabel_->SetShadowColorMove(moveShadow);
      } else {
        button_->SetFontColorMove(moveColor);
        button_->SetFontStyleMove(moveStyle);
      }
    });
  }

  Look Current() {
    return ui_.Run([&] {
      return Look{Control().Font().Color(), Control().Font().Style(), rxLabel_ ? rxLabel_->ShadowColor() : 0};
    });
  }
  bool Inside() {
    return ui_.Run([&] { return Control().MouseInside(); });
  }

  // Pointer onto the control's middle; the move message there is the one the pointer makes.
  // The window thread moves the pointer: under Wine the echo of a move made by another thread
  // may reach the window after a later move and put the pointer back (see PointerTo).
  void Enter() {
    const RECT rect = ScreenRect(Handle());
    PointerTo(ui_, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageW(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2));
    ASSERT_TRUE(WaitFor([&] { return Inside(); })) << KindName(kind_) << ": no enter";
  }
  // Pointer far away; the system reports the leave by itself.
  void Leave() {
    PointerTo(ui_, 5, 5);
    ASSERT_TRUE(WaitFor([&] { return !Inside(); })) << KindName(kind_) << ": no leave";
  }

 private:
  UiThread& ui_;
  Kind kind_;
  std::unique_ptr<THostForm> form_;
  std::unique_ptr<THoverLabel> label_;
  std::unique_ptr<THoverShadowLabel> rxLabel_;
  std::unique_ptr<THoverButton> button_;
};

class HoverControls : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { PointerTo(ui_, 5, 5); }
  UiThread ui_;
};

// Each row: the normal look a layout sets, the hover settings, and the look expected while hovered.
struct HoverCase {
  const char* label;
  Look normal;
  COLORREF moveColor;
  TFontStyles moveStyle;
  COLORREF moveShadow;
  Look hovered;
};

TEST_P(HoverControls, EnterShowsHoverLookAndLeaveRestoresTheCapturedOne) {
  const Kind kind = GetParam();
  const bool rx = kind == Kind::RxLabel;
  const HoverCase cases[] = {
      {"red bold button turning teal", {clRed, fsBold, rx ? clWhite : 0}, clTeal, fsBold, rx ? clBlack : 0,
       {clTeal, fsBold, rx ? clBlack : 0}},
      {"same colour under the mouse: only underline added", {clNavy, fsBold, rx ? clWhite : 0}, clNavy,
       fsBold | fsUnderline, rx ? clWhite : 0, {clNavy, fsBold | fsUnderline, rx ? clWhite : 0}},
      {"plain text turning bold italic fuchsia", {clGreen, 0, rx ? clYellow : 0}, clFuchsia, fsBold | fsItalic,
       rx ? clAqua : 0, {clFuchsia, fsBold | fsItalic, rx ? clAqua : 0}},
  };
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(std::string(KindName(kind)) + ": " + c.label);
    HoverFixture control(ui_, kind);
    control.Configure(c.normal.color, c.normal.style, c.moveColor, c.moveStyle, c.normal.shadow, c.moveShadow);
    ASSERT_EQ(control.Current(), c.normal);
    control.Enter();
    EXPECT_EQ(control.Current(), c.hovered);
    control.Leave();
    EXPECT_EQ(control.Current(), c.normal);
  }
}

TEST_P(HoverControls, ColourChangedWhileHoveredIsReplacedByTheCapturedOneOnLeave) {
  const Kind kind = GetParam();
  HoverFixture control(ui_, kind);
  control.Configure(clRed, fsBold, clTeal, fsBold, clWhite, clBlack);
  control.Enter();
  ui_.Run([&] { control.Control().SetFontColor(clOlive); });
  control.Leave();
  EXPECT_EQ(control.Current().color, clRed) << KindName(kind);
}

TEST_P(HoverControls, UnsetHoverPropertiesShowWhiteInTheConstructionStyle) {
  const Kind kind = GetParam();
  HoverFixture control(ui_, kind);
  // The layout makes the text bold but sets no hover property: the hover style stays the one
  // of construction (plain).
  ui_.Run([&] {
    control.Control().SetFontColor(clMaroon);
    control.Control().SetFontStyle(fsBold);
  });
  const Look before = control.Current();
  control.Enter();
  const Look hovered = control.Current();
  EXPECT_EQ(hovered.color, clWhite) << KindName(kind);
  EXPECT_EQ(hovered.style, 0) << KindName(kind);
  if (kind == Kind::RxLabel) {
    EXPECT_EQ(before.shadow, clWhite);
    EXPECT_EQ(hovered.shadow, clBlack);
  }
  control.Leave();
  EXPECT_EQ(control.Current(), before) << KindName(kind);
}

TEST_P(HoverControls, EnterLeaveEnterLeaveEndsInTheFirstLook) {
  const Kind kind = GetParam();
  HoverFixture control(ui_, kind);
  control.Configure(clBlue, fsBold, clBlue, fsBold | fsUnderline, clWhite, clWhite);
  const Look before = control.Current();
  control.Enter();
  const Look firstHover = control.Current();
  control.Leave();
  control.Enter();
  EXPECT_EQ(control.Current(), firstHover) << KindName(kind);
  control.Leave();
  EXPECT_EQ(control.Current(), before) << KindName(kind);
}

TEST_P(HoverControls, ConstructionDefaults) {
  const Kind kind = GetParam();
  HoverFixture control(ui_, kind);
  const auto [cursor, colorMove, styleMove] = ui_.Run([&] {
    TWindow& window = control.Control();
    if (auto* l = dynamic_cast<THoverLabel*>(&window)) return std::tuple(l->Cursor(), l->FontColorMove(), l->FontStyleMove());
    if (auto* r = dynamic_cast<THoverShadowLabel*>(&window))
      return std::tuple(r->Cursor(), r->FontColorMove(), r->FontStyleMove());
    auto& b = dynamic_cast<THoverButton&>(window);
    return std::tuple(b.Cursor(), b.FontColorMove(), b.FontStyleMove());
  });
  EXPECT_EQ(cursor, crHand3D);
  EXPECT_EQ(colorMove, clWhite);
  EXPECT_EQ(styleMove, 0);
}

INSTANTIATE_TEST_SUITE_P(All, HoverControls, testing::Values(Kind::Label, Kind::RxLabel, Kind::BitBtn),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(KindName(info.param)); });

}  // namespace
