#pragma once
// TNotebook: a container that shows one of several named pages. Each page is a container
// (TPage) that fills the notebook; its window text is its name.
#include <memory>
#include <string>
#include <vector>

#include "ui/common/Window.h"

class TPage : public TWindow {
 public:
  TPage() { SetParentColor(true); }

 protected:
  const wchar_t* ClassName() const override { return L"TPage"; }
  TAccessibleItem Accessible() const override;
  DWORD CreateStyle() const override { return WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS; }
  DWORD CreateExStyle() const override { return WS_EX_CONTROLPARENT; }
};

class TNotebook : public TWindow {
 public:
  // Adds a page named name after the others (the notebook must exist); the first page added is
  // shown.
  TPage& AddPage(const std::wstring& name);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TPage& Page(int index) { return *pages_.at(static_cast<size_t>(index)); }
  // The page of that name, or -1.
  int IndexOf(const std::wstring& name) const;

  int PageIndex() const { return pageIndex_; }
  // Shows page index and hides the others; an index out of range changes nothing.
  void SetPageIndex(int index);
  std::wstring ActivePage() const;
  void SetActivePage(const std::wstring& name);

 protected:
  const wchar_t* ClassName() const override { return L"TNotebook"; }
  TAccessibleItem Accessible() const override;
  DWORD CreateStyle() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS; }
  DWORD CreateExStyle() const override { return WS_EX_CONTROLPARENT; }

 private:
  std::vector<std::unique_ptr<TPage>> pages_;
  int pageIndex_ = -1;
};
