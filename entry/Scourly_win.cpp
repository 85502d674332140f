// Scourly's entry point: the start-up sequence.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLineRun.h"
#include "app/ExceptionLog.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "system/Failure.h"
#include "system/MessageBoxes.h"
#include "system/ProgramValues.h"
#include "ui/common/AlreadyRunningWindow.h"
#include "ui/common/Cursors.h"
#include "ui/common/SplashWindow.h"
#include "ui/main/MainWindow.h"
#include "viewer/ViewerWindow.h"

namespace {

int RunProgram() {
  // The program's cursors, for every window of the run.
  const TCursorSet cursors;

  // The splash window, on screen for the rest of the start-up.
  std::unique_ptr<TSplashWindow> splash = ShowLoading(cursors);
  // A damaged or altered program file is refused before it does anything.
  if (!ExecutableIsIntact(ExecutablePath())) {
    ShowErrorBox(L"The program file is damaged or has been altered: " + ExecutablePath() +
                     L"\r\n\r\nPlease install Scourly again.",
                 ProgramTitle);
    return 0;
  }
  // One copy per logged-on user.
  if (!IsFirstInstance(InstanceObjectName, InstanceObjectSize)) {
    ShowRunning(cursors);
    return 0;
  }
  // Settings, the log, the failure handler. The preferences are the run's: every window is
  // handed them, and the main window saves them when it closes.
  TPreferences preferences = LoadSettings();
  // The log lives with the settings: beside the program, or in the application data. Every
  // failure that escapes an event handler goes to it from here to the end of the run: the sink
  // is process-wide by nature, as failures escape from window procedures and workers that know
  // no owner, so this one object is installed here and taken out before it goes.
  tExceptClass exceptionLog(LogFileBeside(preferences.SettingsFileName));
  const TFailureSinkScope failureSink(exceptionLog);
  // The main window and the event loop until it closes.
  int exitCode = 0;
  bool mainWindowMade = false;
  {
    TMainWindow mainWindow(preferences);
    mainWindow.SetCursors(&cursors);
    // The main window's first activation takes the splash window away.
    mainWindow.SetSplashRelease([&splash] {
      if (splash) {
        splash->Hide();
        splash.reset();
      }
    });
    mainWindow.SetFileViewer([&preferences](const std::wstring& path) { ShowFileDump(preferences, path, false); });
    try {
      mainWindow.CreateMainWindow();
    } catch (...) {
      ReportFailure(std::current_exception());
    }
    if (mainWindow.Handle()) {
      mainWindowMade = true;
      mainWindow.Show();
      exitCode = RunMessageLoop();
    }
    if (splash) splash->Hide();
  }
  (void)exitCode;
  return mainWindowMade ? 0 : ExitWithoutMainWindow;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // With arguments the program cleans from the command line and shows no window at all; it
  // passes no single-instance guard, so it runs beside an open window.
  const std::vector<std::wstring> args = ProgramArguments();
  if (!args.empty()) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int code = RunCommandLine(args);
    CoUninitialize();
    return code;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int code = ExitWithoutMainWindow;
  try {
    code = RunProgram();
  } catch (...) {
    // A window of the start that could not be made before the main window's (the splash, the
    // already-running notice): reported, and the start failed.
    ReportFailure(std::current_exception());
  }
  CoUninitialize();
  return code;
}
