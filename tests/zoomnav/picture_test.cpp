// The navigator's picture, its size after a load, and the values the host
// hands it.
#include "platform/ole/error.h"
#include "platform/ole/std_picture.h"
#include "platform/forms/picture.h"
#include "platform/user/event_loop.h"
#include "tests/zoomnav/fixture.h"

namespace zoomnav_test {
namespace {

// Gives 0 x 0 when there is no picture or it isn't a StdPicture, which is how the missing-file
// case is recognised.
gdi::SIZE TamañoFondo(const tollwin::ImgZoom& z) {
  const auto p = std::dynamic_pointer_cast<ole::StdPicture>(z.Picture());
  return p ? forms::PicturePixels(*p) : gdi::SIZE{};
}

TEST_F(ZoomTest, LoadingPictures) {
  Bmp("zoom.bmp", 120, 90);
  Jpeg("zoom.jpg", 64, 48);
  struct Caso {
    const char* nombre;
    std::string fichero;
    ole::Args tamaño;
    std::int32_t fondoAncho, fondoAlto;  // the background picture
    float controlAncho, controlAlto;     // twips
    std::int16_t nAnchoImg, nAltoImg;
  };
  // Control sizes are the pixels times 15: 120 x 90 gives 1800 x 1350. The size is applied even
  // when the file is missing, and omitted sizes leave the default 256 x 192, that is 3840 x 2880.
  const Caso casos[] = {
      {"a BMP at its size", Ruta("zoom.bmp"), {120.0f, 90.0f}, 120, 90, 1800, 1350, 120, 90},
      {"a missing file", Ruta("nada.bmp"), {100.0f, 50.0f}, 0, 0, 1500, 750, 0, 0},
      {"a JPEG shows but measures 0", Ruta("zoom.jpg"), {64.0f, 48.0f}, 64, 48, 960, 720, 0, 0},
      {"blanks trimmed, sizes omitted", "  " + Ruta("zoom.bmp") + "  ", {}, 120, 90, 3840, 2880, 120, 90},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new navigator for each case, so that neither the size nor the picture of the previous one
    // carries over.
    Nuevo();
    ole::Args args{ole::FromUtf8(c.fichero)};
    for (const ole::Arg& a : c.tamaño) args.push_back(a);
    // A missing file raises no error to the caller either; it shows only in the empty picture and
    // the zero measures.
    EXPECT_EQ(ErrorDe("CargarImagen", args), 0);
    EXPECT_EQ(TamañoFondo(*zoom).cx, c.fondoAncho);
    EXPECT_EQ(TamañoFondo(*zoom).cy, c.fondoAlto);
    EXPECT_FLOAT_EQ(zoom->Width(), c.controlAncho);
    EXPECT_FLOAT_EQ(zoom->Height(), c.controlAlto);
    EXPECT_EQ(zoom->nAnchoImg, c.nAnchoImg);
    EXPECT_EQ(zoom->nAltoImg, c.nAltoImg);
    // The frame is hidden by design and becomes visible with the load, whether or not a picture
    // was found.
    EXPECT_TRUE(Exterior().Visible());
    EXPECT_TRUE(Interior().Visible());
  }
}

TEST_F(ZoomTest, OnePaintAfterTwoLoadsRaisesTheSecondSizeOnce) {
  Bmp("a.bmp", 30, 20);
  Bmp("b.bmp", 40, 25);
  Llamar("CargarImagen", {ole::FromUtf8(Ruta("a.bmp")), 30.0f, 20.0f});
  Llamar("CargarImagen", {ole::FromUtf8(Ruta("b.bmp")), 40.0f, 25.0f});
  // Loading only notes the new size; the event waits for the next paint, so the first load's 30 x
  // 20 is never reported.
  EXPECT_TRUE(NombresEventos().empty());
  user::ProcessPending();
  ASSERT_EQ(NombresEventos(), std::vector<std::string>{"CambiaTamañoImagen"});
  EXPECT_EQ(ole::CSng(eventos[0].args[0]), 40);
  EXPECT_EQ(ole::CSng(eventos[0].args[1]), 25);
  // A further paint with no load in between must not raise the event again.
  zoom->Refresh();
  user::ProcessPending();
  EXPECT_EQ(eventos.size(), 1u);
}

TEST_F(ZoomTest, AsignaCementerioRoundsHalfToEven) {
  struct Caso {
    ole::Variant valor;
    int error;
    std::int32_t nCementerio;
  };
  // The cases share one navigator and their order matters: the two failing values must leave the
  // 12 stored just before them. 3e10 is a valid number but too large for 32 bits.
  const Caso casos[] = {
      {ole::Variant(2.5), 0, 2},
      {ole::Variant(3.5), 0, 4},
      {ole::Variant(u"12"), 0, 12},
      {ole::Variant(u"doce"), ole::err::TypeMismatch, 12},
      {ole::Variant(3e10), ole::err::Overflow, 12},
  };
  for (const Caso& c : casos) {
    // The table is const, and passing by reference needs a variable of its own.
    ole::Variant v = c.valor;
    EXPECT_EQ(ErrorDe("AsignaCementerio", {ole::ByRef(v)}), c.error);
    EXPECT_EQ(tollwin::ImgZoomTest::nCementerio(*zoom), c.nCementerio);
  }
}

TEST_F(ZoomTest, ObjectsAreRefusedWhenTheValueHoldsNone) {
  ole::Variant numero(std::int16_t{5});
  // For the same number the two methods fail differently: a type mismatch here, an object required
  // below.
  EXPECT_EQ(ErrorDe("AsignaPatio", {ole::ByRef(numero)}), ole::err::TypeMismatch);
  EXPECT_EQ(tollwin::ImgZoomTest::oPatio(*zoom), nullptr);
  EXPECT_EQ(ErrorDe("AsignaObjetoCementerio", {ole::ByRef(numero)}), ole::err::ObjectRequired);
  Enlazar();
  EXPECT_EQ(tollwin::ImgZoomTest::oPatio(*zoom), patio);
  ole::Variant objeto{ole::ObjectPtr(patio)};
  EXPECT_EQ(ErrorDe("AsignaObjetoCementerio", {ole::ByRef(objeto)}), 0);
}

}  // namespace
}  // namespace zoomnav_test
