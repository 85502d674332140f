// Shared window operations against real windows, menus and controls.
#define OEMRESOURCE
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "system/WindowOps.h"
#include "tests/win/support/SystemTestSupport.h"

using namespace systest;

namespace {

// One menu entry as read back by ItemsOf, so a menu can be snapshotted before and after a call and
// compared entry by entry.
struct MenuItem {
  UINT id;
  UINT type;
  std::wstring text;
};

// Reads every entry by position into a list. A text longer than the 128-character buffer comes
// back cut, and the return of GetMenuItemInfoW is not checked.
std::vector<MenuItem> ItemsOf(HMENU menu) {
  std::vector<MenuItem> items;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    wchar_t text[128] = {};
    // The braces set cbSize and zero every other field.
    MENUITEMINFOW info{sizeof info};
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 128;
    // TRUE makes i a position rather than a command id, so separators, which share id 0, are read
    // too.
    GetMenuItemInfoW(menu, i, TRUE, &info);
    items.push_back({info.wID, info.fType, text});
  }
  return items;
}

// The menu must grow by exactly two entries at its end: a separator and then About. Every earlier
// entry must keep its id and its place.
TEST(AddAboutToSystemMenu, AppendsSeparatorAndAboutKeepingTheRest) {
  HWND window = CreateTestWindow();
  ASSERT_TRUE(window);
  // GetSystemMenu with FALSE gives the window's own copy, the same menu AddAboutToSystemMenu
  // changes.
  const std::vector<MenuItem> before = ItemsOf(GetSystemMenu(window, FALSE));
  ASSERT_FALSE(before.empty());
  AddAboutToSystemMenu(window);
  const std::vector<MenuItem> after = ItemsOf(GetSystemMenu(window, FALSE));
  ASSERT_EQ(after.size(), before.size() + 2);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].id, before[i].id) << "entry " << i;
  // after[before.size()] is the first appended entry, which must be the separator.
  EXPECT_TRUE(after[before.size()].type & MFT_SEPARATOR);
  EXPECT_EQ(after.back().id, AboutCommandId);
  EXPECT_EQ(after.back().text, L"&About...");
  DestroyWindow(window);
}

// For each frame style, the menu must start with Move and Close, hold none of restore, size,
// minimize or maximize, and end with a separator and About.
TEST(AddAboutToDialogMenu, LeavesMoveAndCloseThenAbout) {
  struct Case {
    const char* label;
    DWORD style, exStyle;
  };
  const Case cases[] = {
      {"standard menu", WS_OVERLAPPEDWINDOW, 0},
      {"dialog frame without sizing or boxes", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    HWND window = CreateTestWindow(c.style);
    ASSERT_TRUE(window);
    // The extended style changes only after creation, so the menu reset on the next line is what
    // makes the menu match the style.
    SetWindowLongPtrW(window, GWL_EXSTYLE, c.exStyle);
    GetSystemMenu(window, TRUE);  // the system's menu for the style as it is now
    AddAboutToDialogMenu(window);
    const std::vector<MenuItem> items = ItemsOf(GetSystemMenu(window, FALSE));
    // Wine keeps an entry of its own (and a separator) after the standard ones.
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].id, UINT(SC_MOVE));
    EXPECT_EQ(items[1].id, UINT(SC_CLOSE));
    for (const auto& item : items)
      for (UINT removed : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        EXPECT_NE(item.id, removed) << Narrow(item.text) << " is still there";
    // The entry just before About must be the separator, whatever extra entries come before it.
    EXPECT_TRUE(items[items.size() - 2].type & MFT_SEPARATOR);
    EXPECT_EQ(items.back().id, AboutCommandId);
    EXPECT_EQ(items.back().text, L"&About...");
    DestroyWindow(window);
  }
}

// A parent that paints its static controls red.
LRESULT CALLBACK RedStaticParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The brush is created once, on the first message, and reused for every later WM_CTLCOLORSTATIC.
  // The DrawIconScaled cases expect this red where the icon is transparent.
  static HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  if (message == WM_CTLCOLORSTATIC) return reinterpret_cast<LRESULT>(red);
  return DefWindowProcW(window, message, wParam, lParam);
}

// An SS_BITMAP static of the given size at the parent's origin, so STM_GETIMAGE can report which
// bitmap was set on it.
HWND CreateImage(HWND parent, int width, int height) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// If GetObjectW fails, bm stays zeroed and the result is {0, 0}.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  GetObjectW(bitmap, sizeof bm, &bm);
  return {bm.bmWidth, bm.bmHeight};
}

// The previous object is selected back before the DC is deleted, so the bitmap is released from
// the DC and can be selected again on the next call.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return colour;
}

TEST(LoadSystemBitmap, ShowsTheSizeGripInTheImage) {
  HWND parent = CreateTestWindow();
  HWND image = CreateImage(parent, 16, 16);
  UniqueBitmap grip = LoadSystemBitmap(image);
  ASSERT_TRUE(grip);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(image, STM_GETIMAGE, IMAGE_BITMAP, 0)), grip.Get());
  // OBM_SIZE is only defined because OEMRESOURCE is defined before windows.h.
  UniqueBitmap reference(LoadBitmapW(nullptr, MAKEINTRESOURCEW(OBM_SIZE)));
  const SIZE size = BitmapSize(grip.Get()), expected = BitmapSize(reference.Get());
  // Without this check, two failed reads would both give 0 and pass the equality checks below.
  EXPECT_GT(size.cx, 0);
  EXPECT_EQ(size.cx, expected.cx);
  EXPECT_EQ(size.cy, expected.cy);
  DestroyWindow(parent);
}

// At a higher DPI the grip is drawn at the image's size: a 24-pixel grip has its ridges across
// the whole square, not in a 16-pixel corner.
TEST(DrawSystemSizeGrip, DrawsTheGripAtTheSizeOfALargerImage) {
  HWND parent = CreateTestWindow();
  for (int side : {24, 32}) {
    SCOPED_TRACE(side);
    HWND image = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, side, side, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    UniqueBitmap grip = DrawSystemSizeGrip(image);
    ASSERT_TRUE(grip);
    const SIZE size = BitmapSize(grip.Get());
    EXPECT_EQ(size.cx, side);
    EXPECT_EQ(size.cy, side);
    // The ridges run from the bottom-left to the top-right corner: the bottom row holds other
    // colours than the face at its left half too.
    const COLORREF face = PixelOf(grip.Get(), 0, 0);
    int ridgesLeftHalf = 0;
    // The scan covers columns side/4 to 3*side/4 - 1 over the bottom half of the rows. For side 24
    // that is x 6..17 and y 12..23, so a grip drawn only in a 16-pixel corner would leave part of
    // this area plain.
    for (int x = 0; x < side / 2; ++x)
      for (int y = side / 2; y < side; ++y)
        if (PixelOf(grip.Get(), x + side / 4, y) != face) ++ridgesLeftHalf;
    EXPECT_GT(ridgesLeftHalf, 0);
    DestroyWindow(image);
  }
  DestroyWindow(parent);
}

// An icon whose left half is transparent and right half opaque blue.
UniqueIcon HalfBlueIcon(int width, int height) {
  // Worked examples: width 16 gives 2 bytes, width 24 gives (39/16)*2 = 4, and width 32 gives 4.
  const int stride = ((width + 15) / 16) * 2;  // monochrome rows are WORD aligned
  std::vector<BYTE> mask(stride * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width / 2; ++x) mask[y * stride + x / 8] |= BYTE(0x80 >> (x % 8));
  std::vector<DWORD> colour(width * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) colour[y * width + x] = 0x0000FF;  // blue in BGRA
  const UniqueBitmap maskBitmap(CreateBitmap(width, height, 1, 1, mask.data()));
  const UniqueBitmap colourBitmap(CreateBitmap(width, height, 1, 32, colour.data()));
  // fIcon TRUE makes an icon, so both hotspot fields are ignored.
  ICONINFO info{TRUE, 0, 0, maskBitmap.Get(), colourBitmap.Get()};
  return UniqueIcon(CreateIconIndirect(&info));  // the icon holds copies of both bitmaps
}

TEST(DrawIconScaled, ScalesToTheImageHeightAndFillsTheBackground) {
  struct Case {
    const char* label;
    int iconWidth, iconHeight, imageHeight;
    bool transparent;
    SIZE expected;
    COLORREF background;
  };
  // Width is the icon width times imageHeight / iconHeight. For the wide case that is 24 * 40 / 16
  // = 60. The shrunk case goes 32 to 20 on both sides. Transparent pixels show the parent's red
  // brush; opaque drawing shows white.
  const Case cases[] = {
      {"square, transparent", 16, 16, 48, true, {48, 48}, RGB(255, 0, 0)},
      {"square, opaque", 16, 16, 48, false, {48, 48}, RGB(255, 255, 255)},
      {"wide, ratio 2.5 rounds", 24, 16, 40, true, {60, 40}, RGB(255, 0, 0)},
      {"shrunk", 32, 32, 20, false, {20, 20}, RGB(255, 255, 255)},
  };
  HWND parent = CreateTestWindow(WS_OVERLAPPEDWINDOW, RedStaticParent, L"ScourlyRedStaticParent");
  ASSERT_TRUE(parent);
  for (const auto& c : cases) {
    UniqueIcon icon = HalfBlueIcon(c.iconWidth, c.iconHeight);
    ASSERT_TRUE(icon) << c.label;
    HWND image = CreateImage(parent, 100, c.imageHeight);
    UniqueBitmap picture = DrawIconScaled(icon.Get(), image, c.transparent);
    ASSERT_TRUE(picture) << c.label;
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(image, STM_GETIMAGE, IMAGE_BITMAP, 0)), picture.Get()) << c.label;
    const SIZE size = BitmapSize(picture.Get());
    EXPECT_EQ(size.cx, c.expected.cx) << c.label;
    EXPECT_EQ(size.cy, c.expected.cy) << c.label;
    // Both samples are taken at mid-height: x = 1 lies in the transparent left half and x =
    // size.cx - 2 in the blue right half, whatever the scale.
    EXPECT_EQ(PixelOf(picture.Get(), 1, size.cy / 2), c.background) << c.label << ": transparent half";
    EXPECT_EQ(PixelOf(picture.Get(), size.cx - 2, size.cy / 2), RGB(0, 0, 255)) << c.label << ": opaque half";
    DestroyWindow(image);
  }
  DestroyWindow(parent);
}

TEST(PlayResourceSound, FindsTheProgramsSoundsInAnyLetterCase) {
  // Each spelling differs from the others only in letter case, and every one must be found.
  for (const wchar_t* name : {L"OrvoAbout", L"orvorunning", L"ORVOINCORREC", L"oRvOaBoUt"})
    EXPECT_TRUE(PlayResourceSound(name)) << Narrow(name);
  PlaySoundW(nullptr, nullptr, 0);  // stop what is still playing
}

TEST(PlayResourceSound, UnknownNameReturnsFalse) {
  EXPECT_FALSE(PlayResourceSound(L"NoSuchSoundResource"));
  // A prefix of a real name must not match.
  EXPECT_FALSE(PlayResourceSound(L"OrvoAbou"));
}

// A report view with one 200-pixel column named Name and the given number of items, "item 0",
// "item 1" and so on.
HWND CreateReportList(HWND parent, int items) {
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 200, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = 200;
  column.pszText = const_cast<wchar_t*>(L"Name");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (int i = 0; i < items; ++i) {
    std::wstring text = L"item " + std::to_wstring(i);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    // text outlives the synchronous SendMessageW, so the pointer stays valid for the whole insert.
    item.pszText = text.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  return list;
}

// After clearing, the count must be 0 while the view type and the first column's width of 200 stay
// as they were.
TEST(ClearListViewFast, EmptiesTheListAndKeepsItsView) {
  HWND parent = CreateTestWindow();
  HWND list = CreateReportList(parent, 50);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 50);
  const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
  ClearListViewFast(list);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & LVS_TYPEMASK, style & LVS_TYPEMASK) << "the report view is back";
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  EXPECT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column))) << "the column stays";
  EXPECT_EQ(column.cx, 200);
  DestroyWindow(parent);
}

// FilterFileNameKey takes the character by reference and sets it to 0 to refuse it. Blanks are
// refused when the caret or selection starts at 0, star and colon everywhere, and backspace
// passes.
TEST(FilterFileNameKey, ScreensTypedCharactersInARealEdit) {
  HWND parent = CreateTestWindow();
  HWND edit = CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  struct Case {
    const char* label;
    int selectionStart, selectionEnd;
    wchar_t typed;
    wchar_t expected;
  };
  const Case cases[] = {
      {"blank with the caret at the start", 0, 0, L' ', 0},
      {"blank over a selection from the start", 0, -1, L' ', 0},
      {"blank after text", 3, 3, L' ', L' '},
      {"blank in the middle", 1, 1, L' ', L' '},
      {"star anywhere", 2, 2, L'*', 0},
      {"colon at the start", 0, 0, L':', 0},
      {"letter at the start", 0, 0, L'x', L'x'},
      {"backspace at the start", 0, 0, wchar_t(8), wchar_t(8)},
  };
  for (const auto& c : cases) {
    // An end of -1 selects to the end of the text, so case two covers a whole-text selection.
    SendMessageW(edit, EM_SETSEL, c.selectionStart, c.selectionEnd);
    wchar_t typed = c.typed;
    FilterFileNameKey(edit, typed);
    EXPECT_EQ(int(typed), int(c.expected)) << c.label;
  }
  DestroyWindow(parent);
}

TEST(PressKey, TypesIntoTheFocusedField) {
  std::atomic<HWND> edit{nullptr};
  std::atomic<bool> done{false};
  // The window lives on the modal thread and pumps messages until done is set, so the posted keys
  // reach the field before the window goes.
  ModalCall ui([&] {
    HWND window = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, window, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(window);
    SetFocus(field);
    // edit is published only after the focus is set, so the wait below never reads a field that is
    // not ready.
    edit = field;
    PressKey('Q');
    PressKey(VK_OEM_PERIOD);
    PumpUntil([&] { return done.load(); });
    DestroyWindow(window);
  });
  EXPECT_TRUE(WaitFor([&] { return edit.load() && WindowText(edit) == L"q."; })) << Narrow(WindowText(edit));
  // done is set only after the text has been checked, and then the thread must end.
  done = true;
  ASSERT_TRUE(ui.WaitFinished());
}

// The texts SetOpenDialogLabels receives, passed to the hook through lCustData. An empty text and
// a null one are both covered.
struct LabelsCall {
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* fileType;
  const wchar_t* fileName;
  const wchar_t* lookIn;
};

// The pointer is saved at WM_INITDIALOG, whose lParam here is the OPENFILENAMEW, and used at
// CDN_INITDONE once the dialog has its controls. Returning 0 leaves every message to the dialog's
// default handling.
UINT_PTR CALLBACK LabelsHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  static const LabelsCall* call = nullptr;
  if (message == WM_INITDIALOG) call = reinterpret_cast<const LabelsCall*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_INITDONE && call)
    SetOpenDialogLabels(dialog, call->ok, call->cancel, call->fileType, call->fileName, call->lookIn);
  return 0;
}

TEST(SetOpenDialogLabels, SetsTheGivenLabelsOfARealOpenDialog) {
  // fileName empty and lookIn null must both leave their labels, stc3 and stc4, as the system set
  // them.
  const LabelsCall call{L"Take it", L"Leave", L"Kinds:", L"", nullptr};
  wchar_t file[MAX_PATH] = {};
  BOOL result = TRUE;
  ModalCall modal([&] {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    // The literal's own terminating null ends the double-null list.
    ofn.lpstrFilter = L"All files\0*.*\0";
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    ofn.lpfnHook = LabelsHook;
    ofn.lCustData = reinterpret_cast<LPARAM>(&call);
    result = GetOpenFileNameW(&ofn);
  });
  // The first open dialog of a run lists folders through the shell: it may take long to come up.
  HWND dialog = WaitForThreadWindow(modal.ThreadId(), L"#32770", 20000);
  ASSERT_TRUE(dialog);
  // The labels are set from the dialog's thread after it comes up, so the OK text is polled for
  // rather than read once.
  ASSERT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(dialog, IDOK)) == L"Take it"; }))
      << "OK shows " << Narrow(WindowText(GetDlgItem(dialog, IDOK)));
  EXPECT_EQ(WindowText(GetDlgItem(dialog, IDCANCEL)), L"Leave");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, stc2)), L"Kinds:");
  EXPECT_NE(WindowText(GetDlgItem(dialog, stc3)), L"") << "an empty text leaves the label";
  EXPECT_NE(WindowText(GetDlgItem(dialog, stc4)), L"") << "no text leaves the label";
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(modal.WaitFinished());
  EXPECT_FALSE(result);
}

}  // namespace
