// Loading the program's cursor set.
#include <string>

#include "resources/resource.h"
#include "system/Handles.h"
#include "ui/common/Cursors.h"

namespace {

struct AnimatedCursor {
  int number;
  int resourceId;              // the complete .ani file, raw data
  const wchar_t* fallbackName;  // a cursor resource the program does not carry
};

// Loaded in this order; every one passes through the same file.
constexpr AnimatedCursor kAnimated[] = {
    {crBusy3D, IDR_ANI_BUSY, L"CUR3DWAIT"},
    {crMove3D, IDR_ANI_MOVE, L"CUR3DMOVE"},
    {crSizeNS3D, IDR_ANI_SIZENS, L"CUR3DSIZENS"},
    {crSizeWE3D, IDR_ANI_SIZEWE, L"CUR3DSIZEWE"},
};

struct StoredBytes {
  const void* data = nullptr;
  DWORD size = 0;
};

StoredBytes RawResource(HMODULE module, int id) {
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(module, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data ? StoredBytes{data, SizeofResource(module, info)} : StoredBytes{};
}

// Creates the file (replacing any earlier one), writes the bytes in one write and closes it;
// returns the count of bytes written.
DWORD WriteCursorFile(const std::wstring& path, const StoredBytes& bytes) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file && bytes.data && !WriteFile(file.Get(), bytes.data, bytes.size, &written, nullptr)) written = 0;
  return written;
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  std::wstring folder(buffer, n <= MAX_PATH ? n : 0);
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

}  // namespace

TCursorSet::TCursorSet() {
  HMODULE module = GetModuleHandleW(nullptr);
  cursors_[crArrow3D] = LoadCursorW(module, L"CUR3DARROW");
  cursors_[crHand3D] = LoadCursorW(module, L"CUR3DHAND");

  const std::wstring filePath = TempFolder() + L"OrvoCur.ani";
  for (const AnimatedCursor& cursor : kAnimated) {
    StoredBytes bytes = RawResource(module, cursor.resourceId);
    const bool complete = bytes.data && WriteCursorFile(filePath, bytes) == bytes.size;
    if (complete) {
      fromFile_[size_t(cursor.number)].Reset(LoadCursorFromFileW(filePath.c_str()));
      cursors_[size_t(cursor.number)] = fromFile_[size_t(cursor.number)].Get();
    } else {
      cursors_[size_t(cursor.number)] = LoadCursorW(module, cursor.fallbackName);
    }
  }
  if (GetFileAttributesW(filePath.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(filePath.c_str());
}
