#include "ui/common/Notebook.h"

TPage& TNotebook::AddPage(const std::wstring& name) {
  auto page = std::make_unique<TPage>();
  page->SetText(name);
  page->SetAlign(TAlign::Client);
  page->Create(Handle(), 0, 0, ClientWidth(), ClientHeight());
  pages_.push_back(std::move(page));
  if (pageIndex_ < 0) SetPageIndex(0);
  return *pages_.back();
}

int TNotebook::IndexOf(const std::wstring& name) const {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i]->Text() == name) return static_cast<int>(i);
  return -1;
}

void TNotebook::SetPageIndex(int index) {
  if (index < 0 || index >= PageCount()) return;
  pageIndex_ = index;
  // The new page appears before the old one goes, so nothing flickers through.
  pages_[static_cast<size_t>(index)]->SetVisible(true);
  for (size_t i = 0; i < pages_.size(); ++i)
    if (static_cast<int>(i) != index) pages_[i]->SetVisible(false);
  Realign();
}

std::wstring TNotebook::ActivePage() const {
  return pageIndex_ >= 0 ? pages_[static_cast<size_t>(pageIndex_)]->Text() : std::wstring();
}

void TNotebook::SetActivePage(const std::wstring& name) { SetPageIndex(IndexOf(name)); }

// A page's window text is its name for the program, not a text the user sees.
TAccessibleItem TPage::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_PANE;
  return item;
}

TAccessibleItem TNotebook::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_PANE;
  return item;
}
