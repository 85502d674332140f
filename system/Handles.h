#pragma once
// One small owning wrapper per kind of Win32 handle: copying is deleted, moving is allowed.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <utility>

// Owns a value of type T that Close releases. Null is empty; so is INVALID_HANDLE_VALUE when
// MinusOneIsEmpty (kernel handles and find handles use it as their failure value).
template <typename T, BOOL(WINAPI* Close)(T), bool MinusOneIsEmpty = false>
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
  explicit operator bool() const { return IsSet(value_); }
  T Release() { return std::exchange(value_, T{}); }
  void Reset(T value = T{}) {
    T old = std::exchange(value_, value);
    if (IsSet(old)) Close(old);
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
}  // namespace handles_detail

using UniqueHandle = UniqueResource<HANDLE, CloseHandle, true>;
using UniqueFindHandle = UniqueResource<HANDLE, FindClose, true>;
using UniqueIcon = UniqueResource<HICON, DestroyIcon>;
using UniqueCursor = UniqueResource<HCURSOR, DestroyCursor>;
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;
using UniqueMemoryDC = UniqueResource<HDC, DeleteDC>;
using UniqueImageList = UniqueResource<HIMAGELIST, handles_detail::DestroyList>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;

// GDI objects of any kind (fonts, brushes, pens, bitmaps, regions).
template <typename T>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(T object) : object_(object) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.object_, nullptr));
    return *this;
  }
  ~GdiObject() { Reset(); }
  T Get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  T Release() { return std::exchange(object_, nullptr); }
  void Reset(T object = nullptr) {
    if (T old = std::exchange(object_, object)) DeleteObject(old);
  }

 private:
  T object_ = nullptr;
};

using UniqueFont = GdiObject<HFONT>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniquePen = GdiObject<HPEN>;
using UniqueBitmap = GdiObject<HBITMAP>;
using UniqueRegion = GdiObject<HRGN>;

// A registry key opened by RegOpenKeyExW.
class UniqueRegKey {
 public:
  UniqueRegKey() = default;
  explicit UniqueRegKey(HKEY key) : key_(key) {}
  UniqueRegKey(const UniqueRegKey&) = delete;
  UniqueRegKey& operator=(const UniqueRegKey&) = delete;
  UniqueRegKey(UniqueRegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  UniqueRegKey& operator=(UniqueRegKey&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.key_, nullptr));
    return *this;
  }
  ~UniqueRegKey() { Reset(); }
  HKEY Get() const { return key_; }
  HKEY* Put() {
    Reset();
    return &key_;
  }
  explicit operator bool() const { return key_ != nullptr; }
  void Reset(HKEY key = nullptr) {
    if (HKEY old = std::exchange(key_, key)) RegCloseKey(old);
  }

 private:
  HKEY key_ = nullptr;
};

// Memory the shell hands out with CoTaskMemAlloc (item identifier lists, names).
template <typename T>
class CoTaskMemPtr {
 public:
  CoTaskMemPtr() = default;
  explicit CoTaskMemPtr(T* p) : p_(p) {}
  CoTaskMemPtr(const CoTaskMemPtr&) = delete;
  CoTaskMemPtr& operator=(const CoTaskMemPtr&) = delete;
  CoTaskMemPtr(CoTaskMemPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  CoTaskMemPtr& operator=(CoTaskMemPtr&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.p_, nullptr));
    return *this;
  }
  ~CoTaskMemPtr() { Reset(); }
  T* Get() const { return p_; }
  T** Put() {
    Reset();
    return &p_;
  }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset(T* p = nullptr) {
    if (T* old = std::exchange(p_, p)) CoTaskMemFree(old);
  }

 private:
  T* p_ = nullptr;
};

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
