#pragma once
// Where the NTFS reader gets its bytes: the raw volume on Windows, an image file or a buffer
// elsewhere.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

class INtfsByteSource {
 public:
  virtual ~INtfsByteSource() = default;
  // Reads up to size bytes at offset into buffer; how many were read (fewer at the end or on a
  // failure). The reader asks only for whole sectors at sector-aligned offsets.
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t size) = 0;
};

// An image file of a volume.
class TFileByteSource final : public INtfsByteSource {
 public:
  // Null when the file cannot be opened for reading.
  static std::unique_ptr<TFileByteSource> Open(const std::filesystem::path& path);
  ~TFileByteSource() override;
  TFileByteSource(const TFileByteSource&) = delete;
  TFileByteSource& operator=(const TFileByteSource&) = delete;
  size_t ReadAt(uint64_t offset, void* buffer, size_t size) override;

 private:
  explicit TFileByteSource(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

// Bytes held in memory (fuzzing, crafted volumes).
class TMemoryByteSource final : public INtfsByteSource {
 public:
  explicit TMemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
  size_t ReadAt(uint64_t offset, void* buffer, size_t size) override;

 private:
  std::string_view bytes_;
};
