/*
 * Shows an open file as lines of hex or raw characters in the chosen code page, and lets the user
 * scroll, select, copy and search it. SetCodePage rebuilds two 256-entry tables: chars_, which
 * painting and copying use, and lower_, which the search uses to fold case. Every paint reads its
 * visible lines from file_ again. The selection is kept as anchor_ and caret_ plus the derived
 * selStart_ and selLength_. A search runs on a worker and ends through WM_APP_VIEWER_SEARCH_ENDED,
 * which carries a generation number so the window can ignore a result from a search that was
 * replaced or cancelled.
 */
#include "viewer/ByteView.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "system/AppMessages.h"
#include "system/TextFormat.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"

namespace {

// The left margin of the text at 96 DPI.
constexpr int MarginX = 2;
// The timer that opens a file again after a sharing violation.
constexpr UINT_PTR OpenRetryTimer = 1;

// The text in the code page, exactly; false when a character has no place there (the
// conversion would put "?" or a look-alike in its stead). Converting back tells, for every code
// page: UTF-8 refuses the flags that report a lost character.
bool EncodeExactly(UINT codePage, const std::wstring& text, std::string& bytes) {
  // An empty text succeeds with no bytes. Any step that fails returns false.
  bytes.clear();
  if (text.empty()) return true;
  const int length = static_cast<int>(text.size());
  // The first call only measures the converted length; the second fills exactly that many bytes.
  const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr) != size) return false;
  // The round trip must give back the same number of characters and the same text. A character the
  // page lacks comes back as its replacement and fails the last comparison.
  const int back = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (back != length) return false;
  std::wstring again(static_cast<size_t>(back), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, again.data(), back);
  return again == text;
}

}  // namespace

// The colours and font are set before BuildTables, which derives both tables from the current
// codePage_.
TByteView::TByteView()
    : TextColorHex(clMaroon), TextColorHex2(clMaroon), TextColorLines(clSilver), TextColorError(clRed) {
  SetFont(CyrillicFont(L"Courier New", 13, 0, clBlue));
  SetColor(GetSysColor(COLOR_INFOBK));
  BuildTables();
}

TByteView::~TByteView() {
  // The worker finishes on its own: it stops at its next block and posts to a window gone.
  if (search_) search_->Cancel();
}

// Rebuilding the tables changes how bytes are drawn and how later searches fold case. A search
// already running keeps the table it copied.
void TByteView::SetCodePage(UINT codePage) {
  codePage_ = codePage;
  BuildTables();
  Invalidate();
}

void TByteView::BuildTables() {
  // Bytes below 32 count as no character. MB_ERR_INVALID_CHARS makes a byte that is only part of a
  // sequence fail, so it also gives 0.
  const auto charOf = [this](uint8_t b) -> wchar_t {
    const char byte = static_cast<char>(b);
    wchar_t wide = 0;
    return b >= 32 && MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, &byte, 1, &wide, 1) == 1 ? wide : 0;
  };
  for (int b = 0; b < 256; ++b) {
    const wchar_t wide = charOf(static_cast<uint8_t>(b));
    // Control characters (C0, DEL and the 0x80 to 0x9F range) and bytes that are no character are
    // drawn as '.'.
    const bool defined = wide >= 32 && wide != 0x7F && !(wide >= 0x80 && wide < 0xA0);
    chars_[static_cast<size_t>(b)] = defined ? wide : L'.';
  }
  // Lower case by the code page's own table: the character's lower case, back in the page.
  lower_ = LowerTableOf({charOf,
                         [this](wchar_t c) {
                           // A character's byte exists only when it encodes exactly to one byte.
                           // Longer sequences and look-alikes give -1, so that byte keeps its own
                           // value in lower_.
                           std::string bytes;
                           return EncodeExactly(codePage_, std::wstring(1, c), bytes) && bytes.size() == 1
                                      ? static_cast<int>(static_cast<uint8_t>(bytes[0]))
                                      : -1;
                         },
                         [](wchar_t c) {
                           // c is a by-value copy, so lowering it in place changes only what is
                           // returned.
                           CharLowerBuffW(&c, 1);
                           return c;
                         }});
}

// Measuring needs a window handle, so it waits until the window exists.
void TByteView::Created() {
  MeasureFont();
  UpdateScrollBar();
}

void TByteView::FontChanged() {
  MeasureFont();
  UpdateScrollBar();
  Invalidate();
}

void TByteView::Resized() {
  UpdateScrollBar();
  ScrollTo(topLine_);
  Invalidate();
}

// charWidth_ is the width of "0", which assumes every character is that wide. Both results are at
// least 1 because VisibleLines, ByteAt and painting divide by them.
void TByteView::MeasureFont() {
  if (!Handle()) return;
  WindowDC dc(Handle());
  SelectGuard font(dc.Get(), Font().Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
  SIZE size{};
  GetTextExtentPoint32W(dc.Get(), L"0", 1, &size);
  charWidth_ = std::max<int>(1, size.cx);
}

// Any running search and pending retry are stopped first, so neither acts on the file being
// opened. The view and selection go back to the start.
bool TByteView::Open(const std::wstring& path) {
  CancelSearch();
  StopOpenRetry();
  readFailureShown_ = false;
  topLine_ = selStart_ = selLength_ = anchor_ = caret_ = 0;
  const bool opened = file_.Open(path);
  // Only a sharing violation on a window that exists is retried. FileOpened is called with an
  // empty path, which closes the file but shows no box yet.
  if (!opened && GetLastError() == ERROR_SHARING_VIOLATION && Handle()) {
    // Another program may hold the file for a moment: once more when the timer runs.
    retryPath_ = path;
    SetTimer(Handle(), OpenRetryTimer, SharingRetryMs, nullptr);
    FileOpened(false, std::wstring());
    return false;
  }
  FileOpened(opened, path);
  return opened;
}

// The path is moved out before StopOpenRetry clears retryPath_. A second failure shows the box and
// starts no further retry.
void TByteView::RetryOpen() {
  const std::wstring path = std::move(retryPath_);
  StopOpenRetry();
  FileOpened(file_.Open(path), path);
}

void TByteView::StopOpenRetry() {
  retryPath_.clear();
  if (Handle()) KillTimer(Handle(), OpenRetryTimer);
}

// After a failed open the file is closed, so the rest of the view sees no file.
void TByteView::FileOpened(bool opened, const std::wstring& path) {
  NotifyAccessible(EVENT_OBJECT_NAMECHANGE, Handle());
  if (!opened) {
    file_.Close();
    if (!path.empty()) ShowBox(L"Cannot open file: " + path);
  }
  UpdateScrollBar();
  Invalidate();
}

void TByteView::CloseFile() {
  CancelSearch();
  StopOpenRetry();
  file_.Close();
  topLine_ = selStart_ = selLength_ = 0;
  UpdateScrollBar();
  Invalidate();
}

// The selection is clamped to the new size. With a size of 100, a start of 120 clears the
// selection; a start of 90 with length 20 becomes length 10.
void TByteView::RefreshFileSize() {
  if (!file_.IsOpen() || !file_.RefreshSize()) return;
  if (selStart_ >= file_.Size()) selStart_ = selLength_ = 0;
  selLength_ = std::min(selLength_, file_.Size() - selStart_);
  UpdateScrollBar();
  ScrollTo(topLine_);
  Invalidate();
}

void TByteView::SetMode(TBinHexMode mode) {
  // The line holding the top byte stays on top.
  const uint64_t topByte = topLine_ * BytesPerLine();
  mode_ = mode == vbmodeUnicode ? vbmodeBinary : mode;
  topLine_ = topByte / BytesPerLine();
  UpdateScrollBar();
  ScrollTo(topLine_);
  Invalidate();
}

uint64_t TByteView::LineCount() const { return LineCountOf(file_.Size(), BytesPerLine()); }

// The result is at least 1, and exactly 1 before the window exists.
int TByteView::VisibleLines() const {
  if (!Handle()) return 1;
  RECT client{};
  GetClientRect(Handle(), &client);
  return std::max(1, static_cast<int>(client.bottom) / lineHeight_);
}

uint64_t TByteView::MaxTopLine() const { return MaxTopLineOf(LineCount(), static_cast<uint64_t>(VisibleLines())); }

// ScrollPageOf, ScrollMaxOf and ScrollPosOf map line numbers into the scroll bar's int range. With
// nothing to scroll, nMax is 0 and SIF_DISABLENOSCROLL leaves the bar visible but disabled.
void TByteView::UpdateScrollBar() {
  if (!Handle()) return;
  const uint64_t maxTop = MaxTopLine();
  SCROLLINFO info{sizeof(info)};
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nPage = static_cast<UINT>(ScrollPageOf(static_cast<uint64_t>(VisibleLines()), maxTop));
  info.nMax = maxTop == 0 ? 0 : ScrollMaxOf(maxTop) + static_cast<int>(info.nPage) - 1;
  info.nPos = ScrollPosOf(topLine_, maxTop);
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// The line is clamped to MaxTopLine. When it does not change, nothing is redrawn.
void TByteView::ScrollTo(uint64_t topLine) {
  topLine = std::min(topLine, MaxTopLine());
  if (topLine == topLine_) {
    return;
  }
  topLine_ = topLine;
  UpdateScrollBar();
  Invalidate();
}

void TByteView::ScrollToPosition(int32_t position) { ScrollTo(TopLineOf(position, MaxTopLine())); }

// A page is one line less than the visible lines, so one line stays on screen across the jump.
void TByteView::VScroll(WORD code) {
  const uint64_t page = static_cast<uint64_t>(std::max(1, VisibleLines() - 1));
  switch (code) {
    case SB_LINEUP: ScrollTo(topLine_ > 0 ? topLine_ - 1 : 0); break;
    case SB_LINEDOWN: ScrollTo(topLine_ + 1); break;
    case SB_PAGEUP: ScrollTo(topLine_ > page ? topLine_ - page : 0); break;
    case SB_PAGEDOWN: ScrollTo(topLine_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxTopLine()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries only 16 bits of the position; the scroll bar has all 32.
      SCROLLINFO info{sizeof(info)};
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(Handle(), SB_VERT, &info)) ScrollToPosition(info.nTrackPos);
      break;
    }
    default: break;
  }
}

// lines stays 3 only if the system query leaves it untouched. Partial notches are dropped: a delta
// of 60 gives 0 notches and no scroll. A positive delta scrolls toward the top.
void TByteView::MouseWheel(short delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int notches = delta / WHEEL_DELTA;
  if (notches == 0) return;
  const uint64_t step =
      lines == WHEEL_PAGESCROLL ? static_cast<uint64_t>(std::max(1, VisibleLines() - 1)) : static_cast<uint64_t>(lines);
  const uint64_t amount = step * static_cast<uint64_t>(notches < 0 ? -notches : notches);
  if (notches > 0)
    ScrollTo(topLine_ > amount ? topLine_ - amount : 0);
  else
    ScrollTo(topLine_ + amount);
}

// The range is inclusive, and its end is clamped to the last byte. An anchor of 10 with a caret of
// 4 gives start 4 and length 7.
void TByteView::SelectRange(uint64_t anchor, uint64_t caret) {
  anchor_ = anchor;
  caret_ = caret;
  const uint64_t size = file_.Size();
  if (size == 0) {
    selStart_ = selLength_ = 0;
  } else {
    selStart_ = std::min(anchor, caret);
    selLength_ = std::min(std::max(anchor, caret), size - 1) - selStart_ + 1;
  }
  Invalidate();
}

// The caret is clamped into the file. When extending from no selection, the anchor starts at the
// old caret.
void TByteView::MoveCaret(int64_t caret, bool extend) {
  const uint64_t size = file_.Size();
  if (size == 0) return;
  const uint64_t to = static_cast<uint64_t>(std::clamp<int64_t>(caret, 0, static_cast<int64_t>(size - 1)));
  if (extend) {
    if (selLength_ == 0) anchor_ = caret_;
    SelectRange(anchor_, to);
  } else {
    caret_ = anchor_ = to;
  }
  EnsureVisible(to);
}

// A line below the screen is scrolled up to the bottom row, not to the top.
void TByteView::EnsureVisible(uint64_t offset) {
  const uint64_t line = offset / BytesPerLine();
  const uint64_t visible = static_cast<uint64_t>(VisibleLines());
  if (line < topLine_)
    ScrollTo(line);
  else if (line >= topLine_ + visible)
    ScrollTo(line - visible + 1);
}

// With a line width of 16 and the caret at 37, Shift+Home goes to 32 and Shift+End to 47;
// MoveCaret clamps that to the file's end. Without Shift, the movement keys scroll and do not move
// the caret.
void TByteView::KeyDown(WORD key) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  const int64_t width = BytesPerLine();
  const int64_t page = static_cast<int64_t>(std::max(1, VisibleLines() - 1));
  const int64_t caret = static_cast<int64_t>(caret_);
  if (shift && file_.Size() > 0) {
    // Shift with a movement key moves the selection's free end.
    switch (key) {
      case VK_LEFT: MoveCaret(caret - 1, true); return;
      case VK_RIGHT: MoveCaret(caret + 1, true); return;
      case VK_UP: MoveCaret(caret - width, true); return;
      case VK_DOWN: MoveCaret(caret + width, true); return;
      case VK_PRIOR: MoveCaret(caret - page * width, true); return;
      case VK_NEXT: MoveCaret(caret + page * width, true); return;
      case VK_HOME: MoveCaret(ctrl ? 0 : caret - caret % width, true); return;
      case VK_END:
        MoveCaret(ctrl ? static_cast<int64_t>(file_.Size()) - 1 : caret - caret % width + width - 1, true);
        return;
      default: break;
    }
  }
  switch (key) {
    case VK_UP: VScroll(SB_LINEUP); break;
    case VK_DOWN: VScroll(SB_LINEDOWN); break;
    case VK_PRIOR: VScroll(SB_PAGEUP); break;
    case VK_NEXT: VScroll(SB_PAGEDOWN); break;
    case VK_HOME:
      if (ctrl) VScroll(SB_TOP);
      break;
    case VK_END:
      if (ctrl) VScroll(SB_BOTTOM);
      break;
    case 'A':
      if (ctrl && file_.Size() > 0) SelectRange(0, file_.Size() - 1);
      break;
    case 'C':
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      break;
    case VK_ESCAPE:
      CancelSearch();
      break;
    default: break;
  }
}

// A point off the text maps to the nearest byte: the line is clamped to existing lines, the index
// to the line width, and the offset to the last byte. A point above the window gives the line
// above topLine_, which dragging uses. The result is -1 only for an empty file.
int64_t TByteView::ByteAt(int x, int y) const {
  const uint64_t size = file_.Size();
  if (size == 0) return -1;
  const uint32_t width = BytesPerLine();
  int64_t lineOnScreen = y < 0 ? -1 : y / lineHeight_;
  int64_t line = static_cast<int64_t>(topLine_) + lineOnScreen;
  line = std::clamp<int64_t>(line, 0, static_cast<int64_t>(LineCount()) - 1);
  const int column = (x - Scale(MarginX)) / charWidth_;
  int index = mode_ == vbmodeHex ? HexClickedIndex(column, width, HexDigitsOf(size)) : column;
  index = std::clamp<int>(index, 0, static_cast<int>(width) - 1);
  const uint64_t offset = static_cast<uint64_t>(line) * width + static_cast<uint64_t>(index);
  return static_cast<int64_t>(std::min(offset, size - 1));
}

// The result is the centre of the byte's character cell, in the character column in hex mode. Its
// line is relative to topLine_ and may be negative.
POINT TByteView::PointOfByte(uint64_t offset) const {
  const uint32_t width = BytesPerLine();
  const int64_t line = static_cast<int64_t>(offset / width) - static_cast<int64_t>(topLine_);
  const int index = static_cast<int>(offset % width);
  const int column = mode_ == vbmodeHex ? HexCharsColumn(width, HexDigitsOf(file_.Size())) + index : index;
  return POINT{Scale(MarginX) + column * charWidth_ + charWidth_ / 2, static_cast<int>(line) * lineHeight_ + lineHeight_ / 2};
}

// Shift-click extends from the anchor when something is selected, otherwise from the caret. A
// plain click leaves an empty selection at the byte. Capturing the mouse keeps drag messages
// coming when the pointer leaves the window.
void TByteView::MouseDown(int x, int y, bool extend) {
  SetFocus(Handle());
  const int64_t at = ByteAt(x, y);
  if (at < 0) return;
  if (extend) {
    SelectRange(selLength_ ? anchor_ : caret_, static_cast<uint64_t>(at));
  } else {
    anchor_ = caret_ = static_cast<uint64_t>(at);
    selStart_ = static_cast<uint64_t>(at);
    selLength_ = 0;
    Invalidate();
  }
  dragging_ = true;
  SetCapture(Handle());
}

// The pointer beyond an edge scrolls one line per move message.
void TByteView::MouseDrag(int x, int y) {
  if (!dragging_) return;
  // Beyond the top or bottom edge the display scrolls with the pointer.
  if (y < 0) VScroll(SB_LINEUP);
  if (y >= VisibleLines() * lineHeight_) VScroll(SB_LINEDOWN);
  const int64_t at = ByteAt(x, y);
  if (at < 0) return;
  // A selection begins only once the pointer leaves the anchor byte.
  if (static_cast<uint64_t>(at) != anchor_ || selLength_ > 0) SelectRange(anchor_, static_cast<uint64_t>(at));
}

void TByteView::SetSelection(uint64_t start, uint64_t length, bool scroll) {
  const uint64_t size = file_.Size();
  selStart_ = std::min(start, size);
  selLength_ = std::min(length, size - selStart_);
  anchor_ = selStart_;
  caret_ = selLength_ ? selStart_ + selLength_ - 1 : selStart_;
  if (scroll) {
    const uint64_t first = selStart_ / BytesPerLine();
    const uint64_t last = (selLength_ ? selStart_ + selLength_ - 1 : selStart_) / BytesPerLine();
    const uint64_t visible = static_cast<uint64_t>(VisibleLines());
    if (first < topLine_ || last >= topLine_ + visible)
      ScrollTo(first > static_cast<uint64_t>(TextSearchIndent) ? first - static_cast<uint64_t>(TextSearchIndent) : 0);
  }
  Invalidate();
}

// At most 1024 bytes of the line are read.
std::wstring TByteView::LineText(uint64_t line) {
  const uint32_t width = BytesPerLine();
  uint8_t bytes[1024];
  const uint64_t offset = line * width;
  const int64_t got = file_.Read(offset, bytes, std::min<size_t>(width, sizeof(bytes)));
  if (got < 0) return FillPlaceholders(L"Read error at offset %s", {HexOffsetText(offset)});
  if (mode_ == vbmodeHex)
    return HexLineText(offset, bytes, static_cast<size_t>(got), width, HexDigitsOf(file_.Size()), chars_);
  return BinaryLineText(bytes, static_cast<size_t>(got), chars_);
}

// The background is always filled, so an unopened file shows an empty view. rows is one more than
// the full rows, so a partly visible last row is drawn too.
void TByteView::PaintSurface(HDC dc) {
  ++paints_;
  RECT client{};
  GetClientRect(Handle(), &client);
  UniqueBrush back(CreateSolidBrush(Color()));
  FillRect(dc, &client, back.Get());
  if (!file_.IsOpen()) return;
  SelectGuard font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  const uint32_t width = BytesPerLine();
  const int digits = HexDigitsOf(file_.Size());
  const int charsColumn = HexCharsColumn(width, digits);
  const uint64_t lines = LineCount();
  const int rows = static_cast<int>(client.bottom) / lineHeight_ + 1;
  const COLORREF selectBack = GetSysColor(COLOR_HIGHLIGHT), selectText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  UniqueBrush selectBrush(CreateSolidBrush(selectBack));
  bool failed = false;
  auto text = [&](int column, const std::wstring& s, size_t from, size_t count, COLORREF color, int y) {
    SetTextColor(dc, color);
    TextOutW(dc, Scale(MarginX) + column * charWidth_, y, s.data() + from, static_cast<int>(count));
  };
  // selLength_ 0 means nothing is selected, even though selStart_ still holds a position.
  auto selected = [&](uint64_t offset) { return selLength_ && offset >= selStart_ && offset - selStart_ < selLength_; };
  // The selection background is filled before the text, which is drawn with a transparent
  // background over it.
  auto mark = [&](int column, int chars, int y) {
    RECT r{Scale(MarginX) + column * charWidth_, y, Scale(MarginX) + (column + chars) * charWidth_, y + lineHeight_};
    FillRect(dc, &r, selectBrush.Get());
  };
  for (int row = 0; row < rows; ++row) {
    const uint64_t line = topLine_ + static_cast<uint64_t>(row);
    if (line >= lines) break;
    const int y = row * lineHeight_;
    const uint64_t offset = line * width;
    uint8_t bytes[1024];
    const int64_t got = file_.Read(offset, bytes, std::min<size_t>(width, sizeof(bytes)));
    if (got < 0) {
      failed = true;
      const std::wstring error = FillPlaceholders(L"Read error at offset %s", {HexOffsetText(offset)});
      text(0, error, 0, error.size(), TextColorError, y);
      continue;
    }
    const size_t count = static_cast<size_t>(got);
    if (mode_ == vbmodeHex) {
      const std::wstring s = HexLineText(offset, bytes, count, width, digits, chars_);
      // Only the address and the blank after it are drawn in the font's colour here. The hex pairs
      // and characters follow in colour runs.
      text(0, s, 0, static_cast<size_t>(digits) + 1, Font().Color(), y);
      for (size_t i = 0; i < count; ++i) {
        if (!selected(offset + i)) continue;
        mark(HexColumnOf(static_cast<uint32_t>(i), width, digits), 2, y);
        mark(charsColumn + static_cast<int>(i), 1, y);
      }
      // Runs of bytes of one colour go out in one call each (the gaps between pairs are blanks).
      auto hexColor = [&](size_t i) {
        return selected(offset + i) ? selectText : (i % 2 ? TextColorHex2 : TextColorHex);
      };
      auto charColor = [&](size_t i) { return selected(offset + i) ? selectText : Font().Color(); };
      // A run goes on while the colour stays the same. Both hex colours are maroon by default, so
      // a line with nothing selected goes out in one call.
      for (size_t i = 0; i < count;) {
        size_t j = i + 1;
        while (j < count && hexColor(j) == hexColor(i)) ++j;
        // The run's text is taken from the line string between the first pair's column and the end
        // of the last pair, including the blanks between pairs.
        const size_t from = static_cast<size_t>(HexColumnOf(static_cast<uint32_t>(i), width, digits));
        const size_t to = static_cast<size_t>(HexColumnOf(static_cast<uint32_t>(j - 1), width, digits)) + 2;
        text(static_cast<int>(from), s, from, to - from, hexColor(i), y);
        i = j;
      }
      for (size_t i = 0; i < count;) {
        size_t j = i + 1;
        while (j < count && charColor(j) == charColor(i)) ++j;
        const size_t from = static_cast<size_t>(charsColumn) + i;
        text(static_cast<int>(from), s, from, j - i, charColor(i), y);
        i = j;
      }
    } else {
      const std::wstring s = BinaryLineText(bytes, count, chars_);
      for (size_t i = 0; i < count; ++i)
        if (selected(offset + i)) mark(static_cast<int>(i), 1, y);
      // Runs of one colour at a time keep the drawing cheap.
      size_t i = 0;
      while (i < count) {
        const bool sel = selected(offset + i);
        size_t j = i;
        while (j < count && selected(offset + j) == sel) ++j;
        text(static_cast<int>(i), s, i, j - i, sel ? selectText : Font().Color(), y);
        i = j;
      }
    }
  }
  // The separators are drawn after the text, each in the middle of the blank column before the
  // bytes and before the characters.
  if (mode_ == vbmodeHex) {
    // Separator lines before the bytes and before the characters.
    UniquePen pen(CreatePen(PS_SOLID, Scale(1), TextColorLines));
    SelectGuard usePen(dc, pen.Get());
    for (int column : {digits + 1, charsColumn - 1}) {
      const int x = Scale(MarginX) + column * charWidth_ + charWidth_ / 2;
      MoveToEx(dc, x, 0, nullptr);
      LineTo(dc, x, client.bottom);
    }
  }
  // Painting itself never shows a box; a read error only sets failed and is reported after
  // drawing.
  if (failed) ReportReadFailure();
}

void TByteView::ShowBox(const std::wstring& text) {
  const HWND owner = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  MessageBoxW(owner, text.c_str(), L"Viewer", MB_OK | MB_ICONERROR);
}

// A message box shown during WM_PAINT would run a nested message loop, so the report is posted and
// shown when the post arrives. readFailureShown_ is reset by Open.
void TByteView::ReportReadFailure() {
  // Once per file, and not from inside painting.
  if (readFailureShown_) return;
  readFailureShown_ = true;
  PostMessageW(Handle(), WM_APP_VIEWER_READ_FAILED, 0, 0);
}

void TByteView::StartSearch(const std::wstring& text, bool wholeWords, bool caseSensitive, int64_t start) {
  // A newer search replaces a running one: its worker stops, its result is dropped.
  if (search_) search_->Cancel();
  // Each search gets a new generation, so a post from an earlier one no longer matches search_.
  auto run = std::make_shared<TSearchRun>(++searchGeneration_);
  lastSearchEnd_ = TSearchEnd::NotFound;
  lastFound_ = -1;
  TSearchRequest request;
  if (!file_.IsOpen() || text.empty()) {
    run->Finish(TSearchResult{});
  } else if (!EncodeExactly(codePage_, text, request.Needle)) {
    // Searched as the page's stand-in ("?"), it would find what the user never typed.
    lastSearchLength_ = 0;
    TSearchResult result;
    result.End = TSearchEnd::NotInCodePage;
    run->Finish(result);
  } else {
    lastSearchLength_ = request.Needle.size();
    // The size is read again, so bytes appended since the last refresh are searched too.
    file_.RefreshSize();
    request.Path = file_.Path();
    request.Size = file_.Size();
    request.Start = start < 0 ? 0 : static_cast<uint64_t>(start);
    request.CaseSensitive = caseSensitive;
    request.WholeWords = wholeWords;
    request.Lower = lower_;
    // Word bytes are those whose displayed character is alphanumeric, plus '_'. Bytes drawn as '.'
    // never count.
    for (size_t b = 0; b < request.WordBytes.size(); ++b)
      request.WordBytes[b] = IsCharAlphaNumericW(chars_[b]) != FALSE || b == '_';
    request.Reader = file_.Reader();
    StartSearchWorker(run, std::move(request), Handle(), WM_APP_VIEWER_SEARCH_ENDED);
  }
  // What needs no worker ends the same way: through the message, after this returns.
  if (run->Finished()) PostMessageW(Handle(), WM_APP_VIEWER_SEARCH_ENDED, static_cast<WPARAM>(run->Generation()), 0);
  search_ = std::move(run);
  RefreshCursor();
}

// search_ is cleared before RefreshCursor, so the busy cursor goes away. The result comes from the
// TSearchRun's Finish.
void TByteView::SearchEnded(uint64_t generation) {
  // The post of a search replaced or cancelled meanwhile.
  if (!search_ || search_->Generation() != generation || !search_->Finished()) return;
  const std::shared_ptr<TSearchRun> run = std::move(search_);
  RefreshCursor();
  const TSearchResult result = run->Result();
  lastSearchEnd_ = result.End;
  lastFound_ = result.End == TSearchEnd::Found ? result.Offset : -1;
  if (result.End == TSearchEnd::ReadFailed) ShowBox(L"Cannot read file: " + file_.Path());
  if (OnSearchEnded) OnSearchEnded(lastFound_);
}

// Unlike a replaced search, a cancel reports at once through OnSearchEnded with -1, and the
// worker's later post is ignored.
void TByteView::CancelSearch() {
  if (!search_) return;
  search_->Cancel();
  search_.reset();
  RefreshCursor();
  lastSearchEnd_ = TSearchEnd::Cancelled;
  lastFound_ = -1;
  if (OnSearchEnded) OnSearchEnded(lastFound_);
}

// Windows sets a cursor again only when the pointer moves. Sending WM_NCHITTEST and WM_SETCURSOR
// now shows the busy or normal cursor at once, when the pointer is over this window.
void TByteView::RefreshCursor() {
  POINT pointer{};
  if (!Handle() || !GetCursorPos(&pointer) || WindowFromPoint(pointer) != Handle()) return;
  const LRESULT hit = SendMessageW(Handle(), WM_NCHITTEST, 0, MAKELPARAM(pointer.x, pointer.y));
  SendMessageW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(hit, WM_MOUSEMOVE));
}

TByteView::TCopyResult TByteView::CopyToClipboard() {
  if (!file_.IsOpen() || selLength_ == 0) return TCopyResult::NothingSelected;
  if (selLength_ > MaxCopyBytes) {
    if (OnCopyRefused)
      OnCopyRefused();
    else
      ShowBox(L"The selection is too large to copy.");
    return TCopyResult::TooLarge;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(selLength_));
  // got may be less than the selection if the file shrank; only the bytes read are copied.
  const int64_t got = file_.ReadUncached(selStart_, bytes.data(), bytes.size());
  if (got < 0) {
    ShowBox(L"Cannot read file: " + file_.Path());
    return TCopyResult::Failed;
  }
  const std::wstring text = CopyTextOf(bytes.data(), static_cast<size_t>(got), chars_);
  // The size includes room for the terminating null that CF_UNICODETEXT needs.
  const size_t byteCount = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, byteCount);
  if (!memory) return TCopyResult::Failed;
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, text.c_str(), byteCount);
    GlobalUnlock(memory);
  }
  if (!OpenClipboard(Handle())) {
    GlobalFree(memory);
    return TCopyResult::Failed;
  }
  EmptyClipboard();
  // Once SetClipboardData succeeds, the clipboard owns the memory; it is freed here only on
  // failure.
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) {
    GlobalFree(memory);
    return TCopyResult::Failed;
  }
  return TCopyResult::Copied;
}

LRESULT TByteView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // The arrow keys and characters come to this control even when it sits in a dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
      VScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      MouseWheel(static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_KEYDOWN:
      KeyDown(static_cast<WORD>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A double click is handled as a single click.
      MouseDown(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      // The move is passed on to the base class afterwards as well.
      if (dragging_ && (wParam & MK_LBUTTON)) MouseDrag(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      break;
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        if (GetCapture() == Handle()) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      break;
    case WM_APP_VIEWER_READ_FAILED:
      ShowBox(L"Cannot read file: " + file_.Path());
      return 0;
    case WM_APP_VIEWER_SEARCH_ENDED:
      SearchEnded(static_cast<uint64_t>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam != OpenRetryTimer) break;
      RetryOpen();
      return 0;
    case WM_SETCURSOR:
      // The busy cursor shows only over the client area while a search runs. Other hit areas keep
      // the default handling.
      if (search_ && reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(AppCursor(crBusy3D));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return TWindow::HandleMessage(message, wParam, lParam);
}

TAccessibleItem TByteView::Accessible() const {
  TAccessibleItem item;
  item.Role = ROLE_SYSTEM_DOCUMENT;
  item.Name = file_.Path();
  item.State = STATE_SYSTEM_READONLY;
  return item;
}
