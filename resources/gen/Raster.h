// Small drawing kit shared by the image and cursor generators: colours with straight alpha,
// shape tests in pixel coordinates, supersampled rendering, bitmap and cursor files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "FileBytes.h"

namespace gen {

inline constexpr double Pi = 3.14159265358979323846;

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// Source over destination, straight alpha.
inline Rgba Over(Rgba dst, Rgba src) {
  double a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return {};
  auto mix = [&](double s, double d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

inline Rgba Mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Rgba Shade(Rgba c, double k) {  // k < 1 darkens, k > 1 lightens toward white
  if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
  double t = std::min(k - 1, 1.0);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

inline Rgba WithAlpha(Rgba c, double a) { return {c.r, c.g, c.b, c.a * a}; }

// ---- Shape tests (pixel units, y grows downwards) ----

inline bool InRect(double x, double y, double x0, double y0, double x1, double y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

inline bool InDisc(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

inline bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

inline bool InRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r) {
  if (!InRect(x, y, x0, y0, x1, y1)) return false;
  double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

inline double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
  double px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}

// A thick line with round ends.
inline bool InCapsule(double x, double y, double ax, double ay, double bx, double by, double width) {
  return SegmentDistance(x, y, ax, ay, bx, by) <= width / 2;
}

struct Pt {
  double x, y;
};

// Even-odd test against a closed polygon.
inline bool InPolygon(double x, double y, const std::vector<Pt>& p) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  }
  return in;
}

// Distance from a point to the outline of a polygon.
inline double PolygonEdgeDistance(double x, double y, const std::vector<Pt>& p) {
  double d = 1e9;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    d = std::min(d, SegmentDistance(x, y, p[j].x, p[j].y, p[i].x, p[i].y));
  return d;
}

// A polygon with an outline of the given width drawn inside and outside its edge by half each.
inline Rgba OutlinedPolygon(Rgba dst, double x, double y, const std::vector<Pt>& p, Rgba fill, Rgba line,
                            double lineWidth) {
  if (InPolygon(x, y, p)) dst = Over(dst, fill);
  if (PolygonEdgeDistance(x, y, p) <= lineWidth / 2) dst = Over(dst, line);
  return dst;
}

// A shape given as a test with a growth distance: the grown shape in the line colour, the
// shape itself over it in its fill, so the outline lies outside the shape.
template <typename Shape, typename Fill>
Rgba Outlined(Rgba dst, double x, double y, Shape shape, Fill fill, Rgba line, double lineWidth) {
  if (shape(x, y, lineWidth)) dst = Over(dst, line);
  if (shape(x, y, 0.0)) dst = Over(dst, fill(x, y));
  return dst;
}

// Grows a polygon test: inside, or within the distance of its outline.
inline bool InPolygonGrown(double x, double y, const std::vector<Pt>& p, double grow) {
  return InPolygon(x, y, p) || (grow > 0 && PolygonEdgeDistance(x, y, p) <= grow);
}

inline std::vector<Pt> Transformed(std::vector<Pt> p, double scale, double angle, double dx, double dy) {
  double c = std::cos(angle), s = std::sin(angle);
  for (auto& q : p) q = {dx + scale * (q.x * c - q.y * s), dy + scale * (q.x * s + q.y * c)};
  return p;
}

// ---- Images ----

struct Image {
  int width = 0, height = 0;
  std::vector<Rgba> px;  // row-major, top row first
  Image(int w, int h) : width(w), height(h), px(size_t(w) * h) {}
  Rgba& At(int x, int y) { return px[size_t(y) * width + x]; }
  const Rgba& At(int x, int y) const { return px[size_t(y) * width + x]; }
};

using Sampler = std::function<Rgba(double x, double y)>;

// Renders sampler (in pixel units of a w x h area) into image at (ox, oy), 5x5 samples per pixel.
inline void Render(Image& image, int ox, int oy, int w, int h, const Sampler& sample) {
  const int ss = 5;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int i = 0; i < ss; ++i)
        for (int j = 0; j < ss; ++j) {
          Rgba s = sample(col + (j + 0.5) / ss, row + (i + 0.5) / ss);
          r += s.r * s.a;
          g += s.g * s.a;
          b += s.b * s.a;
          a += s.a;
        }
      Rgba& out = image.At(ox + col, oy + row);
      out = a > 0 ? Rgba{r / a, g / a, b / a, a / (ss * ss)} : Rgba{};
    }
}

inline uint8_t Byte(double v) { return uint8_t(std::lround(255 * std::clamp(v, 0.0, 1.0))); }

// Pixels as bottom-up BGRA rows with straight alpha (what DIBs in bitmaps and cursors hold).
inline Bytes BgraBottomUp(const Image& image) {
  Bytes v;
  for (int y = image.height - 1; y >= 0; --y)
    for (int x = 0; x < image.width; ++x) {
      const Rgba& c = image.At(x, y);
      v.push_back(Byte(c.b));
      v.push_back(Byte(c.g));
      v.push_back(Byte(c.r));
      v.push_back(Byte(c.a));
    }
  return v;
}

inline void PutInfoHeader(Bytes& v, int width, int height) {
  Put32(v, 40);
  Put32(v, uint32_t(width));
  Put32(v, uint32_t(height));
  Put16(v, 1);
  Put16(v, 32);
  Put32(v, 0);  // BI_RGB
  Put32(v, uint32_t(width * std::abs(height) * 4));
  Put32(v, 2835);  // 72 dpi
  Put32(v, 2835);
  Put32(v, 0);
  Put32(v, 0);
}

// A 32-bit bitmap file with an alpha channel.
inline Bytes BitmapFile(const Image& image) {
  Bytes body;
  PutInfoHeader(body, image.width, image.height);
  Append(body, BgraBottomUp(image));
  Bytes v;
  v.push_back('B');
  v.push_back('M');
  Put32(v, uint32_t(14 + body.size()));
  Put32(v, 0);
  Put32(v, 14 + 40);
  Append(v, body);
  return v;
}

// A cursor file (.cur) with one 32-bit image per size and the hot spot, given for 32 x 32 and
// scaled for each image; the AND mask marks transparent pixels. The system picks the image of
// the cursor size it shows (larger at a higher DPI).
inline Bytes CursorFile(const std::vector<Image>& images, int hotX, int hotY) {
  std::vector<Bytes> dibs;
  for (const Image& image : images) {
    Bytes dib;
    PutInfoHeader(dib, image.width, 2 * image.height);
    Append(dib, BgraBottomUp(image));
    const int maskRow = ((image.width + 31) / 32) * 4;
    for (int y = image.height - 1; y >= 0; --y) {
      Bytes row(size_t(maskRow), 0);
      for (int x = 0; x < image.width; ++x)
        if (image.At(x, y).a < 0.5 / 255) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
      Append(dib, row);
    }
    dibs.push_back(dib);
  }
  Bytes v;
  Put16(v, 0);
  Put16(v, 2);  // cursor
  Put16(v, uint32_t(images.size()));
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const Image& image = images[i];
    v.push_back(uint8_t(image.width));
    v.push_back(uint8_t(image.height));
    v.push_back(0);
    v.push_back(0);
    Put16(v, uint32_t(hotX * image.width / 32));
    Put16(v, uint32_t(hotY * image.height / 32));
    Put32(v, uint32_t(dibs[i].size()));
    Put32(v, offset);
    offset += uint32_t(dibs[i].size());
  }
  for (const Bytes& dib : dibs) Append(v, dib);
  return v;
}

}  // namespace gen
