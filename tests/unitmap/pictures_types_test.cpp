// Unit-type pictures: the type table the host fills, the pictures of every
// type and state with their defaults, and the legend lines.
#include <vector>

#include "tests/unitmap/pictures_fixture.h"
#include "unitmap/design/default_units.h"

namespace unitmap_test {
namespace {

using marvessa::Modulo;
namespace design = marvessa::design;

// Types are registered with `Tipo`, picture files are written to a folder, and a load then fills
// one device context per type and state, which the tests compare pixel by pixel with images built
// in memory. Registration has to come before the load, as the type table decides how many types
// are loaded. File names carry the type in two digits: U011 is type 1 in state 1, S01 its
// selection picture and M01 its mask. The legend belongs to the control and keeps its pixels from
// one load to the next, so the legend tests compare it with what it showed before.
constexpr std::uint32_t kRojo = 0xFF0000, kVerde = 0x00FF00, kAzul = 0x0000FF, kBlanco = 0xFFFFFF;

// Whether the device context shows the picture from its corner on.
bool Pinta(gdi::HDC dc, const gdi::codec::Image& imagen) {
  for (int y = 0; y < imagen.height; ++y) {
    for (int x = 0; x < imagen.width; ++x) {
      // Pixels are stored row by row: in a picture 27 wide, (3, 2) is at 2 * 27 + 3 = 57. Nothing
      // outside the picture is looked at, so a larger surface can still match.
      if (gdi::GetPixel(dc, x, y) != Ref(imagen.pixels[static_cast<std::size_t>(y * imagen.width + x)])) return false;
    }
  }
  return true;
}
// Whether the device context holds exactly the picture.
bool Muestra(gdi::HDC dc, const gdi::codec::Image& imagen) {
  // The size is compared first, so a larger bitmap with the same corner does not count.
  return TamañoDC(dc) == gdi::SIZE{imagen.width, imagen.height} && Pinta(dc, imagen);
}

// 27 x 15: white outside an inner box of the colour; the mask is the box
// white on black.
gdi::codec::Image Unidad(std::uint32_t rgb) {
  // The box covers x 3 to 23 and y 2 to 12, so (13, 7) is its centre; the legend tests sample that
  // point.
  return Imagen(27, 15, [rgb](int x, int y) { return x >= 3 && x < 24 && y >= 2 && y < 13 ? rgb : kBlanco; });
}
// Its box has the same limits as the one in `Unidad`; a mask that differed would let the
// background mix into the colour along the edge.
gdi::codec::Image Mascara() {
  return Imagen(27, 15, [](int x, int y) { return x >= 3 && x < 24 && y >= 2 && y < 13 ? kBlanco : 0u; });
}

TEST_F(PicturesTest, TypesAreRegisteredWithTheirCodeAndNumberStyle) {
  Tipo(true, 1, 12, true, 1, u"Uno");
  Tipo(false, 3, 9, false, 0, u"Tres");
  const marvessa::BasUnidad& m = Modulo();
  // Registering 1 and then 3 stretches the table to index 3 and leaves entry 2 blank, with an
  // empty code.
  ASSERT_EQ(m.aInfoImagen.UBound(), 3);
  const marvessa::DatosImagen& uno = m.aInfoImagen(1);
  EXPECT_EQ(uno.sCodigo, u"01");
  EXPECT_EQ(uno.nTamañoNum, 12);
  EXPECT_TRUE(uno.bBoldNum);
  EXPECT_EQ(uno.nColorNum, 1);
  EXPECT_EQ(uno.sFuente, u"Arial");
  EXPECT_EQ(uno.sTexto, u"Uno");
  EXPECT_EQ(m.aInfoImagen(2).sCodigo, u"");
  EXPECT_EQ(m.aInfoImagen(3).sCodigo, u"03");

  // Growing the table to 12 keeps the entries already there. `m` refers to the live module, so it
  // sees each later call.
  Tipo(false, 12);
  EXPECT_EQ(m.aInfoImagen(12).sCodigo, u"12");
  EXPECT_EQ(m.aInfoImagen(1).sTexto, u"Uno");
  // With `primero` true the table starts over: only entry 0 remains, and types 1 to 12 are gone.
  Tipo(true, 0);
  EXPECT_EQ(m.aInfoImagen.UBound(), 0);
  EXPECT_EQ(m.aInfoImagen(0).sCodigo, u"00");
}

TEST_F(PicturesTest, BadTypeRegistrationsFailAtTheirStep) {
  struct Caso {
    const char* nombre;
    std::int16_t indice;
    std::int32_t color;
    int error;
    bool primeros;  // code, size and bold written
  };
  // A negative index fails before anything is written. A colour outside -32768 to 32767 fails
  // later, after code, size and bold have been stored but before colour, font and text.
  const Caso casos[] = {
      {"negative index", -1, 0, ole::err::SubscriptOutOfRange, false},
      {"colour above 16 bits", 2, 32768, ole::err::Overflow, true},
      {"colour below 16 bits", 2, -32769, ole::err::Overflow, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Starts the table over for each case, so entry 2 is back at size 10 and not bold whatever the
    // case before wrote.
    Tipo(true, 2, 10, false, 0, u"antes");
    EXPECT_EQ(ErrorDe("ImagenesAsociadas", {ole::VbFalse, c.indice, std::int16_t{20}, ole::VbTrue, c.color,
                                            u"Otra", u"después"}),
              c.error);
    const marvessa::DatosImagen& d = Modulo().aInfoImagen(2);
    // 20 is the size from the failed call, 10 the one registered before it.
    EXPECT_EQ(d.nTamañoNum, c.primeros ? 20 : 10);
    EXPECT_EQ(static_cast<bool>(d.bBoldNum), c.primeros);
    EXPECT_EQ(d.nColorNum, 0);
    EXPECT_EQ(d.sFuente, u"Arial");
    EXPECT_EQ(d.sTexto, u"antes");
  }
}

TEST_F(PicturesTest, EveryTypeAndStateHasItsOwnPictureOrTheDefault) {
  const std::filesystem::path tipos = Sub("types");
  Bmp(tipos / "U011.bmp", Unidad(kRojo));
  // Found without regard to case, as the file system of the design finds it.
  Bmp(tipos / "u013.BMP", Unidad(kAzul));
  // Only types 1 and 2 are registered, but type 0 is part of the table too and gets its pictures
  // like the others.
  Tipo(true, 1);
  Tipo(false, 2);
  Cargar(Sub("plan"), u"plano.bmp", tipos);

  const marvessa::BasUnidad& m = Modulo();
  // The highest state comes from the files: u013.BMP is state 3, so every type has states 0 to 3.
  ASSERT_EQ(m.nMaxEstado, 3);
  EXPECT_EQ(m.nMaxImagen, 2);
  ASSERT_EQ(m.aDCEstado.UBound1(), 2);
  ASSERT_EQ(m.aDCEstado.UBound2(), 3);
  const gdi::codec::Image propio1 = Unidad(kRojo), propio3 = Unidad(kAzul);
  const gdi::codec::Image defecto = design::DefaultUnitPicture(), otro = design::DefaultOtherStatePicture();
  for (std::int32_t t = 0; t <= 2; ++t) {
    for (std::int32_t e = 0; e <= 3; ++e) {
      // State 1 falls back to the unit picture, and the other states share another default. The
      // two files written above replace it only for type 1, in states 1 and 3.
      const gdi::codec::Image* esperado = e == 1 ? &defecto : &otro;
      if (t == 1 && e == 1) esperado = &propio1;
      if (t == 1 && e == 3) esperado = &propio3;
      EXPECT_TRUE(Muestra(m.aDCEstado(t, e).get(), *esperado)) << "type " << t << " state " << e;
    }
    // The folder has no S or M files, so the selection picture and both masks are defaults for
    // every type.
    EXPECT_TRUE(Muestra(m.aDCFondo(t).get(), design::DefaultSelectionPicture())) << t;
    EXPECT_TRUE(Muestra(m.aDCMascara(t).get(), design::DefaultUnitMask())) << t;
    EXPECT_TRUE(Muestra(m.aDCMascaraInv(t).get(), design::DefaultUnitInverseMask())) << t;
  }
  // Each type owns its copy of a default.
  EXPECT_NE(m.aDCMascara(1).get(), m.aDCMascara(2).get());
  EXPECT_NE(gdi::GetCurrentObject(m.aDCMascara(1).get(), gdi::OBJ_BITMAP),
            gdi::GetCurrentObject(m.aDCMascara(2).get(), gdi::OBJ_BITMAP));
  EXPECT_EQ(m.sRutaTpUnidad, RutaDe(tipos));
}

TEST_F(PicturesTest, TheSelectionPictureGivesTheTypeItsSizeAndKeepsItsNumberStyle) {
  struct Caso {
    const char* nombre;
    bool archivoS;
    std::int16_t ancho, alto, tamaño;
    bool negrita;
    std::int16_t color;
  };
  // Without an S file the style registered below (20, bold, colour 1) is lost in the load: the
  // type ends with 8, not bold, colour 0.
  const Caso casos[] = {
      {"own S file", true, 30, 20, 20, true, 1},
      {"no S file: the default's size, the number style reset", false, 27, 15, 8, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A folder for each case, so that the S01.bmp of the first is not found by the second.
    const std::filesystem::path tipos = Sub(std::string("types ") + c.nombre);
    if (c.archivoS) Bmp(tipos / "S01.bmp", 30, 20, kVerde);
    Tipo(true, 1, 20, true, 1);
    Cargar(Sub("plan"), u"plano.bmp", tipos);
    const marvessa::DatosImagen& d = Modulo().aInfoImagen(1);
    EXPECT_EQ(d.nAncho, c.ancho);
    EXPECT_EQ(d.nAlto, c.alto);
    EXPECT_EQ(d.nTamañoNum, c.tamaño);
    EXPECT_EQ(static_cast<bool>(d.bBoldNum), c.negrita);
    EXPECT_EQ(d.nColorNum, c.color);
  }
}

TEST_F(PicturesTest, PicturesThatCannotBeReadHoldNothing) {
  const std::filesystem::path tipos = Sub("types");
  Bmp(tipos / "U010.bmp", 12, 9, kRojo);
  Basura(tipos / "S01.bmp");
  Basura(tipos / "M01.bmp");
  Tipo(true, 1);
  Cargar(Sub("plan"), u"plano.bmp", tipos);
  const marvessa::BasUnidad& m = Modulo();
  // A new memory device context holds a 1 x 1 bitmap until another is selected, so this size means
  // that no picture was put in.
  EXPECT_EQ(TamañoDC(m.aDCFondo(1).get()), (gdi::SIZE{1, 1}));
  EXPECT_EQ(TamañoDC(m.aDCMascara(1).get()), (gdi::SIZE{1, 1}));
  // The type's size is that of the last picture read before it.
  EXPECT_EQ(m.aInfoImagen(1).nAncho, 12);
  EXPECT_EQ(m.aInfoImagen(1).nAlto, 9);
}

TEST_F(PicturesTest, ATypeWhosePicturesAllFailTakesTheSizeOfThePlanReadBeforeIt) {
  const std::filesystem::path plano = Sub("plan");
  Bmp(plano / "plano.bmp", 100, 80, kVerde);
  const std::filesystem::path tipos = Sub("types");
  // Both files exist but cannot be read, so neither a default nor a picture of its own sets the
  // size of type 0. It keeps the 100 x 80 of the plan, which is loaded before the types.
  Basura(tipos / "U000.bmp");
  Basura(tipos / "S00.bmp");
  Tipo(true, 0);
  Cargar(plano, u"plano.bmp", tipos);
  EXPECT_EQ(Modulo().aInfoImagen(0).nAncho, 100);
  EXPECT_EQ(Modulo().aInfoImagen(0).nAlto, 80);
}

TEST_F(PicturesTest, WithTypesZeroAndOneOnlyStateZeroIsLoaded) {
  const std::filesystem::path tipos = Sub("types");
  Bmp(tipos / "U011.bmp", Unidad(kRojo));
  Bmp(tipos / "U012.bmp", Unidad(kAzul));
  Bmp(tipos / "M01.bmp", Mascara());
  // The table ends at type 1 here. The files for states 1 and 2 are then not loaded, whereas a
  // table that reaches type 2 takes its states from the files.
  Tipo(true, 1);
  Cargar(Sub("plan"), u"plano.bmp", tipos);
  const marvessa::BasUnidad& m = Modulo();
  EXPECT_EQ(m.nMaxEstado, 0);
  EXPECT_EQ(m.aDCEstado.UBound2(), 0);
  // The legend line shows the mask's white shape: no state-1 picture goes over it.
  const gdi::HDC leyenda = marvessa::ImgCementerioTest::ImgLeyenda(*mapa).hDC();
  // The line's picture starts at (20, 10), so (33, 17) is the point (13, 7) in it, the centre of
  // the box.
  EXPECT_EQ(gdi::GetPixel(leyenda, 20 + 13, 10 + 7), Ref(kBlanco));
}

TEST_F(PicturesTest, WithoutTheTypeFolderEveryTypeTakesTheDefaultsAndTheLegendStays) {
  Tipo(true, 1, 20, true, 1, u"Uno");
  Tipo(false, 2);
  // The copy has to be made before the load, as it records the legend that the load must leave
  // alone.
  const gdi::codec::Image antes = [&] {
    gdi::HDC leyenda = marvessa::ImgCementerioTest::ImgLeyenda(*mapa).hDC();
    return Imagen(255, 300, [&](int x, int y) {
      const gdi::COLORREF c = gdi::GetPixel(leyenda, x, y);
      // A COLORREF has red in its low byte; the channels are put back in 0xRRGGBB order, the form
      // `Imagen` takes.
      return (static_cast<std::uint32_t>(gdi::GetRValue(c)) << 16) | (gdi::GetGValue(c) << 8) | gdi::GetBValue(c);
    });
  }();
  // The path is built by hand because `Sub` would create the folder.
  Cargar(Sub("plan"), u"plano.bmp", carpeta.path() / "none");
  const marvessa::BasUnidad& m = Modulo();
  EXPECT_EQ(m.nMaxEstado, 0);
  for (std::int32_t t = 0; t <= 2; ++t) EXPECT_TRUE(Muestra(m.aDCEstado(t, 0).get(), design::DefaultOtherStatePicture()));
  // `Pinta` and not `Muestra`: only the copied 255 x 300 pixels are compared, not the size of the
  // legend's bitmap.
  EXPECT_TRUE(Pinta(marvessa::ImgCementerioTest::ImgLeyenda(*mapa).hDC(), antes));
}

// The legend as it should be after drawing, on a copy of what it showed
// before: each line's state-1 picture through its mask, then its text.
class Leyenda {
 public:
  // Copies the legend as it is now, so the object must be built before the load whose drawing it
  // is to predict.
  explicit Leyenda(gdi::HDC leyenda) : leyenda_(leyenda) {
    dc_ = gdi::CreateCompatibleDC(0);
    bitmap_ = gdi::CreateCompatibleBitmap(0, 255, 300);
    gdi::SelectObject(dc_, bitmap_);
    gdi::BitBlt(dc_, 0, 0, 255, 300, leyenda, 0, 0, gdi::SRCCOPY);
  }
  ~Leyenda() {
    // The context goes first: a bitmap cannot be deleted while it is selected into one.
    gdi::DeleteDC(dc_);
    gdi::DeleteObject(bitmap_);
  }
  void Linea(std::int32_t y, gdi::HDC mascara, gdi::HDC imagen, std::int32_t xTexto, std::int32_t yTexto,
             const char* texto) {
    // The order matters. OR with the mask turns the box white and leaves the rest, then AND with
    // the picture puts its colour in the box: 0xFFFFFF & 0xFF0000 is red. Outside the box the mask
    // is black and the picture white, so the background comes through both steps unchanged.
    gdi::StretchBlt(dc_, 20, y, 27, 15, mascara, 0, 0, 27, 15, gdi::SRCPAINT);
    gdi::StretchBlt(dc_, 20, y, 27, 15, imagen, 0, 0, 27, 15, gdi::SRCAND);
    // Font, colours and background mode are taken from the real legend, so that the text comes out
    // with the same pixels. The font is only borrowed, and the former one is selected again at the
    // end.
    const gdi::HGDIOBJ fuente = gdi::SelectObject(dc_, gdi::GetCurrentObject(leyenda_, gdi::OBJ_FONT));
    gdi::SetTextColor(dc_, gdi::GetTextColor(leyenda_));
    gdi::SetBkColor(dc_, gdi::GetBkColor(leyenda_));
    gdi::SetBkMode(dc_, gdi::GetBkMode(leyenda_));
    gdi::TextOutA(dc_, xTexto, yTexto, texto, static_cast<std::int32_t>(std::string(texto).size()));
    gdi::SelectObject(dc_, fuente);
  }
  // The first row where the legend differs from the expected one, -1 for none.
  std::int32_t PrimeraDiferencia() const {
    // Going row by row makes the result point to the line at fault: 10 to 24 is the first picture,
    // 30 to 44 the second.
    for (std::int32_t y = 0; y < 300; ++y) {
      for (std::int32_t x = 0; x < 255; ++x) {
        if (gdi::GetPixel(dc_, x, y) != gdi::GetPixel(leyenda_, x, y)) return y;
      }
    }
    return -1;
  }

 private:
  // Not owned: the destructor deletes only the copy's context and bitmap.
  gdi::HDC leyenda_;
  gdi::HDC dc_ = 0;
  gdi::HBITMAP bitmap_ = 0;
};

TEST_F(PicturesTest, LegendLinesGoOnePerTypeWithAMask) {
  const std::filesystem::path tipos = Sub("types");
  Bmp(tipos / "U011.bmp", Unidad(kRojo));
  Bmp(tipos / "U031.bmp", Unidad(kAzul));
  Bmp(tipos / "M01.bmp", Mascara());
  Bmp(tipos / "M03.bmp", Mascara());
  Tipo(true, 1, 8, false, 0, u"Uno");
  Tipo(false, 2, 8, false, 0, u"Dos");
  Tipo(false, 3, 8, false, 0, u"Tres");
  const gdi::HDC hdcLeyenda = marvessa::ImgCementerioTest::ImgLeyenda(*mapa).hDC();
  // Has to stand before `Cargar`; built later, it would already contain the lines that it is to be
  // compared with.
  Leyenda esperada(hdcLeyenda);

  Cargar(Sub("plan"), u"plano.bmp", tipos);
  const marvessa::BasUnidad& m = Modulo();
  // Lines at y 10 and 30; the text at x 27 + 25 and y rounded from 5.5 and 25.5.
  esperada.Linea(10, m.aDCMascara(1).get(), m.aDCEstado(1, 1).get(), 52, 6, "Uno");
  // Type 2 has no M02.bmp and so gets no line. Type 3 moves up into the second place, at y 30.
  esperada.Linea(30, m.aDCMascara(3).get(), m.aDCEstado(3, 1).get(), 52, 26, "Tres");
  EXPECT_EQ(esperada.PrimeraDiferencia(), -1);
  // The text leaves the balloon around its glyphs: no cell of it is filled
  // with the surface's back colour.
  gdi::SIZE celda{};
  gdi::GetTextExtentPoint32A(hdcLeyenda, "Uno", 3, &celda);
  // With an empty cell the loops below would count nothing and the check would pass without
  // testing anything.
  ASSERT_GT(celda.cx, 0);
  const gdi::COLORREF fondo = gdi::GetBkColor(hdcLeyenda);
  int rellenos = 0;
  for (std::int32_t y = 6; y < 6 + celda.cy; ++y)
    for (std::int32_t x = 52; x < 52 + celda.cx; ++x) rellenos += gdi::GetPixel(hdcLeyenda, x, y) == fondo;
  EXPECT_EQ(rellenos, 0);
}

TEST_F(PicturesTest, ALaterLoadWithFewerLinesLeavesTheLowerLinesOfTheFirst) {
  const std::filesystem::path primera = Sub("first"), segunda = Sub("second");
  Bmp(primera / "U011.bmp", Unidad(kRojo));
  Bmp(primera / "U021.bmp", Unidad(kVerde));
  Bmp(primera / "M01.bmp", Mascara());
  Bmp(primera / "M02.bmp", Mascara());
  Bmp(segunda / "U011.bmp", Unidad(kAzul));
  Bmp(segunda / "M01.bmp", Mascara());
  Tipo(true, 1);
  Tipo(false, 2);
  Cargar(Sub("plan"), u"plano.bmp", primera);
  // The registered types outlast the first load, so the second needs no new registration. Its
  // folder has no M02.bmp, so it draws one line only.
  Cargar(Sub("plan"), u"plano.bmp", segunda);
  const gdi::HDC leyenda = marvessa::ImgCementerioTest::ImgLeyenda(*mapa).hDC();
  // The old red does not mix in: the mask first turns the box white, then the blue picture is put
  // over it.
  EXPECT_EQ(gdi::GetPixel(leyenda, 20 + 13, 10 + 7), Ref(kAzul));
  // The second line, at y 30, still has the green of the first load, because a load does not clear
  // the legend before it draws.
  EXPECT_EQ(gdi::GetPixel(leyenda, 20 + 13, 30 + 7), Ref(kVerde));
}

}  // namespace
}  // namespace unitmap_test
