// The keep-list's file as any program or editor may have left it: UTF-8, UTF-16 after its mark,
// or anything else. Whatever is read is written back and reads back the same; what cannot be read
// as text adds nothing to the list.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/KeepListFile.h"
#include "engine/KeepList.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::string Utf16Bytes(const std::wstring& text, bool bigEndian) {
  std::string bytes;
  auto unit = [&](uint32_t u) {
    const char high = char(u >> 8), low = char(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  for (const wchar_t c : text) {
    const auto cp = uint32_t(c);
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return bytes;
}

// The C library's own decoder, as a second opinion: the text, or nothing where it refuses.
std::optional<std::wstring> LibraryDecode(std::string_view bytes, const char* encoding) {
  const iconv_t converter = iconv_open("UTF-32LE", encoding);
  FUZZ_CHECK(converter != iconv_t(-1));
  std::string in(bytes), out(bytes.size() * 4 + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size(), room = out.size();
  const bool ok = iconv(converter, &from, &left, &to, &room) != size_t(-1) && left == 0;
  iconv_close(converter);
  if (!ok) return std::nullopt;
  std::wstring text;
  for (const char* p = out.data(); p < to; p += 4)
    text += wchar_t(uint8_t(p[0]) | uint8_t(p[1]) << 8 | uint8_t(p[2]) << 16 | uint32_t(uint8_t(p[3])) << 24);
  if (text.find(L'\0') != std::wstring::npos) return std::nullopt;
  return text;
}

void CheckUtf16(std::string_view data, bool bigEndian) {
  const std::string bytes = std::string(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + std::string(data);
  const std::optional<std::wstring> text = KeepListTextOf(bytes);
  if (!text) return;
  // Text read from UTF-16 is exactly what those bytes say.
  FUZZ_CHECK(Utf16Bytes(*text, bigEndian) == data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // UTF-8 both ways: any bytes decode, and their text encodes and decodes to itself.
  const std::wstring lenient = FromUtf8(bytes);
  FUZZ_CHECK(FromUtf8(ToUtf8(lenient)) == lenient);
  const std::optional<std::wstring> text = KeepListTextOf(bytes);
  if (bytes.starts_with("\xFF\xFE")) {
    FUZZ_CHECK(text == LibraryDecode(bytes.substr(2), "UTF-16LE"));
  } else if (bytes.starts_with("\xFE\xFF")) {
    FUZZ_CHECK(text == LibraryDecode(bytes.substr(2), "UTF-16BE"));
  } else {
    const std::string_view utf8 = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    FUZZ_CHECK(text == LibraryDecode(utf8, "UTF-8"));
    if (text) FUZZ_CHECK(ToUtf8(*text) == utf8);
  }
  CheckUtf16(bytes, false);
  CheckUtf16(bytes, true);

  TKeepList list;
  size_t skipped = 0;
  const bool read = ParseKeepList(bytes, list, [&](size_t line, const std::wstring&) {
    FUZZ_CHECK(line >= 1);
    ++skipped;
  });
  FUZZ_CHECK(read == text.has_value());
  if (!read) {
    FUZZ_CHECK(list.Empty() && skipped == 0);
    return 0;
  }

  for (const std::wstring& path : list.Paths()) {
    const std::wstring plain = WithoutExtendedPrefix(path);
    FUZZ_CHECK(IsKeepablePath(plain));
    // Every entry keeps what it names, in any letter case, and through a root given otherwise.
    if (plain.back() == L'\\') {
      FUZZ_CHECK(list.KeepsFolder(plain));
      FUZZ_CHECK(list.KeepsFile(FoldPathCase(plain) + L"x.tmp"));
    } else {
      FUZZ_CHECK(list.KeepsFile(FoldPathCase(plain)));
      const size_t split = plain.rfind(L'\\');
      FUZZ_CHECK(list.ListsFilesIn(plain.substr(0, split + 1)));
      const TKeepScope scope(list, L"R:\\", plain.substr(0, split + 1));
      FUZZ_CHECK(scope.KeepsFile(L"R:\\" + plain.substr(split + 1)));
    }
  }

  // Written as the program writes it, the list reads back entry for entry, with nothing skipped.
  TKeepList again;
  size_t skippedAgain = 0;
  FUZZ_CHECK(ParseKeepList(KeepListText(list), again, [&](size_t, const std::wstring&) { ++skippedAgain; }));
  FUZZ_CHECK(again.Paths() == list.Paths());
  FUZZ_CHECK(skippedAgain == 0);
  return 0;
}
