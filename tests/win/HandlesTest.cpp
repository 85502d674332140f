// The owning template: every owned value is given back exactly once, whatever moves it.
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

#include "system/Handles.h"

namespace {

// A COM object that counts its references.
class CountedObject : public IUnknown {
 public:
  ULONG References = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
  ULONG STDMETHODCALLTYPE Release() override { return --References; }
};

// A function that hands out a new reference, as the shell's getters do.
void HandOut(CountedObject& object, IUnknown** out) {
  object.AddRef();
  *out = &object;
}

TEST(ComPtr, ReleasesEachReferenceOnceThroughMovesAndRefills) {
  CountedObject first, second;
  {
    ComPtr<IUnknown> owner;
    EXPECT_FALSE(owner);
    HandOut(first, owner.Put());
    EXPECT_EQ(first.References, 2u);
    HandOut(second, owner.Put());  // a refill gives the old reference back first
    EXPECT_EQ(first.References, 1u);
    ComPtr<IUnknown> moved(std::move(owner));
    EXPECT_FALSE(owner);
    EXPECT_EQ(moved.Get(), &second);
    EXPECT_EQ(second.References, 2u);
    moved = ComPtr<IUnknown>();  // the old owner's reference goes with the assignment
    EXPECT_EQ(second.References, 1u);
    HandOut(first, moved.Put());
    IUnknown* kept = moved.Release();  // handed on: not released here
    EXPECT_EQ(kept, &first);
    HandOut(second, moved.Put());
  }
  EXPECT_EQ(first.References, 2u) << "the handed-on reference stays";
  EXPECT_EQ(second.References, 1u) << "the last reference went with its owner";
}

TEST(UniqueHandle, TheFailureValueIsEmptyAndARealHandleIsClosed) {
  UniqueHandle failed(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(failed);
  HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(raw);
  HANDLE duplicate = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), raw, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS));
  { const UniqueHandle owner(duplicate); }
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(duplicate, &flags)) << "the owned handle was closed";
  EXPECT_TRUE(GetHandleInformation(raw, &flags)) << "and nothing else";
  CloseHandle(raw);
}

}  // namespace
