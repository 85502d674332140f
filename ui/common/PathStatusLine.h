#pragma once
// The status line the main window and the viewer share: a lowered 18-pixel panel at the bottom
// with a 3-pixel spacer, the path label (navy, shortened to fit, the whole path in its tooltip)
// and the size-grip picture at the right.
#include <windows.h>

#include <string>

#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/Panel.h"

struct TStatusLineParts {
  TPanel& Status;
  TLabel& Spacer;
  TImage& Grip;
  TPanel& PathPanel;
  TLabel& Path;
};

// Creates the parts in parent at top, width wide; the path label and the grip get the ids.
void BuildStatusLine(const TStatusLineParts& parts, HWND parent, int top, int width, int pathId, int gripId);

// Shows path in the label shortened to the path panel's width in the label's font; when it had
// to be shortened the label's tooltip shows the whole path, otherwise it has none.
void ShowShortenedPath(TLabel& label, const TPanel& pathPanel, const std::wstring& path);
