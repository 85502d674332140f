/*
 * Reads bytes at absolute offsets, from an image file through stdio or from a caller-held buffer,
 * each reporting a short count instead of failing.
 */
#include "engine/NtfsByteSource.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<TFileByteSource> TFileByteSource::Open(const std::filesystem::path& path) {
#ifdef _WIN32
  std::FILE* file = _wfopen(path.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
  if (!file) return nullptr;
  return std::unique_ptr<TFileByteSource>(new TFileByteSource(file));
}

TFileByteSource::~TFileByteSource() { std::fclose(file_); }

size_t TFileByteSource::ReadAt(uint64_t offset, void* buffer, size_t size) {
  // Both seek calls take signed offsets, so larger ones read nothing.
  if (offset > uint64_t(INT64_MAX)) return 0;
#ifdef _WIN32
  if (_fseeki64(file_, int64_t(offset), SEEK_SET) != 0) return 0;
#else
  if (fseeko(file_, off_t(offset), SEEK_SET) != 0) return 0;
#endif
  return std::fread(buffer, 1, size, file_);
}

size_t TMemoryByteSource::ReadAt(uint64_t offset, void* buffer, size_t size) {
  if (offset >= bytes_.size()) return 0;
  // Clamped to what is left: 10 bytes, offset 8, size 4 copies 2.
  const size_t n = std::min<uint64_t>(size, bytes_.size() - offset);
  std::memcpy(buffer, bytes_.data() + offset, n);
  return n;
}
