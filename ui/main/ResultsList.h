#pragma once
// The results list: a virtual report-style list view with no header: the captions, then sizes. Rows are
// the found-file entries; the control asks for each row as it draws it, looks the shell icon up
// the first time a row is shown, and draws headers and files in their own fonts and colours.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>

#include "engine/FoundList.h"

#include "ui/common/Window.h"

class TResultsList : public TWindow {
 public:
  // The sizes column, in design pixels: "1,023.99 KB" in the file font fits.
  static constexpr int SizeColumnWidth = 96;

  // Fonts of folder headers and file entries (owned by the caller).
  void SetCaptionFonts(HFONT folderFont, HFONT fileFont);
  void SetColumnWidth(int width);
  // The number of rows, after the entries were formed.
  void SetRowCount(size_t rows);
  // The selected row, or -1.
  int Selected() const;
  void Select(int row);
  void RedrawRow(size_t row);
  void SuspendUpdates(bool suspend);

  std::function<void()> OnDblClick;
  std::function<void()> OnRightClick;
  std::function<void()> OnSelectionChanged;
  // The row under the pointer changed (-1: none, or the pointer left the list).
  std::function<void()> OnPointedRowChanged;
  int PointedRow() const { return pointedRow_; }

 protected:
  const wchar_t* ClassName() const override { return L"TResultsList"; }
  const wchar_t* BaseClassName() const override { return WC_LISTVIEWW; }
  DWORD CreateStyle() const override;
  DWORD CreateExStyle() const override { return WS_EX_CLIENTEDGE; }
  void Created() override;
  void DpiChanged(int oldDpi) override;
  void MouseLeave() override;
  std::optional<LRESULT> Notify(NMHDR& header) override;

 private:
  void FillRow(NMLVDISPINFOW& info);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);

  HFONT folderFont_ = nullptr;
  HFONT fileFont_ = nullptr;
  int pointedRow_ = -1;
  void SetPointedRow(int row);
};

// The ImageMenu picture of a state image, or -1 for none.
int StatePicture(TStateImage image);
