#pragma once
// The results list: a virtual report-style list view with no header: the captions, then sizes. Rows are
// the found-file entries; the control asks for each row as it draws it, looks the shell icon up
// the first time a row is shown, and draws headers and files in their own fonts and colours.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/FoundList.h"

#include "system/Shell.h"
#include "ui/common/Window.h"

class TResultsList : public TWindow {
 public:
  // The sizes column, in design pixels: "1,023.99 KB" in the file font fits.
  static constexpr int SizeColumnWidth = 96;

  // The entries the rows show (owned by the caller, who keeps the row count in step).
  void SetEntries(TFoundList* entries) { entries_ = entries; }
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

  // Tells assistive technology that the marks of rows first..last changed.
  void NotifyMarksChanged(size_t first, size_t last);
  // Tells it that a row's outcome (its description) changed.
  void NotifyOutcome(size_t row);
  // The rectangle of a row's caption, in client coordinates.
  RECT RowRect(int row) const;

  std::function<void()> OnDblClick;
  std::function<void()> OnRightClick;
  // Keys, after the list's own movement keys (Windows list conventions): Space and Enter toggle
  // the selected entry, the context-menu key and Shift+F10 open its menu, Delete runs Delete.
  std::function<void()> OnToggleKey;
  std::function<void()> OnContextKey;
  std::function<void()> OnDeleteKey;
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
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A list with one item per row: named by its caption, checked while marked for removal, and
  // after a removal described by its outcome.
  TAccessibleItem Accessible() const override;
  int AccessibleItemCount() const override;
  TAccessibleItem AccessibleItem(int index) const override;
  RECT AccessibleItemBounds(int index) const override { return RowRect(index); }
  int AccessibleItemAt(POINT client) const override;
  int AccessibleFocusedItem() const override;
  int AccessibleSelectedItem() const override { return Selected(); }
  void AccessibleSelectItem(int index) override { Select(index); }
  // A row's default action is the toggle of Space, on that row.
  void AccessibleItemAction(int index) override;

 private:
  void FillRow(NMLVDISPINFOW& info);
  // True when the key was one of the list's commands.
  bool CommandKey(UINT message, WPARAM key);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);

  TFoundList* entries_ = nullptr;
  // The captions handed to the control last: it may read one until two more rows were asked for.
  std::array<std::wstring, 3> shownCaptions_;
  size_t nextCaption_ = 0;
  TListIcons icons_;
  HFONT folderFont_ = nullptr;
  HFONT fileFont_ = nullptr;
  int pointedRow_ = -1;
  void SetPointedRow(int row);
};

// The ImageMenu picture of a state image, or -1 for none.
int StatePicture(TStateImage image);
