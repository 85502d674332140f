// Scourly's entry point: the start-up sequence.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>

#include "app/ExceptionLog.h"
#include "app/Settings.h"
#include "app/SharedState.h"
#include "app/Startup.h"
#include "system/MessageBoxes.h"
#include "system/SystemInfo.h"
#include "ui/common/Form.h"
#include "ui/common/OrvoCursor.h"
#include "ui/common/OrvoLoading.h"
#include "ui/common/OrvoRunning.h"
#include "ui/main/uScourly.h"

namespace {

// The failure handler lives for the whole run and is never released.
tExceptClass exceptHandler;

int RunProgram() {
  // Shared-state initialisation.
  InitSharedState();
  DetectWindowsVersion();
  InstallCursors();

  // The splash window, on screen for the rest of the start-up.
  std::unique_ptr<TfrmLoading> splash = ShowLoading();
  ReleaseSplash = [&splash] {
    if (splash) {
      splash->Hide();
      splash.reset();
    }
  };
  // The title.
  ProgramTitle = L"Scourly";
  // A damaged or altered program file is refused before it does anything.
  if (!ExecutableIsIntact(ExecutablePath())) {
    ShowErrorBox(L"The program file is damaged or has been altered: " + ExecutablePath() +
                     L"\r\n\r\nPlease install Scourly again.",
                 ProgramTitle);
    return 0;
  }
  // One copy per logged-on user.
  if (!IsFirstInstance(InstanceObjectName, InstanceObjectSize)) {
    ShowRunning();
    return 0;
  }
  // Settings, the log, the failure handler.
  LoadSettings();
  LogFileName = ReplaceExtension(ExecutablePath(), L".log");
  ExceptHandler = &exceptHandler;
  // The main window and the event loop until it closes.
  int exitCode = 0;
  {
    TfrmRemove mainWindow;
    try {
      mainWindow.CreateMainWindow();
    } catch (...) {
      HandleFailure(std::current_exception());
    }
    if (mainWindow.Handle()) {
      mainWindow.Show();
      exitCode = RunMessageLoop();
    }
    ReleaseSplash();
  }
  RestoreCursors();
  (void)exitCode;
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int code = RunProgram();
  CoUninitialize();
  return code;
}
