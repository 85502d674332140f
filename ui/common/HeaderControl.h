#pragma once
// THeaderControl: the system header bar with text sections. Sections may be fixed: the user can
// then neither drag nor double-click their dividers to change their widths.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "ui/common/Window.h"

class THeaderControl : public TWindow {
 public:
  // Appends a section (the header must exist) of a design width; returns its index.
  int AddSection(const std::wstring& text, int width);
  int SectionCount() const;
  std::wstring SectionText(int index) const;
  void SetSectionText(int index, const std::wstring& text);
  // In the header's pixels.
  int SectionWidth(int index) const;
  void SetSectionWidth(int index, int width);

  // Whether the user may change the section widths.
  bool Resizable() const { return resizable_; }
  void SetResizable(bool resizable) { resizable_ = resizable; }

 protected:
  const wchar_t* ClassName() const override { return L"THeaderControl"; }
  const wchar_t* BaseClassName() const override { return WC_HEADERW; }
  DWORD CreateStyle() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | HDS_HORZ; }
  std::optional<LRESULT> Notify(NMHDR& header) override;
  void DpiChanged(int oldDpi) override;
  // A list of column headers.
  TAccessibleItem Accessible() const override;
  int AccessibleItemCount() const override { return SectionCount(); }
  TAccessibleItem AccessibleItem(int index) const override;
  RECT AccessibleItemBounds(int index) const override;

 private:
  bool resizable_ = true;
};
