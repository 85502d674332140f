/*
 * Opens files for reading with full sharing, reads at 64-bit offsets, and serves TByteFile's reads
 * from a cache of CacheBlocks aligned blocks of BlockSize bytes. Read splits a request across
 * blocks and gets each through Fetch, which either finds the block already cached or overwrites
 * the least recently used slot. The cached blocks are valid only for the current size_: Close, and
 * RefreshSize when the size changes, call Forget so that stale bytes are never served.
 */
#include "viewer/ByteViewFile.h"

#include <algorithm>
#include <cstring>

#include "system/RemovalPathRules.h"

UniqueHandle OpenSharedForReadingOnce(const std::wstring& path, bool sequential) {
  const std::wstring name = path.size() >= MAX_PATH - 12 ? ExtendedLengthPath(path) : path;
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (sequential ? FILE_FLAG_SEQUENTIAL_SCAN : FILE_FLAG_RANDOM_ACCESS);
  return UniqueHandle(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, flags, nullptr));
}

UniqueHandle OpenSharedForReading(const std::wstring& path, bool sequential) {
  UniqueHandle file = OpenSharedForReadingOnce(path, sequential);
  // Only a sharing violation is tried again; a success or any other error returns at once.
  if (file || GetLastError() != ERROR_SHARING_VIOLATION) return file;
  Sleep(SharingRetryMs);
  return OpenSharedForReadingOnce(path, sequential);
}

int64_t ReadAt(HANDLE file, uint64_t offset, void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    OVERLAPPED at{};
    const uint64_t where = offset + done;
    at.Offset = static_cast<DWORD>(where);
    at.OffsetHigh = static_cast<DWORD>(where >> 32);
    // Each ReadFile asks for at most 1 GiB so that the count fits a DWORD; a 3 GiB request takes
    // three calls.
    const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file, static_cast<uint8_t*>(buffer) + done, want, &got, &at)) {
      // Reaching the end of the file is not a failure: the bytes read so far are returned.
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return -1;
    }
    done += got;
    if (got < want) break;
  }
  return static_cast<int64_t>(done);
}

bool TByteFile::Open(const std::wstring& path) {
  Close();
  UniqueHandle file = OpenSharedForReadingOnce(path, false);
  if (!file) return false;
  file_ = std::move(file);
  path_ = path;
  // Close zeroed size_, so any non-empty file counts as a change; an empty file correctly keeps 0.
  RefreshSize();
  return true;
}

void TByteFile::Close() {
  file_.Reset();
  path_.clear();
  size_ = 0;
  Forget();
}

void TByteFile::Forget() {
  for (Block& block : blocks_) {
    // UINT64_MAX matches no real block index; Data stays allocated for reuse.
    block.Index = UINT64_MAX;
    block.Valid = 0;
    block.Failed = false;
  }
}

bool TByteFile::RefreshSize() {
  if (!file_) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file_.Get(), &size)) return false;
  const uint64_t now = static_cast<uint64_t>(size.QuadPart);
  if (now == size_) return false;
  size_ = now;
  Forget();
  return true;
}

TByteFile::Block* TByteFile::Fetch(uint64_t index) {
  // A single pass both looks for a hit and tracks the slot with the smallest LastUse; slots never
  // filled have LastUse 0 and are taken first.
  Block* victim = &blocks_[0];
  for (Block& block : blocks_) {
    if (block.Index == index) {
      block.LastUse = ++useClock_;
      return &block;
    }
    if (block.LastUse < victim->LastUse) victim = &block;
  }
  if (!victim->Data) victim->Data = std::make_unique<uint8_t[]>(BlockSize);
  ++blockReads_;
  const int64_t got = readAt_(file_.Get(), index * BlockSize, victim->Data.get(), BlockSize);
  victim->Index = index;
  victim->LastUse = ++useClock_;
  // A failed read stores no bytes; Read then clears Index so the block is read again next time.
  victim->Failed = got < 0;
  victim->Valid = got < 0 ? 0 : static_cast<size_t>(got);
  return victim;
}

int64_t TByteFile::ReadUncached(uint64_t offset, uint8_t* out, size_t count) const {
  return file_ ? readAt_(file_.Get(), offset, out, count) : -1;
}

int64_t TByteFile::Read(uint64_t offset, uint8_t* out, size_t count) {
  if (!file_) return -1;
  size_t done = 0;
  while (done < count && offset + done < size_) {
    const uint64_t at = offset + done;
    // Offset 65530 with count 10 takes 6 bytes from block 0, then 4 from block 1.
    Block* block = Fetch(at / BlockSize);
    if (block->Failed) {
      block->Index = UINT64_MAX;  // try again next time
      return -1;
    }
    const size_t inside = static_cast<size_t>(at % BlockSize);
    // A block holding fewer bytes than size_ promises means the file shrank: RefreshSize forgets
    // the cache, and the count returned is short.
    if (inside >= block->Valid) {
      // A short read: the file is shorter than we thought.
      RefreshSize();
      break;
    }
    const size_t n = std::min(count - done, block->Valid - inside);
    std::memcpy(out + done, block->Data.get() + inside, n);
    done += n;
  }
  return static_cast<int64_t>(done);
}
