#include "ui/common/AboutWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Catalogue.h"
#include "resources/resource.h"
#include "system/AppMessages.h"
#include "system/ProgramValues.h"
#include "system/Shell.h"
#include "system/SystemInfo.h"
#include "system/WindowOps.h"
#include "ui/common/AboutMaker.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"

tAboutHooks DefaultAboutHooks() {
  tAboutHooks hooks;
  hooks.ClockSeconds = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return static_cast<int>(now.wSecond);
  };
  hooks.CpuMHz = [](std::stop_token stop) { return MeasureCpuMHz(stop); };
  return hooks;
}

namespace {

constexpr UINT_PTR AnimationTimerId = 1;
// Pixels of one step at 96 DPI: of the slides and the fall, and of the growth's height.
constexpr int DesignStep = 50;
constexpr int GrowthStep = 5;
constexpr DWORD FormStyle = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME;

// The integer nearest to a quotient; halves go to the even neighbour.
int RoundedRatio(int numerator, int denominator, int factor) {
  return static_cast<int>(std::nearbyint(static_cast<double>(numerator) / denominator * factor));
}

// The direction of each sliding kind: dx, dy in steps (kinds 1 to 8).
struct tSlide {
  int dx, dy;
};
constexpr tSlide Slides[10] = {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 0}};

// The About window of this thread, hidden ones included (it is hidden while it is made).
HWND AboutWindowOfThisThread() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (lstrcmpW(name, AboutWindowClass) != 0) return TRUE;
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

TAboutWindow::TAboutWindow(const TPreferences& preferences, std::wstring version, std::wstring years,
                           tAboutHooks hooks)
    : TForm(preferences), version_(std::move(version)), years_(std::move(years)), hooks_(std::move(hooks)) {}

int TAboutWindow::ClockSeconds() const { return hooks_.ClockSeconds ? hooks_.ClockSeconds() : 0; }

void TAboutWindow::AfterStep(DWORD waitMs) const {
  if (hooks_.AfterStep) hooks_.AfterStep(waitMs);
}

UINT TAboutWindow::PauseMs() const { return std::max<UINT>(hooks_.PauseMs, USER_TIMER_MINIMUM); }

TAboutWindow::~TAboutWindow() {
  // A measurement still under way is told to stop, so the window thread waits no longer than
  // the measurement takes to notice.
  cpuMeasure_.request_stop();
  if (cpuMeasure_.joinable()) cpuMeasure_.join();
}

void TAboutWindow::CreateAbout(HWND owner) {
  SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clBlack));
  SetKeyPreview(true);
  const tWindowPos at = CentreInWorkArea(FormWidth, FormHeight);
  CreateForm(owner, FormStyle, FormExStyle, FormWidth, FormHeight, at.Left, at.Top);
  if (Handle()) PrepareEntry();
}

void TAboutWindow::CreateControls() {
  const HWND form = Handle();
  SetText(L" About");
  GradientCaption().SetActive(true);
  GradientCaption().SetStartColor(clLime);
  GradientCaption().SetFont(CyrillicFont(L"Trebuchet MS", 19, fsBold, clWhite));

  pnlMain.SetBevelInner(TBevelCut::Lowered);
  pnlMain.SetBorderWidth(5);
  pnlMain.SetAlign(TAlign::Client);
  pnlMain.Create(form, 0, 0, FormWidth, FormHeight);
  CreateTitleRows();
  CreateLinkRows();
  CreateInformationRows();
  // The window opens with the focus on Close, not on a link that would leave the program.
  SetActiveControl(btnClose.Handle());
}

// The icon and the title with the version row under it.
void TAboutWindow::CreateTitleRows() {
  const HWND main = pnlMain.Handle();
  pnlIconTitle.CreatePlain(main, TAlign::Top, 0, 0, FormWidth, 64);
  imgIcon.SetAlign(TAlign::Left);
  imgIcon.Create(pnlIconTitle.Handle(), 0, 0, 64, 64);
  pnlTitle.CreatePlain(pnlIconTitle.Handle(), TAlign::Client, 64, 0, FormWidth - 64, 64);
  pnlVersion.CreatePlain(pnlTitle.Handle(), TAlign::Bottom, 0, 48, FormWidth - 64, 16);
  lblTitle.SetFont(CyrillicFont(L"Times New Roman", 37, fsBold, clPurple));
  lblTitle.SetShadowColor(clWhite);
  lblTitle.SetShadowSize(2);
  lblTitle.SetShadowPos(TShadowPosition::RightTop);
  lblTitle.SetAutoSize(false);
  lblTitle.SetAlignment(TAlignment::Center);
  lblTitle.SetLayout(TTextLayout::Center);
  lblTitle.SetAlign(TAlign::Client);
  lblTitle.Create(pnlTitle.Handle(), 0, 0, FormWidth - 64, 48, idTitle);
  lblVersion.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clNavy));
  lblVersion.SetAlign(TAlign::Right);
  lblVersion.Create(pnlVersion.Handle(), 0, 0, 0, 16, idVersion);
  lblVM.SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clMaroon));
  lblVM.SetShadowColor(clWhite);
  lblVM.SetLayout(TTextLayout::Bottom);
  lblVM.SetAlign(TAlign::Right);
  lblVM.SetText(L"v.m");
  lblVM.Create(pnlVersion.Handle(), 0, 0, 0, 16);

  lblNull.SetAutoSize(false);
  lblNull.SetAlign(TAlign::Top);
  lblNull.Create(main, 0, 64, FormWidth, 13);
}

// The copyright line, centred in its row by the spacer in front of it, and the mail link.
void TAboutWindow::CreateLinkRows() {
  const HWND main = pnlMain.Handle();
  pnlCopyright.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clBlue));
  pnlCopyright.CreatePlain(main, TAlign::Top, 0, 77, FormWidth, 16);
  lblDisp.SetAutoSize(false);
  lblDisp.SetAlign(TAlign::Left);
  lblDisp.Create(pnlCopyright.Handle(), 0, 0, 0, 16);
  lblCopyright.SetShadowColor(clWhite);
  lblCopyright.SetShadowPos(TShadowPosition::RightTop);
  lblCopyright.SetFontColorMove(clBlue);
  lblCopyright.SetFontStyleMove(fsBold | fsUnderline);
  lblCopyright.SetShadowColorMove(clWhite);
  lblCopyright.SetAlign(TAlign::Left);
  lblCopyright.OnClick = [this](TWindow&) { lblCopyrightClick(); };
  MakeLink(lblCopyright);
  lblCopyright.Create(pnlCopyright.Handle(), 0, 0, 0, 16, idCopyright);
  lblEnd.SetAutoSize(false);
  lblEnd.SetAlign(TAlign::Left);
  lblEnd.Create(pnlCopyright.Handle(), 0, 0, 5, 16);

  lblMail.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clNavy));
  lblMail.SetShadowColor(clWhite);
  lblMail.SetShadowPos(TShadowPosition::RightTop);
  lblMail.SetFontColorMove(clNavy);
  lblMail.SetFontStyleMove(fsBold | fsUnderline);
  lblMail.SetShadowColorMove(clWhite);
  lblMail.SetAutoSize(false);
  lblMail.SetAlignment(TAlignment::Center);
  lblMail.OnClick = [this](TWindow&) { lblMailClick(); };
  MakeLink(lblMail);
  lblMail.Create(main, 166, 104, 119, 16, idMail);
}

// The information rows and the Close button at the bottom.
void TAboutWindow::CreateInformationRows() {
  const HWND main = pnlMain.Handle();
  pnlInformation.CreatePlain(main, TAlign::Bottom, 0, FormHeight - 41, FormWidth, 41);
  const HWND information = pnlInformation.Handle();
  bvlInformation.SetShape(TBevelShape::TopLine);
  bvlInformation.SetStyle(TBevelCut::Raised);
  bvlInformation.SetAlign(TAlign::Top);
  bvlInformation.Create(information, 0, 0, FormWidth, 2);
  lblWindows.SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clBlue));
  lblWindows.SetAutoSize(false);
  lblWindows.SetAlign(TAlign::Top);
  lblWindows.Create(information, 0, 2, FormWidth, 13, idWindows);
  pnlClose.CreatePlain(information, TAlign::Right, FormWidth - 75, 15, 75, 26);
  pnlLines.CreatePlain(information, TAlign::Client, 0, 15, FormWidth - 75, 26);
  lblInfo.SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clNavy));
  lblInfo.SetAutoSize(false);
  lblInfo.SetAlign(TAlign::Top);
  lblInfo.Create(pnlLines.Handle(), 0, 0, FormWidth - 75, 13, idInfo);
  lblLicense.SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clTeal));
  lblLicense.SetAutoSize(false);
  lblLicense.SetAlign(TAlign::Top);
  lblLicense.Create(pnlLines.Handle(), 0, 13, FormWidth - 75, 13, idLicense);

  btnClose.SetFont(CyrillicFont(L"MS Sans Serif", 11, fsBold, clRed));
  btnClose.SetFontColorMove(clFuchsia);
  btnClose.SetFontStyleMove(fsBold);
  btnClose.SetText(L"Close");
  btnClose.ModalResult = mrCancel;
  btnClose.Create(pnlClose.Handle(), 0, 1, 75, 25, idClose);
}

void TAboutWindow::MakeLink(TLabel& label) {
  // Reached with Tab; Space (the label's own key) and Enter (EnterPressed) follow it.
  label.SetTabStop(true);
  label.OnAccessible = [this](TAccessibleItem& item) {
    item.Role = ROLE_SYSTEM_LINK;
    item.State |= STATE_SYSTEM_LINKED;
    item.DefaultAction = Tr(msgAccJump);
  };
}

bool TAboutWindow::EnterPressed() {
  const HWND focused = GetFocus();
  if (focused != lblCopyright.Handle() && focused != lblMail.Handle()) return false;
  TWindow::FromHandle(focused)->Click();
  return true;
}

void TAboutWindow::FormCreate() {
  // The sound plays while the window opens.
  PlayResourceSound(L"OrvoAbout");
  CreateControls();
  animationKind_ = (ClockSeconds() % 60 + 60) % 60 % 10;
  StartCpuMeasure();
  // Cursors and hints.
  for (TWindow* control : {static_cast<TWindow*>(this), static_cast<TWindow*>(&pnlMain),
                           static_cast<TWindow*>(&pnlIconTitle), static_cast<TWindow*>(&pnlTitle),
                           static_cast<TWindow*>(&pnlVersion), static_cast<TWindow*>(&pnlCopyright),
                           static_cast<TWindow*>(&pnlInformation), static_cast<TWindow*>(&pnlLines),
                           static_cast<TWindow*>(&pnlClose)})
    control->SetCursor(crArrow3D);
  lblCopyright.SetCursor(crHand3D);
  lblMail.SetCursor(crHand3D);
  btnClose.SetCursor(crHand3D);
  lblCopyright.SetHint(L" open «main home page» |");
  lblMail.SetHint(L" come in contact |");
  btnClose.SetHint(L" close application |");
  // The pictures and texts.
  FillTexts();
}

void TAboutWindow::StartCpuMeasure() {
  // The measurement waits half a second; the window moves in meanwhile. The thread touches
  // nothing of the window but the value and a posted note, and the destructor stops it and
  // waits for it.
  cpuMeasure_ = std::jthread([this, measure = hooks_.CpuMHz, window = Handle()](std::stop_token stop) {
    double mhz = 0;
    try {
      if (measure) mhz = measure(stop);
    } catch (...) {
      mhz = 0;  // the line shows no clock rather than the program ending
    }
    measuredMHz_ = mhz;
    PostMessageW(window, WM_APP_ABOUT_CPU_MEASURED, 0, 0);
  });
}

void TAboutWindow::PrepareEntry() {
  // The target (centred by the designed client size), the horizontal step of the diagonal
  // slides, the full height; all in the pixels of the window's DPI.
  stepY_ = Scale(DesignStep);
  const tWindowPos target = CentreInWorkArea(Scale(FormWidth), Scale(FormHeight));
  targetLeft_ = target.Left;
  targetTop_ = target.Top;
  // A window centred against the top or left edge still has to move: each step is at least a pixel.
  stepX_ = targetTop_ > 0 ? std::max(1, RoundedRatio(targetLeft_, targetTop_, stepY_)) : stepY_;
  fullClientHeight_ = ClientHeight();
  // Where the entry movement begins.
  PlaceAtStart();
}

void TAboutWindow::ShowIcon() {
  const int side = Scale(48);
  UniqueIcon icon(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SCOURLY), IMAGE_ICON, side, side, 0)));
  if (icon) imgIcon.SetBitmap(DrawIconScaled(icon.Get(), imgIcon.Handle(), true));
}

void TAboutWindow::FormDpiChanged() {
  ShowIcon();
  // Taken to another monitor once it is in place: the roll-up starts from the height there.
  if (motion_ == TMotion::None && !closing_) fullClientHeight_ = ClientHeight();
  stepY_ = Scale(DesignStep);
}

void TAboutWindow::FillTexts() {
  ShowIcon();
  lblTitle.SetText(ProgramTitle);
  lblVersion.SetText(version_);
  pnlVersion.Realign();
  lblCopyright.SetText(CopyrightLine(years_));
  lblMail.SetText(MakerContactText);
  lblLicense.SetText(MakerTermsLine);
  const TWindowsVersion windows = DetectWindowsVersion();
  lblWindows.SetText(WindowsLine(windows.Name, windows.Build, windows.ServicePack));
}

void TAboutWindow::FillProcessorLine(double mhz) {
  // A system value that cannot be read leaves its part of the line empty; the window opens anyway.
  tWindowsVersionEx info;
  GetSystemInformation(info);
  const std::wstring thousands = UserThousandSeparator(), point = UserDecimalPoint();
  lblInfo.SetText(ProcessorLine(info, mhz, MemoryText(TotalPhysicalMemory(), thousands, point), thousands, point));
}

void TAboutWindow::PlaceAtStart() {
  const tWorkArea area = GetWorkArea();
  const int w = Width(), h = Height();
  const int waw = area.Width(), wah = area.Height();
  switch (animationKind_) {
    case 0:
      SetPosition(targetLeft_, targetTop_);
      SetClientSize(ClientWidth(), 1);
      break;
    case 1: SetPosition(targetLeft_, NegAbs(h)); break;
    case 2: SetPosition(waw, NegAbs(h)); break;
    case 3: SetPosition(waw, targetTop_); break;
    case 4: SetPosition(waw, wah); break;
    case 5: SetPosition(targetLeft_, wah); break;
    case 6: SetPosition(NegAbs(w), wah); break;
    case 7: SetPosition(NegAbs(w), targetTop_); break;
    case 8: SetPosition(NegAbs(w), NegAbs(h)); break;
    case 9:
      fullWidth_ = w;
      fullHeight_ = h;
      stepY_ = Scale(GrowthStep);
      stepX_ = std::max(1, RoundedRatio(fullWidth_, fullHeight_, stepY_));
      SetSize(SystemMetricForDpi(SM_CXMIN, Dpi()), SystemMetricForDpi(SM_CYMIN, Dpi()));
      break;
    default:
      break;
  }
}

void TAboutWindow::FormActivate() {
  // Activations while the window moves or closes change nothing.
  if (motion_ != TMotion::None || closing_) return;
  SetText(L" About for «" + ReplaceExtension(FileNameOf(ExecutablePath()), L"» ..."));
  lblDisp.SetSize(std::max(0, (pnlCopyright.Width() - lblCopyright.Width()) / 2), lblDisp.Height());
  pnlCopyright.Realign();
  BeginEntry();
}

void TAboutWindow::StepTo(int left, int top) {
  SetPosition(left, top);
  AfterStep(PauseMs());
}

void TAboutWindow::HoldLayout(bool hold) {
  // While the window rolls, its contents keep their designed place and the frame uncovers or
  // covers them: laying them out again at every pixel would only cost time.
  if (hold) {
    pnlMain.SetAlign(TAlign::None);
    pnlMain.SetBounds(0, 0, ClientWidth(), fullClientHeight_);
  } else {
    pnlMain.SetAlign(TAlign::Client);
  }
}

// Paints what the last step uncovered, children included, before the next step.
void TAboutWindow::RepaintNow() {
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TAboutWindow::Recentre() {
  const tWindowPos at = CentreInWorkArea(Width(), Height());
  targetLeft_ = at.Left;
  targetTop_ = at.Top;
  SetPosition(at.Left, at.Top);
}

void TAboutWindow::BeginEntry() {
  if (animationKind_ == 0) {
    // Unrolls downwards from the current height, repainting each step without a pause.
    HoldLayout(true);
    for (int height = ClientHeight(); height <= fullClientHeight_ && Handle(); ++height) {
      SetClientSize(ClientWidth(), height);
      RepaintNow();
      AfterStep(0);
    }
    HoldLayout(false);
    return;
  }
  motion_ = TMotion::Entering;
  // The timer's message comes only when no other waits, so the window thread paints and takes
  // input between the steps.
  if (EntryStep())
    SetTimer(Handle(), AnimationTimerId, PauseMs(), nullptr);
  else
    EndMotion();
}

bool TAboutWindow::EntryStep() {
  if (animationKind_ == 9) {
    // Grows from the current size, staying centred.
    Recentre();
    const int width = Width(), height = Height();
    if (width + stepX_ > fullWidth_ || height + stepY_ > fullHeight_) {
      SetSize(fullWidth_, fullHeight_);
      Recentre();
      stepY_ = Scale(DesignStep);
      return false;
    }
    SetSize(width + stepX_, height + stepY_);
    AfterStep(PauseMs());
    return true;
  }
  const tSlide slide = Slides[animationKind_];
  const int left = Left() + slide.dx * stepX_;
  const int top = Top() + slide.dy * stepY_;
  // Vertical and diagonal kinds end by the top, horizontal ones by the left.
  const bool past = slide.dy > 0   ? top > targetTop_
                    : slide.dy < 0 ? top < targetTop_
                    : slide.dx < 0 ? left < targetLeft_
                                   : left > targetLeft_;
  if (past) {
    SetPosition(slide.dx != 0 ? targetLeft_ : Left(), slide.dy != 0 ? targetTop_ : Top());
    return false;
  }
  StepTo(left, top);
  return true;
}

void TAboutWindow::BeginExit() {
  closing_ = true;
  if (animationKind_ == 0) {
    // Rolls up to one pixel, repainting each step without a pause.
    HoldLayout(true);
    for (int height = fullClientHeight_; height >= 1 && Handle(); --height) {
      SetClientSize(ClientWidth(), height);
      RepaintNow();
      AfterStep(0);
    }
    left_ = true;
    return;
  }
  motion_ = TMotion::Leaving;
  if (ExitStep())
    SetTimer(Handle(), AnimationTimerId, PauseMs(), nullptr);
  else
    EndMotion();
}

bool TAboutWindow::ExitStep() {
  // Falls off the bottom of the screen.
  if (Top() >= GetSystemMetrics(SM_CYSCREEN)) return false;
  StepTo(Left(), Top() + stepY_);
  return true;
}

void TAboutWindow::AnimationTimer() {
  const bool more = motion_ == TMotion::Entering ? EntryStep() : motion_ == TMotion::Leaving && ExitStep();
  if (!more) EndMotion();
}

void TAboutWindow::EndMotion() {
  KillTimer(Handle(), AnimationTimerId);
  const TMotion ended = motion_;
  motion_ = TMotion::None;
  if (ended == TMotion::Leaving) {
    left_ = true;
    Close();
  } else if (ended == TMotion::Entering && closeWanted_) {
    closeWanted_ = false;
    Close();
  }
}

bool TAboutWindow::FormCloseQuery() {
  if (left_) return true;
  if (motion_ == TMotion::Entering) closeWanted_ = true;
  if (motion_ == TMotion::None) BeginExit();
  return left_;
}

bool TAboutWindow::EscapePressed() {
  Close();
  return true;
}

void TAboutWindow::lblCopyrightClick() { OpenDocument(MakerHomePage); }

void TAboutWindow::lblMailClick() { SendMailTo(MakerMailAddress); }

LRESULT TAboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      // The roll-up and the growth need sizes below the system's smallest tracking size.
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = POINT{1, 1};
      return 0;
    }
    case WM_EXITSIZEMOVE:
      KeepInsideWorkArea();
      break;
    case WM_TIMER:
      if (wParam != AnimationTimerId) break;
      AnimationTimer();
      return 0;
    case WM_APP_ABOUT_CPU_MEASURED:
      FillProcessorLine(measuredMHz_);
      return 0;
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

void ShowAbout(const TPreferences& preferences, const std::wstring& version, const std::wstring& years,
               tAboutHooks hooks) {
  if (const HWND open = AboutWindowOfThisThread()) {
    SetForegroundWindow(open);
    return;
  }
  TAboutWindow form(preferences, version, years, std::move(hooks));
  form.CreateAbout(GetActiveWindow());
  form.ShowModal();
}
