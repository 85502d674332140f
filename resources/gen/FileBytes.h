// Little-endian bytes, RIFF chunks and file output shared by the asset generators.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gen {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void Put32(Bytes& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
inline void PutTag(Bytes& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }
inline void Append(Bytes& v, const Bytes& more) { v.insert(v.end(), more.begin(), more.end()); }

inline Bytes Chunk(const char* tag, const Bytes& data) {
  Bytes v;
  PutTag(v, tag);
  Put32(v, uint32_t(data.size()));
  Append(v, data);
  if (data.size() % 2) v.push_back(0);
  return v;
}

// "RIFF" or "LIST" with its form type and the chunks inside.
inline Bytes RiffList(const char* outer, const char* form, const Bytes& chunks) {
  Bytes inner;
  PutTag(inner, form);
  Append(inner, chunks);
  return Chunk(outer, inner);
}

inline void WriteFile(const std::string& path, const Bytes& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace gen
