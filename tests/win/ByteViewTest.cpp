// The byte viewer control on a host form of its own: the display, real keys, wheel, mouse
// selection and thumb drags on files far beyond 4 GB, copy rules, search on real files (block
// boundaries, Cyrillic, read failures, Escape) on its worker against new searches, cancels and
// other files in seeded random runs, shared and long-path opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/win/support/HostForm.h"
#include "tests/win/support/RealInput.h"
#include "tests/win/support/UiThread.h"
#include "tests/win/support/ViewerTestSupport.h"
#include "tests/win/support/WinTestSupport.h"
#include "viewer/ByteView.h"

using namespace viewer_test;

namespace {

class ByteView : public testing::Test {
 public:
  void SetUp() override {
    ui_.Run([this] {
      host_ = MakeHostForm(60, 60, 640, 400);
      view_ = std::make_unique<TByteView>();
      view_->Create(host_->Handle(), 0, 0, 640, 400, 77);
    });
  }
  void TearDown() override {
    ui_.Run([this] {
      view_.reset();
      host_.reset();
    });
  }

  TByteView& View() { return *view_; }
  HWND ViewWindow() { return view_->Handle(); }
  bool Open(const std::wstring& path) { return ui_.Run([&] { return view_->Open(path); }); }
  uint64_t Top() { return ui_.Run([&] { return view_->TopLine(); }); }
  std::pair<uint64_t, uint64_t> Selection() {
    return ui_.Run([&] { return std::make_pair(view_->SelStart(), view_->SelLength()); });
  }
  // Focus on the control with its form in front, for real input.
  void Focus() {
    ASSERT_TRUE(input_.BringToFront(host_->Handle()));
    ui_.Run([&] { SetFocus(ViewWindow()); });
    ASSERT_TRUE(WaitFor([&] { return ui_.Run([&] { return GetFocus() == ViewWindow(); }); }));
  }
  bool Searching() { return ui_.Run([&] { return View().Searching(); }); }
  // A search to its end: started on the window thread, its result posted back by the worker.
  int64_t Search(const std::wstring& text, bool matchCase, int64_t start, bool wholeWords = false) {
    ui_.Run([&] { View().StartSearch(text, wholeWords, matchCase, start); });
    EXPECT_TRUE(WaitFor([&] { return !Searching(); }, std::chrono::seconds(30))) << "the search did not end";
    return ui_.Run([&] { return View().LastFound(); });
  }
  POINT ByteOnScreen(uint64_t offset) {
    return ui_.Run([&] {
      const POINT at = view_->PointOfByte(offset);
      return ScreenPoint(ViewWindow(), at.x, at.y);
    });
  }

  UiThread ui_;
  RealInput input_{ui_};
  TempFolder folder_{L"byteview"};
  std::unique_ptr<THostForm> host_;
  std::unique_ptr<TByteView> view_;
};

TEST_F(ByteView, ShowsHexadecimalAndFixedLengthLines) {
  const std::wstring path = folder_.Path() + L"text.bin";
  ui_.Run([&] { View().SetCodePage(1252); });
  std::string content = "Hello, viewer!";
  content += std::string("\0\x01\xFF", 3);
  content += std::string(100, 'x');
  WriteTestFile(path, content);
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(ui_.Run([&] { return View().LineText(0); }),
            L"0000000000: 48 65 6C 6C 6F 2C 20 76  69 65 77 65 72 21 00 01  Hello, viewer!..");
  EXPECT_EQ(ui_.Run([&] { return View().LineCount(); }), (content.size() + 15) / 16);
  ui_.Run([&] { View().SetMode(vbmodeBinary); });
  const std::wstring binary = ui_.Run([&] { return View().LineText(0); });
  EXPECT_EQ(binary.size(), 80u);
  EXPECT_EQ(binary.substr(0, 18), L"Hello, viewer!..\xFFx");  // NUL and 0x01 as dots, 0xFF is ÿ in 1252
  EXPECT_EQ(ui_.Run([&] { return View().LineCount(); }), 2u);
}

TEST_F(ByteView, KeysScrollSelectAndCopy) {
  const std::wstring path = folder_.Path() + L"lines.bin";
  ASSERT_TRUE(MakeFileOfSize(path, 1 << 20, std::string("ABCDEFGH\0\r\nXYZ", 14)));
  ASSERT_TRUE(Open(path));
  Focus();
  const uint64_t page = ui_.Run([&] { return uint64_t(View().VisibleLines() - 1); });
  const uint64_t maxTop = ui_.Run([&] { return View().MaxTopLine(); });
  struct Step {
    const char* label;
    WORD key;
    std::vector<WORD> modifiers;
    uint64_t top;
  } steps[] = {
      {"Page Down", VK_NEXT, {}, page},
      {"Down", VK_DOWN, {}, page + 1},
      {"Up", VK_UP, {}, page},
      {"Page Up", VK_PRIOR, {}, 0},
      {"Ctrl+End", VK_END, {VK_CONTROL}, maxTop},
      {"Up from the end", VK_UP, {}, maxTop - 1},
      {"Ctrl+Home", VK_HOME, {VK_CONTROL}, 0},
  };
  for (const Step& step : steps) {
    input_.Key(step.key, step.modifiers);
    EXPECT_TRUE(WaitFor([&] { return Top() == step.top; })) << step.label << ": top line " << Top();
  }
  // Shift with the movement keys selects from the caret (byte 0).
  input_.Key(VK_RIGHT, {VK_SHIFT});
  input_.Key(VK_DOWN, {VK_SHIFT});
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(0, 18); }))
      << Selection().first << "+" << Selection().second;
  // Ctrl+C copies it: NUL as the display shows it, the line end as it is.
  SetClipboardText(L"before");
  input_.Key('C', {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] { return ClipboardText() == std::wstring(L"ABCDEFGH.\r\nXYZ") + std::wstring(4, L'.'); }))
      << "clipboard: " << testing::PrintToString(ClipboardText());
  // Ctrl+A selects the whole file.
  input_.Key('A', {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(0, 1 << 20); }));
}

TEST_F(ByteView, MouseDragSelectsAndWheelScrollsBySystemLines) {
  const std::wstring path = folder_.Path() + L"drag.bin";
  ASSERT_TRUE(MakeFileOfSize(path, 64 * 1024, "0123456789abcdefghijklmnopqrstuvwxyz"));
  ASSERT_TRUE(Open(path));
  Focus();
  // From byte 2 to byte 20 (the next line) in the character column.
  input_.Drag(ByteOnScreen(2), ByteOnScreen(20));
  EXPECT_TRUE(WaitFor([&] { return Selection() == std::make_pair<uint64_t, uint64_t>(2, 19); }))
      << Selection().first << "+" << Selection().second;
  // A click without a drag selects nothing.
  input_.Click(ByteOnScreen(5));
  EXPECT_TRUE(WaitFor([&] { return Selection().second == 0; }));

  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  input_.MoveTo(ByteOnScreen(40));
  input_.Wheel(-WHEEL_DELTA);
  EXPECT_TRUE(WaitFor([&] { return Top() == lines; })) << Top();
  input_.Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitFor([&] { return Top() == 0; })) << Top();
}

TEST_F(ByteView, ThumbDragsOnAFileFarBeyond4GBLandWhereTheThumbIs) {
  const std::wstring path = folder_.Path() + L"huge.bin";
  ASSERT_TRUE(MakeFileOfSize(path, 40ull << 30, "start"));  // 2.7 billion lines: beyond the 16-bit position
  ASSERT_TRUE(WriteAtOffset(path, (40ull << 30) - 4, "end!"));
  ASSERT_TRUE(Open(path));
  Focus();
  SCROLLBARINFO bar{sizeof(bar)};
  ASSERT_TRUE(ui_.Run([&] { return GetScrollBarInfo(ViewWindow(), OBJID_VSCROLL, &bar) != FALSE; }));
  const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
  const POINT thumb{x, bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};
  const int trackTop = bar.rcScrollBar.top + bar.dxyLineButton, trackBottom = bar.rcScrollBar.bottom - bar.dxyLineButton;
  const uint64_t maxTop = ui_.Run([&] { return View().MaxTopLine(); });

  // To the middle of the track: the middle of the file, not its end or start.
  input_.Drag(thumb, POINT{x, (trackTop + trackBottom) / 2});
  const double middle = double(Top()) / double(maxTop);
  EXPECT_GT(middle, 0.3);
  EXPECT_LT(middle, 0.7);
  // To the bottom: the last line, whose text is there to read.
  ui_.Run([&] { GetScrollBarInfo(ViewWindow(), OBJID_VSCROLL, &bar); });
  input_.Drag(POINT{x, bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2}, POINT{x, trackBottom + 30});
  EXPECT_EQ(Top(), maxTop);
  const uint64_t lines = ui_.Run([&] { return View().LineCount(); });
  EXPECT_EQ(ui_.Run([&] { return View().LineText(lines - 1); }).substr(0, 11), L"09FFFFFFF0:");
}

TEST_F(ByteView, CopyRefusesASelectionBeyond64MB) {
  const std::wstring path = folder_.Path() + L"big.bin";
  ASSERT_TRUE(MakeFileOfSize(path, 100 << 20));
  ASSERT_TRUE(Open(path));
  SetClipboardText(L"kept");
  int refused = 0;
  const auto result = ui_.Run([&] {
    View().OnCopyRefused = [&] { ++refused; };
    View().SetSelection(0, (64 << 20) + 1, false);
    return View().CopyToClipboard();
  });
  EXPECT_EQ(result, TByteView::TCopyResult::TooLarge);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(ClipboardText(), L"kept");
  // Exactly 64 MB is still copied.
  EXPECT_EQ(ui_.Run([&] {
              View().SetSelection(0, 64 << 20, false);
              return View().CopyToClipboard();
            }),
            TByteView::TCopyResult::Copied);
  EXPECT_EQ(ClipboardText().size(), size_t(64 << 20));
}

struct FindCase {
  const char* label;
  std::wstring text;
  bool matchCase;
  int64_t start;
  int64_t expected;
  bool wholeWords = false;
};

TEST_F(ByteView, FindsTextInARealFileAcrossItsReadBlocks) {
  const std::wstring path = folder_.Path() + L"search.bin";
  // One match across the 1 MB read boundary, one across the search's 2 MB block boundary, a
  // word in two later blocks (searched side by side: the earlier one is the answer) and a
  // Cyrillic word in 1251 near the end.
  ASSERT_TRUE(MakeFileOfSize(path, (5 << 20) + 100, "needle at zero"));
  ASSERT_TRUE(WriteAtOffset(path, (1 << 20) - 3, "Boundary"));
  ASSERT_TRUE(WriteAtOffset(path, (2 << 20) - 4, "Straddle"));
  ASSERT_TRUE(WriteAtOffset(path, (3 << 20) + 5, "twice"));
  ASSERT_TRUE(WriteAtOffset(path, (4 << 20) + 5, "twice"));
  ASSERT_TRUE(WriteAtOffset(path, (5 << 20) + 90, "\xCF\xF0\xE8\xE2\xE5\xF2"));  // "Привет"
  ASSERT_TRUE(Open(path));
  ui_.Run([&] { View().SetCodePage(1251); });
  const FindCase cases[] = {
      {"at offset 0", L"needle", true, 0, 0},
      {"from offset 1: not again", L"needle", true, 1, -1},
      {"across the read block boundary", L"boundary", false, 0, (1 << 20) - 3},
      {"case matched: not found", L"boundary", true, 0, -1},
      {"across the search block boundary", L"straddle", false, 0, (2 << 20) - 4},
      {"the earlier of two later blocks", L"twice", true, 0, (3 << 20) + 5},
      {"then the later one", L"twice", true, (3 << 20) + 6, (4 << 20) + 5},
      {"Cyrillic, case ignored", L"пРИВЕТ", false, 0, (5 << 20) + 90},
      {"Cyrillic, case matched", L"пРИВЕТ", true, 0, -1},
      {"longer than the rest of the file", L"\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B", true, (5 << 20) + 95, -1},
      {"a whole word", L"needle", true, 0, 0, true},
      {"part of a word is no whole word", L"eedle", true, 0, -1, true},
      {"a whole word after a part of one", L"twic", true, 0, -1, true},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(Search(c.text, c.matchCase, c.start, c.wholeWords), c.expected) << c.label;
  }
  // An empty file finds nothing.
  const std::wstring empty = folder_.Path() + L"empty.bin";
  WriteTestFile(empty, "");
  ASSERT_TRUE(Open(empty));
  EXPECT_EQ(Search(L"a", false, 0), -1);
}

// The search text in the view's code page: a text the page cannot hold is not searched (its
// stand-in "?" or a look-alike would find what the user never typed), and with UTF-8 as the
// page a search that ignores case still folds the Latin letters.
TEST_F(ByteView, SearchesOnlyWhatTheCodePageHoldsAndIgnoresCaseInUtf8) {
  const std::wstring path = folder_.Path() + L"pages.bin";
  // "?? e hello " then "привет" in UTF-8.
  WriteTestFile(path, "?? e hello \xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
  ASSERT_TRUE(Open(path));
  struct Case {
    const char* label;
    UINT codePage;
    std::wstring text;
    bool matchCase;
    int64_t expected;
    TSearchEnd end;
  } cases[] = {
      {"1251: Japanese is not in the page", 1251, L"\u65E5\u672C", false, -1, TSearchEnd::NotInCodePage},
      {"1251: e with an accent is not e", 1251, L"\u00E9", true, -1, TSearchEnd::NotInCodePage},
      {"1251: a question mark itself is searched", 1251, L"??", true, 0, TSearchEnd::Found},
      {"UTF-8: case ignored", CP_UTF8, L"HELLO", false, 5, TSearchEnd::Found},
      {"UTF-8: case matched", CP_UTF8, L"HELLO", true, -1, TSearchEnd::NotFound},
      {"UTF-8: Cyrillic as typed", CP_UTF8, L"привет", true, 11, TSearchEnd::Found},
      {"UTF-8: a lone surrogate is no character", CP_UTF8, L"\xD800", false, -1, TSearchEnd::NotInCodePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui_.Run([&] { View().SetCodePage(c.codePage); });
    EXPECT_EQ(Search(c.text, c.matchCase, 0), c.expected);
    EXPECT_EQ(ui_.Run([&] { return View().LastSearchEnd(); }), c.end);
  }
}

// Reads that fail below 1 MB, as a failing disk or a vanished network share would.
int64_t FailingBelowOneMB(HANDLE file, uint64_t offset, void* buffer, size_t size) {
  if (offset < (1u << 20)) {
    SetLastError(ERROR_CRC);
    return -1;
  }
  return ReadAt(file, offset, buffer, size);
}

TEST_F(ByteView, ReadFailuresAreShownAndReportedOnce) {
  const std::wstring path = folder_.Path() + L"failing.bin";
  ASSERT_TRUE(MakeFileOfSize(path, 2 << 20, "visible"));
  ASSERT_TRUE(WriteAtOffset(path, (1 << 20) + 16, "further"));
  BoxWatcher boxes;
  ui_.Run([&] { View().SetReader(FailingBelowOneMB); });
  ASSERT_TRUE(Open(path));
  ui_.Run([&] { UpdateWindow(ViewWindow()); });
  EXPECT_EQ(ui_.Run([&] { return View().LineText(0); }), L"Read error at offset 0000000000");
  EXPECT_EQ(ui_.Run([&] { return View().LineText(1); }), L"Read error at offset 0000000010");
  EXPECT_EQ(Search(L"further", false, 0), -1);
  EXPECT_EQ(ui_.Run([&] { return View().LastSearchEnd(); }), TSearchEnd::ReadFailed);
  // Past the failing part the file reads and searches as usual.
  EXPECT_EQ(Search(L"further", false, 1 << 20), (1 << 20) + 16);
  ui_.Run([&] { View().ScrollTo(1000); });
  ui_.Run([&] { UpdateWindow(ViewWindow()); });
  ASSERT_TRUE(WaitFor([&] { return boxes.Boxes().size() >= 2; }));
  Drain(ui_);
  const auto shown = boxes.Boxes();
  EXPECT_EQ(shown.size(), 2u) << "one for the search, one for the display however often it paints";
  for (const auto& box : shown) {
    EXPECT_EQ(box.Caption, L"Viewer");
    EXPECT_EQ(box.Text, L"Cannot read file: " + path);
  }
}

TEST_F(ByteView, EscapeCancelsALongSearchWhileTheControlAnswers) {
  const std::wstring path = folder_.Path() + L"endless.bin";
  ASSERT_TRUE(MakeFileOfSize(path, 400ull << 30));  // zeros for minutes of reading
  ASSERT_TRUE(Open(path));
  Focus();
  std::atomic<int> ended{0};
  ui_.Run([&] {
    View().OnSearchEnded = [&](int64_t) { ++ended; };
    View().StartSearch(L"never", false, false, 0);
  });
  ASSERT_TRUE(Searching());
  // The window thread is free: a message sent to the control comes back at once.
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(ViewWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer), 0);
  input_.Key(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !Searching(); }, std::chrono::seconds(2)));
  EXPECT_EQ(ui_.Run([&] { return View().LastSearchEnd(); }), TSearchEnd::Cancelled);
  EXPECT_EQ(ui_.Run([&] { return View().LastFound(); }), -1);
  ASSERT_TRUE(Drain(ui_));
  EXPECT_EQ(ended.load(), 1) << "the end is told once, however the worker ends afterwards";
  ui_.Run([&] { View().OnSearchEnded = nullptr; });
}

// Searches replaced by newer ones, cancelled and cut short by another file, at random moments
// against their workers' ends: every end the control tells is the latest search's own, told
// once, and a search that was replaced tells nothing. SCOURLY_VIEWER_SEED=<seed> repeats a run's
// choices (the threads' timing is the system's).
TEST_F(ByteView, SearchesReplacedAndCancelledAtRandomEndWithTheLatestOnesResult) {
  constexpr int Marks = 6;
  constexpr uint64_t Size = 24u << 20;
  const wchar_t* seedText = _wgetenv(L"SCOURLY_VIEWER_SEED");
  const uint64_t seed = seedText ? std::wcstoull(seedText, nullptr, 10) : GetTickCount64() * 1000003u ^ GetCurrentProcessId();
  std::printf("viewer search race: seed %llu\n", static_cast<unsigned long long>(seed));
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  // Two files with the marks "mark0".. at their own random places: each search's answer differs.
  std::wstring paths[2];
  uint64_t places[2][Marks];
  for (int f = 0; f < 2; ++f) {
    paths[f] = folder_.Path() + L"marks" + std::to_wstring(f) + L".bin";
    ASSERT_TRUE(MakeFileOfSize(paths[f], Size));
    for (int m = 0; m < Marks; ++m) {
      // Each at a 16-byte place of its own.
      do places[f][m] = (random() % (Size / 16 - 1)) * 16;
      while (std::count(places[f], places[f] + m, places[f][m]) > 0);
      ASSERT_TRUE(WriteAtOffset(paths[f], places[f][m], "mark" + std::to_string(m)));
    }
  }
  int shown = 0;
  ASSERT_TRUE(Open(paths[0]));

  // Kept on the window thread: what the running search must answer and what was told.
  struct Ledger {
    int64_t expected = -1;
    int started = 0, replaced = 0, cancelled = 0, told = 0;
    std::vector<std::string> wrong;
  } ledger;
  ui_.Run([&] {
    View().OnSearchEnded = [&](int64_t found) {
      ++ledger.told;
      const bool cancel = View().LastSearchEnd() == TSearchEnd::Cancelled;
      if (!cancel && found != ledger.expected)
        ledger.wrong.push_back("told " + std::to_string(found) + " for a search of " + std::to_string(ledger.expected));
    };
  });
  for (int step = 0; step < 120; ++step) {
    const int op = static_cast<int>(random() % 10);
    const int mark = static_cast<int>(random() % Marks);
    const uint64_t from = random() % Size;
    const int other = static_cast<int>(random() % 2);
    ui_.Run([&] {
      if (op < 6) {
        // A new search (replacing a running one).
        if (View().Searching()) ++ledger.replaced;
        ++ledger.started;
        ledger.expected = from <= places[shown][mark] ? static_cast<int64_t>(places[shown][mark]) : -1;
        View().StartSearch(L"MARK" + std::to_wstring(mark), false, false, static_cast<int64_t>(from));
      } else if (op < 8) {
        if (View().Searching()) ++ledger.cancelled;
        View().CancelSearch();
      } else if (op < 9) {
        if (View().Searching()) ++ledger.cancelled;
        shown = other;
        View().Open(paths[shown]);
      }
    });
    if (op == 9) WaitFor([&] { return !Searching(); }, std::chrono::seconds(10));
    Sleep(static_cast<DWORD>(random() % 8));
  }
  ASSERT_TRUE(WaitFor([&] { return !Searching(); }, std::chrono::seconds(20)));
  ASSERT_TRUE(Drain(ui_));
  const Ledger result = ui_.Run([&] {
    View().OnSearchEnded = nullptr;
    return ledger;
  });
  EXPECT_TRUE(result.wrong.empty()) << result.wrong.size() << " wrong ends, the first: " << result.wrong.front();
  EXPECT_EQ(result.told, result.started - result.replaced) << "every search not replaced tells its end once";
  EXPECT_GT(result.replaced + result.cancelled, 0) << "the run never met a running search";
}

TEST_F(ByteView, OpensFilesOthersWriteAndFollowsTheirGrowth) {
  const std::wstring path = folder_.Path() + L"growing.log";
  WriteTestFile(path, std::string(32, 'a'));
  // A writer that shares reading and writing keeps the file open.
  HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(ui_.Run([&] { return View().LineCount(); }), 2u);
  SetFilePointer(writer, 0, nullptr, FILE_END);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer, std::string(32, 'b').data(), 32, &written, nullptr));
  ui_.Run([&] { View().RefreshFileSize(); });
  EXPECT_EQ(ui_.Run([&] { return View().LineCount(); }), 4u);
  EXPECT_EQ(ui_.Run([&] { return View().LineText(3); }).substr(62), L"bbbbbbbbbbbbbbbb");
  CloseHandle(writer);

  // A file held without sharing is tried once more a moment later, on the control's timer: let
  // go by then, it shows; still held, it cannot be opened and the box says so.
  auto shown = [&] { return ui_.Run([&] { return View().FileName() == path && View().LineCount() == 4; }); };
  for (const bool letGo : {true, false}) {
    SCOPED_TRACE(letGo ? "let go at once" : "held on");
    ui_.Run([&] { View().CloseFile(); });
    HANDLE exclusive = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    BoxWatcher boxes;
    EXPECT_FALSE(Open(path));
    if (letGo) {
      CloseHandle(exclusive);
      EXPECT_TRUE(WaitFor(shown));
      ASSERT_TRUE(Drain(ui_));
      EXPECT_TRUE(boxes.Boxes().empty());
      continue;
    }
    ASSERT_TRUE(WaitFor([&] { return !boxes.Boxes().empty(); }));
    CloseHandle(exclusive);
    EXPECT_EQ(boxes.Boxes()[0].Caption, L"Viewer");
    EXPECT_EQ(boxes.Boxes()[0].Text, L"Cannot open file: " + path);
    ASSERT_TRUE(Drain(ui_));
    EXPECT_FALSE(shown());
  }
}

TEST_F(ByteView, OpensPathsLongerThan260Characters) {
  std::wstring folder = folder_.Path();
  while (folder.size() < 300) {
    folder += std::wstring(40, L'd') + L"\\";
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
  }
  const std::wstring path = folder + L"long-path.txt";
  WriteTestFile(path, "deep inside");
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(ui_.Run([&] { return View().LineText(0); }).substr(62), L"deep inside");
}

}  // namespace
