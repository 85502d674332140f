// Draws the program's six cursors (32-bit with alpha, each at 32, 48 and 64 pixels for 100, 150
// and 200 %) and writes the two static ones as .cur files and the four animated ones as RIFF
// "ACON" (.ani) files. The drawings are in 32 x 32 units. See regenerate.sh.
#include <string>

#include "Raster.h"

using namespace gen;

namespace {

const Rgba kBlack = Rgb(0, 0, 0);
const Rgba kWhite = Rgb(255, 255, 255);

using Shape = std::function<bool(double x, double y, double grow)>;
// One cursor picture in every size.
using Sizes = std::vector<Image>;

// Renders a drawing in 32 x 32 units at each cursor size.
Sizes AtEverySize(const Sampler& draw) {
  Sizes images;
  for (int size : {32, 48, 64}) {
    Image image(size, size);
    const double unit = 32.0 / size;
    Render(image, 0, 0, size, size, [&](double x, double y) { return draw(x * unit, y * unit); });
    images.push_back(image);
  }
  return images;
}

// The common look of the cursors: a soft drop shadow, a black outline and a bevelled body that
// is lit from the upper left (bright edges up-left, dark edges down-right).
Rgba Bevelled(double x, double y, const Shape& shape, Rgba light, Rgba dark) {
  Rgba c{};
  if (shape(x - 2.2, y - 2.2, 1.6)) c = Over(c, WithAlpha(kBlack, 0.12));
  if (shape(x - 2.2, y - 2.2, 0.8)) c = Over(c, WithAlpha(kBlack, 0.16));
  if (shape(x - 2.2, y - 2.2, 0.0)) c = Over(c, WithAlpha(kBlack, 0.18));
  if (shape(x, y, 1.0)) c = Over(c, kBlack);
  if (shape(x, y, 0.0)) {
    Rgba body = Mix(light, dark, (x + y) / 48);
    if (!shape(x - 1.3, y - 1.3, 0.0)) body = Mix(body, kWhite, 0.75);
    else if (!shape(x + 1.3, y + 1.3, 0.0)) body = Shade(body, 0.62);
    c = Over(c, body);
  }
  return c;
}

Shape Polygon(std::vector<Pt> points) {
  return [points](double x, double y, double g) { return InPolygonGrown(x, y, points, g); };
}

// Turns a shape by the angle around the cursor's centre (16, 16).
Shape Rotated(Shape shape, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return [=](double x, double y, double g) {
    double dx = x - 16, dy = y - 16;
    return shape(16 + dx * c + dy * s, 16 - dx * s + dy * c, g);
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts](double x, double y, double g) {
    for (auto& p : parts)
      if (p(x, y, g)) return true;
    return false;
  };
}

// ---- Static cursors ----

const Rgba kSilverLight = Rgb(255, 255, 255);
const Rgba kSilverDark = Rgb(170, 178, 196);

Sizes Arrow() {
  Shape arrow = Polygon({{1.5, 1.5}, {1.5, 22.5}, {6.6, 17.6}, {10.2, 25.6}, {13.6, 24.1}, {10.1, 16.4}, {17.0, 16.4}});
  return AtEverySize([&](double x, double y) { return Bevelled(x, y, arrow, kSilverLight, kSilverDark); });
}

Sizes Hand() {
  // A pointing hand: the index finger up, the other fingers bent, the thumb at the left.
  auto capsule = [](double ax, double ay, double bx, double by, double w) -> Shape {
    return [=](double x, double y, double g) { return InCapsule(x, y, ax, ay, bx, by, w + 2 * g); };
  };
  Shape palm = [](double x, double y, double g) { return InRoundRect(x, y, 9.4 - g, 14.5 - g, 26.2 + g, 27.5 + g, 4.0 + g); };
  Shape thumb = capsule(5.2, 15.6, 10.8, 22.0, 4.8);
  Shape index = capsule(12.0, 4.2, 12.0, 17.0, 5.0);
  std::vector<Shape> knuckles = {capsule(16.8, 13.4, 16.8, 17.0, 4.6), capsule(20.9, 14.4, 20.9, 18.0, 4.4),
                                 capsule(24.6, 15.8, 24.6, 19.0, 3.8)};
  Shape cuff = [](double x, double y, double g) { return InRect(x, y, 11.0 - g, 26.5 - g, 25.0 + g, 31.0 + g); };
  const Rgba skinLight = Rgb(255, 246, 232), skinDark = Rgb(226, 196, 160);
  const std::vector<Shape> order = {cuff, palm, knuckles[2], knuckles[1], knuckles[0], index, thumb};
  return AtEverySize([&](double x, double y) {
    // One shadow for the whole hand, then each part outlined on its own so the fingers part.
    Shape whole = Union(order);
    Rgba c{};
    if (whole(x - 2.2, y - 2.2, 1.2)) c = Over(c, WithAlpha(kBlack, 0.14));
    if (whole(x - 2.2, y - 2.2, 0.0)) c = Over(c, WithAlpha(kBlack, 0.22));
    for (const Shape& part : order) {
      bool isCuff = &part == &order[0];
      Rgba light = isCuff ? Rgb(120, 160, 240) : skinLight, dark = isCuff ? Rgb(30, 60, 160) : skinDark;
      if (part(x, y, 1.0)) c = Over(c, kBlack);
      if (part(x, y, 0.0)) {
        Rgba body = Mix(light, dark, (x + y) / 48);
        if (!part(x - 1.3, y - 1.3, 0.0)) body = Mix(body, kWhite, 0.7);
        else if (!part(x + 1.3, y + 1.3, 0.0)) body = Shade(body, 0.7);
        c = Over(c, body);
      }
    }
    return c;
  });
}

// ---- Animated cursors ----

// A double-headed arrow along the vertical axis with its tips at 16 -/+ reach.
Shape DoubleArrow(double reach, double head = 6.5, double halfHead = 5.5, double halfShaft = 1.7) {
  double t = 16 - reach, b = 16 + reach;
  return Polygon({{16, t},
                  {16 + halfHead, t + head},
                  {16 + halfShaft, t + head},
                  {16 + halfShaft, b - head},
                  {16 + halfHead, b - head},
                  {16, b},
                  {16 - halfHead, b - head},
                  {16 - halfShaft, b - head},
                  {16 - halfShaft, t + head},
                  {16 - halfHead, t + head}});
}

Sizes RenderShape(const Shape& shape, Rgba light, Rgba dark) {
  return AtEverySize([&](double x, double y) { return Bevelled(x, y, shape, light, dark); });
}

// Sizing arrows that breathe outwards over three frames.
std::vector<Sizes> SizingFrames(double angle) {
  std::vector<Sizes> frames;
  for (double reach : {11.5, 12.8, 14.1}) frames.push_back(RenderShape(Rotated(DoubleArrow(reach), angle), kSilverLight, kSilverDark));
  return frames;
}

std::vector<Sizes> MoveFrames() {
  std::vector<Sizes> frames;
  for (int k = 0; k < 5; ++k) {
    double reach = 12.9 + 1.1 * std::sin(2 * Pi * k / 5);
    Shape cross = Union({DoubleArrow(reach, 5.2, 4.2, 1.5), Rotated(DoubleArrow(reach, 5.2, 4.2, 1.5), Pi / 2)});
    frames.push_back(RenderShape(cross, Rgb(255, 255, 255), Rgb(150, 190, 235)));
  }
  return frames;
}

// The hourglass: sand runs down over twelve frames, then the glass turns over in three.
Rgba Hourglass(double x, double y, double sandLeft, bool flowing) {
  const Rgba sandLight = Rgb(255, 220, 110), sandDark = Rgb(210, 150, 40);
  auto halfWidth = [](double py) { return 1.1 + 7.4 * std::pow(std::fabs(py - 16) / 10.0, 0.85); };
  Rgba c{};
  auto capShape = [](double px, double py, double g) {
    return InRoundRect(px, py, 5.0 - g, 2.0 - g, 27.0 + g, 6.0 + g, 1.4 + g) ||
           InRoundRect(px, py, 5.0 - g, 26.0 - g, 27.0 + g, 30.0 + g, 1.4 + g);
  };
  auto glassShape = [&](double px, double py, double g) {
    return py >= 6 - g && py <= 26 + g && std::fabs(px - 16) <= halfWidth(py) + g;
  };
  // Shadow, posts, glass, sand, caps.
  if (capShape(x - 2, y - 2, 0) || glassShape(x - 2, y - 2, 0)) c = Over(c, WithAlpha(kBlack, 0.25));
  for (double px : {7.2, 24.8})
    if (InRect(x, y, px - 1.0, 5.0, px + 1.0, 27.0)) c = Over(c, Mix(Rgb(150, 95, 45), Rgb(70, 40, 15), (x - px + 1) / 2));
  if (glassShape(x, y, 0.9)) c = Over(c, Rgb(40, 60, 90));
  if (glassShape(x, y, 0)) {
    c = Over(c, Rgb(225, 240, 255));
    double w = halfWidth(y);
    // Top sand: the lower part of the upper bulb, shrinking toward the neck.
    double topLevel = 16 - 9.6 * std::sqrt(sandLeft);
    if (sandLeft > 0.01 && y >= topLevel && y < 16) c = Mix(sandLight, sandDark, (x - 16 + w) / (2 * w));
    // Bottom sand: a mound that grows as the top empties.
    double pile = 9.6 * std::sqrt(1 - sandLeft);
    double mound = 26 - pile - 1.6 * std::max(0.0, 1 - std::fabs(x - 16) / 5.0) * (pile > 0.5 ? 1 : 0);
    if (y > 16 && y >= mound) c = Mix(sandLight, sandDark, (x - 16 + w) / (2 * w));
    if (flowing && std::fabs(x - 16) < 0.55 && y >= 15 && y < mound) c = sandDark;
    if (InEllipse(x, y, 12.6, 10.0, 1.0, 3.0) || InEllipse(x, y, 12.4, 22.0, 1.0, 2.6)) c = Mix(c, kWhite, 0.6);
  }
  auto capFill = [](double, double py) {
    double t = std::fmod(py - 2, 24) / 4;  // both caps: light top, dark bottom
    return Mix(Rgb(200, 130, 70), Rgb(110, 60, 20), t);
  };
  return Outlined(c, x, y, capShape, capFill, Rgb(50, 25, 5), 0.8);
}

std::vector<Sizes> BusyFrames() {
  std::vector<Sizes> frames;
  for (int k = 0; k < 12; ++k) {
    double sandLeft = 1.0 - k / 11.0;
    frames.push_back(AtEverySize([&](double x, double y) { return Hourglass(x, y, sandLeft, k < 11); }));
  }
  for (int k = 1; k <= 3; ++k) {
    double angle = Pi * k / 4;
    // Shrinks a little while diagonal so the corners stay inside the 32 x 32 frame.
    double scale = 1 - 0.17 * std::fabs(std::sin(2 * angle));
    double c = std::cos(angle) / scale, s = std::sin(angle) / scale;
    frames.push_back(AtEverySize([&](double x, double y) {
      double dx = x - 16, dy = y - 16;
      return Hourglass(16 + dx * c + dy * s, 16 - dx * s + dy * c, 0.0, false);
    }));
  }
  return frames;
}

// A RIFF "ACON" file: header, then every frame as a complete cursor file (all sizes), each shown for
// `jiffies` sixtieths of a second.
Bytes AnimatedCursor(const std::vector<Sizes>& frames, int hotX, int hotY, int jiffies, const std::string& title) {
  Bytes header;
  Put32(header, 36);
  Put32(header, uint32_t(frames.size()));  // frames
  Put32(header, uint32_t(frames.size()));  // steps
  for (int i = 0; i < 4; ++i) Put32(header, 0);  // width, height, bit count, planes: in the frames
  Put32(header, uint32_t(jiffies));
  Put32(header, 1);  // AF_ICON: the frames are cursor files
  Bytes name(title.begin(), title.end());
  name.push_back(0);
  Bytes icons;
  for (const Sizes& frame : frames) Append(icons, Chunk("icon", CursorFile(frame, hotX, hotY)));
  Bytes body = RiffList("LIST", "INFO", Chunk("INAM", name));
  Append(body, Chunk("anih", header));
  Append(body, RiffList("LIST", "fram", icons));
  return RiffList("RIFF", "ACON", body);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  WriteFile(dir + "/Cur3DArrow.cur", CursorFile(Arrow(), 1, 1));
  WriteFile(dir + "/Cur3DHand.cur", CursorFile(Hand(), 12, 2));
  WriteFile(dir + "/Busy.ani", AnimatedCursor(BusyFrames(), 16, 16, 6, "Busy"));
  WriteFile(dir + "/SizeNS.ani", AnimatedCursor(SizingFrames(0), 16, 16, 10, "Vertical sizing"));
  WriteFile(dir + "/SizeWE.ani", AnimatedCursor(SizingFrames(Pi / 2), 16, 16, 10, "Horizontal sizing"));
  WriteFile(dir + "/Move.ani", AnimatedCursor(MoveFrames(), 16, 16, 8, "Move"));
  return 0;
}
