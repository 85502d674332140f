/*
 * Builds the status line from parts the caller owns, and puts a path in its label shortened to
 * fit. BuildStatusLine creates the outer panel first, then each child inside it, and lays them out
 * only once all of them exist. ShowShortenedPath measures the text in the label's own font against
 * the path panel's client width.
 */
#include "ui/common/PathStatusLine.h"

#include "system/TextFormat.h"
#include "system/TextMeasure.h"
#include "ui/common/Colors.h"

void BuildStatusLine(const TStatusLineParts& parts, HWND parent, int top, int width, int pathId, int gripId) {
  parts.Status.SetAlign(TAlign::Bottom);
  parts.Status.SetBevelOuter(TBevelCut::Lowered);
  // Bottom alignment is set before creation, so creating it already asks a parent of this layer to
  // lay it out.
  parts.Status.Create(parent, 0, top, width, 18);
  parts.Spacer.SetAlign(TAlign::Left);
  parts.Spacer.SetAutoSize(false);
  parts.Spacer.Create(parts.Status.Handle(), 0, 0, 3, 16);
  parts.Grip.SetAlign(TAlign::Right);
  parts.Grip.Create(parts.Status.Handle(), width - 16, 0, 16, 16, gripId);
  // Design bounds only: the Client alignment replaces them on the next layout.
  parts.PathPanel.CreatePlain(parts.Status.Handle(), TAlign::Client, 3, 0, width - 20, 16);
  parts.Path.SetAlign(TAlign::Client);
  parts.Path.SetAutoSize(false);
  parts.Path.SetLayout(TTextLayout::Center);
  parts.Path.SetFont(CyrillicFont(L"MS Sans Serif", 13, 0, clNavy));
  parts.Path.Create(parts.PathPanel.Handle(), 0, 0, width - 20, 16, pathId);
  // Laid out inside out: the path panel places its label, then the status line places the spacer,
  // the grip and the path panel.
  parts.PathPanel.Realign();
  parts.Status.Realign();
}

void ShowShortenedPath(TLabel& label, const TPanel& pathPanel, const std::wstring& path) {
  // Without a window there is no font to measure with and no panel width to fit.
  if (!label.Handle()) return;
  const HFONT font = label.Font().Handle();
  const TTextMeasure measure;
  const std::wstring shown = ShortenPath(
      path, [&measure, font](std::wstring_view text) { return measure.Width(text, font); }, pathPanel.ClientWidth());
  label.SetText(shown);
  // An empty hint removes the tooltip left by an earlier path that was too long.
  label.SetHint(shown != path ? L" " + path + L" |" : L"");
}
