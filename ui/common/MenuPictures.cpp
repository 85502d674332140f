/*
 * Turns menu items into callback-drawn pictures. SetPicture marks an item's data word with a tag
 * and the image index. The owner's WM_MEASUREITEM and WM_DRAWITEM, handed over through
 * OwnerMessage, look for that tag and answer only for tagged items. Drawing picks the list's set
 * for the owner's DPI and takes a premultiplied bitmap from a cache keyed by list and by index
 * with greyed state. It then alpha-blends that bitmap. The cache is emptied whenever SetPicture
 * gets a different list than before.
 */
#include "ui/common/MenuPictures.h"

#include <cstdint>

#include "ui/common/Dpi.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/PictureBits.h"

namespace {

// Marks an item's data word as one of our pictures; the low 16 bits hold the image index.
constexpr ULONG_PTR PictureTag = 0x5C0F0000u;
constexpr ULONG_PTR TagMask = 0xFFFF0000u;

bool IsPicture(ULONG_PTR data) { return (data & TagMask) == PictureTag; }
int PictureIndex(ULONG_PTR data) { return static_cast<int>(data & 0xFFFFu); }

}  // namespace

bool TMenuPictures::SetPicture(HMENU menu, UINT item, bool byPosition, HIMAGELIST list, int index) {
  // Rejects indexes past the list's count or past 0xFFFF, since only the low 16 bits of the data
  // word hold the index.
  if (!list || index < 0 || index >= ImageList_GetImageCount(list) || index > 0xFFFF) return false;
  if (list_ != list) pictures_.clear();
  list_ = list;
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_BITMAP | MIIM_DATA;
  info.hbmpItem = HBMMENU_CALLBACK;
  info.dwItemData = PictureTag | static_cast<ULONG_PTR>(index);
  return SetMenuItemInfoW(menu, item, byPosition, &info) != FALSE;
}

void TMenuPictures::ClearPicture(HMENU menu, UINT item, bool byPosition) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_BITMAP | MIIM_DATA;
  info.hbmpItem = nullptr;
  info.dwItemData = 0;
  SetMenuItemInfoW(menu, item, byPosition, &info);
}

bool TMenuPictures::MeasureItem(MEASUREITEMSTRUCT& item, int dpi) const {
  if (item.CtlType != ODT_MENU || !IsPicture(item.itemData)) return false;
  // The width reserves the gap after the picture, which DrawItem leaves empty on the right.
  item.itemWidth = ScaleToDpi(MenuPictureSize + MenuPictureGap, dpi);
  item.itemHeight = ScaleToDpi(MenuPictureSize, dpi);
  return true;
}

bool TMenuPictures::DrawItem(const DRAWITEMSTRUCT& item, int dpi) const {
  if (item.CtlType != ODT_MENU || !IsPicture(item.itemData)) return false;
  const bool greyed = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const HIMAGELIST list = PicturesForDpi(list_, dpi);
  const HBITMAP picture = Picture(list, PictureIndex(item.itemData), greyed);
  if (!picture) return true;
  int width = 0, height = 0;
  ImageList_GetIconSize(list, &width, &height);
  UniqueMemoryDC source(CreateCompatibleDC(item.hDC));
  if (!source) return true;
  SelectGuard select(source.Get(), picture);
  // At the left of the space the menu gave, centred in its height; the gap stays on the right.
  const int size = ScaleToDpi(MenuPictureSize, dpi);
  // Example: a 20-pixel-high item and a 16-pixel picture place the picture 2 pixels below the
  // item's top.
  const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - size) / 2;
  // Per-pixel alpha with a constant alpha of 255 expects the premultiplied bitmap that Picture
  // makes.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(item.hDC, item.rcItem.left, top, size, size, source.Get(), 0, 0, width, height, blend);
  return true;
}

bool TMenuPictures::OwnerMessage(UINT message, LPARAM lParam, int dpi) const {
  if (!lParam) return false;
  if (message == WM_MEASUREITEM) return MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), dpi);
  if (message == WM_DRAWITEM) return DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), dpi);
  return false;
}

HBITMAP TMenuPictures::Picture(HIMAGELIST list, int index, bool greyed) const {
  // Index 5 greyed gives key 11 and ungreyed gives 10, so the two states never share an entry.
  const std::pair key{list, index * 2 + (greyed ? 1 : 0)};
  auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second.Get();
  UniqueBitmap bitmap = PremultipliedPicture(list, index);
  if (!bitmap) return nullptr;
  if (greyed) {
    DIBSECTION dib{};
    if (GetObjectW(bitmap.Get(), sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits) {
      auto* pixels = static_cast<uint32_t*>(dib.dsBm.bmBits);
      // Grey at half strength, still premultiplied.
      for (int i = 0; i < dib.dsBm.bmWidth * dib.dsBm.bmHeight; ++i) {
        const uint32_t p = pixels[i];
        // Example: pixel 0xFF808080 gives grey (128×30 + 128×59 + 128×11) / 100 / 2 = 64 and alpha
        // 127, so 0x7F404040; each channel stays no greater than the halved alpha.
        const uint32_t grey = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100 / 2;
        pixels[i] = (((p >> 24) / 2) << 24) | (grey << 16) | (grey << 8) | grey;
      }
    }
  }
  const HBITMAP handle = bitmap.Get();
  // The map owns the bitmap; the returned handle stays valid until the cache is cleared or this
  // object is destroyed.
  pictures_.emplace(key, std::move(bitmap));
  return handle;
}

UINT PopupMenuAt(HMENU menu, int x, int y, HWND owner, UINT flags) {
  return static_cast<UINT>(TrackPopupMenuEx(menu, flags | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_HORPOSANIMATION, x, y,
                                             owner, nullptr));
}

void SetMenuText(HMENU menu, UINT item, bool byPosition, const std::wstring& text) {
  // Only MIIM_STRING is set, so the item's bitmap, data and state stay as they were.
  MENUITEMINFOW info{sizeof(info)};
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<wchar_t*>(text.c_str());
  SetMenuItemInfoW(menu, item, byPosition, &info);
}
