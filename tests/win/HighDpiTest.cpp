// Windows at another DPI: a window told that its monitor has 144 DPI (WM_DPICHANGED, as the
// system sends it when the window moves to such a monitor) grows by half with everything in it,
// fonts and pictures included, and is laid out exactly as before when it comes back to 96 DPI.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "app/Catalogue.h"
#include "engine/MaskSet.h"
#include "system/ProgramValues.h"
#include "tests/win/support/DialogTestSupport.h"
#include "tests/win/support/UiThread.h"
#include "ui/common/AboutWindow.h"
#include "ui/common/Image.h"
#include "ui/common/ImageMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MaskDialog.h"
#include "viewer/ViewerWindow.h"

namespace {

// Every child window's bounds in its parent's client area.
std::map<HWND, RECT> Layout(HWND form) {
  std::map<HWND, RECT> layout;
  EnumChildWindows(
      form,
      [](HWND child, LPARAM data) {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
        (*reinterpret_cast<std::map<HWND, RECT>*>(data))[child] = bounds;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&layout));
  return layout;
}

// Every control of expected has the same bounds in actual.
void ExpectLayout(const std::map<HWND, RECT>& expected, const std::map<HWND, RECT>& actual) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [child, bounds] : expected) {
    const RECT now = actual.at(child);
    EXPECT_TRUE(EqualRect(&now, &bounds)) << "control " << GetDlgCtrlID(child) << " moved: (" << bounds.left << ","
                                          << bounds.top << "," << bounds.right << "," << bounds.bottom << ") -> ("
                                          << now.left << "," << now.top << "," << now.right << "," << now.bottom
                                          << ")";
  }
}

SIZE Size(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

// The bitmap an image control of this layer shows.
SIZE ImageBitmapSize(HWND image) {
  auto* control = dynamic_cast<TImage*>(TWindow::FromHandle(image));
  return control ? BitmapSize(control->Bitmap()) : SIZE{0, 0};
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return Size(client);
}

// What the system does when the window reaches a monitor of dpi: WM_DPICHANGED with bounds
// that scale the client area from its present DPI. (The frame keeps its size here: the test
// prefix's own metrics stay those of 96 DPI.)
void MoveToDpi(TForm& form, int dpi) {
  RECT bounds{};
  GetWindowRect(form.Handle(), &bounds);
  const SIZE client = ClientSize(form.Handle());
  RECT suggested{bounds.left, bounds.top,
                 bounds.right + MulDiv(client.cx, dpi, form.Dpi()) - client.cx,
                 bounds.bottom + MulDiv(client.cy, dpi, form.Dpi()) - client.cy};
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// A form made and destroyed on the window thread.
template <class Form>
class FormOnWindowThread {
 public:
  // Makes the form from the arguments on the window thread, then lets create build its window.
  template <class Create, class... Args>
  FormOnWindowThread(UiThread& ui, Create create, Args... args) : ui_(ui) {
    form_ = ui_.Run([&] {
      auto form = std::make_unique<Form>(args...);
      create(*form);
      return form.release();
    });
  }
  ~FormOnWindowThread() {
    ui_.Run([&] { delete form_; });
  }
  FormOnWindowThread(const FormOnWindowThread&) = delete;
  FormOnWindowThread& operator=(const FormOnWindowThread&) = delete;
  Form* operator->() const { return form_; }
  Form& operator*() const { return *form_; }

 private:
  UiThread& ui_;
  Form* form_ = nullptr;
};

class HighDpi : public testing::Test {
 protected:
  TPreferences preferences_;  // the forms', read and changed on the window thread
  UiThread ui_;
};

TEST_F(HighDpi, MainWindowGrowsByHalfAndComesBackToItsDesignedLayout) {
  FormOnWindowThread<TMainWindow> form(ui_, [](auto& form) { form.CreateMainWindow(); }, std::ref(preferences_));
  const HWND window = form->Handle();
  ASSERT_TRUE(window);
  ASSERT_EQ(ui_.Run([&] { return form->Dpi(); }), 96) << "the test prefix runs at 96 DPI";
  const SIZE client96 = ui_.Run([&] { return ClientSize(window); });
  const auto layout96 = ui_.Run([&] { return Layout(window); });
  const HWND exitButton = FindControl(window, idBtnExitE);
  const HWND notebook = FindControl(window, idNotebook);
  ASSERT_TRUE(exitButton && notebook);
  // The designed sizes at 96 DPI.
  EXPECT_EQ(Size(layout96.at(exitButton)).cx, 58);
  EXPECT_EQ(Size(layout96.at(notebook)).cy, 26);
  // The character height of a control's font (on the window thread).
  auto fontHeight = [&](int id) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(FindControl(window, id), WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof(font), &font);
    return font.lfHeight;
  };
  // The results list shows its file captions in the 13-pixel caption font.
  EXPECT_EQ(ui_.Run([&] { return fontHeight(idListView); }), -13);

  ui_.Run([&] { MoveToDpi(*form, 144); });
  EXPECT_EQ(ui_.Run([&] { return form->Dpi(); }), 144);
  const SIZE client144 = ui_.Run([&] { return ClientSize(window); });
  EXPECT_NEAR(client144.cx, client96.cx * 3 / 2, 1);
  EXPECT_NEAR(client144.cy, client96.cy * 3 / 2, 1);
  const auto layout144 = ui_.Run([&] { return Layout(window); });
  EXPECT_EQ(Size(layout144.at(exitButton)).cx, 87);
  EXPECT_EQ(Size(layout144.at(notebook)).cy, 39);
  ui_.Run([&] {
    // Fonts are made at the new DPI: the 48-pixel message grows to 72 pixels, the list's
    // 13-pixel caption font to 20.
    EXPECT_EQ(fontHeight(idLblMessages), -72);
    EXPECT_EQ(fontHeight(idListView), -20);
    // Pictures are drawn from the 24-pixel set.
    int width = 0, height = 0;
    ImageList_GetIconSize(PicturesForDpi(ImageMenu(), form->Dpi()), &width, &height);
    EXPECT_EQ(width, 24);
  });

  ui_.Run([&] { MoveToDpi(*form, 96); });
  EXPECT_EQ(ui_.Run([&] { return ClientSize(window).cx; }), client96.cx);
  ExpectLayout(layout96, ui_.Run([&] { return Layout(window); }));
  EXPECT_EQ(ui_.Run([&] { return fontHeight(idListView); }), -13);
}

TEST_F(HighDpi, MaskDialogGrowsByHalfWithItsPictures) {
  FormOnWindowThread<TMaskDialog> form(ui_, [](auto& form) { form.CreateMask(); }, std::ref(preferences_));
  const HWND window = form->Handle();
  ASSERT_TRUE(window);
  // The title's height as the first activation makes it.
  ui_.Run([&] { form->lblUser_Title.AdjustBounds(); });
  const SIZE client96 = ui_.Run([&] { return ClientSize(window); });
  EXPECT_EQ(client96.cx, TMaskDialog::FormClientWidth);
  EXPECT_EQ(client96.cy, TMaskDialog::FormClientHeight);
  const auto layout96 = ui_.Run([&] { return Layout(window); });
  const HWND ball = FindControl(window, TMaskDialog::idImage1);
  ASSERT_TRUE(ball);

  ui_.Run([&] { MoveToDpi(*form, 144); });
  const SIZE client144 = ui_.Run([&] { return ClientSize(window); });
  EXPECT_NEAR(client144.cx, TMaskDialog::FormClientWidth * 3 / 2, 1);
  EXPECT_NEAR(client144.cy, TMaskDialog::FormClientHeight * 3 / 2, 1);
  EXPECT_EQ(ui_.Run([&] { return Size(Layout(window).at(ball)); }).cx, 48);
  ui_.Run([&] {
    int width = 0, height = 0;
    ImageList_GetIconSize(PicturesForDpi(form->Images[0].ImageList(), form->Dpi()), &width, &height);
    EXPECT_EQ(width, 48);
  });

  ui_.Run([&] { MoveToDpi(*form, 96); });
  ExpectLayout(layout96, ui_.Run([&] { return Layout(window); }));
}

TEST_F(HighDpi, ViewerGrowsByHalfWithItsTextLinesAndSizeGrip) {
  FormOnWindowThread<TViewerWindow> form(ui_, [](auto& form) { form.CreateViewer(); }, std::cref(preferences_),
                                         std::wstring(), false);
  const HWND window = form->Handle();
  ASSERT_TRUE(window);
  const HWND grip = FindControl(window, TViewerWindow::idResize);
  ASSERT_TRUE(grip);
  const SIZE client96 = ui_.Run([&] { return ClientSize(window); });
  const auto layout96 = ui_.Run([&] { return Layout(window); });
  const int line96 = ui_.Run([&] { return form->byteView.LineHeight(); });
  const SIZE grip96 = ui_.Run([&] { return ImageBitmapSize(grip); });
  EXPECT_GT(grip96.cx, 0) << "the system's size-grip bitmap";

  ui_.Run([&] { MoveToDpi(*form, 144); });
  const SIZE client144 = ui_.Run([&] { return ClientSize(window); });
  EXPECT_NEAR(client144.cx, client96.cx * 3 / 2, 1);
  EXPECT_NEAR(client144.cy, client96.cy * 3 / 2, 1);
  EXPECT_NEAR(ui_.Run([&] { return form->byteView.LineHeight(); }), line96 * 3 / 2, 1);
  // The grip is drawn at its grown size, not left at 16 pixels in a 24-pixel corner.
  const SIZE grip144 = ui_.Run([&] { return ImageBitmapSize(grip); });
  EXPECT_EQ(grip144.cx, 24);
  EXPECT_EQ(grip144.cy, 24);

  ui_.Run([&] { MoveToDpi(*form, 96); });
  EXPECT_EQ(ui_.Run([&] { return form->byteView.LineHeight(); }), line96);
  const SIZE gripBack = ui_.Run([&] { return ImageBitmapSize(grip); });
  EXPECT_EQ(gripBack.cx, grip96.cx);
  EXPECT_EQ(gripBack.cy, grip96.cy);
  ExpectLayout(layout96, ui_.Run([&] { return Layout(window); }));
}

TEST_F(HighDpi, AboutWindowGrowsByHalfWithItsIcon) {
  tAboutHooks hooks;
  hooks.ClockSeconds = [] { return 1; };  // slides in from the top: the window keeps its size
  hooks.CpuMHz = [](std::stop_token) { return 2400.0; };
  hooks.AfterStep = [](DWORD) {};
  FormOnWindowThread<TAboutWindow> form(
      ui_, [](auto& form) { form.CreateAbout(nullptr); }, std::cref(preferences_), std::wstring(L"1.3 BETA"),
      std::wstring(L"2011-2012"), hooks);
  const HWND window = form->Handle();
  ASSERT_TRUE(window);
  const HWND close = FindControl(window, TAboutWindow::idClose);
  ASSERT_TRUE(close);
  const SIZE client96 = ui_.Run([&] { return ClientSize(window); });
  EXPECT_EQ(client96.cx, TAboutWindow::FormWidth);
  EXPECT_EQ(client96.cy, TAboutWindow::FormHeight);
  const auto layout96 = ui_.Run([&] { return Layout(window); });
  EXPECT_EQ(ui_.Run([&] { return ImageBitmapSize(form->imgIcon.Handle()); }).cy, 64);

  ui_.Run([&] { MoveToDpi(*form, 144); });
  const SIZE client144 = ui_.Run([&] { return ClientSize(window); });
  EXPECT_NEAR(client144.cx, TAboutWindow::FormWidth * 3 / 2, 1);
  EXPECT_NEAR(client144.cy, TAboutWindow::FormHeight * 3 / 2, 1);
  EXPECT_EQ(ui_.Run([&] { return Size(Layout(window).at(close)); }).cx, MulDiv(75, 144, 96));
  // The icon is drawn again at the image's new height, not left at its 64 pixels.
  EXPECT_EQ(ui_.Run([&] { return ImageBitmapSize(form->imgIcon.Handle()); }).cy, 96);

  ui_.Run([&] { MoveToDpi(*form, 96); });
  ExpectLayout(layout96, ui_.Run([&] { return Layout(window); }));
  EXPECT_EQ(ui_.Run([&] { return ImageBitmapSize(form->imgIcon.Handle()); }).cy, 64);
}

}  // namespace
