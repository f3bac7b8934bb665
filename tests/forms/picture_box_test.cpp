// Picture boxes as drawing surfaces: what a repaint draws, what stays of
// hDC drawing, the persistent image, scales and the graphics methods.
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/forms/forms_fixture.h"

namespace forms_test {
namespace {

// Drives one 100 x 80 pixel box at (10, 10) and reads the result back in the form's coordinates,
// so box point (3, 2) is checked at (13, 12). The paint handler set for every test counts its
// calls and leaves a green mark at (50, 40), which tells a repaint from drawing that was merely
// kept. Drawing goes in through hDC or the graphics methods, and ProcessPending lets queued
// repaints run.
constexpr gdi::COLORREF kRed = 0x0000FF;
constexpr gdi::COLORREF kGreen = 0x00FF00;
constexpr gdi::COLORREF kBlue = 0xFF0000;

class PictureBoxTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form->Add(box, "Pic");
    // With pixels, PSet and Line take the same numbers as the checks. The box's own position
    // follows the form's scale instead.
    box.SetScaleMode(forms::vbPixels);
    box.Move(10, 10, 100, 80);
    box.SetBackColor(static_cast<std::int32_t>(kBlue));
    box.OnPaint = [this] {
      ++paints;
      // The count is raised first. If this Refresh repainted at once, it would call the handler
      // again without end.
      if (refreshInPaint) box.Refresh();
      gdi::SetPixel(box.hDC(), 50, 40, kGreen);
    };
    // Runs the first repaint here, so each test starts with paints at 1.
    user::ProcessPending();
  }
  void TearDown() override {
    // The handler captures this fixture, so it goes before the base class takes the form down and
    // no late paint can reach it.
    box.OnPaint = nullptr;
    FormsTest::TearDown();
  }

  // A 4 x 3 red picture.
  static ole::ObjectPtr RedPicture() {
    // Picture pixels hold red in the high byte, 0xFF0000, while a COLORREF holds it in the low
    // byte, 0x0000FF. Both name the same red.
    std::vector<std::uint32_t> pixels(12, 0xFF0000u);
    return forms::PictureFromPixels(4, 3, pixels.data());
  }

  forms::PictureBox box;
  int paints = 0;
  bool refreshInPaint = false;
};

TEST_F(PictureBoxTest, PlatformRepaintErasesDrawsPictureAndRaisesPaint) {
  EXPECT_EQ(paints, 1);  // the first show
  box.SetPicture(RedPicture());
  // Drawn while the repaint caused by SetPicture is still pending, so that repaint wipes it out.
  gdi::SetPixel(box.hDC(), 70, 70, kRed);
  user::ProcessPending();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(Pixel(10 + 3, 10 + 2), kRed) << "picture at its size from the top-left";
  // The picture covers columns 0 to 3, so column 4 already shows the back colour.
  EXPECT_EQ(Pixel(10 + 4, 10 + 2), kBlue);
  EXPECT_EQ(Pixel(10 + 50, 10 + 40), kGreen) << "drawn by the paint notification";
  EXPECT_EQ(Pixel(10 + 70, 10 + 70), kBlue) << "the repaint erased earlier drawing";
}

TEST_F(PictureBoxTest, HdcDrawingStaysUntilARepaintAndRefreshDoesNotRepaintWithoutCause) {
  gdi::SetPixel(box.hDC(), 5, 5, kRed);
  // No part of the box is invalid, so there is nothing to repaint; a forced repaint would erase
  // the red pixel.
  box.Refresh();
  user::ProcessPending();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(Pixel(15, 15), kRed);
}

TEST_F(PictureBoxTest, RefreshMakesAPendingRepaintHappenAndNeverReentersPaint) {
  refreshInPaint = true;
  user::InvalidateRect(box.hWnd(), nullptr, 1);
  // Carries out the pending repaint before returning, which takes paints from 1 to 2. The Refresh
  // inside the handler adds none, and the later ProcessPending shows that none was left queued.
  box.Refresh();
  EXPECT_EQ(paints, 2);
  user::ProcessPending();
  EXPECT_EQ(paints, 2);
}

TEST_F(PictureBoxTest, PersistentImageIsWhatTheWindowShowsWithoutPaintNotifications) {
  box.SetAutoRedraw(true);
  box.Cls();
  user::ProcessPending();
  // Taken after the switch to the persistent image and its first repaint, so only later paint
  // notifications would change the count.
  const int before = paints;
  box.PSet(3, 4, static_cast<std::int32_t>(kRed));
  gdi::SetPixel(box.hDC(), 6, 6, kGreen);
  EXPECT_EQ(Pixel(13, 14), kRed) << "a graphics method shows at the next repaint";
  box.Refresh();
  EXPECT_EQ(Pixel(16, 16), kGreen) << "hDC drawing shows at Refresh";
  user::InvalidateRect(box.hWnd(), nullptr, 1);
  EXPECT_EQ(Pixel(16, 16), kGreen) << "and survives a repaint";
  EXPECT_EQ(paints, before);
}

TEST_F(PictureBoxTest, HiddenSurfaceKeepsItsPictureAndDrawing) {
  forms::PictureBox hidden;
  form->Add(hidden, "Hidden");
  hidden.SetVisible(false);
  hidden.SetScaleMode(forms::vbPixels);
  hidden.Move(0, 0, 20, 20);
  hidden.SetPicture(RedPicture());
  gdi::SetPixel(hidden.hDC(), 10, 10, kGreen);
  user::ProcessPending();
  // Read from the surface's own hDC, since a hidden box shows nothing on the form. The pending
  // messages must not have erased the green pixel.
  EXPECT_EQ(gdi::GetPixel(hidden.hDC(), 1, 1), kRed);
  EXPECT_EQ(gdi::GetPixel(hidden.hDC(), 10, 10), kGreen);
}

TEST_F(PictureBoxTest, ClsThenRelativePointsAndLines) {
  box.Cls();
  box.PSet(2, 3, static_cast<std::int32_t>(kRed), true);
  // Relative points add to the current one: (0, 0) to (2, 3), then to (4, 6), which is (14, 16) on
  // the form.
  box.PSet(2, 3, static_cast<std::int32_t>(kGreen), true);
  EXPECT_EQ(Pixel(12, 13), kRed);
  EXPECT_EQ(Pixel(14, 16), kGreen);
  EXPECT_FLOAT_EQ(box.CurrentX(), 4);
  box.Line(20, 20, 29, 20, static_cast<std::int32_t>(kRed));
  EXPECT_EQ(Pixel(30, 30), kRed);
  EXPECT_EQ(Pixel(38, 30), kRed);
  box.Line(40, 40, 44, 44, static_cast<std::int32_t>(kGreen), forms::LineBox::Filled);
  EXPECT_EQ(Pixel(52, 52), kGreen);
  EXPECT_EQ(Pixel(54, 54), kGreen);
  box.Cls();
  EXPECT_EQ(Pixel(52, 52), kBlue);
  EXPECT_FLOAT_EQ(box.CurrentX(), 0);
}

TEST_F(PictureBoxTest, ScaleModesConvertBetweenUnits) {
  box.SetScaleMode(forms::vbTwips);
  // At 15 twips to a pixel, 100 x 80 pixels are 1500 x 1200 twips.
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 1500);
  EXPECT_FLOAT_EQ(box.ScaleHeight(), 1200);
  EXPECT_FLOAT_EQ(box.ScaleX(10, forms::vbPixels, forms::vbTwips), 150);
  EXPECT_FLOAT_EQ(box.ScaleY(150, forms::vbTwips, forms::vbPixels), 10);
  box.SetScaleWidth(10);  // a user scale: 10 units across 100 pixels
  box.SetScaleHeight(8);
  EXPECT_EQ(box.ScaleMode(), forms::vbUser);
  // One unit is 10 pixels both ways, so (5, 4) falls on pixel (50, 40).
  box.PSet(5, 4, static_cast<std::int32_t>(kRed));
  EXPECT_EQ(Pixel(10 + 50, 10 + 40), kRed);
  box.SetScaleLeft(-5);
  // With the left edge at -5, x = 0 lies 5 units in and hits the same pixel 50 as before.
  box.PSet(0, 4, static_cast<std::int32_t>(kGreen));
  EXPECT_EQ(Pixel(10 + 50, 10 + 40), kGreen);
  // The form's scale places the box: in twips its left is 150.
  form->SetScaleMode(forms::vbTwips);
  EXPECT_FLOAT_EQ(box.Left(), 150);
  EXPECT_FLOAT_EQ(box.Width(), 1500);
  form->SetScaleMode(forms::vbPixels);
  EXPECT_FLOAT_EQ(box.Width(), 100);
}

TEST_F(PictureBoxTest, RefusedSettingsRaise380) {
  const auto err = [](auto&& f) {
    try {
      f();
    } catch (const ole::RuntimeError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(err([&] { box.SetScaleMode(9); }), 380);
  EXPECT_EQ(err([&] { box.SetScaleWidth(0); }), 380);
  EXPECT_EQ(err([&] { box.SetDrawWidth(0); }), 380);
  EXPECT_EQ(err([&] { box.SetWidth(-1); }), 380);
  EXPECT_EQ(err([&] { box.SetMousePointer(16); }), 380);
  // 16 is refused but 99 is accepted, so the valid pointers are not one unbroken range.
  EXPECT_EQ(err([&] { box.SetMousePointer(99); }), 0);
}

}  // namespace
}  // namespace forms_test
