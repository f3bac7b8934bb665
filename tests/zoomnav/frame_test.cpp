// The frame: the guard, the early returns of the size tests, the inner
// line derived from the outer one, the 16-bit additions.
#include "tests/zoomnav/fixture.h"

namespace zoomnav_test {
namespace {

struct Rect {
  float left, top, width, height;
};

Rect De(const forms::Shape& s) { return {s.Left(), s.Top(), s.Width(), s.Height()}; }

void EsperarRect(const forms::Shape& s, Rect r) {
  EXPECT_FLOAT_EQ(s.Left(), r.left);
  EXPECT_FLOAT_EQ(s.Top(), r.top);
  EXPECT_FLOAT_EQ(s.Width(), r.width);
  EXPECT_FLOAT_EQ(s.Height(), r.height);
}

TEST_F(ZoomTest, DesignFrameIsHiddenAndRedOverPaleCyan) {
  EXPECT_FALSE(Exterior().Visible());
  EXPECT_FALSE(Interior().Visible());
  EXPECT_EQ(Exterior().BorderColor(), 0x000000FF);
  EXPECT_EQ(Interior().BorderColor(), 0x00FFFFC0);
  EXPECT_EQ(Selector().BorderStyle(), 3);
  // 528 x 492 twips at the pixel scale.
  EsperarRect(Exterior(), {0, 0, 35.2f, 32.8f});
  // The design inset is 12 twips, 0.8 of a pixel at 15 twips each; the one pixel inset holds only
  // after a placement has derived the inner shape.
  EsperarRect(Interior(), {0.8f, 0.8f, 32.8f, 30.4f});
  EXPECT_EQ(zoom->ScaleMode(), forms::vbPixels);
  EXPECT_EQ(zoom->BackColor(), 0x00808000);
}

TEST_F(ZoomTest, FrameIgnoredUntilAUnitMapOrACementeryIsGiven) {
  const Rect antes = De(Exterior());
  Llamar("ColocarMarco", {std::int16_t{10}, std::int16_t{20}, std::int16_t{40}, std::int16_t{30}});
  EsperarRect(Exterior(), antes);

  // Giving a zero is not enough to open the guard.
  ole::Variant cero(std::int16_t{0});
  Llamar("AsignaCementerio", {ole::ByRef(cero)});
  Llamar("ColocarMarco", {std::int16_t{10}, std::int16_t{20}, std::int16_t{40}, std::int16_t{30}});
  EsperarRect(Exterior(), antes);

  ole::Variant uno(std::int16_t{1});
  Llamar("AsignaCementerio", {ole::ByRef(uno)});
  Llamar("ColocarMarco", {std::int16_t{10}, std::int16_t{20}, std::int16_t{40}, std::int16_t{30}});
  EsperarRect(Exterior(), {10, 20, 41, 31});
}

TEST_F(ZoomTest, PlacingTheFrame) {
  struct Caso {
    const char* nombre;
    ole::Args args;
    Rect exterior, interior;
  };
  // Before each case: outer 21 x 11 at (1, 1), inner 19 x 9 at (2, 2).
  const Rect int0{2, 2, 19, 9};
  // The steps run in order: corner, width, height, inner shape. An omitted size or a 1 stops them
  // there, so width 1 leaves the valid height 30 unused. A negative size is skipped without
  // stopping: width -1 keeps the outer 21, height 30 becomes 31, and the inner shape follows as 19
  // x 29.
  const Caso casos[] = {
      {"sizes omitted: only the corner", {std::int16_t{10}, std::int16_t{20}}, {10, 20, 21, 11}, int0},
      {"whole frame", {std::int16_t{10}, std::int16_t{20}, std::int16_t{40}, std::int16_t{30}}, {10, 20, 41, 31},
       {11, 21, 39, 29}},
      {"width 1 ends at the width",
       {std::int16_t{10}, std::int16_t{20}, std::int16_t{1}, std::int16_t{30}},
       {10, 20, 21, 11},
       int0},
      {"height 1 ends after the width",
       {std::int16_t{10}, std::int16_t{20}, std::int16_t{40}, std::int16_t{1}},
       {10, 20, 41, 11},
       int0},
      {"negative width kept, inner derived",
       {std::int16_t{10}, std::int16_t{20}, std::int16_t{-1}, std::int16_t{30}},
       {10, 20, 21, 31},
       {11, 21, 19, 29}},
      {"both negative: inner derived again",
       {std::int16_t{5}, std::int16_t{6}, std::int16_t{-3}, std::int16_t{-3}},
       {5, 6, 21, 11},
       {6, 7, 19, 9}},
  };
  Enlazar();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Llamar("ColocarMarco", {std::int16_t{1}, std::int16_t{1}, std::int16_t{20}, std::int16_t{10}});
    Llamar("ColocarMarco", c.args);
    EsperarRect(Exterior(), c.exterior);
    EsperarRect(Interior(), c.interior);
  }
}

TEST_F(ZoomTest, SizeAdditionOverflowsAfterThePositionIsSet) {
  Enlazar();
  // Adding one to 32767 leaves the 16-bit range. Nothing is rolled back: the corner stays moved,
  // and in the second call the width, 10 + 1, is already stored when the height fails.
  EXPECT_EQ(ErrorDe("ColocarMarco", {std::int16_t{7}, std::int16_t{8}, std::int16_t{32767}, std::int16_t{10}}), ole::err::Overflow);
  EXPECT_FLOAT_EQ(Exterior().Left(), 7);
  EXPECT_FLOAT_EQ(Exterior().Top(), 8);
  EXPECT_EQ(ErrorDe("ColocarMarco", {std::int16_t{7}, std::int16_t{8}, std::int16_t{10}, std::int16_t{32767}}), ole::err::Overflow);
  EXPECT_FLOAT_EQ(Exterior().Width(), 11);
}

TEST_F(ZoomTest, ColocarMarcoFOXTakesThePublicValues) {
  Enlazar();
  ole::PutProperty(extensor, "nLeftMarco", std::int16_t{50});
  ole::PutProperty(extensor, "nTopMarco", std::int16_t{20});
  ole::PutProperty(extensor, "nAnchoMarco", std::int16_t{38});
  ole::PutProperty(extensor, "nAltoMarco", std::int16_t{28});
  Llamar("ColocarMarcoFOX");
  EsperarRect(Exterior(), {50, 20, 39, 29});
  EsperarRect(Interior(), {51, 21, 37, 27});
  // A width below 2 moves only the corner.
  ole::PutProperty(extensor, "nLeftMarco", std::int16_t{3});
  ole::PutProperty(extensor, "nAnchoMarco", std::int16_t{0});
  // Only the outer left edge changes, so the inner shape stays at 51 and no longer lies inside the
  // outer one.
  Llamar("ColocarMarcoFOX");
  EsperarRect(Exterior(), {3, 20, 39, 29});
  EsperarRect(Interior(), {51, 21, 37, 27});
}

}  // namespace
}  // namespace zoomnav_test
