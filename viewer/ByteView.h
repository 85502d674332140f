#pragma once
// TByteView: the byte viewer control. Shows a file of any size as a hexadecimal dump (offset,
// 16 bytes, the same bytes as characters) or as fixed-length lines of characters; scrolls by
// 64-bit line numbers mapped onto the 32-bit scroll bar; selects with the mouse and with Shift
// and the movement keys; searches for a text and copies the selection as text.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/common/Window.h"
#include "viewer/ByteSearch.h"
#include "viewer/ByteViewFile.h"
#include "viewer/ByteViewRules.h"
#include "viewer/ByteViewSearch.h"

enum TBinHexMode : uint8_t { vbmodeBinary = 0, vbmodeHex = 1, vbmodeUnicode = 2 };

class TByteView : public TWindow {
 public:
  TByteView();
  ~TByteView() override;

  // Display settings.
  COLORREF TextColorHex;    // the hexadecimal byte pairs, alternating with TextColorHex2
  COLORREF TextColorHex2;
  COLORREF TextColorLines;  // separator lines
  COLORREF TextColorError;  // "Read error at offset ..."
  uint32_t TextWidth = 80;     // characters a line in binary mode
  uint32_t TextWidthHex = 16;  // bytes a line in hexadecimal mode
  int TextSearchIndent = 5;    // lines kept above a selection scrolled into view
  // The code page of the characters shown, of the search text and of its case folding.
  void SetCodePage(UINT codePage);

  // Opens the file and shows it from its start; a failure is reported in a box and leaves the
  // display empty. The box's owner is the control's top-level window. A file another program
  // holds without sharing is tried once more a moment later, on a timer: false then, and the
  // file shows (or the box comes) when the timer has run.
  bool Open(const std::wstring& path);
  void CloseFile();
  const std::wstring& FileName() const { return file_.Path(); }
  uint64_t FileSize() const { return file_.Size(); }
  // Takes the file's size again (the window was activated); the display follows a change.
  void RefreshFileSize();

  TBinHexMode Mode() const { return mode_; }
  void SetMode(TBinHexMode mode);

  uint64_t SelStart() const { return selStart_; }
  uint64_t SelLength() const { return selLength_; }
  // Sets the selection; scroll: bring it into view with TextSearchIndent lines above it.
  void SetSelection(uint64_t start, uint64_t length, bool scroll);

  // Starts a search for the first match of text at or after start on a worker and returns at
  // once; a search still running is dropped. When it ends, OnSearchEnded runs with the match or
  // -1 (also when it met a read failure, which is reported in a box first, and when the text
  // has characters the code page cannot hold: nothing is searched then). Compares the text's
  // bytes in the code page; without caseSensitive both sides in lower case. Meanwhile the
  // pointer over the control is the busy one.
  void StartSearch(const std::wstring& text, bool wholeWords, bool caseSensitive, int64_t start);
  bool Searching() const { return static_cast<bool>(search_); }
  // Ends a running search at once as cancelled (Escape, another file); OnSearchEnded runs.
  void CancelSearch();
  std::function<void(int64_t found)> OnSearchEnded;
  // How the last search ended and its match (-1 when it found none).
  TSearchEnd LastSearchEnd() const { return lastSearchEnd_; }
  int64_t LastFound() const { return lastFound_; }
  // How many bytes the last search text took in the code page (the length of a match).
  size_t LastSearchLength() const { return lastSearchLength_; }

  enum class TCopyResult { Copied, NothingSelected, TooLarge, Failed };
  // Copies the selected bytes to the clipboard as text. A selection beyond MaxCopyBytes is
  // refused: OnCopyRefused runs (a box when it is not set).
  TCopyResult CopyToClipboard();
  std::function<void()> OnCopyRefused;

  // Scrolling.
  uint64_t TopLine() const { return topLine_; }
  uint64_t LineCount() const;
  uint64_t MaxTopLine() const;
  int VisibleLines() const;
  void ScrollTo(uint64_t topLine);
  // Scrolls as a thumb at this scroll-bar position does.
  void ScrollToPosition(int32_t position);
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  // The text of a visible line as painted (index from the top of the display).
  std::wstring LineText(uint64_t line);
  // Block reads the file needed so far, and paints done (for the benchmark and tests).
  uint64_t BlockReads() const { return file_.BlockReads(); }
  // Reads through this reader instead of ReadAt (for tests of read failures).
  void SetReader(TReadAtFunction reader) { file_.SetReader(reader); }
  uint64_t PaintCount() const { return paints_; }
  // The client point of the first character of byte offset in the character part (or in the
  // line in binary mode); for tests and tools.
  POINT PointOfByte(uint64_t offset) const;

 protected:
  const wchar_t* ClassName() const override { return L"TByteView"; }
  DWORD CreateStyle() const override { return WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS; }
  DWORD CreateExStyle() const override { return WS_EX_CLIENTEDGE; }
  UINT ClassStyle() const override { return CS_DBLCLKS; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintSurface(HDC dc) override;
  void FontChanged() override;
  void Resized() override;
  void Created() override;
  // A read-only document named by the file's path.
  TAccessibleItem Accessible() const override;

 private:
  uint32_t BytesPerLine() const { return mode_ == vbmodeHex ? TextWidthHex : TextWidth; }
  void UpdateScrollBar();
  void VScroll(WORD code);
  void KeyDown(WORD key);
  void MouseWheel(short delta);
  void MouseDown(int x, int y, bool extend);
  void MouseDrag(int x, int y);
  // The byte under a client point (clamped into the file); -1 for an empty file.
  int64_t ByteAt(int x, int y) const;
  void MoveCaret(int64_t caret, bool extend);
  void SelectRange(uint64_t anchor, uint64_t caret);
  void EnsureVisible(uint64_t offset);
  void MeasureFont();
  void BuildTables();
  void ReportReadFailure();
  void ShowBox(const std::wstring& format);
  // The file is there (or not): the display and its readers follow.
  void FileOpened(bool opened, const std::wstring& path);
  void RetryOpen();
  void StopOpenRetry();
  void SearchEnded(uint64_t generation);
  // The pointer's shape over the control, now (not only when it moves next).
  void RefreshCursor();

  TByteFile file_;
  TBinHexMode mode_ = vbmodeHex;
  UINT codePage_ = CP_ACP;
  TCharTable chars_{};
  TLowerTable lower_{};
  uint64_t topLine_ = 0;
  uint64_t selStart_ = 0, selLength_ = 0;
  uint64_t anchor_ = 0, caret_ = 0;
  bool dragging_ = false;
  int lineHeight_ = 16;
  int charWidth_ = 8;
  bool readFailureShown_ = false;
  std::wstring retryPath_;  // a file opened again once the retry timer runs
  std::shared_ptr<TSearchRun> search_;  // the running search
  uint64_t searchGeneration_ = 0;
  TSearchEnd lastSearchEnd_ = TSearchEnd::NotFound;
  int64_t lastFound_ = -1;
  size_t lastSearchLength_ = 0;
  uint64_t paints_ = 0;
};
