#pragma once
// Owners of Win32 handles, GDI objects, shell memory and COM references: copying is deleted,
// moving is allowed.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <type_traits>
#include <utility>

// Owns a value of type T that Close (the deleter: a function taking T) releases. Null is
// empty; so is INVALID_HANDLE_VALUE when MinusOneIsEmpty (kernel handles and find handles use
// it as their failure value).
template <typename T, auto Close, bool MinusOneIsEmpty = false>
class UniqueResource {
 public:
  UniqueResource() = default;
  explicit UniqueResource(T value) : value_(value) {}
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  UniqueResource(UniqueResource&& other) noexcept : value_(other.Release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~UniqueResource() { Reset(); }

  T Get() const { return value_; }
  // For pointers to interfaces: calls on the owned object.
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return value_;
  }
  explicit operator bool() const { return IsSet(value_); }
  T Release() { return std::exchange(value_, T{}); }
  void Reset(T value = T{}) {
    T old = std::exchange(value_, value);
    if (IsSet(old)) Close(old);
  }
  // For functions that hand out a new value through a pointer: releases the old one first.
  T* Put() {
    Reset();
    return &value_;
  }

 private:
  static bool IsSet(T value) {
    if (value == T{}) return false;
    if constexpr (MinusOneIsEmpty) return value != INVALID_HANDLE_VALUE;
    return true;
  }
  T value_{};
};

namespace handles_detail {
inline BOOL WINAPI DestroyList(HIMAGELIST list) { return ImageList_Destroy(list); }
inline void FreeTaskMemory(void* memory) { CoTaskMemFree(memory); }
inline void ReleaseInterface(IUnknown* object) { object->Release(); }
}  // namespace handles_detail

using UniqueHandle = UniqueResource<HANDLE, CloseHandle, true>;
using UniqueFindHandle = UniqueResource<HANDLE, FindClose, true>;
using UniqueIcon = UniqueResource<HICON, DestroyIcon>;
using UniqueCursor = UniqueResource<HCURSOR, DestroyCursor>;
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;
using UniqueMemoryDC = UniqueResource<HDC, DeleteDC>;
using UniqueImageList = UniqueResource<HIMAGELIST, handles_detail::DestroyList>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
// A registry key opened by RegOpenKeyExW.
using UniqueRegKey = UniqueResource<HKEY, RegCloseKey>;

// GDI objects of any kind (fonts, brushes, pens, bitmaps, regions).
template <typename T>
using GdiObject = UniqueResource<T, DeleteObject>;
using UniqueFont = GdiObject<HFONT>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniquePen = GdiObject<HPEN>;
using UniqueBitmap = GdiObject<HBITMAP>;
using UniqueRegion = GdiObject<HRGN>;

// Memory the shell hands out with CoTaskMemAlloc (item identifier lists, names).
template <typename T>
using CoTaskMemPtr = UniqueResource<T*, handles_detail::FreeTaskMemory>;

// One reference to a COM object, released when the owner goes.
template <typename Interface>
using ComPtr = UniqueResource<Interface*, handles_detail::ReleaseInterface>;

// A device context obtained with GetDC/GetWindowDC, released with ReleaseDC.
class WindowDC {
 public:
  explicit WindowDC(HWND window, bool wholeWindow = false)
      : window_(window), dc_(wholeWindow ? GetWindowDC(window) : GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects an object into a DC for the scope and restores the previous one.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;
  ~SelectGuard() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
