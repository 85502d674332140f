#pragma once
// The About window: the program's icon, title and version, the maker's copyright and contact
// lines, one line about Windows and one about the processor and memory. It plays a sound when
// it opens, flies, slides, unrolls or grows into place in one of ten ways chosen by the clock's
// seconds, and falls off the screen or rolls up when it closes.
#include <atomic>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "app/Preferences.h"
#include "system/Handles.h"
#include "ui/common/Form.h"
#include "ui/common/HoverControls.h"
#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/Panel.h"

// The window class name, so tests and tools can find the window.
inline constexpr const wchar_t* AboutWindowClass = L"TfrmAbout";

// What the window takes from the clock and the processor, what it tells of each animation step,
// and the pause between paced steps; tests give their own to choose a movement, to watch it and
// to run it quickly.
struct tAboutHooks {
  std::function<int()> ClockSeconds;  // the seconds of the local time, 0..59
  // The processor clock in MHz. It takes about half a second, so it runs on a thread of its own
  // and the processor line is filled when it is done; a window closed meanwhile asks it to stop.
  std::function<double(std::stop_token stop)> CpuMHz;
  std::function<void(DWORD waitMs)> AfterStep;  // after each animation step, with the pause before the next (0: none)
  UINT PauseMs = 50;  // between the paced steps (slides, growth, fall); a timer waits it out
};
// The hooks of a real run.
tAboutHooks DefaultAboutHooks();

class TAboutWindow : public TForm {
 public:
  // Designed client size.
  static constexpr int FormWidth = 456;
  static constexpr int FormHeight = 179;

  // Control identifiers, so tests can find the controls.
  enum : int {
    idTitle = 1,
    idVersion,
    idCopyright,
    idMail,
    idWindows,
    idInfo,
    idLicense,
    idClose,
  };

  // The version and years texts the window shows; the hooks are the real ones unless a test
  // gives its own.
  TAboutWindow(const TPreferences& preferences, std::wstring version, std::wstring years,
               tAboutHooks hooks = DefaultAboutHooks());
  // Stops the processor measurement, which may still run, and waits for it to end.
  ~TAboutWindow() override;

  // Creates the window, hidden, at its starting place.
  void CreateAbout(HWND owner);

  int AnimationKind() const { return animationKind_; }

  TPanel pnlMain;
  TPanel pnlIconTitle;
  TImage imgIcon;
  TPanel pnlTitle;
  TRxLabel lblTitle;
  TPanel pnlVersion;
  TRxLabel lblVM;
  TLabel lblVersion;
  TLabel lblNull;
  TPanel pnlCopyright;
  TLabel lblDisp;
  THoverShadowLabel lblCopyright;
  TLabel lblEnd;
  THoverShadowLabel lblMail;
  TPanel pnlInformation;
  TBevel bvlInformation;
  TLabel lblWindows;
  TPanel pnlLines;
  TLabel lblInfo;
  TLabel lblLicense;
  TPanel pnlClose;
  THoverButton btnClose;

 protected:
  const wchar_t* ClassName() const override { return AboutWindowClass; }
  void FormCreate() override;
  void FormActivate() override;
  // F1 has no meaning here (the About window is already open); Escape closes it.
  bool EscapePressed() override;
  // The window leaves by its exit movement first: a close asked for during the entry waits for
  // its end, and a paced exit keeps the window until its last step.
  bool FormCloseQuery() override;
  // Enter on a focused link follows it.
  bool EnterPressed() override;
  void FormDpiChanged() override;
  void lblCopyrightClick();
  void lblMailClick();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  enum class TMotion : uint8_t { None, Entering, Leaving };

  void CreateControls();
  void CreateTitleRows();
  void CreateLinkRows();
  void CreateInformationRows();
  void FillTexts();
  // The processor line, once the clock is measured.
  void FillProcessorLine(double mhz);
  void StartCpuMeasure();
  // The links (web page, mail) are tab stops that tell a reader they are links.
  void MakeLink(TLabel& label);
  // The program's icon drawn to the image's height.
  void ShowIcon();
  // At the window's DPI: the target, the steps and the full height, then the start place.
  void PrepareEntry();
  void PlaceAtStart();
  // The unroll and roll-up of kind 0 run at once, repainting each pixel; the other movements
  // take one step now and the rest on the timer, so the window thread stays free between them.
  void BeginEntry();
  void BeginExit();
  // One paced step; false when the movement has ended (and the window is in its final place).
  bool EntryStep();
  bool ExitStep();
  void AnimationTimer();
  void EndMotion();
  // One paced step: the new place, then the step is told.
  void StepTo(int left, int top);
  void Recentre();
  // Keeps the contents at their designed size while the window rolls (kind 0).
  void HoldLayout(bool hold);
  void RepaintNow();

  // Each hook's call, or its neutral answer when a test left it out.
  int ClockSeconds() const;
  void AfterStep(DWORD waitMs) const;
  UINT PauseMs() const;

  const std::wstring version_;
  const std::wstring years_;
  const tAboutHooks hooks_;
  int targetLeft_ = 0;
  int targetTop_ = 0;
  int stepX_ = 0;
  int stepY_ = 50;
  int animationKind_ = 0;
  int fullClientHeight_ = FormHeight;
  int fullWidth_ = 0;
  int fullHeight_ = 0;
  TMotion motion_ = TMotion::None;
  bool closing_ = false;     // the exit has begun
  bool closeWanted_ = false;  // a close came during the entry
  bool left_ = false;        // the exit has ended: the close goes through
  std::atomic<double> measuredMHz_{0};
  std::jthread cpuMeasure_;  // last: joined before anything it reports to goes
};

// Opens the About window modally with the version and years texts and destroys it when it
// closes. While one is open, another call brings it to the front instead.
void ShowAbout(const TPreferences& preferences, const std::wstring& version, const std::wstring& years,
               tAboutHooks hooks = DefaultAboutHooks());
