// The unit list: nine fixed-width strings turned into the unit array, each
// unit placed on the tiles it lies on; and the drawing of every unit into
// the tile pictures.
#include <utility>

#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/invoke.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

// Field widths per unit in the list strings.
constexpr std::int32_t kAnchoTexto = 5;
constexpr std::int32_t kAnchoXY = 5;
constexpr std::int32_t kAnchoAngulo = 3;
constexpr std::int32_t kAnchoMedida = 3;
constexpr std::int32_t kAnchoImagen = 2;

ole::String Cortar(const ole::String& s, std::int32_t ancho, std::int32_t i) {
  return ole::Mid(s, ancho * i + 1, ancho);
}

// A number text (locale rules, error 13 when it isn't one), floored, to 16 bits.
std::int16_t NumeroEntero(const ole::String& texto) { return ole::CInt(ole::Int(ole::CDbl(texto))); }

// Both bounds inclusive, so a point on a shared edge belongs to the tile
// searched first. Both sums are taken before comparing, as the 16-bit
// arithmetic fails on them whatever the comparison would say.
bool Contiene(const DatosTrozo& t, std::int16_t x, std::int16_t y) {
  const std::int16_t derecha = ole::Add16(t.nLeft, t.nAncho);
  const std::int16_t abajo = ole::Add16(t.nTop, t.nAlto);
  return t.nLeft <= x && x <= derecha && t.nTop <= y && y <= abajo;
}

}  // namespace

std::int32_t ImgCementerio::UltimaUnidad() const {
  // A list that was never built (a persisted bMapeado) has no bounds.
  if (aUnidades.UBound() < 0) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  return aUnidades.UBound();
}

void ImgCementerio::AsignaTrozo(std::int32_t nIndice, std::int16_t k, std::int16_t nTrozoI, std::int16_t nTrozoJ,
                                std::int16_t nLeft, std::int16_t nTop) {
  DatosUnidad& u = aUnidades(nIndice);
  if (k < 0 || k > 3) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  const auto pieza = static_cast<std::size_t>(k);
  u.aTrozoI[pieza] = nTrozoI;
  u.aTrozoJ[pieza] = nTrozoJ;
  u.aLeft[pieza] = nLeft;
  u.aTop[pieza] = nTop;
}

void ImgCementerio::SituarUnidad(std::int32_t nIndice, std::int16_t X, std::int16_t Y) {
  auto& m = Modulo();
  DatosUnidad& u = aUnidades(nIndice);
  for (std::int16_t I = 0; I <= m.nTrozosI; ++I) {
    for (std::int16_t J = 0; J <= m.nTrozosJ; ++J) {
      const DatosTrozo& t = m.aTrozos(I, J);
      if (!Contiene(t, X, Y)) continue;
      u.nLeft = X;
      u.nTop = Y;
      AsignaTrozo(nIndice, 0, I, J, ole::Sub16(X, t.nLeft), ole::Sub16(Y, t.nTop));
      // Each other corner is tested against one neighbour only; a corner is
      // X + nAncho, not one less, so a box ending on a shared edge also gets
      // the piece beyond it.
      const std::int16_t X2 = ole::Add16(X, u.nAncho);
      const std::int16_t Y2 = ole::Add16(Y, u.nAlto);
      struct Vecino {
        std::int16_t k, I, J, x, y;
      };
      const Vecino vecinos[] = {{1, I, ole::Add16(J, 1), X2, Y},
                                {2, ole::Add16(I, 1), J, X, Y2},
                                {3, ole::Add16(I, 1), ole::Add16(J, 1), X2, Y2}};
      for (const Vecino& v : vecinos) {
        if (v.I <= m.nTrozosI && v.J <= m.nTrozosJ && Contiene(m.aTrozos(v.I, v.J), v.x, v.y)) {
          const DatosTrozo& n = m.aTrozos(v.I, v.J);
          AsignaTrozo(nIndice, v.k, v.I, v.J, ole::Sub16(X, n.nLeft), ole::Sub16(Y, n.nTop));
        } else {
          AsignaTrozo(nIndice, v.k, -1, -1, 0, 0);
        }
      }
      return;
    }
  }
  // No tile holds the corner (it lies off the plan, or on a tile that was
  // never loaded): the unit stays where the list puts it and has no piece,
  // so it is drawn nowhere rather than stacked at the plan's top-left corner,
  // and a click there never finds it.
  u.nLeft = X;
  u.nTop = Y;
  for (std::int16_t k = 0; k <= 3; ++k) AsignaTrozo(nIndice, k, -1, -1, 0, 0);
}

ole::Bool ImgCementerio::MapeaExistencia(ole::String& PcMapaUnidad, ole::String& PcMapaTexto, ole::String& PcMapaX,
                                         ole::String& PcMapaY, ole::String& PcMapaAngulo, ole::String& PcMapaAncho,
                                         ole::String& PcMapaAlto, ole::String& PcMapaImagen,
                                         ole::String& PcMapaEstado) {
  // Count and code width in double precision; the width first, so an empty
  // PcMapaX fails before anything changes.
  const double nUnidades = static_cast<double>(ole::Len(PcMapaX)) / kAnchoXY;
  const std::int16_t w = ole::CInt(ole::Divide(static_cast<double>(ole::Len(PcMapaUnidad)), nUnidades));
  const std::int32_t nUltima = ole::CLng(nUnidades - 1);
  if (nUltima < 0) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);

  // The new list replaces the earlier one only once every unit of it is
  // sound: on a failure the earlier list, bMapeado and what is drawn stay.
  Tabla<DatosUnidad> aAnteriores = std::move(aUnidades);
  try {
    LeerUnidades(PcMapaUnidad, PcMapaTexto, PcMapaX, PcMapaY, PcMapaAngulo, PcMapaAncho, PcMapaAlto, PcMapaImagen,
                 PcMapaEstado, w, nUltima);
  } catch (...) {
    aUnidades = std::move(aAnteriores);
    throw;
  }
  SetbMapeado(ole::Bool(nUltima >= 0));
  return bMapeado;
}

void ImgCementerio::LeerUnidades(const ole::String& PcMapaUnidad, const ole::String& PcMapaTexto,
                                 const ole::String& PcMapaX, const ole::String& PcMapaY,
                                 const ole::String& PcMapaAngulo, const ole::String& PcMapaAncho,
                                 const ole::String& PcMapaAlto, const ole::String& PcMapaImagen,
                                 const ole::String& PcMapaEstado, std::int16_t w, std::int32_t nUltima) {
  auto& m = Modulo();
  aUnidades.ReDim(nUltima);
  const bool bConEstados = ole::Len(PcMapaEstado) > 0;
  for (std::int32_t i = 0; i <= nUltima; ++i) {
    DatosUnidad& u = aUnidades(i);
    u.Unidad = Cortar(PcMapaUnidad, w, i);
    u.TextoUnidad = ole::Trim(Cortar(PcMapaTexto, kAnchoTexto, i));
    const std::int16_t X = NumeroEntero(Cortar(PcMapaX, kAnchoXY, i));
    const std::int16_t Y = NumeroEntero(Cortar(PcMapaY, kAnchoXY, i));
    if (bConEstados) u.Estado = ole::CByte(ole::Mid(PcMapaEstado, i + 1, 1));
    u.nImagen = ole::CByte(ole::Val(Cortar(PcMapaImagen, kAnchoImagen, i)));
    u.nAncho = ole::CByte(ole::Val(Cortar(PcMapaAncho, kAnchoMedida, i)));
    u.nAlto = ole::CByte(ole::Val(Cortar(PcMapaAlto, kAnchoMedida, i)));
    // A 0 size takes the type's, that of its selection-background picture.
    if (u.nAncho == 0) u.nAncho = ole::CByte(static_cast<double>(m.aInfoImagen(u.nImagen).nAncho));
    if (u.nAlto == 0) u.nAlto = ole::CByte(static_cast<double>(m.aInfoImagen(u.nImagen).nAlto));
    u.nAngulo = ole::CInt(ole::Val(Cortar(PcMapaAngulo, kAnchoAngulo, i)));
    if (ole::Mod16(u.nAngulo, 180) != 0) {
      u.nImagenRotada = ole::CByte(static_cast<double>(
          ObtenerImagenRotada(u.nImagen, u.nAngulo, std::int16_t{u.nAncho}, std::int16_t{u.nAlto})));
    }
    u.bMostrarNumero = ole::VbTrue;
    SituarUnidad(i, X, Y);
  }
}

ole::Bool ImgCementerio::Mapea() {
  if (!bMapeado) return ole::VbFalse;
  if (Modulo().hDCZoomImg.get() != 0) ole::Invoke(oZoom, "Cls", ole::Kind::Method);
  const std::int32_t nUltima = UltimaUnidad();
  for (std::int32_t i = 0; i <= nUltima; ++i) PintarUnidad(i, static_cast<bool>(bCrearUnidad), true);
  bUnidadesCreadas = true;
  ImgPatio_Paint();
  return ole::VbTrue;
}

}  // namespace marvessa
