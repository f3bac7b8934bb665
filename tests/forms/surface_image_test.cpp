// The persistent image of AutoRedraw surfaces: its pixels are made only
// when something needs them, and a surface shows the same whether they were
// made at once or late.
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"
#include "support/process_memory.h"
#include "tests/forms/forms_fixture.h"

namespace forms_test {
namespace {

constexpr gdi::COLORREF kRed = 0x0000FF;
constexpr gdi::COLORREF kGreen = 0x00FF00;
constexpr gdi::COLORREF kBlue = 0xFF0000;

// Two picture boxes alike, side by side. The first has its image made as
// soon as it shows, by taking its hDC while its colours are still those it
// was made with, so that taking it changes nothing else; the second is left
// to make its image when it needs to.
class SurfaceImageTest : public FormsTest {
 protected:
  static constexpr std::int32_t kLeft[2] = {10, 200};
  static constexpr std::int32_t kTop = 10;

  void MakeBoxes() {
    for (int i = 0; i < 2; ++i) {
      boxes[i] = std::make_unique<forms::PictureBox>();
      forms::PictureBox& box = *boxes[i];
      box.SetAutoRedraw(true);
      box.SetBackColor(static_cast<std::int32_t>(kBlue));
      form->Add(box, i == 0 ? "Made" : "Late");
      box.SetScaleMode(forms::vbPixels);
      box.Move(static_cast<float>(kLeft[i]), kTop, 120, 90);
    }
    ASSERT_NE(boxes[0]->hDC(), 0u);
    user::ProcessPending();
  }
  // The form goes before the boxes on it.
  void DropBoxes() {
    FormsTest::TearDown();
    for (auto& box : boxes) box.reset();
  }
  void Resize(forms::PictureBox& box, float width, float height) {
    box.Move(static_cast<float>(kLeft[&box == boxes[0].get() ? 0 : 1]), kTop, width, height);
  }

  // What the box shows on the screen, row by row.
  std::vector<std::uint32_t> Shown(int i) {
    user::ProcessPending();
    const gdi::SIZE size = boxes[i]->ClientPixels();
    return user::CaptureScreen(gdi::RECT{kLeft[i], kTop, kLeft[i] + size.cx, kTop + size.cy}).pixels;
  }
  // The box's Image, row by row.
  std::vector<std::uint32_t> Imaged(int i) {
    const auto picture = std::dynamic_pointer_cast<ole::StdPicture>(boxes[i]->Image());
    std::vector<std::uint32_t> pixels;
    if (!picture || !picture->Handle()) return pixels;
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ old = gdi::SelectObject(dc, picture->Handle());
    gdi::SurfaceView view;
    gdi::POINT origin;
    gdi::RECT clip;
    if (gdi::GetDCSurface(dc, view, origin, clip)) {
      for (std::int32_t y = 0; y < view.height; ++y) pixels.insert(pixels.end(), view.row(y), view.row(y) + view.width);
    }
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    return pixels;
  }
  gdi::COLORREF ShownAt(int i, std::int32_t x, std::int32_t y) { return Pixel(kLeft[i] + x, kTop + y); }

  std::unique_ptr<forms::PictureBox> boxes[2];
};

// A 4 x 3 red picture.
ole::ObjectPtr RedPicture() {
  std::vector<std::uint32_t> pixels(12, 0xFF0000u);
  return forms::PictureFromPixels(4, 3, pixels.data());
}

// A 16 x 2 monochrome picture, half black and half white: drawn on colour it
// takes the text and back colours of the device context it is drawn on.
ole::ObjectPtr MonochromePicture() {
  const std::uint8_t bits[] = {0xFF, 0x00, 0xFF, 0x00};
  return forms::PictureFromBitmap(gdi::CreateBitmap(16, 2, 1, 1, bits));
}

struct Spot {
  std::int32_t x, y;
  gdi::COLORREF colour;
};

struct Case {
  const char* what;
  std::function<void(forms::PictureBox&)> steps;
  std::vector<Spot> shows;  // on the screen, in the box's client area
};

TEST_F(SurfaceImageTest, AnImageMadeLateShowsWhatOneMadeAtOnceShows) {
  const auto toPixel = [](forms::PictureBox& b) { gdi::SetPixel(b.hDC(), 6, 6, kGreen); };
  const Case cases[] = {
      {"nothing done", [](forms::PictureBox&) {}, {{0, 0, kBlue}, {119, 89, kBlue}}},
      {"a new back colour clears", [](forms::PictureBox& b) { b.SetBackColor(static_cast<std::int32_t>(kRed)); },
       {{0, 0, kRed}, {119, 89, kRed}}},
      {"a graphics method",
       [](forms::PictureBox& b) { b.PSet(3, 4, static_cast<std::int32_t>(kGreen)); },
       {{3, 4, kGreen}, {4, 4, kBlue}}},
      {"Cls after drawing",
       [](forms::PictureBox& b) {
         b.Line(2, 2, 20, 20, static_cast<std::int32_t>(kGreen), forms::LineBox::Filled);
         b.Cls();
       },
       {{10, 10, kBlue}}},
      {"hDC drawing at Refresh",
       [&](forms::PictureBox& b) {
         toPixel(b);
         b.Refresh();
       },
       {{6, 6, kGreen}, {7, 6, kBlue}}},
      {"a picture from the top-left", [](forms::PictureBox& b) { b.SetPicture(RedPicture()); },
       {{3, 2, kRed}, {4, 2, kBlue}, {3, 3, kBlue}}},
      {"a picture taken away", [](forms::PictureBox& b) {
         b.SetPicture(RedPicture());
         b.SetPicture(nullptr);
       },
       {{0, 0, kBlue}}},
      // White takes the image's back colour of when its device context was
      // made, not the one set since.
      {"a monochrome picture after the colours change",
       [](forms::PictureBox& b) {
         b.SetForeColor(static_cast<std::int32_t>(kGreen));
         b.SetBackColor(static_cast<std::int32_t>(kRed));
         b.SetPicture(MonochromePicture());
       },
       {{0, 0, kBlue}, {8, 0, 0x000000}, {16, 0, kRed}}},
      {"a resize fills what it adds with the back colour",
       [&](forms::PictureBox& b) {
         b.SetBackColor(static_cast<std::int32_t>(kRed));
         Resize(b, 150, 100);
         Resize(b, 30, 20);
         Resize(b, 140, 95);
       },
       {{0, 0, kRed}, {139, 94, kRed}}},
      {"a resize keeps what was drawn",
       [&](forms::PictureBox& b) {
         b.PSet(3, 4, static_cast<std::int32_t>(kGreen));
         Resize(b, 150, 100);
       },
       {{3, 4, kGreen}, {149, 99, kBlue}}},
      {"AutoRedraw switched off, drawn on the window, switched on",
       [&](forms::PictureBox& b) {
         b.SetAutoRedraw(false);
         toPixel(b);
         b.SetAutoRedraw(true);
         user::InvalidateRect(b.hWnd(), nullptr, 1);
       },
       {{6, 6, kGreen}, {7, 6, kBlue}}},
      {"AutoRedraw switched off and a repaint",
       [](forms::PictureBox& b) {
         b.SetAutoRedraw(false);
         b.SetBackColor(static_cast<std::int32_t>(kRed));
         user::InvalidateRect(b.hWnd(), nullptr, 1);
       },
       {{0, 0, kRed}}},
      {"hidden and shown again",
       [](forms::PictureBox& b) {
         b.SetVisible(false);
         b.SetBackColor(static_cast<std::int32_t>(kRed));
         b.SetVisible(true);
       },
       {{0, 0, kRed}}},
  };
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    if (n > 0) FormsTest::SetUp();
    MakeBoxes();
    for (auto& box : boxes) c.steps(*box);
    user::ProcessPending();
    EXPECT_EQ(Shown(1), Shown(0));
    EXPECT_EQ(Imaged(1), Imaged(0));
    for (const Spot& spot : c.shows) {
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ShownAt(i, spot.x, spot.y), spot.colour) << "box " << i << " at " << spot.x << "," << spot.y;
      }
    }
    if (n + 1 < std::size(cases)) DropBoxes();
  }
}

TEST_F(FormsTest, AFormNothingDrawsOnHoldsNoImageUntilItsDeviceContextIsTaken) {
  constexpr std::int64_t kPixelsKb = std::int64_t{2000} * 1500 * 4 / 1024;
  const std::int64_t before = StatusKb("VmRSS");
  ASSERT_GT(before, 0);
  auto big = forms::Form::CreateHostForm("Big", 2000, 1500);
  user::ProcessPending();
  big->Cls();
  big->Refresh();
  const std::int64_t shown = StatusKb("VmRSS");
  EXPECT_LT(shown - before, kPixelsKb * 3 / 2) << "the window's own pixels, and no image beside them";
  gdi::SetPixel(big->hDC(), 1, 1, kRed);
  EXPECT_GT(StatusKb("VmRSS") - shown, kPixelsKb * 9 / 10) << "the image, made to be drawn on";
  big->Unload();
}

}  // namespace
}  // namespace forms_test
