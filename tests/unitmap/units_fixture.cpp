/*
 * Builds the input and the shared state that unit list tests run on, and reads back what the
 * control made of them. Rows of fields go through ListaDe into nine parallel strings, which Mapear
 * hands to the control in one call. Pictures and tiles bypass loading: they are written into the
 * tables behind marvessa::Modulo(), so a later call replaces what an earlier one left there. SetUp
 * puts the type pictures in place before each test body. PintarTrozos paints only tiles that
 * already exist, so Trozos or Plano has to come first.
 */
#include "tests/unitmap/units_fixture.h"

#include <stdexcept>

namespace unitmap_test {

namespace {

// Sets an exact width: short text gets spaces on the right ("12" to 5 is "12   ") and longer text
// is cut, so one long field can't shift the rows after it.
ole::String Relleno(const std::u16string& s, std::size_t ancho) {
  ole::String r = s;
  r.resize(ancho, u' ');
  return r;
}

ole::String Numero(std::int32_t n, std::size_t ancho) {
  const std::string s = std::to_string(n);
  // The comparison keeps the unsigned subtraction from wrapping. 7 in width 5 gets four leading
  // spaces; a number wider than the field is kept whole.
  ole::String r(ancho > s.size() ? ancho - s.size() : 0, u' ');
  r += ole::FromUtf8(s);
  return r;
}

}  // namespace

Lista ListaDe(const std::vector<FilaUnidad>& filas) {
  Lista l;
  for (const FilaUnidad& f : filas) {
    // Code and state are appended at their own length, so rows of one list need equal lengths
    // there to stay aligned.
    l[0] += f.codigo;
    l[1] += Relleno(f.texto, 5);
    l[2] += Relleno(f.x, 5);
    l[3] += Relleno(f.y, 5);
    l[4] += Relleno(f.angulo, 3);
    l[5] += Relleno(f.ancho, 3);
    l[6] += Relleno(f.alto, 3);
    l[7] += Relleno(f.imagen, 2);
    l[8] += f.estado;
  }
  return l;
}

Lista ListaSimple(std::int32_t n, std::int32_t x0, std::int32_t y0, char16_t estado) {
  std::vector<FilaUnidad> filas;
  for (std::int32_t i = 0; i < n; ++i) {
    ole::String codigo = Numero(i + 1, 3);
    // Turns the padding into zeros: unit 12 goes from " 12" to "012" and ends as "U012". From 1000
    // units on, the code grows to five characters.
    for (char16_t& c : codigo) c = c == u' ' ? u'0' : c;
    filas.push_back({u"U" + codigo, Numero(i + 1, 5), Numero(x0 + 30 * i, 5), Numero(y0, 5), u"0", u"10", u"10",
                     u"1", ole::String(1, estado)});
  }
  return ListaDe(filas);
}

const ole::Interface& NavegadorFalso::dispatchInterface() const {
  // Static, so the interface is built on the first call and the returned reference stays valid
  // afterwards.
  static const ole::Interface face = ole::InterfaceBuilder<NavegadorFalso>("_Falso", ole::Guid{})
                                         .method("Refresh", 1, &NavegadorFalso::Refresh)
                                         .method("Cls", 2, &NavegadorFalso::Cls)
                                         .build();
  return face;
}

std::shared_ptr<NavegadorFalso> UnidadesTest::Navegador() {
  auto navegador = std::make_shared<NavegadorFalso>();
  marvessa::ImgCementerioTest::PonerZoom(*mapa, navegador);
  auto& m = marvessa::Modulo();
  m.hDCZoomImg = marvessa::DCPropio(gdi::CreateCompatibleDC(0));
  gdi::SelectObject(m.hDCZoomImg.get(), gdi::CreateBitmap(4, 4, 1, 32, nullptr));
  // Must match the 4 x 4 bitmap selected above.
  m.nAnchoZoom = 4;
  m.nAltoZoom = 4;
  return navegador;
}

namespace {

// Each call creates a new device context, so every table cell owns its own and none is shared
// between types or states.
marvessa::DCPropio Dibujo(std::uint32_t rgb) {
  const gdi::codec::Image imagen = Imagen(10, 10, rgb);
  const gdi::HDC hDC = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(hDC, gdi::CreateBitmap(10, 10, 1, 32, imagen.pixels.data()));
  return marvessa::DCPropio(hDC);
}

}  // namespace

void UnidadesTest::SetUp() {
  UnitMapTest::SetUp();
  TiposDeUnidad();
}

void UnidadesTest::TiposDeUnidad(std::int16_t nTipos, std::int16_t nEstados) {
  auto& m = marvessa::Modulo();
  // ReDim takes the highest index, not a count: nTipos 3 gives types 0 to 3, hence the inclusive
  // loops below.
  m.aInfoImagen.ReDim(nTipos);
  m.aDCEstado.ReDim(nTipos, nEstados);
  m.aDCMascara.ReDim(nTipos);
  m.aDCFondo.ReDim(nTipos);
  m.aDCMascaraInv.ReDim(nTipos);
  for (std::int16_t t = 0; t <= nTipos; ++t) {
    marvessa::DatosImagen& info = m.aInfoImagen(t);
    // Two-digit code: type 3 becomes "03", type 10 stays "10".
    info.sCodigo = ole::FromUtf8((t < 10 ? "0" : "") + std::to_string(t));
    info.nAncho = 10;
    info.nAlto = 10;
    info.nTamañoNum = 8;
    for (std::int16_t e = 0; e <= nEstados; ++e) m.aDCEstado(t, e) = Dibujo(ColorEstado(e));
    m.aDCMascara(t) = Dibujo(0xFFFFFF);
    m.aDCFondo(t) = Dibujo(0xFFFF00);
    m.aDCMascaraInv(t) = Dibujo(0x000000);
  }
  m.nMaxImagen = nTipos;
  m.nMaxEstado = nEstados;
}

ole::Variant UnidadesTest::Mapear(const Lista& l) {
  ole::Args args;
  for (const ole::String& s : l) args.emplace_back(ole::Variant(s));
  return Llamar("MapeaExistencia", std::move(args));
}

// Tiles are laid edge to edge by running sums. Widths {100, 50} and heights {80, 40} put tile (1,
// 1) at left 100, top 80, and make the plan 150 x 120. The sums are 16-bit, so a plan side must
// not exceed 32767.
void UnidadesTest::Trozos(const std::vector<std::int16_t>& anchos, const std::vector<std::int16_t>& altos,
                          std::uint32_t rgb) {
  auto& m = marvessa::Modulo();
  const auto filas = static_cast<std::int32_t>(altos.size());
  const auto columnas = static_cast<std::int32_t>(anchos.size());
  m.aTrozos.ReDim(filas - 1, columnas - 1);
  m.nTrozosI = static_cast<std::int16_t>(filas - 1);
  m.nTrozosJ = static_cast<std::int16_t>(columnas - 1);
  std::int16_t top = 0;
  for (std::int32_t i = 0; i < filas; ++i) {
    std::int16_t left = 0;
    for (std::int32_t j = 0; j < columnas; ++j) {
      marvessa::DatosTrozo& t = m.aTrozos(i, j);
      const auto w = anchos[static_cast<std::size_t>(j)];
      const auto h = altos[static_cast<std::size_t>(i)];
      const gdi::codec::Image imagen = Imagen(w, h, rgb);
      t.hDC = marvessa::DCPropio(gdi::CreateCompatibleDC(0));
      gdi::SelectObject(t.hDC.get(), gdi::CreateBitmap(w, h, 1, 32, imagen.pixels.data()));
      t.nAncho = w;
      t.nAlto = h;
      t.nLeft = left;
      t.nTop = top;
      left = static_cast<std::int16_t>(left + w);
    }
    // Every row ends at the same sum, so rewriting it per row changes nothing.
    m.nAnchoImagen = left;
    top = static_cast<std::int16_t>(top + altos[static_cast<std::size_t>(i)]);
  }
  m.nAltoImagen = top;
}

void UnidadesTest::Plano(const gdi::codec::Image& imagen) {
  Trozos({static_cast<std::int16_t>(imagen.width)}, {static_cast<std::int16_t>(imagen.height)});
  auto& t = marvessa::Modulo().aTrozos(0, 0);
  // SelectObject returns the white bitmap Trozos made. It can be deleted only once it is no longer
  // selected, so the swap comes first.
  gdi::DeleteObject(gdi::SelectObject(t.hDC.get(), gdi::CreateBitmap(imagen.width, imagen.height, 1, 32, imagen.pixels.data())));
}

void UnidadesTest::PintarTrozos(const std::function<std::uint32_t(int x, int y)>& colour) {
  auto& m = marvessa::Modulo();
  for (const marvessa::DatosTrozo& t : m.aTrozos) {
    if (t.hDC.get() == 0) continue;
    for (int y = 0; y < t.nAlto; ++y)
      for (int x = 0; x < t.nAncho; ++x) gdi::SetPixel(t.hDC.get(), x, y, Ref(colour(t.nLeft + x, t.nTop + y)));
  }
}

const marvessa::DatosUnidad& UnidadesTest::Unidad(std::int32_t i) const {
  return marvessa::ImgCementerioTest::aUnidades(*mapa)(i);
}

std::int32_t UnidadesTest::NumeroUnidades() const {
  // UBound is the highest index, so 4 means five units and -1 means none.
  return marvessa::ImgCementerioTest::aUnidades(*mapa).UBound() + 1;
}

void UnidadesTest::PonerEscala(double e) { marvessa::ImgCementerioTest::PonerEscala(*mapa, e); }

gdi::COLORREF UnidadesTest::PixelPatio(std::int32_t x, std::int32_t y) const {
  return gdi::GetPixel(marvessa::ImgCementerioTest::ImgPatio(*mapa).hDC(), x, y);
}

void UnidadesTest::PintarPatio(std::uint32_t rgb) const {
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(Ref(rgb));
  // Clipped to the surface; anything beyond 4000 pixels would keep its old colour.
  gdi::FillRect(marvessa::ImgCementerioTest::ImgPatio(*mapa).hDC(), gdi::RECT{0, 0, 4000, 4000}, brush);
  gdi::DeleteObject(brush);
}

}  // namespace unitmap_test
