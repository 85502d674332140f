// Build tool: writes the PE checksum into an executable's optional header, so that the program
// can verify at start-up that its file is intact. Usage: pe_stamp FILE
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t Read32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The image checksum as the system computes it: 16-bit one's-complement-style sum with the
// checksum field itself left out, plus the file length.
uint32_t PeChecksum(const std::vector<unsigned char>& b, size_t checksumAt) {
  uint64_t sum = 0;
  for (size_t i = 0; i < b.size(); i += 2) {
    if (i == checksumAt || i == checksumAt + 2) continue;
    uint32_t word = b[i];
    if (i + 1 < b.size()) word |= uint32_t(b[i + 1]) << 8;
    sum += word;
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  return uint32_t(sum) + uint32_t(b.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pe_stamp FILE\n");
    return 2;
  }
  std::vector<unsigned char> b;
  {
    std::ifstream in(argv[1], std::ios::binary);
    b.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (b.size() < 0x40 || b[0] != 'M' || b[1] != 'Z') {
    std::fprintf(stderr, "pe_stamp: %s is not an executable\n", argv[1]);
    return 1;
  }
  const size_t pe = Read32(b, 0x3C);
  if (pe + 24 + 68 > b.size() || Read32(b, pe) != 0x00004550) {
    std::fprintf(stderr, "pe_stamp: %s has no PE header\n", argv[1]);
    return 1;
  }
  const size_t checksumAt = pe + 24 + 64;  // same offset in PE32 and PE32+ optional headers
  const uint32_t sum = PeChecksum(b, checksumAt);
  for (int k = 0; k < 4; ++k) b[checksumAt + k] = static_cast<unsigned char>(sum >> (8 * k));
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  return out ? 0 : 1;
}
