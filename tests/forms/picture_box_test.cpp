// Picture boxes as drawing surfaces: what a repaint draws, what stays of
// hDC drawing, the persistent image, scales and the graphics methods.
#include <vector>

#include "platform/gdi/gdi.h"
#include "support/error_of.h"
#include "tests/forms/forms_fixture.h"

namespace forms_test {
namespace {

// Draws on a picture box through its graphics methods and its hDC, and reads the result back from
// the screen. The fixture's box is 100 x 80 pixels at (10, 10) on the form, so box point (x, y) is
// read at Pixel(10 + x, 10 + y). Its paint handler counts repaints and leaves a green pixel, which
// tells a real repaint from drawing that merely stayed. A repaint waits until pending messages are
// processed or Refresh forces it, so the order of drawing, Refresh and ProcessPending decides what
// a test sees.
constexpr gdi::COLORREF kRed = 0x0000FF;
constexpr gdi::COLORREF kGreen = 0x00FF00;
constexpr gdi::COLORREF kBlue = 0xFF0000;

class PictureBoxTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form->Add(box, "Pic");
    box.SetScaleMode(forms::vbPixels);
    box.Move(10, 10, 100, 80);
    box.SetBackColor(static_cast<std::int32_t>(kBlue));
    box.OnPaint = [this] {
      ++paints;
      // Lets a test ask for a refresh from inside the paint notification, to see that it does not
      // start another one.
      if (refreshInPaint) box.Refresh();
      gdi::SetPixel(box.hDC(), 50, 40, kGreen);
    };
    // Lets the first repaint happen now, so each test starts with paints at 1 and nothing pending.
    user::ProcessPending();
  }
  void TearDown() override {
    // Dropped first, so that nothing during the teardown can call back into the test.
    box.OnPaint = nullptr;
    FormsTest::TearDown();
  }

  // A 4 x 3 red picture.
  static ole::ObjectPtr RedPicture() {
    // Picture pixels have red in the high byte, the reverse of a COLORREF: 0xFF0000 here is read
    // back as kRed, 0x0000FF.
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
  // Drawn after SetPicture has asked for a repaint but before that repaint runs, so it must be
  // gone afterwards.
  gdi::SetPixel(box.hDC(), 70, 70, kRed);
  user::ProcessPending();
  EXPECT_EQ(paints, 2);
  // (3, 2) is the last pixel of the 4 x 3 picture; (4, 2), checked next, is the first one past its
  // right edge.
  EXPECT_EQ(Pixel(10 + 3, 10 + 2), kRed) << "picture at its size from the top-left";
  EXPECT_EQ(Pixel(10 + 4, 10 + 2), kBlue);
  EXPECT_EQ(Pixel(10 + 50, 10 + 40), kGreen) << "drawn by the paint notification";
  EXPECT_EQ(Pixel(10 + 70, 10 + 70), kBlue) << "the repaint erased earlier drawing";
}

TEST_F(PictureBoxTest, HdcDrawingStaysUntilARepaintAndRefreshDoesNotRepaintWithoutCause) {
  gdi::SetPixel(box.hDC(), 5, 5, kRed);
  // Nothing is waiting to be repainted, so this must neither raise Paint nor erase the red pixel.
  box.Refresh();
  user::ProcessPending();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(Pixel(15, 15), kRed);
}

TEST_F(PictureBoxTest, RefreshMakesAPendingRepaintHappenAndNeverReentersPaint) {
  refreshInPaint = true;
  user::InvalidateRect(box.hWnd(), nullptr, 1);
  box.Refresh();
  // One more than the first show: Refresh carried out the pending repaint at once, and the Refresh
  // inside the handler added none.
  EXPECT_EQ(paints, 2);
  user::ProcessPending();
  EXPECT_EQ(paints, 2);
}

TEST_F(PictureBoxTest, PersistentImageIsWhatTheWindowShowsWithoutPaintNotifications) {
  box.SetAutoRedraw(true);
  box.Cls();
  user::ProcessPending();
  // Counted only after AutoRedraw is on, so repaints caused by the setup do not matter.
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
  // Read through the hDC, because a hidden box has nothing on the screen.
  EXPECT_EQ(gdi::GetPixel(hidden.hDC(), 1, 1), kRed);
  EXPECT_EQ(gdi::GetPixel(hidden.hDC(), 10, 10), kGreen);
}

TEST_F(PictureBoxTest, ClsThenRelativePointsAndLines) {
  box.Cls();
  // The last argument makes the point relative to the current one. Cls left that at (0, 0), so
  // this draws at (2, 3) and the next call at (4, 6), which the screen shows at (14, 16).
  box.PSet(2, 3, static_cast<std::int32_t>(kRed), true);
  box.PSet(2, 3, static_cast<std::int32_t>(kGreen), true);
  EXPECT_EQ(Pixel(12, 13), kRed);
  EXPECT_EQ(Pixel(14, 16), kGreen);
  EXPECT_FLOAT_EQ(box.CurrentX(), 4);
  box.Line(20, 20, 29, 20, static_cast<std::int32_t>(kRed));
  EXPECT_EQ(Pixel(30, 30), kRed);
  EXPECT_EQ(Pixel(38, 30), kRed);
  // A filled box includes its far corner: the checks read (42, 42) inside it and (44, 44) at the
  // corner.
  box.Line(40, 40, 44, 44, static_cast<std::int32_t>(kGreen), forms::LineBox::Filled);
  EXPECT_EQ(Pixel(52, 52), kGreen);
  EXPECT_EQ(Pixel(54, 54), kGreen);
  // Erases to the back colour and also takes the current point back to 0.
  box.Cls();
  EXPECT_EQ(Pixel(52, 52), kBlue);
  EXPECT_FLOAT_EQ(box.CurrentX(), 0);
}

TEST_F(PictureBoxTest, DrawModeCombinesThePenWithWhatIsUnder) {
  // The results follow bit by bit from the colours: for mode 7, 0x00FFFF xor 0x0000FF gives
  // 0x00FF00; for mode 6, the inverse of 0xFF0000 is 0x00FFFF.
  const struct {
    std::int16_t mode;
    gdi::COLORREF under, pen, result;
  } cases[] = {
      {13, kBlue, kRed, kRed},               // copy pen
      {7, 0x00FFFF, kRed, 0x00FF00},         // xor pen
      {6, kBlue, kRed, 0x00FFFF},            // invert what is under
      {9, 0x0000FF | 0x00FF00, kRed, kRed},  // mask pen
      {11, kBlue, kRed, kBlue},              // no operation
      {16, kBlue, kRed, 0xFFFFFF},           // white
  };
  for (const auto& c : cases) {
    // Back to copy pen, so the colour underneath is laid down exactly and not combined by the mode
    // of the case before.
    box.SetDrawMode(13);
    box.PSet(30, 30, static_cast<std::int32_t>(c.under));
    box.Line(20, 31, 40, 31, static_cast<std::int32_t>(c.under));
    box.SetDrawMode(c.mode);
    box.PSet(30, 30, static_cast<std::int32_t>(c.pen));
    // Shorter than the line under it, which runs from 20 to 40. Box x 36, read at screen x 46, is
    // therefore past this line but still on the one beneath.
    box.Line(25, 31, 35, 31, static_cast<std::int32_t>(c.pen));
    EXPECT_EQ(Pixel(40, 40), c.result) << "PSet, DrawMode " << c.mode;
    EXPECT_EQ(Pixel(40, 41), c.result) << "Line, DrawMode " << c.mode;
    EXPECT_EQ(Pixel(46, 41), c.under) << "past the line's end, DrawMode " << c.mode;
  }
}

TEST_F(PictureBoxTest, ScaleModesConvertBetweenUnits) {
  box.SetScaleMode(forms::vbTwips);
  // There are 15 twips to a pixel here: 100 pixels give 1500 and 80 give 1200.
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 1500);
  EXPECT_FLOAT_EQ(box.ScaleHeight(), 1200);
  EXPECT_FLOAT_EQ(box.ScaleX(10, forms::vbPixels, forms::vbTwips), 150);
  EXPECT_FLOAT_EQ(box.ScaleY(150, forms::vbTwips, forms::vbPixels), 10);
  box.SetScaleWidth(10);  // a user scale: 10 units across 100 pixels
  box.SetScaleHeight(8);
  EXPECT_EQ(box.ScaleMode(), forms::vbUser);
  // 5 of 10 units across 100 pixels is pixel 50, and 4 of 8 units down 80 pixels is pixel 40.
  box.PSet(5, 4, static_cast<std::int32_t>(kRed));
  EXPECT_EQ(Pixel(10 + 50, 10 + 40), kRed);
  box.SetScaleLeft(-5);
  // With the left edge at -5, x 0 lies 5 units in, which is the same pixel 50 as before.
  box.PSet(0, 4, static_cast<std::int32_t>(kGreen));
  EXPECT_EQ(Pixel(10 + 50, 10 + 40), kGreen);
  // The form's scale places the box: in twips its left is 150.
  form->SetScaleMode(forms::vbTwips);
  EXPECT_FLOAT_EQ(box.Left(), 150);
  EXPECT_FLOAT_EQ(box.Width(), 1500);
  form->SetScaleMode(forms::vbPixels);
  EXPECT_FLOAT_EQ(box.Width(), 100);
}

// Text written through hDC keeps what lies around its glyphs while
// FontTransparent is true (the default), and fills its cells with the back
// colour once it is false; the form's own surface follows the same setting.
TEST_F(PictureBoxTest, TextBackgroundFollowsFontTransparent) {
  struct Case {
    forms::Surface* surface;
    std::int32_t x, y;  // where the text goes on the surface, and on the screen
    std::int32_t screenX, screenY;
  };
  // The form gets the box's back colour, so one count of blue pixels serves both surfaces.
  form->SetBackColor(static_cast<std::int32_t>(kBlue));
  user::ProcessPending();
  const Case cases[] = {{&box, 4, 4, 14, 14}, {form.get(), 200, 150, 200, 150}};
  for (const Case& c : cases) {
    for (const bool transparent : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (c.surface == &box ? "box" : "form") << ", transparent " << transparent);
      // The holder of an earlier hDC sees the change too.
      const gdi::HDC dc = c.surface->hDC();
      // Tests the default: on the first pass FontTransparent must already be true, while the
      // second pass accepts either value.
      EXPECT_TRUE(c.surface->FontTransparent() || !transparent);
      c.surface->SetFontTransparent(transparent);
      const gdi::HBRUSH green = gdi::CreateSolidBrush(kGreen);
      // Covers the cell with green first, so blue found there can only come from the text's
      // background.
      gdi::FillRect(dc, gdi::RECT{c.x, c.y, c.x + 60, c.y + 30}, green);
      gdi::DeleteObject(green);
      gdi::TextOutA(dc, c.x, c.y, " . ", 3);
      gdi::SIZE cell{};
      gdi::GetTextExtentPoint32A(dc, " . ", 3, &cell);
      ASSERT_GT(cell.cx, 2);
      c.surface->RefreshSurface();  // the form shows its persistent image
      int back = 0;
      for (std::int32_t y = 0; y < cell.cy; ++y)
        for (std::int32_t x = 0; x < cell.cx; ++x) back += Pixel(c.screenX + x, c.screenY + y) == kBlue;
      if (transparent) {
        EXPECT_EQ(back, 0);
      } else {
        // The text is two spaces and a dot, so the background must fill well over half of its
        // cell.
        EXPECT_GT(back, cell.cx * cell.cy / 2);
      }
    }
    c.surface->SetFontTransparent(true);
  }
}

TEST_F(PictureBoxTest, RefusedSettingsRaise380) {
  EXPECT_EQ(ErrorOf([&] { box.SetScaleMode(9); }), ole::err::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { box.SetScaleWidth(0); }), ole::err::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { box.SetDrawWidth(0); }), ole::err::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { box.SetWidth(-1); }), ole::err::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { box.SetMousePointer(16); }), ole::err::InvalidPropertyValue);
  // vbCustom is accepted although 16 is refused, so the valid values are not one unbroken range.
  EXPECT_EQ(ErrorOf([&] { box.SetMousePointer(forms::vbCustom); }), 0);
}

}  // namespace
}  // namespace forms_test
