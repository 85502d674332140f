// Draws the menu pictures (21 images of 16 x 16 in one strip) and the two 32 x 32 mask balls,
// and writes them as 32-bit bitmaps with alpha, each also at 125, 150 and 200 % for screens of
// higher resolution (ImageMenu20.bmp, ImageList32_48.bmp, ...). The pictures are drawn in
// 16-pixel (32-pixel) coordinates and sampled at every size, so each size is drawn sharp, not
// stretched. Build and run natively: see regenerate.sh.
#include <string>

#include "Raster.h"

using namespace gen;

namespace {

// Shared palette. The folder pictures use kFolderLine for their outlines; the other outlined
// pictures use kOutline or a dark tone of their own colour.
const Rgba kWhite = Rgb(255, 255, 255);
const Rgba kRed = Rgb(222, 30, 30);
const Rgba kDarkRed = Rgb(120, 8, 8);
const Rgba kGreen = Rgb(40, 170, 50);
const Rgba kDarkGreen = Rgb(12, 85, 20);
const Rgba kOutline = Rgb(70, 70, 80);
const Rgba kFolder = Rgb(250, 205, 70);
const Rgba kFolderDark = Rgb(205, 150, 30);
const Rgba kFolderLine = Rgb(140, 95, 10);

// A lit sphere: light from the upper left, a soft rim and a specular spot.
Rgba Sphere(double x, double y, double cx, double cy, double r, Rgba base) {
  // Position within the disc as a unit-radius normal. Outside the disc the sphere is transparent.
  double nx = (x - cx) / r, ny = (y - cy) / r, d2 = nx * nx + ny * ny;
  if (d2 > 1) return {};
  double nz = std::sqrt(1 - d2);
  // Close to unit length (the squares sum to about 0.998). It points up-left and toward the
  // viewer.
  const double lx = -0.45, ly = -0.6, lz = 0.66;  // unit light vector
  double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  // The z component of the reflected light R = 2(N·L)N − L. Only z is needed because the viewer
  // looks along z; the exponent 18 keeps the highlight small.
  double rz = 2 * nz * (nx * lx + ny * ly + nz * lz) - lz;  // reflection toward the viewer
  double spec = std::pow(std::max(0.0, rz), 18);
  // Shade factor runs from 0.35 on unlit parts to 1.15 facing the light. Factors above 1 lighten
  // toward white.
  Rgba c = Shade(base, 0.35 + 0.8 * diffuse);
  c = Mix(c, kWhite, spec * 0.9);
  // Rim darkening starts at d2 = 0.8 and reaches a half mix toward Shade(base, 0.45) at the edge
  // (d2 = 1).
  c = Mix(c, Shade(base, 0.45), std::max(0.0, d2 - 0.8) * 2.5);  // darker rim
  return c;
}

// A flat disc with a rim, a top-to-bottom gradient and a glossy cap.
Rgba GlossyDisc(double x, double y, double cx, double cy, double r, Rgba base) {
  Rgba c{};
  // A 0.9-pixel rim at half brightness, then an inner face shading from lighter at the top to
  // darker at the bottom.
  if (InDisc(x, y, cx, cy, r)) c = Shade(base, 0.5);
  if (InDisc(x, y, cx, cy, r - 0.9)) c = Mix(Shade(base, 1.3), Shade(base, 0.8), (y - cy + r) / (2 * r));
  // The gloss ellipse ends at cy − 0.04·r, just above the centre. The alpha 0.45·(1 − (y − cy +
  // r)/r) therefore stays positive, fading from 0.45 at the disc top.
  if (InEllipse(x, y, cx, cy - r * 0.42, r * 0.62, r * 0.38))
    c = Over(c, WithAlpha(kWhite, 0.45 * (1 - (y - cy + r) / r)));
  return c;
}

Rgba VerticalGradient(Rgba top, Rgba bottom, double y, double y0, double y1) {
  // Mix clamps t, so y outside y0..y1 takes the nearer end colour.
  return Mix(top, bottom, (y - y0) / (y1 - y0));
}

// ---- The pictures (16 x 16, pixel coordinates) ----

Rgba NoEntryDisc(double x, double y) {
  Rgba c = GlossyDisc(x, y, 8, 8, 7.5, kRed);
  if (InRoundRect(x, y, 3.4, 6.7, 12.6, 9.4, 0.6)) c = Over(c, kWhite);
  return c;
}

Rgba CheckDisc(double x, double y) {
  Rgba c = GlossyDisc(x, y, 8, 8, 7.5, kGreen);
  // Tick made of two strokes that meet at (7.0, 10.9).
  if (InCapsule(x, y, 4.3, 8.2, 7.0, 10.9, 2.0) || InCapsule(x, y, 7.0, 10.9, 11.6, 5.3, 2.0)) c = Over(c, kWhite);
  return c;
}

// A fist with the thumb up, coloured base; the thumb-down picture is this one upside down.
Rgba Thumb(double x, double y, Rgba base, Rgba line) {
  // Each shape test takes a growth g for Outlined. Rectangle edges move out by g and the corner
  // radius grows by g. Capsule widths grow by 2g because a width is a diameter.
  auto hand = [](double px, double py, double g) {
    return InRoundRect(px, py, 6.0 - g, 6.6 - g, 14.2 + g, 14.6 + g, 2.0 + g) ||
           InCapsule(px, py, 7.8, 8.0, 9.4, 2.3, 3.4 + 2 * g);
  };
  auto cuff = [](double px, double py, double g) { return InRect(px, py, 1.4 - g, 7.2 - g, 5.4 + g, 15.0 + g); };
  auto handFill = [&](double px, double) { return Mix(Shade(base, 1.35), Shade(base, 0.85), (px - 6) / 8); };
  auto cuffFill = [&](double, double py) { return VerticalGradient(Shade(base, 0.75), Shade(base, 0.5), py, 7, 15); };
  // The cuff is drawn first, so the hand and its outline overlap it.
  Rgba c = Outlined(Rgba{}, x, y, cuff, cuffFill, line, 0.8);
  c = Outlined(c, x, y, hand, handFill, line, 0.8);
  // Three finger creases across the right of the fist, drawn over it at 0.8 alpha.
  for (double fy : {8.7, 10.7, 12.7})
    if (InRect(x, y, 10.2, fy - 0.35, 14.2, fy + 0.35)) c = Over(c, WithAlpha(line, 0.8));
  return c;
}

// 16 − y mirrors the 16-unit picture top to bottom.
Rgba ThumbDown(double x, double y) { return Thumb(x, 16 - y, kRed, kDarkRed); }
Rgba ThumbUp(double x, double y) { return Thumb(x, y, kGreen, kDarkGreen); }

Rgba DoorWithArrow(double x, double y) {
  Rgba c{};
  // Plain assignments rather than Over: each layer here replaces what lies below.
  if (InRect(x, y, 1.5, 1, 10, 15.2)) c = Rgb(90, 55, 25);  // frame
  if (InRect(x, y, 2.6, 2.1, 8.9, 15.2)) c = Mix(Rgb(215, 150, 80), Rgb(150, 90, 40), (x - 2.6) / 6.3);
  // Each panel is the ring between two rectangles, 0.5 wide.
  for (double py : {3.2, 9.2})
    if (InRect(x, y, 3.7, py, 7.8, py + 4.6) && !InRect(x, y, 4.2, py + 0.5, 7.3, py + 4.1))
      c = Over(c, WithAlpha(Rgb(110, 65, 25), 0.55));
  if (InDisc(x, y, 7.6, 8.6, 0.8)) c = Rgb(250, 215, 60);
  // Arrow pointing right, its tip at x = 15.3 on the door's edge.
  std::vector<Pt> arrow{{7.5, 6.9}, {11.0, 6.9}, {11.0, 4.6}, {15.3, 8.2}, {11.0, 11.8}, {11.0, 9.5}, {7.5, 9.5}};
  auto shape = [&](double px, double py, double g) { return InPolygonGrown(px, py, arrow, g); };
  auto fill = [&](double, double py) { return VerticalGradient(Rgb(120, 230, 110), Rgb(20, 140, 30), py, 4.6, 11.8); };
  return Outlined(c, x, y, shape, fill, kDarkGreen, 0.8);
}

Rgba LinesWithDots(double x, double y) {
  Rgba c{};
  for (double cy : {3.2, 8.0, 12.8}) {
    // cy is captured by reference, which holds because both lambdas are used within the same loop
    // pass.
    auto bar = [&](double px, double py, double g) { return InRoundRect(px, py, 5.8 - g, cy - 1.2 - g, 15.2 + g, cy + 1.2 + g, 1.0 + g); };
    auto barFill = [&](double, double py) { return VerticalGradient(Rgb(150, 250, 255), Rgb(0, 170, 200), py, cy - 1.2, cy + 1.2); };
    c = Outlined(c, x, y, bar, barFill, Rgb(0, 95, 120), 0.7);
    if (InDisc(x, y, 2.6, cy, 1.9)) c = Over(c, Rgb(170, 110, 0));
    if (InDisc(x, y, 2.6, cy, 1.3)) c = Over(c, Mix(Rgb(255, 250, 150), Rgb(245, 190, 0), (y - cy + 1.3) / 2.6));
  }
  return c;
}

Rgba FirstAid(double x, double y) {
  Rgba c{};
  // A small figure at the left.
  auto body = [](double px, double py, double g) {
    // Head disc plus rounded body, both grown by g so one outline surrounds them.
    return InRoundRect(px, py, 0.8 - g, 6.4 - g, 6.4 + g, 15.4 + g, 2.2 + g) || InDisc(px, py, 3.6, 3.3, 2.2 + g);
  };
  auto bodyFill = [](double px, double py) {
    // Skin tone above y = 5.7 (the head), blue clothing below.
    if (py < 5.7) return Mix(Rgb(255, 225, 190), Rgb(225, 170, 120), (px - 1.4) / 4.4);
    return Mix(Rgb(110, 150, 240), Rgb(30, 60, 170), (px - 0.8) / 5.6);
  };
  c = Outlined(c, x, y, body, bodyFill, kOutline, 0.7);
  // A red cross on a white tile at the right.
  auto tile = [](double px, double py, double g) { return InRoundRect(px, py, 7.2 - g, 4.0 - g, 15.4 + g, 13.4 + g, 1.5 + g); };
  auto tileFill = [](double, double py) { return VerticalGradient(kWhite, Rgb(220, 220, 225), py, 4, 13.4); };
  c = Outlined(c, x, y, tile, tileFill, kOutline, 0.7);
  // The cross is laid on the finished tile without an outline.
  if (InRect(x, y, 10.2, 5.3, 12.4, 12.1) || InRect(x, y, 8.4, 7.6, 14.2, 9.8)) c = Over(c, Rgb(225, 20, 25));
  return c;
}

Rgba Pole(double x, double y) {
  Rgba c{};
  // Pole shaded left to right across its 1.6-unit width. The knob is a sphere at its top.
  if (InRect(x, y, 1.7, 1.5, 3.3, 15.6)) c = Mix(Rgb(170, 120, 70), Rgb(80, 45, 20), (x - 1.7) / 1.6);
  if (InDisc(x, y, 2.5, 1.5, 1.2)) c = Sphere(x, y, 2.5, 1.5, 1.2, Rgb(240, 190, 30));
  return c;
}

Rgba RedFlag(double x, double y) {
  Rgba c = Pole(x, y);
  // One full sine period spans the 11.6-wide cloth. The top edge waves by ±0.9, and cos gives the
  // slope used for shading.
  double phase = (x - 3.2) / 11.6 * 2 * Pi;
  double top = 2.4 + 0.9 * std::sin(phase), slope = std::cos(phase);
  if (x >= 3.2 && x < 15.0 && y >= top && y < top + 7.6) {
    // Shade factor 0.75 to 1.25: rising parts of the wave are darker, falling parts lighter.
    Rgba f = Shade(kRed, 1.0 - 0.25 * slope);
    // Darker 0.7-wide bands along the top, bottom and right edges.
    if (y < top + 0.7 || y >= top + 6.9 || x >= 14.3) f = Shade(f, 0.7);
    c = Over(c, f);
  }
  return c;
}

// The box every flag picture uses, and a light wave over the cloth.
bool InFlagBox(double x, double y) { return InRect(x, y, 0.5, 3.0, 15.5, 13.0); }
Rgba FlagFinish(Rgba cloth, double x, double y) {
  // Brightness varies by ±12 % in one wave across the box.
  cloth = Shade(cloth, 1.0 + 0.12 * std::sin((x - 0.5) / 15 * 2 * Pi + 0.8));
  // A border about 0.6 wide is mixed toward a dark blue-grey.
  bool edge = !InRect(x, y, 1.1, 3.6, 14.9, 12.4);
  return edge ? Mix(cloth, Rgb(40, 40, 60), 0.55) : cloth;
}

Rgba BritishFlag(double x, double y) {
  if (!InFlagBox(x, y)) return {};
  // Maps the 15 × 10 box onto a 60 × 30 grid. d1 and d2 are perpendicular distances to the
  // diagonals (0,0)–(60,30) and (0,30)–(60,0).
  double fx = (x - 0.5) / 15 * 60, fy = (y - 3.0) / 10 * 30;  // the flag's own 60 x 30 grid
  const double diag = std::sqrt(60.0 * 60 + 30 * 30);
  double d1 = std::fabs(30 * fx - 60 * fy) / diag, d2 = std::fabs(30 * fx + 60 * fy - 1800) / diag;
  Rgba c = Rgb(1, 33, 105);
  // Later tests overwrite earlier ones: white diagonals, red inside them, then the white upright
  // cross and the red cross over everything.
  if (std::min(d1, d2) < 3.2) c = kWhite;
  if (std::min(d1, d2) < 1.3) c = Rgb(200, 16, 46);
  if (std::fabs(fx - 30) < 5.5 || std::fabs(fy - 15) < 5) c = kWhite;
  if (std::fabs(fx - 30) < 3.3 || std::fabs(fy - 15) < 3) c = Rgb(200, 16, 46);
  return FlagFinish(c, x, y);
}

Rgba RussianFlag(double x, double y) {
  if (!InFlagBox(x, y)) return {};
  // Three equal bands of the 10-unit-high box, split at 6.33 and 9.67.
  Rgba c = y < 6.33 ? kWhite : y < 9.67 ? Rgb(0, 57, 166) : Rgb(213, 43, 30);
  return FlagFinish(c, x, y);
}

Rgba RedCross(double x, double y) {
  auto shape = [](double px, double py, double g) {
    // An X of two diagonal capsules, grown together for the outline.
    return InCapsule(px, py, 3.6, 3.6, 12.4, 12.4, 3.6 + 2 * g) || InCapsule(px, py, 12.4, 3.6, 3.6, 12.4, 3.6 + 2 * g);
  };
  auto fill = [](double, double py) { return VerticalGradient(Rgb(255, 110, 100), Rgb(190, 10, 10), py, 2, 14); };
  return Outlined(Rgba{}, x, y, shape, fill, kDarkRed, 0.8);
}

Rgba GreenTick(double x, double y) {
  auto shape = [](double px, double py, double g) {
    return InCapsule(px, py, 2.8, 8.6, 6.3, 12.2, 3.3 + 2 * g) || InCapsule(px, py, 6.3, 12.2, 13.4, 3.4, 3.3 + 2 * g);
  };
  auto fill = [](double, double py) { return VerticalGradient(Rgb(140, 240, 120), Rgb(20, 140, 30), py, 2, 14); };
  return Outlined(Rgba{}, x, y, shape, fill, kDarkGreen, 0.8);
}

Rgba RedBall(double x, double y) { return Sphere(x, y, 8, 8, 7.0, kRed); }

Rgba RecycleBin(double x, double y) {
  std::vector<Pt> body{{3.0, 4.8}, {13.0, 4.8}, {11.9, 15.2}, {4.1, 15.2}};
  auto bodyShape = [&](double px, double py, double g) { return InPolygonGrown(px, py, body, g); };
  auto bodyFill = [](double px, double) {
    // t runs 0..1 across the body. The shade peaks at 1.25 near t = 0.3 and falls to about 0.63 at
    // t = 1, suggesting a rounded can.
    double t = (px - 3) / 10;
    return Shade(Rgb(175, 190, 210), 1.25 - 0.9 * (t - 0.3) * (t - 0.3) * 4 * 0.35);
  };
  auto lid = [](double px, double py, double g) {
    return InRoundRect(px, py, 1.8 - g, 2.8 - g, 14.2 + g, 4.8 + g, 0.8 + g) ||
           InRoundRect(px, py, 6.0 - g, 1.0 - g, 10.0 + g, 3.0 + g, 0.6 + g);
  };
  auto lidFill = [](double, double py) { return VerticalGradient(Rgb(230, 235, 245), Rgb(140, 155, 180), py, 1, 4.8); };
  // Body, then ribs, then lid last, so the lid's outline lies over the body's top edge.
  Rgba c = Outlined(Rgba{}, x, y, bodyShape, bodyFill, kOutline, 0.8);
  for (double rx : {5.9, 8.0, 10.1})
    if (InRect(x, y, rx - 0.4, 6.4, rx + 0.4, 13.8)) c = Over(c, Rgb(95, 110, 135));
  return Outlined(c, x, y, lid, lidFill, kOutline, 0.8);
}

// A closed folder: the back with its tab and the front face.
Rgba ClosedFolder(Rgba c, double x, double y, double frontTop) {
  // The back with its tab is drawn first. The front face covers it from frontTop down, so a larger
  // frontTop shows more of the back.
  std::vector<Pt> back{{0.8, 3.2}, {5.8, 3.2}, {7.0, 4.6}, {15.2, 4.6}, {15.2, 14.4}, {0.8, 14.4}};
  auto backShape = [&](double px, double py, double g) { return InPolygonGrown(px, py, back, g); };
  auto backFill = [](double, double) { return kFolderDark; };
  c = Outlined(c, x, y, backShape, backFill, kFolderLine, 0.7);
  auto front = [&](double px, double py, double g) { return InRect(px, py, 0.8 - g, frontTop - g, 15.2 + g, 14.4 + g); };
  auto frontFill = [&](double, double py) { return VerticalGradient(Rgb(255, 235, 140), kFolder, py, frontTop, 14.4); };
  return Outlined(c, x, y, front, frontFill, kFolderLine, 0.7);
}

Rgba OpenFolder(double x, double y) {
  std::vector<Pt> back{{0.8, 2.6}, {5.8, 2.6}, {7.0, 4.0}, {13.6, 4.0}, {13.6, 13.8}, {0.8, 13.8}};
  auto backShape = [&](double px, double py, double g) { return InPolygonGrown(px, py, back, g); };
  auto backFill = [](double, double) { return kFolderDark; };
  Rgba c = Outlined(Rgba{}, x, y, backShape, backFill, kFolderLine, 0.7);
  // A sheet between the back and the front flap.
  if (InRect(x, y, 2.6, 5.2, 12.4, 9.0)) c = Over(c, kWhite);  // a sheet inside
  // The flap slants, narrower at its right edge toward the bottom, so the folder reads as open.
  std::vector<Pt> flap{{3.6, 7.4}, {15.6, 7.4}, {13.2, 13.8}, {0.8, 13.8}};
  auto flapShape = [&](double px, double py, double g) { return InPolygonGrown(px, py, flap, g); };
  auto flapFill = [](double, double py) { return VerticalGradient(Rgb(255, 240, 160), kFolder, py, 7.4, 13.8); };
  return Outlined(c, x, y, flapShape, flapFill, kFolderLine, 0.7);
}

Rgba FolderWithDocument(double x, double y) {
  std::vector<Pt> back{{0.8, 3.2}, {5.8, 3.2}, {7.0, 4.6}, {15.2, 4.6}, {15.2, 14.4}, {0.8, 14.4}};
  auto backShape = [&](double px, double py, double g) { return InPolygonGrown(px, py, back, g); };
  auto backFill = [](double, double) { return kFolderDark; };
  Rgba c = Outlined(Rgba{}, x, y, backShape, backFill, kFolderLine, 0.7);
  // The sheet rises above the folder back (top 0.8 against 3.2). The front, drawn last from y = 8,
  // hides its lower part.
  auto sheet = [](double px, double py, double g) { return InRect(px, py, 4.4 - g, 0.8 - g, 12.6 + g, 10 + g); };
  auto sheetFill = [](double, double) { return kWhite; };
  c = Outlined(c, x, y, sheet, sheetFill, kOutline, 0.6);
  for (double ly : {2.6, 4.4, 6.2})
    if (InRect(x, y, 5.8, ly, 11.2, ly + 0.8)) c = Over(c, Rgb(40, 90, 200));
  auto front = [](double px, double py, double g) { return InRect(px, py, 0.8 - g, 8.0 - g, 15.2 + g, 14.4 + g); };
  auto frontFill = [](double, double py) { return VerticalGradient(Rgb(255, 235, 140), kFolder, py, 8, 14.4); };
  return Outlined(c, x, y, front, frontFill, kFolderLine, 0.7);
}

// A white page; with a folded corner when dogEar.
Rgba Page(double x, double y, bool dogEar) {
  // With dogEar the top-right corner is cut off, and the fold triangle drawn below fills the cut.
  std::vector<Pt> page = dogEar ? std::vector<Pt>{{2.4, 0.8}, {10.2, 0.8}, {13.6, 4.2}, {13.6, 15.2}, {2.4, 15.2}}
                                : std::vector<Pt>{{2.0, 0.8}, {14.0, 0.8}, {14.0, 15.2}, {2.0, 15.2}};
  auto shape = [&](double px, double py, double g) { return InPolygonGrown(px, py, page, g); };
  auto fill = [](double px, double py) { return Mix(kWhite, Rgb(225, 230, 240), (px + py - 4) / 26); };
  Rgba c = Outlined(Rgba{}, x, y, shape, fill, kOutline, 0.7);
  if (dogEar) {
    std::vector<Pt> fold{{10.2, 0.8}, {10.2, 4.2}, {13.6, 4.2}};
    auto foldShape = [&](double px, double py, double g) { return InPolygonGrown(px, py, fold, g); };
    auto foldFill = [](double, double) { return Rgb(205, 210, 220); };
    c = Outlined(c, x, y, foldShape, foldFill, kOutline, 0.5);
  }
  return c;
}

Rgba SheetWithTable(double x, double y) {
  Rgba c = Page(x, y, false);
  if (InRect(x, y, 3.6, 3.0, 12.4, 5.2)) c = Over(c, Rgb(50, 100, 210));
  if (InRect(x, y, 3.6, 3.0, 12.4, 13.4)) {
    bool line = std::fabs(y - 7.3) < 0.35 || std::fabs(y - 9.4) < 0.35 || std::fabs(y - 11.5) < 0.35 ||
                std::fabs(y - 13.1) < 0.35 || std::fabs(x - 3.9) < 0.35 || std::fabs(x - 6.8) < 0.35 ||
                std::fabs(x - 9.6) < 0.35 || std::fabs(x - 12.1) < 0.35;
    if (line) c = Over(c, Rgb(90, 110, 150));
  }
  return c;
}

Rgba PageWithGrid(double x, double y) {
  Rgba c = Page(x, y, true);
  if (InRect(x, y, 3.8, 5.4, 12.4, 14.0)) {
    bool line = false;
    // Lines are 0.8 wide; a pixel qualifies if it lies near any column or row.
    for (double g : {4.2, 6.9, 9.6, 12.1}) line = line || std::fabs(x - g) < 0.4;
    for (double g : {5.8, 8.5, 11.1, 13.6}) line = line || std::fabs(y - g) < 0.4;
    if (line) c = Over(c, Rgb(0, 190, 220));
  }
  return c;
}

Rgba FolderWithMagnifier(double x, double y) {
  // Front face from y = 6.4, leaving room above for the magnifier.
  Rgba c = ClosedFolder(Rgba{}, x, y, 6.4);
  // Handle: a dark stroke 2.6 wide with a lighter one 1.3 wide inside it.
  if (InCapsule(x, y, 12.0, 11.6, 14.8, 14.6, 2.6)) c = Over(c, Rgb(60, 40, 25));
  if (InCapsule(x, y, 12.2, 11.8, 14.6, 14.4, 1.3)) c = Over(c, Rgb(150, 100, 60));
  if (InDisc(x, y, 9.0, 8.4, 4.2)) c = Over(c, Rgb(45, 45, 55));
  if (InDisc(x, y, 9.0, 8.4, 3.0)) {
    // The lens is 0.85 opaque, so the folder shows faintly through it.
    c = Over(c, Rgb(170, 215, 245, 0.85));
    if (InEllipse(x, y, 8.0, 7.2, 1.3, 0.9)) c = Over(c, WithAlpha(kWhite, 0.8));
  }
  return c;
}

Rgba PageWithMarks(double x, double y) {
  Rgba c = Page(x, y, true);
  for (double my : {5.6, 8.2, 10.8, 13.4}) {
    // Each row has a tick of two strokes and a lighter bar beside it.
    if (InCapsule(x, y, 4.1, my, 5.0, my + 0.8, 1.0) || InCapsule(x, y, 5.0, my + 0.8, 6.4, my - 0.9, 1.0))
      c = Over(c, Rgb(20, 70, 220));
    if (InRect(x, y, 7.4, my - 0.4, 11.8, my + 0.5)) c = Over(c, Rgb(90, 140, 235));
  }
  return c;
}

// ---- Output ----

// Renders a picture drawn in design x design coordinates into a size x size cell.
void RenderAt(Image& image, int ox, int size, int design, const Sampler& picture) {
  // Scales cell pixels back into design units: design 16 at size 24 gives k = 0.667, so the cell's
  // right edge (24) samples design x = 16.
  const double k = double(design) / size;
  Render(image, ox, 0, size, size, [&](double x, double y) { return picture(x * k, y * k); });
}

void WriteMenuStrip(const std::string& path, int size) {
  // The order is the picture list's index order; the program names each index.
  const Sampler pictures[] = {NoEntryDisc, CheckDisc,   ThumbDown,   ThumbUp,      DoorWithArrow,      LinesWithDots,
                              FirstAid,    RedFlag,     BritishFlag, RussianFlag,  RedCross,           GreenTick,
                              RedBall,     RecycleBin,  OpenFolder,  FolderWithDocument, SheetWithTable, PageWithGrid,
                              FolderWithMagnifier, PageWithMarks, ThumbDown};
  // Counted from the array, so the strip is size × count pixels wide.
  const int count = int(std::size(pictures));
  Image strip(size * count, size);
  // Cell i starts at x = size·i.
  for (int i = 0; i < count; ++i) RenderAt(strip, size * i, size, 16, pictures[i]);
  WriteFile(path, BitmapFile(strip));
}

void WriteBalls(const std::string& path, int size) {
  // Two cells side by side: the red ball, then the green one.
  Image strip(2 * size, size);
  RenderAt(strip, 0, size, 32, [](double x, double y) { return Sphere(x, y, 16, 16, 14.5, Rgb(225, 25, 25)); });
  RenderAt(strip, size, size, 32, [](double x, double y) { return Sphere(x, y, 16, 16, 14.5, Rgb(30, 190, 45)); });
  WriteFile(path, BitmapFile(strip));
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  // The 100 % files carry no size suffix in their names.
  WriteMenuStrip(dir + "/ImageMenu.bmp", 16);
  WriteBalls(dir + "/ImageList32.bmp", 32);
  // 125, 150 and 200 %.
  for (int size : {20, 24, 32}) WriteMenuStrip(dir + "/ImageMenu" + std::to_string(size) + ".bmp", size);
  for (int size : {40, 48, 64}) WriteBalls(dir + "/ImageList32_" + std::to_string(size) + ".bmp", size);
  return 0;
}
