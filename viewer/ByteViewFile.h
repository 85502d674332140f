#pragma once
// The byte viewer's file: opened for reading with read, write and delete sharing (so a file
// another program is writing or removing can be viewed), read at 64-bit offsets through a small
// cache of aligned blocks. The file is never mapped and never read whole.
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "system/Handles.h"

// Opens a file for reading with full sharing, in one attempt: a file another program holds
// without sharing fails with ERROR_SHARING_VIOLATION. Long paths are opened in their
// extended-length form. sequential: the handle is a search's, read from start to end.
UniqueHandle OpenSharedForReadingOnce(const std::wstring& path, bool sequential);
// Another program may hold the file for a moment: a sharing violation is tried again once after
// this pause.
inline constexpr DWORD SharingRetryMs = 100;
// OpenSharedForReadingOnce, and once more after the pause on a sharing violation. It sleeps:
// for workers only.
UniqueHandle OpenSharedForReading(const std::wstring& path, bool sequential);
// Reads up to size bytes at offset through a synchronous handle; the count read, -1 on failure.
int64_t ReadAt(HANDLE file, uint64_t offset, void* buffer, size_t size);
// A reader with ReadAt's contract.
using TReadAtFunction = int64_t (*)(HANDLE file, uint64_t offset, void* buffer, size_t size);

class TByteFile {
 public:
  static constexpr size_t BlockSize = 64 * 1024;
  static constexpr size_t CacheBlocks = 8;

  // False when the file cannot be opened (GetLastError tells why); the earlier file is closed.
  // One attempt: the caller decides whether a sharing violation is tried again.
  bool Open(const std::wstring& path);
  void Close();
  bool IsOpen() const { return static_cast<bool>(file_); }
  const std::wstring& Path() const { return path_; }
  uint64_t Size() const { return size_; }
  // Takes the size again (the file may have grown or shrunk); true when it changed. A changed
  // size forgets the cached blocks.
  bool RefreshSize();
  // Copies up to count bytes at offset; the count copied (short at the end of the file) or -1
  // when the read failed.
  int64_t Read(uint64_t offset, uint8_t* out, size_t count);
  // The same straight from the file, past the cache (a large selection would only flush it).
  int64_t ReadUncached(uint64_t offset, uint8_t* out, size_t count) const;
  // How many blocks were read from the file so far (the cache's misses).
  uint64_t BlockReads() const { return blockReads_; }
  // What the file is read with: ReadAt, unless a test gives a reader that fails (a read failure
  // of a real file cannot be brought about at will).
  TReadAtFunction Reader() const { return readAt_; }
  void SetReader(TReadAtFunction reader) { readAt_ = reader; }

 private:
  struct Block {
    uint64_t Index = UINT64_MAX;
    size_t Valid = 0;
    bool Failed = false;
    uint64_t LastUse = 0;
    std::unique_ptr<uint8_t[]> Data;
  };
  Block* Fetch(uint64_t index);
  void Forget();

  UniqueHandle file_;
  std::wstring path_;
  uint64_t size_ = 0;
  std::array<Block, CacheBlocks> blocks_;
  uint64_t useClock_ = 0;
  uint64_t blockReads_ = 0;
  TReadAtFunction readAt_ = ReadAt;
};
