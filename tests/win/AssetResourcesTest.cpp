// The pictures, cursors and sounds the program carries: present, well-formed and usable by the
// system calls that consume them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "system/Handles.h"
#include "ui/common/ImageMenu.h"

namespace {

// Returns an empty vector when the resource is missing or its data cannot be locked. Callers then
// fail on their size ASSERT. The bytes are copied out of the module image.
std::vector<uint8_t> ResourceBytes(LPCWSTR name, LPCWSTR type) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, name, type);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(module, info);
  auto* data = static_cast<const uint8_t*>(LockResource(loaded));
  return data ? std::vector<uint8_t>(data, data + SizeofResource(module, info)) : std::vector<uint8_t>{};
}

// memcpy avoids an unaligned read and takes the bytes in host order, which on Windows matches
// RIFF's little-endian fields. The caller must keep at + 4 within v.
uint32_t U32(const std::vector<uint8_t>& v, size_t at) {
  uint32_t x = 0;
  std::memcpy(&x, &v[at], 4);
  return x;
}
uint16_t U16(const std::vector<uint8_t>& v, size_t at) {
  uint16_t x = 0;
  std::memcpy(&x, &v[at], 2);
  return x;
}
std::string Tag(const std::vector<uint8_t>& v, size_t at) { return std::string(v.begin() + at, v.begin() + at + 4); }

// Data is the offset just past the chunk's 8-byte header, and size excludes both that header and
// any pad byte.
struct ChunkRef {
  std::string tag;
  size_t data;  // offset of the chunk's data
  uint32_t size;
};

// The chunks between from and to; fails the test on a chunk that runs past the end.
std::vector<ChunkRef> Chunks(const std::vector<uint8_t>& v, size_t from, size_t to) {
  std::vector<ChunkRef> out;
  // Each chunk needs its 8-byte header (tag and size) before the end of its container. The loop
  // stops at the first chunk that overruns that end.
  while (from + 8 <= to) {
    ChunkRef c{Tag(v, from), from + 8, U32(v, from + 4)};
    EXPECT_LE(c.data + c.size, to) << "chunk " << c.tag << " runs past its container";
    if (c.data + c.size > to) break;
    out.push_back(c);
    // RIFF pads each odd-sized chunk to an even length. A chunk at 12 with size 5 has its data at
    // 20, and the next header starts at 26 (20 + 5 + 1).
    from = c.data + c.size + (c.size & 1);
  }
  return out;
}

const ChunkRef* Find(const std::vector<ChunkRef>& chunks, const std::string& tag) {
  for (auto& c : chunks)
    if (c.tag == tag) return &c;
  return nullptr;
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  // GetTempPathW returns a path that ends in a backslash, so callers append a file name directly.
  GetTempPathW(MAX_PATH + 1, buffer);
  return buffer;
}

bool WriteWholeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  // CREATE_ALWAYS overwrites any earlier file, and UniqueHandle closes it on return. The result is
  // true only when every byte was written.
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
}

TEST(AssetResources, SoundsArePcmMono8BitWavesOfTheirRateAndLength) {
  struct Case {
    const wchar_t* name;
    uint32_t rate;
    double seconds;
  } cases[] = {{L"OrvoAbout", 7000, 2.0}, {L"OrvoRunning", 11025, 1.9}, {L"OrvoIncorrec", 22050, 0.45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << std::string(c.name, c.name + wcslen(c.name)));
    auto wav = ResourceBytes(c.name, RT_RCDATA);
    // 44 bytes is the smallest plain WAV: 12 for the RIFF header, 24 for the fmt chunk and 8 for
    // the data header.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    // The RIFF size field leaves out the 8 bytes of the tag and the field itself.
    EXPECT_EQ(U32(wav, 4) + 8, wav.size()) << "RIFF size covers the whole resource";
    auto chunks = Chunks(wav, 12, wav.size());
    const ChunkRef* fmt = Find(chunks, "fmt ");
    const ChunkRef* data = Find(chunks, "data");
    ASSERT_TRUE(fmt && data);
    ASSERT_GE(fmt->size, 16u);
    // The standard PCM format fields sit at these offsets: format tag 0, channels 2, sample rate
    // 4, bytes per second 8, block align 12, bits per sample 14.
    EXPECT_EQ(U16(wav, fmt->data + 0), 1) << "PCM";
    EXPECT_EQ(U16(wav, fmt->data + 2), 1) << "mono";
    EXPECT_EQ(U32(wav, fmt->data + 4), c.rate);
    EXPECT_EQ(U32(wav, fmt->data + 8), c.rate) << "bytes per second of 8-bit mono";
    EXPECT_EQ(U16(wav, fmt->data + 12), 1) << "block align";
    EXPECT_EQ(U16(wav, fmt->data + 14), 8) << "bits per sample";
    // At one byte per sample, the length is bytes divided by rate. OrvoAbout should hold about
    // 14000 bytes (7000 × 2.0), within 8%, which is ±0.16 s.
    EXPECT_NEAR(double(data->size) / c.rate, c.seconds, c.seconds * 0.08);
    // Not silence: the samples move well away from the 8-bit midpoint.
    int lo = 255, hi = 0;
    for (uint32_t i = 0; i < data->size; ++i) {
      lo = std::min<int>(lo, wav[data->data + i]);
      hi = std::max<int>(hi, wav[data->data + i]);
    }
    // 8-bit PCM is unsigned around 128, so a span over 150 rules out near-silence.
    EXPECT_GT(hi - lo, 150);
  }
}

TEST(AssetResources, SoundLookupIgnoresCase) {
  // Resource names given as strings are matched without regard to case, so every spelling finds
  // the same entry.
  for (const wchar_t* name : {L"ORVOABOUT", L"orvorunning", L"oRvOiNcOrReC"})
    EXPECT_NE(FindResourceW(GetModuleHandleW(nullptr), name, RT_RCDATA), nullptr)
        << std::string(name, name + wcslen(name));
}

struct AniCase {
  const char* label;
  int id;
  uint32_t frames;
};
// Shared by the format test and the load test, so a frame count needs changing in one place only.
const AniCase kAnimatedCursors[] = {
    {"busy", IDR_ANI_BUSY, 15}, {"vertical sizing", IDR_ANI_SIZENS, 3}, {"horizontal sizing", IDR_ANI_SIZEWE, 3}, {"move", IDR_ANI_MOVE, 5}};

TEST(AssetResources, AnimatedCursorsAreAconFilesWithTheirFrameCounts) {
  for (const AniCase& c : kAnimatedCursors) {
    SCOPED_TRACE(c.label);
    // The animated cursors are stored as RCDATA, and their bytes are parsed as a RIFF ACON file.
    auto ani = ResourceBytes(MAKEINTRESOURCEW(c.id), RT_RCDATA);
    ASSERT_GT(ani.size(), 12u);
    EXPECT_EQ(Tag(ani, 0), "RIFF");
    EXPECT_EQ(Tag(ani, 8), "ACON");
    EXPECT_EQ(U32(ani, 4) + 8, ani.size());
    auto chunks = Chunks(ani, 12, ani.size());
    const ChunkRef* anih = Find(chunks, "anih");
    ASSERT_TRUE(anih);
    // The anih header is 36 bytes and starts with its own size. Frames are at 4, steps at 8, the
    // display rate at 28 and the flags at 32, where bit 0 marks frames stored as icon or cursor
    // files.
    ASSERT_EQ(anih->size, 36u);
    EXPECT_EQ(U32(ani, anih->data + 0), 36u);
    EXPECT_EQ(U32(ani, anih->data + 4), c.frames) << "frames";
    EXPECT_EQ(U32(ani, anih->data + 8), c.frames) << "steps";
    EXPECT_GT(U32(ani, anih->data + 28), 0u) << "display rate";
    EXPECT_TRUE(U32(ani, anih->data + 32) & 1) << "frames are cursor files";
    // The frame list: one complete cursor file per frame with a 32, 48 and 64-pixel image (100,
    // 150 and 200 %), the hot spot at the centre of each.
    const ChunkRef* list = nullptr;
    // The frame list is the LIST chunk whose first four data bytes read "fram". If there are
    // several, the last one wins.
    for (auto& ch : chunks)
      if (ch.tag == "LIST" && Tag(ani, ch.data) == "fram") list = &ch;
    ASSERT_TRUE(list);
    // The icon chunks start after the 4-byte list type.
    auto icons = Chunks(ani, list->data + 4, list->data + list->size);
    ASSERT_EQ(icons.size(), c.frames);
    for (auto& icon : icons) {
      ASSERT_EQ(icon.tag, "icon");
      // Each frame is an icon directory: type at offset 2, where 2 means cursor, the count at 4,
      // and 16-byte entries from offset 6.
      EXPECT_EQ(U16(ani, icon.data + 2), 2) << "cursor file";
      ASSERT_EQ(U16(ani, icon.data + 4), 3) << "three sizes";
      for (int i = 0; i < 3; ++i) {
        // For entry i = 1, the entry starts at icon.data + 22 with side 48, so its hot spot is
        // expected at 24, 24.
        const size_t entry = icon.data + 6 + 16 * size_t(i);
        const int side = 32 + 16 * i;
        SCOPED_TRACE(side);
        EXPECT_EQ(ani[entry], side);
        EXPECT_EQ(ani[entry + 1], side);
        EXPECT_EQ(U16(ani, entry + 4), side / 2) << "hot spot x";
        EXPECT_EQ(U16(ani, entry + 6), side / 2) << "hot spot y";
        // The image lies inside the frame's cursor file.
        EXPECT_LE(size_t(U32(ani, entry + 12)) + U32(ani, entry + 8), size_t(icon.size));
      }
    }
  }
}

TEST(AssetResources, AnimatedCursorsLoadFromTheirFiles) {
  // LoadCursorFromFileW needs a real file, so each cursor is written to the same temporary path in
  // turn, overwriting the last.
  const std::wstring path = TempFolder() + L"ScourlyAniCheck.ani";
  for (const AniCase& c : kAnimatedCursors) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(WriteWholeFile(path, ResourceBytes(MAKEINTRESOURCEW(c.id), RT_RCDATA)));
    HCURSOR cursor = LoadCursorFromFileW(path.c_str());
    EXPECT_NE(cursor, nullptr);
    if (cursor) DestroyCursor(cursor);
  }
  DeleteFileW(path.c_str());
}

// Each static cursor carries 32, 48 and 64-pixel images; the system loads the one of the cursor
// size it shows, with the hot spot scaled.
TEST(AssetResources, StaticCursorsHaveTheirHotSpotsInEachSize) {
  struct Case {
    const wchar_t* name;
    DWORD hotX, hotY;  // at 32 x 32
  } cases[] = {{L"CUR3DARROW", 1, 1}, {L"CUR3DHAND", 12, 2}};
  for (const Case& c : cases)
    for (int side : {32, 48, 64}) {
      SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << " at " << side);
      UniqueCursor cursor(static_cast<HCURSOR>(
          LoadImageW(GetModuleHandleW(nullptr), c.name, IMAGE_CURSOR, side, side, LR_DEFAULTCOLOR)));
      ASSERT_TRUE(cursor);
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(cursor.Get(), &info));
      // GetIconInfo hands over bitmaps the caller must delete, so both are wrapped. A monochrome
      // cursor has no colour bitmap, which is why the mask is read instead.
      UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
      EXPECT_FALSE(info.fIcon);
      // The hot spot scales with integer division. CUR3DHAND at 48 gives 12·48/32 = 18 and 2·48/32
      // = 3.
      EXPECT_EQ(info.xHotspot, c.hotX * DWORD(side) / 32);
      EXPECT_EQ(info.yHotspot, c.hotY * DWORD(side) / 32);
      BITMAP bm{};
      ASSERT_TRUE(GetObjectW(colour ? colour.Get() : mask.Get(), sizeof bm, &bm));
      EXPECT_EQ(bm.bmWidth, side);
    }
  // Loaded at the system's cursor size, as the program does (a shared cursor: not destroyed).
  const HCURSOR standard = LoadCursorW(GetModuleHandleW(nullptr), L"CUR3DARROW");
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(standard, &info));
  UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectW(colour ? colour.Get() : mask.Get(), sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXCURSOR));
}

TEST(AssetResources, NoFallbackCursorsAreCarried) {
  // The animated cursors have no static stand-ins: when their file cannot be written the
  // number keeps the default cursor.
  for (const wchar_t* name : {L"CUR3DWAIT", L"CUR3DSIZENS", L"CUR3DSIZEWE", L"CUR3DMOVE"})
    EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), name), nullptr) << std::string(name, name + wcslen(name));
}

// Draws one picture of a list on white and reads back its pixels (0x00RRGGBB).
class PictureProbe {
 public:
  // The top-down 32-bit DIB is filled with white before drawing, so transparent pixels read as
  // white. GdiFlush makes sure the drawing has reached the bits before they are copied. At reads
  // only the copy.
  PictureProbe(HIMAGELIST list, int index, int size) : size_(size) {
    BITMAPINFO bi{};
    // The negative height makes the DIB top-down, so row 0 is the top of the picture. The header
    // fields are size, width, height, planes, bit count and compression.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB};
    void* bits = nullptr;
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bitmap(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    pixels_ = static_cast<uint32_t*>(bits);
    for (int i = 0; i < size * size; ++i) pixels_[i] = 0xFFFFFF;
    {
      SelectGuard select(dc.Get(), bitmap.Get());
      drawn_ = ImageList_Draw(list, index, dc.Get(), 0, 0, ILD_NORMAL);
      GdiFlush();
      copy_.assign(pixels_, pixels_ + size * size);
    }
  }
  bool Drawn() const { return drawn_; }
  // Pixels are stored row by row, and the alpha byte is masked off.
  uint32_t At(int x, int y) const { return copy_[size_t(y) * size_ + x] & 0xFFFFFF; }

 private:
  int size_;
  uint32_t* pixels_ = nullptr;
  bool drawn_ = false;
  std::vector<uint32_t> copy_;
};

enum Hue { White, Red, Green, Blue, Other };
Hue HueOf(uint32_t rgb) {
  // 0xE0E0E0 has a minimum of 224 and a spread of 0, so it is White. 0xC83232 has a red of 200
  // against 50, so it is Red. Anything that meets no rule is Other.
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  if (std::min({r, g, b}) > 215 && std::max({r, g, b}) - std::min({r, g, b}) < 25) return White;
  if (r > g + 60 && r > b + 60) return Red;
  if (g > r + 40 && g > b + 40) return Green;
  if (b > r + 60 && b > g + 20) return Blue;
  return Other;
}

TEST(AssetResources, ImageMenuHoldsTheTwentyOnePicturesInOrder) {
  HIMAGELIST list = ImageMenu();
  ASSERT_NE(list, nullptr);
  // The main window appends shell icons after the 21 pictures; earlier tests may have made one.
  EXPECT_GE(ImageList_GetImageCount(list), ImageMenuCount);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
  // ImageMenu returns the same list on every call, so the additions made by one test are visible
  // to the later ones.
  EXPECT_EQ(ImageMenu(), list) << "one list for the whole process";
  // Spot colours that tell neighbouring pictures apart; corners of round pictures stay clear,
  // which shows the alpha channel survived.
  struct Probe {
    const char* label;
    int index, x, y;
    Hue hue;
  } probes[] = {
      {"no-entry disc: rim", imNoEntryDisc, 8, 3, Red},     {"no-entry disc: bar", imNoEntryDisc, 8, 8, White},
      {"no-entry disc: corner", imNoEntryDisc, 0, 0, White}, {"check disc: body", imCheckDisc, 8, 13, Green},
      {"check disc: corner", imCheckDisc, 15, 15, White},    {"thumb up: fist", imThumbUp, 9, 11, Green},
      {"thumb down: fist", imThumbDown, 9, 5, Red},          {"flag: red cloth", imRedFlag, 9, 6, Red},
      {"Russian flag: white", imRussianFlag, 8, 4, White},   {"Russian flag: blue", imRussianFlag, 8, 8, Blue},
      {"Russian flag: red", imRussianFlag, 8, 11, Red},      {"British flag: centre", imBritishFlag, 8, 8, Red},
      {"red cross: centre", imRedCross, 8, 8, Red},          {"red cross: gap", imRedCross, 8, 1, White},
      {"green tick", imGreenTick, 6, 11, Green},             {"red ball: centre", imRedBall, 8, 9, Red},
      {"red ball: corner", imRedBall, 0, 15, White},         {"delete thumb down", imDeleteThumbDown, 9, 5, Red},
  };
  for (const Probe& p : probes) {
    PictureProbe picture(list, p.index, 16);
    ASSERT_TRUE(picture.Drawn()) << p.label;
    EXPECT_EQ(HueOf(picture.At(p.x, p.y)), p.hue) << p.label << std::hex << " pixel " << picture.At(p.x, p.y);
  }
}

TEST(AssetResources, ImageMenuTakesAppendedIcons) {
  HIMAGELIST list = ImageMenu();
  UniqueIcon icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SCOURLY), IMAGE_ICON,
                                                16, 16, 0)));
  ASSERT_TRUE(icon);
  const int before = ImageList_GetImageCount(list);
  // Index -1 appends, so the new index equals the old count. The icon is removed again to leave
  // the count as it was for later tests.
  int added = ImageList_ReplaceIcon(list, -1, icon.Get());
  EXPECT_EQ(added, before);
  EXPECT_EQ(ImageList_GetImageCount(list), before + 1);
  ImageList_Remove(list, added);
  EXPECT_EQ(ImageList_GetImageCount(list), before);
}

TEST(AssetResources, ImageList32HoldsTheRedAndGreenBalls) {
  HIMAGELIST list = ImageList32();
  ASSERT_NE(list, nullptr);
  // Exactly two pictures, unlike ImageMenu, which takes appended icons.
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);
  struct Probe {
    const char* label;
    int index, x, y;
    Hue hue;
  } probes[] = {{"off: red", imMaskOff, 16, 18, Red},
                {"off: corner clear", imMaskOff, 1, 1, White},
                {"on: green", imMaskOn, 16, 18, Green},
                {"on: corner clear", imMaskOn, 30, 30, White}};
  for (const Probe& p : probes) {
    PictureProbe picture(list, p.index, 32);
    ASSERT_TRUE(picture.Drawn()) << p.label;
    EXPECT_EQ(HueOf(picture.At(p.x, p.y)), p.hue) << p.label << std::hex << " pixel " << picture.At(p.x, p.y);
  }
}

}  // namespace
