#pragma once
// TPageControl: the system tab control with one page (a container) per tab. The pages fill the
// control's display area; the selected tab's page is shown. Tabs can be drawn as buttons and
// drawn by the program (OnDrawTab). A tab chosen by the user raises OnChange; a page selected
// by the program does not.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/common/Notebook.h"
#include "ui/common/Window.h"

class TPageControl : public TWindow {
 public:
  // Before creation: tabs drawn as push buttons, and tabs drawn by OnDrawTab.
  void SetButtonTabs(bool buttons) { buttonTabs_ = buttons; }
  void SetOwnerDraw(bool ownerDraw) { ownerDraw_ = ownerDraw; }

  // Adds a tab with that caption and its page (the control must exist); the page's control id is id.
  TPage& AddPage(const std::wstring& caption, int id = 0);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TPage& Page(int index) { return *pages_.at(static_cast<size_t>(index)); }

  std::wstring TabCaption(int index) const;
  void SetTabCaption(int index, const std::wstring& caption);
  // The tab's rectangle in the control's client coordinates.
  RECT TabRect(int index) const;
  // The area the pages fill, in the control's client coordinates.
  RECT DisplayRect() const;

  int ActivePageIndex() const;
  // Selects the tab and shows its page; raises no OnChange.
  void SetActivePageIndex(int index);

  // The user chose another tab (its page is already shown).
  std::function<void(TPageControl& sender)> OnChange;
  // Draws a tab of an owner-drawn control: dc, the tab's rectangle, its index, whether selected.
  std::function<void(TPageControl& sender, HDC dc, const RECT& rect, int index, bool selected)> OnDrawTab;

 protected:
  const wchar_t* ClassName() const override { return L"TPageControl"; }
  const wchar_t* BaseClassName() const override { return WC_TABCONTROLW; }
  DWORD CreateStyle() const override;
  // Tab moves the focus into the pages.
  DWORD CreateExStyle() const override { return WS_EX_CONTROLPARENT; }
  std::optional<LRESULT> Notify(NMHDR& header) override;
  // A page tab list with one page tab per page.
  TAccessibleItem Accessible() const override;
  int AccessibleItemCount() const override { return PageCount(); }
  TAccessibleItem AccessibleItem(int index) const override;
  RECT AccessibleItemBounds(int index) const override { return TabRect(index); }
  int AccessibleItemAt(POINT client) const override;
  int AccessibleSelectedItem() const override { return ActivePageIndex(); }
  void AccessibleSelectItem(int index) override;
  // Button tabs take the arrow keys as other tabs do: the page beside is chosen (OnChange).
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  void Resized() override;
  void FontChanged() override;

 private:
  void ShowActivePage();
  void PlacePages();

  bool buttonTabs_ = false;
  bool ownerDraw_ = false;
  std::vector<std::unique_ptr<TPage>> pages_;
};
