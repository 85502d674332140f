#pragma once
// The program's private window messages, in one place, starting at WM_APP.
#include <windows.h>

enum TAppMessage : UINT {
  // wParam 0, lParam: const std::function<void()>* to run on the window thread; sent, so the
  // sender waits until it has run (the scanner's worker hands its reports over this way).
  WM_APP_RUN_ON_WINDOW_THREAD = WM_APP + 1,
  // wParam 0, lParam: std::function<void()>* to run on the window thread, posted; the receiver
  // owns it and deletes it after running it (the scan's progress reaches the window this way).
  WM_APP_RUN_POSTED_WORK = WM_APP + 2,
  // Posted by a form to itself when it has been activated, so that its activation handler runs
  // after the activation itself has finished. wParam, lParam 0.
  WM_APP_FORM_ACTIVATED = WM_APP + 50,
  // Posted by the byte viewer to itself when painting met a read failure, so that the box
  // reporting it is shown outside painting. wParam, lParam 0.
  WM_APP_VIEWER_READ_FAILED = WM_APP + 60,
  // Posted by the file viewer to itself when the find dialog's find-next button was pressed:
  // the search runs once the dialog has closed. wParam, lParam 0.
  WM_APP_VIEWER_FIND = WM_APP + 61,
  // Posted by the byte viewer's search worker to the viewer when the search has ended. wParam:
  // the search's generation (a result of an earlier search is dropped); lParam 0. The result
  // waits in the state the two share.
  WM_APP_VIEWER_SEARCH_ENDED = WM_APP + 62,
  // Posted by the About window's measuring thread to the window when the processor clock is
  // measured. wParam, lParam 0; the window keeps the value.
  WM_APP_ABOUT_CPU_MEASURED = WM_APP + 70,
  // Posted by a control to itself when assistive technology asked for its default action, so
  // that the action (which may open a window) runs outside the reader's call. wParam: 0 for the
  // control itself, else the item's index + 1; lParam 0.
  WM_APP_ACCESSIBLE_ACTION = WM_APP + 71,
};
