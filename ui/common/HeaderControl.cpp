/*
 * Wraps the system header control: sections are appended, read and changed through HDM messages,
 * and every call checks for a window first. While Resizable is off, Notify refuses the
 * notifications that would start a width change. SetSectionWidth lifts that refusal only for the
 * length of its own message. Widths are rescaled on DPI changes, and each section is exposed to
 * accessibility as a read-only column header.
 */
#include "ui/common/HeaderControl.h"

#include <vector>

int THeaderControl::AddSection(const std::wstring& text, int width) {
  if (!Handle()) return -1;
  // Copied because HDITEMW takes a non-const text pointer.
  std::wstring buffer = text;
  HDITEMW item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.fmt = HDF_LEFT | HDF_STRING;
  item.cxy = Scale(width);
  item.pszText = buffer.data();
  // Inserting at the current count appends. The message returns the new index, or -1 on failure.
  return static_cast<int>(SendMessageW(Handle(), HDM_INSERTITEMW, static_cast<WPARAM>(SectionCount()),
                                       reinterpret_cast<LPARAM>(&item)));
}

int THeaderControl::SectionCount() const {
  return Handle() ? static_cast<int>(SendMessageW(Handle(), HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring THeaderControl::SectionText(int index) const {
  std::vector<wchar_t> buffer(512, L'\0');
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  if (!Handle() || !SendMessageW(Handle(), HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
    return {};
  // Reads item.pszText rather than the buffer, since the control may point it elsewhere. Text
  // longer than 511 characters is cut.
  return item.pszText ? std::wstring(item.pszText) : std::wstring();
}

void THeaderControl::DpiChanged(int oldDpi) {
  // Keeps widths proportional: 100 pixels at 96 DPI becomes 150 at 144.
  for (int i = 0; i < SectionCount(); ++i) SetSectionWidth(i, MulDiv(SectionWidth(i), Dpi(), oldDpi));
}

void THeaderControl::SetSectionText(int index, const std::wstring& text) {
  if (!Handle()) return;
  std::wstring buffer = text;
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer.data();
  SendMessageW(Handle(), HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int THeaderControl::SectionWidth(int index) const {
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  if (!Handle() || !SendMessageW(Handle(), HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
    return 0;
  return item.cxy;
}

void THeaderControl::SetSectionWidth(int index, int width) {
  if (!Handle()) return;
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  // Set by the program: allowed even when the user may not resize.
  const bool resizable = resizable_;
  // The width message makes the header send HDN_ITEMCHANGING, which Notify would refuse while
  // sizing is locked.
  resizable_ = true;
  SendMessageW(Handle(), HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  resizable_ = resizable;
}

std::optional<LRESULT> THeaderControl::Notify(NMHDR& header) {
  // With resizing allowed, every notification goes on to default handling.
  if (resizable_) return std::nullopt;
  switch (header.code) {
    case HDN_BEGINTRACKW:
    case HDN_BEGINTRACKA:
    case HDN_DIVIDERDBLCLICKW:
    case HDN_DIVIDERDBLCLICKA:
      return TRUE;  // refused: the widths stay
    case HDN_ITEMCHANGINGW:
    case HDN_ITEMCHANGINGA: {
      const auto& change = reinterpret_cast<const NMHEADERW&>(header);
      // Refuses only changes that touch the width, so text and other changes still pass.
      if (change.pitem && (change.pitem->mask & HDI_WIDTH)) return TRUE;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

TAccessibleItem THeaderControl::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_LIST;
  return item;
}

TAccessibleItem THeaderControl::AccessibleItem(int index) const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_COLUMNHEADER;
  item.Name = SectionText(index);
  item.State = STATE_SYSTEM_READONLY;
  return item;
}

RECT THeaderControl::AccessibleItemBounds(int index) const {
  RECT rect{};
  // The rectangle stays empty when there is no window or the message fails.
  if (Handle()) SendMessageW(Handle(), HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  return rect;
}
