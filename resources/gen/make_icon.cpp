// Draws the program icon (a white bin with a sparkle on a blue tile) and writes Scourly.ico
// with images of 16 to 96 pixels (the small and large icons at 100 to 200 %). Build and run
// natively: see regenerate.sh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Colour with straight (not premultiplied) alpha, every channel in 0..1.
struct Rgba { double r, g, b, a; };

// Source over destination: the result alpha is src.a + dst.a·(1 − src.a) and each channel is the
// alpha-weighted blend divided by it. When both inputs are fully transparent it returns
// transparent black instead of dividing by zero.
Rgba Over(Rgba dst, Rgba src) {
  double a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](double s, double d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// Works in the unit square: the point is clamped into the inner square [r, 1 − r] and must lie
// within r of it, which rounds the corners. Any point outside the unit square is more than r away,
// so it fails too.
bool InRoundedSquare(double x, double y, double r) {
  double cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Four-pointed sparkle: the curve √|dx| + √|dy| = √size pinches in toward the centre. Its tips lie
// at distance size along each axis, e.g. dy = 0 accepts dx ≤ size.
bool InStar(double x, double y, double cx, double cy, double size) {
  double dx = std::fabs(x - cx), dy = std::fabs(y - cy);
  return std::sqrt(dx) + std::sqrt(dy) <= std::sqrt(size);
}

// Colour of the icon at a point of the unit square.
Rgba Sample(double x, double y) {
  Rgba c{0, 0, 0, 0};
  if (InRoundedSquare(x, y, 0.2)) {
    double t = y;
    // Tile gradient runs from top (t = 0) to bottom (t = 1).
    c = {0.12 * (1 - t) + 0.05 * t, 0.53 * (1 - t) + 0.28 * t, 0.90 * (1 - t) + 0.63 * t, 1};
  }
  const Rgba white{1, 1, 1, 1};
  bool lid = y >= 0.27 && y <= 0.34 && x >= 0.24 && x <= 0.76;
  bool handle = y >= 0.21 && y <= 0.27 && x >= 0.41 && x <= 0.59;
  // The inset grows from 0 at the body's top to 0.05 at its bottom, so the bin narrows from 0.42
  // to 0.32 wide.
  double inset = (y - 0.38) / (0.86 - 0.38) * 0.05;
  bool body = y >= 0.38 && y <= 0.86 && x >= 0.29 + inset && x <= 0.71 - inset;
  if (lid || handle || body) c = Over(c, white);
  for (double sx : {0.40, 0.50, 0.60})
    if (body && y >= 0.46 && y <= 0.78 && std::fabs(x - sx) <= 0.022) c = Over(c, {0.10, 0.40, 0.80, 1});
  if (InStar(x, y, 0.80, 0.18, 0.16)) c = Over(c, {1, 0.85, 0.1, 1});
  return c;
}

std::vector<uint8_t> RenderBgra(int n) {
  std::vector<uint8_t> px(n * n * 4);
  const int ss = 4;
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int i = 0; i < ss; ++i)
        for (int j = 0; j < ss; ++j) {
          // Dividing by n maps sub-pixel positions into the unit square that Sample draws in.
          Rgba s = Sample((col + (j + 0.5) / ss) / n, (row + (i + 0.5) / ss) / n);
          // Colour is accumulated weighted by alpha, so transparent samples at the tile's edge do
          // not darken the averaged colour.
          r += s.r * s.a; g += s.g * s.a; b += s.b * s.a; a += s.a;
        }
      // Rows are stored bottom-up, as icon DIBs expect.
      int bottomUp = n - 1 - row;
      uint8_t* p = &px[(bottomUp * n + col) * 4];
      double k = ss * ss;
      p[0] = uint8_t(std::lround(255 * (a > 0 ? b / a : 0)));
      p[1] = uint8_t(std::lround(255 * (a > 0 ? g / a : 0)));
      p[2] = uint8_t(std::lround(255 * (a > 0 ? r / a : 0)));
      // Alpha is the covered fraction of the 16 samples.
      p[3] = uint8_t(std::lround(255 * a / k));
    }
  return px;
}

void Put16(std::vector<uint8_t>& v, uint16_t x) { v.push_back(x & 0xFF); v.push_back(x >> 8); }
void Put32(std::vector<uint8_t>& v, uint32_t x) { for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF); }

std::vector<uint8_t> DibImage(int n) {
  std::vector<uint8_t> v;
  // The height is given as 2n because the icon image holds the colour rows followed by the AND
  // mask rows.
  Put32(v, 40); Put32(v, n); Put32(v, 2 * n); Put16(v, 1); Put16(v, 32);
  Put32(v, 0); Put32(v, 0); Put32(v, 0); Put32(v, 0); Put32(v, 0); Put32(v, 0);
  auto px = RenderBgra(n);
  v.insert(v.end(), px.begin(), px.end());
  // Mask rows are 1 bit per pixel, padded to 4 bytes: n = 16 gives 4 bytes, n = 96 gives 12.
  int maskRow = ((n + 31) / 32) * 4;
  v.insert(v.end(), size_t(maskRow * n), 0);  // AND mask unused with 32-bit alpha
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "Scourly.ico";
  // The small and large sizes at 100, 125, 150 and 200 %.
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 96};
  std::vector<std::vector<uint8_t>> images;
  for (int n : sizes) images.push_back(DibImage(n));
  std::vector<uint8_t> file;
  Put16(file, 0); Put16(file, 1); Put16(file, uint16_t(images.size()));
  // Image data begins after the 6-byte header and one 16-byte directory entry per image: 8 images
  // give 134.
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    file.push_back(uint8_t(sizes[i])); file.push_back(uint8_t(sizes[i]));
    file.push_back(0); file.push_back(0);
    Put16(file, 1); Put16(file, 32);
    Put32(file, uint32_t(images[i].size())); Put32(file, offset);
    offset += uint32_t(images[i].size());
  }
  for (auto& img : images) file.insert(file.end(), img.begin(), img.end());
  FILE* f = std::fopen(out, "wb");
  // Returns 1 when the file cannot be opened or fully written, and also when closing it fails.
  if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size()) return 1;
  return std::fclose(f) == 0 ? 0 : 1;
}
