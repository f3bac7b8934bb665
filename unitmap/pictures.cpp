// Plan and unit-type pictures: the plan (one file or its tiles) and every
// type's state, selection-background, mask and inverse-mask pictures are
// decoded once into memory device contexts in the thread's tables; the
// legend gets one line per type that brings its own mask.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/color.h"
#include "platform/forms/dir.h"
#include "platform/forms/picture.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/skip_errors.h"
#include "platform/ole/std_picture.h"
#include "unitmap/bandera_mientras.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr unsigned kCargaPlano = gdi::LR_LOADFROMFILE | gdi::LR_CREATEDIBSECTION;                          // 0x2010
constexpr unsigned kCargaTipo = gdi::LR_LOADFROMFILE | gdi::LR_CREATEDIBSECTION | gdi::LR_DEFAULTSIZE;  // 0x2050

gdi::HBITMAP CargarBitmap(const ole::String& ruta, unsigned flags) {
  return gdi::LoadImageA(0, ole::ToAnsi(ruta).c_str(), gdi::IMAGE_BITMAP, 0, 0, flags);
}

// A new memory device context holding the bitmap (none when 0: the device
// context keeps its own one-pixel default).
gdi::HDC NuevoDC(gdi::HBITMAP hBmp) {
  const gdi::HDC hDC = gdi::CreateCompatibleDC(0);
  if (hBmp != 0) gdi::SelectObject(hDC, hBmp);
  return hDC;
}

void Rellenar(gdi::HDC hDC, gdi::HBITMAP hBmp, std::int32_t colorOle) {
  gdi::BITMAP bm;
  gdi::GetObject(hBmp, sizeof bm, &bm);
  const gdi::HBRUSH brocha = gdi::CreateSolidBrush(forms::TranslateColor(colorOle));
  gdi::FillRect(hDC, gdi::RECT{0, 0, bm.bmWidth, bm.bmHeight}, brocha);
  gdi::DeleteObject(brocha);
}

// A bitmap of its own with the picture of a hidden picture box, so that
// every type that falls back on a default owns (and later frees) a copy.
gdi::HBITMAP CopiaDefecto(const forms::PictureBox& caja) {
  const auto imagen = std::dynamic_pointer_cast<ole::StdPicture>(caja.Picture());
  if (!imagen || imagen->Handle() == 0) return 0;
  const gdi::SIZE s = forms::PicturePixels(*imagen);
  const gdi::HBITMAP hBmp = gdi::CreateCompatibleBitmap(0, s.cx, s.cy);
  const gdi::HDC hDC = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ previo = gdi::SelectObject(hDC, hBmp);
  forms::DrawPicture(hDC, *imagen, 0, 0);
  gdi::SelectObject(hDC, previo);
  gdi::DeleteDC(hDC);
  return hBmp;
}

// The names of the type folder, listed once per load: a type picture is
// looked up here, without regard to case as the file system of the design
// finds names, and read under the name the folder gives it.
class CarpetaTipos {
 public:
  explicit CarpetaTipos(const ole::String& carpeta) : carpeta_(carpeta) {
    for (const ole::String& nombre : forms::Dir(carpeta + u"\\*")) nombres_.emplace(ole::FoldCase(nombre), nombre);
  }
  // The file's path; empty when the folder has no such file.
  ole::String Buscar(const ole::String& nombre) const {
    const auto it = nombres_.find(ole::FoldCase(nombre));
    return it == nombres_.end() ? ole::String() : carpeta_ + u"\\" + it->second;
  }

 private:
  ole::String carpeta_;
  std::map<ole::String, ole::String> nombres_;  // the first in listing order wins
};

bool EsNumero(const ole::String& texto) { return ole::IsNumeric(ole::Variant(texto)); }

// What a load asks of the plan: its folder and file name, and the size of a
// blank plan and of the canvas that stands in for a tile that cannot be read.
struct PlanoPedido {
  const ole::String& PathImagen;
  const ole::String& Imagen;
  float Ancho;
  float Alto;
  // The listing of the plan and its tiles: the plan's name with "*" before
  // its last four characters. With fewer than four characters Left fails and
  // the pattern stays empty: it lists nothing.
  ole::String sPatron;
};

ole::String PatronTrozos(const ole::String& PathImagen, const ole::String& Imagen) {
  ole::SkipErrors skip;
  ole::String sPatron;
  skip([&] {
    sPatron = PathImagen + u"\\" + ole::Left(Imagen, ole::Len(Imagen) - 4) + u"*" + ole::Right(Imagen, 4);
  });
  return sPatron;
}

// The tile listing: the largest row and column among the tile names give
// the table's bounds. A plan listed first under its own name is a single
// picture.
void ContarTrozos(BasUnidad& m, const PlanoPedido& plano) {
  ole::SkipErrors skip;
  const std::vector<ole::String> nombres = forms::Dir(plano.sPatron);
  if (!nombres.empty() && nombres.front() == plano.Imagen) return;
  for (const ole::String& nombre : nombres) {
    skip([&] {
      const ole::String ocho = ole::Right(nombre, 8);
      if (!EsNumero(ole::Left(ocho, 4))) return;
      const double fila = ole::Val(ole::Mid(ocho, 1, 2));
      const double columna = ole::Val(ole::Mid(ocho, 3, 2));
      if (fila > m.nTrozosI) m.nTrozosI = ole::CInt(fila);
      if (columna > m.nTrozosJ) m.nTrozosJ = ole::CInt(columna);
    });
  }
}

// A blank canvas of the asked size compatible with the plan surface (0 when
// the size does not fit).
gdi::HBITMAP Lienzo(forms::PictureBox& patio, const PlanoPedido& plano) {
  ole::SkipErrors skip;
  gdi::HBITMAP hBmp = 0;
  skip([&] { hBmp = gdi::CreateCompatibleBitmap(patio.hDC(), ole::CLng(plano.Ancho), ole::CLng(plano.Alto)); });
  return hBmp;
}

// The tile takes the size of its bitmap, measured into bm; a size beyond 16
// bits stays 0.
void MedirTrozo(DatosTrozo& trozo, gdi::HBITMAP hBmp, gdi::BITMAP& bm) {
  ole::SkipErrors skip;
  gdi::GetObject(hBmp, sizeof bm, &bm);
  skip([&] { trozo.nAncho = ole::CInt(static_cast<double>(bm.bmWidth)); });
  skip([&] { trozo.nAlto = ole::CInt(static_cast<double>(bm.bmHeight)); });
}

// The blank plan: one tile of the asked size in the background colour of
// the plan surface.
void CrearPlanoEnBlanco(BasUnidad& m, forms::PictureBox& patio, const PlanoPedido& plano, gdi::BITMAP& bm) {
  ole::SkipErrors skip;
  const gdi::HBITMAP hBmp = Lienzo(patio, plano);
  const gdi::HDC hDC = NuevoDC(hBmp);
  m.aTrozos(0, 0).hDC = DCPropio(hDC);
  gdi::SetBkMode(hDC, gdi::TRANSPARENT);
  skip([&] { Rellenar(hDC, hBmp, patio.BackColor()); });
  MedirTrozo(m.aTrozos(0, 0), hBmp, bm);
}

// One listed name loaded as its tile; a name whose index characters are no
// number, or give a place outside the table, is skipped before anything is
// made for it, so nothing is left without an owner.
void CargarTrozo(BasUnidad& m, forms::PictureBox& patio, const PlanoPedido& plano, const ole::String& nombre,
                 gdi::BITMAP& bm) {
  ole::SkipErrors skip;
  ole::String indices = u"0000";
  std::int16_t fila = 0;
  std::int16_t columna = 0;
  if (nombre != plano.Imagen) {
    const ole::String ocho = ole::Right(nombre, 8);
    indices = ole::Left(ocho, 4);
    fila = ole::CInt(ole::Val(ole::Mid(ocho, 1, 2)));
    columna = ole::CInt(ole::Val(ole::Mid(ocho, 3, 2)));
  }
  if (!EsNumero(indices)) return;
  DatosTrozo& trozo = m.aTrozos(fila, columna);
  gdi::HBITMAP hBmp = CargarBitmap(plano.PathImagen + u"\\" + nombre, kCargaPlano);
  const bool bLienzo = hBmp == 0;
  if (bLienzo) hBmp = Lienzo(patio, plano);
  const gdi::HDC hDC = NuevoDC(hBmp);
  gdi::SetBkMode(hDC, gdi::TRANSPARENT);
  // A tile put twice at one place keeps the last one.
  trozo.hDC = DCPropio(hDC);
  if (bLienzo) skip([&] { Rellenar(hDC, hBmp, patio.BackColor()); });
  trozo.nAncho = 0;
  trozo.nAlto = 0;
  MedirTrozo(trozo, hBmp, bm);
}

// The loading pass over the listing; the plan's own name ends it.
void CargarTrozos(BasUnidad& m, forms::PictureBox& patio, const PlanoPedido& plano, gdi::BITMAP& bm) {
  ole::SkipErrors skip;
  for (const ole::String& nombre : forms::Dir(plano.sPatron)) {
    skip([&] { CargarTrozo(m, patio, plano, nombre, bm); });
    if (nombre == plano.Imagen) break;
  }
}

struct TamañoPlano {
  float nAncho = 0;
  float nAlto = 0;
};

// The tile layout: rows stack by the heights of column 0 and columns by the
// widths of row 0 (a tile never loaded counts 0); the sums are the plan's
// size.
TamañoPlano ColocarTrozos(BasUnidad& m) {
  ole::SkipErrors skip;
  TamañoPlano total;
  for (std::int32_t i = 0; i <= m.nTrozosI; ++i) {
    for (std::int32_t j = 0; j <= m.nTrozosJ; ++j) {
      skip([&] { m.aTrozos(i, j).nTop = ole::CInt(static_cast<double>(total.nAlto)); });
    }
    skip([&] { total.nAlto = total.nAlto + static_cast<float>(m.aTrozos(i, 0).nAlto); });
  }
  for (std::int32_t j = 0; j <= m.nTrozosJ; ++j) {
    for (std::int32_t i = 0; i <= m.nTrozosI; ++i) {
      skip([&] { m.aTrozos(i, j).nLeft = ole::CInt(static_cast<double>(total.nAncho)); });
    }
    skip([&] { total.nAncho = total.nAncho + static_cast<float>(m.aTrozos(0, j).nAncho); });
  }
  return total;
}

// The bounds of the type picture tables: every registered type, and as
// states the largest state digit among the unit pictures. A table of types
// 0 and 1 only keeps state 0.
void ContarEstados(BasUnidad& m, const ole::String& PathImgTpUnidad) {
  ole::SkipErrors skip;
  skip([&] { m.nMaxImagen = ole::CInt(static_cast<double>(m.aInfoImagen.UBound())); });
  m.nMaxEstado = 0;
  if (m.aInfoImagen.UBound() <= 1) return;
  for (const ole::String& nombre : forms::Dir(PathImgTpUnidad + u"\\U*.bmp")) {
    skip([&] {
      const double e = ole::Val(ole::Mid(nombre, 4, 1));
      if (e > m.nMaxEstado) m.nMaxEstado = ole::CInt(e);
    });
  }
}

// The type pictures of the load this one replaces go with the old tables;
// the new tables start empty.
void VaciarTablasTipos(BasUnidad& m) {
  ole::SkipErrors skip;
  skip([&] { m.aDCEstado.ReDim(m.nMaxImagen, m.nMaxEstado); });
  skip([&] { m.aDCMascara.ReDim(m.nMaxImagen); });
  skip([&] { m.aDCFondo.ReDim(m.nMaxImagen); });
  skip([&] { m.aDCMascaraInv.ReDim(m.nMaxImagen); });
}

// The hidden pictures a type falls back on for a picture it does not bring.
struct ImagenesDefecto {
  const forms::PictureBox& estado1;
  const forms::PictureBox& estado;  // every state but 1
  const forms::PictureBox& fondo;
  const forms::PictureBox& mascaraInv;
  const forms::PictureBox& mascara;
};

// One picture of a type: its own file when there is one, else a copy of the
// default; measured into bm.
DCPropio CargarImagenTipo(const CarpetaTipos& carpeta, const ole::String& nombre, const forms::PictureBox& defecto,
                          bool& bHallado, gdi::BITMAP& bm) {
  const ole::String archivo = carpeta.Buscar(nombre);
  bHallado = !archivo.empty();
  const gdi::HBITMAP hBmp = bHallado ? CargarBitmap(archivo, kCargaTipo) : CopiaDefecto(defecto);
  if (hBmp != 0) gdi::GetObject(hBmp, sizeof bm, &bm);
  return DCPropio(NuevoDC(hBmp));
}

// The type pictures of type t: its states, selection background, inverse
// mask and mask. The selection background gives the type its size, and a
// type without one draws its numbers in the default style. True when the
// type brings its own mask.
bool CargarImagenesTipo(BasUnidad& m, std::int32_t t, const CarpetaTipos& carpeta, const ImagenesDefecto& defecto,
                        gdi::BITMAP& bm) {
  ole::SkipErrors skip;
  ole::String sCodigo;
  skip([&] { sCodigo = m.aInfoImagen(t).sCodigo; });
  bool bHallado = false;
  for (std::int32_t e = 0; e <= m.nMaxEstado; ++e) {
    skip([&] {
      DCPropio hDC = CargarImagenTipo(carpeta, u"U" + sCodigo + ole::CStr(e) + u".bmp",
                                      e == 1 ? defecto.estado1 : defecto.estado, bHallado, bm);
      m.aDCEstado(t, e) = std::move(hDC);
    });
  }
  bool bFondo = false;
  skip([&] {
    DCPropio hDC = CargarImagenTipo(carpeta, u"S" + sCodigo + u".bmp", defecto.fondo, bFondo, bm);
    m.aDCFondo(t) = std::move(hDC);
  });
  skip([&] {
    DatosImagen& info = m.aInfoImagen(t);
    if (!bFondo) {
      info.nTamañoNum = 8;
      info.bBoldNum = ole::VbFalse;
      info.nColorNum = 0;
    }
    skip([&] { info.nAncho = ole::CInt(static_cast<double>(bm.bmWidth)); });
    skip([&] { info.nAlto = ole::CInt(static_cast<double>(bm.bmHeight)); });
  });
  skip([&] {
    DCPropio hDC = CargarImagenTipo(carpeta, u"I" + sCodigo + u".bmp", defecto.mascaraInv, bHallado, bm);
    m.aDCMascaraInv(t) = std::move(hDC);
  });
  bool bMascara = false;
  skip([&] {
    DCPropio hDC = CargarImagenTipo(carpeta, u"M" + sCodigo + u".bmp", defecto.mascara, bMascara, bm);
    m.aDCMascara(t) = std::move(hDC);
  });
  return bMascara;
}

// The legend line of type t at yLeyenda: the state-1 picture through the
// mask, then the text; the next line goes below it.
void EscribirLineaLeyenda(const BasUnidad& m, std::int32_t t, forms::PictureBox& imgLeyenda,
                          std::int32_t& yLeyenda) {
  ole::SkipErrors skip;
  skip([&] {
    const DatosImagen& info = m.aInfoImagen(t);
    const gdi::HDC leyenda = imgLeyenda.hDC();
    skip([&] {
      gdi::StretchBlt(leyenda, 20, yLeyenda, info.nAncho, info.nAlto, m.aDCMascara(t).get(), 0, 0, info.nAncho,
                      info.nAlto, gdi::SRCPAINT);
    });
    skip([&] {
      gdi::StretchBlt(leyenda, 20, yLeyenda, info.nAncho, info.nAlto, m.aDCEstado(t, 1).get(), 0, 0, info.nAncho,
                      info.nAlto, gdi::SRCAND);
    });
    skip([&] {
      const std::string texto = ole::ToAnsi(info.sTexto);
      gdi::TextOutA(leyenda, ole::Add16(info.nAncho, 25),
                    ole::CLng(static_cast<double>(yLeyenda) + static_cast<double>(info.nAlto) / 2 - 12),
                    texto.c_str(), static_cast<std::int32_t>(texto.size()));
    });
    skip([&] { yLeyenda = yLeyenda + info.nAlto + 5; });
  });
}

}  // namespace

ole::Bool ImgCementerio::CargarImagen(const ole::String& PathImagen, const ole::String& Imagen,
                                      const ole::String& PathImgTpUnidad, float Ancho, float Alto, float /*PosH*/,
                                      float /*PosV*/) {
  BasUnidad& m = Modulo();
  ole::SkipErrors skip;
  // The record of the last picture measured in this load: a picture that
  // cannot be measured leaves the sizes of the one before.
  gdi::BITMAP bm;

  // The scroll bars stay idle for the whole load.
  const BanderaMientras colocando(bColocando);
  sImagen = Imagen;
  m.nTrozosI = 0;
  m.nTrozosJ = 0;
  const PlanoPedido plano{PathImagen, Imagen, Ancho, Alto, PatronTrozos(PathImagen, Imagen)};
  const bool bEnBlanco = ole::Trim(Imagen).empty() && Ancho > 0 && Alto > 0;

  // The plan: its tiles, or one blank tile.
  if (!bEnBlanco) ContarTrozos(m, plano);
  // The tiles of the load this one replaces go with the old table.
  skip([&] { m.aTrozos.ReDim(m.nTrozosI, m.nTrozosJ); });
  if (bEnBlanco) {
    CrearPlanoEnBlanco(m, ImgPatio, plano, bm);
  } else {
    CargarTrozos(m, ImgPatio, plano, bm);
  }
  const TamañoPlano total = ColocarTrozos(m);

  // The type pictures, with a legend line for every type with a mask.
  ContarEstados(m, PathImgTpUnidad);
  VaciarTablasTipos(m);
  const CarpetaTipos carpetaTipos(PathImgTpUnidad);
  const ImagenesDefecto defecto{ImgDefecto, ImgDefectoE, ImgDefectoS, ImgDefectoMascaraInv, ImgDefectoMascara};
  std::int32_t yLeyenda = 10;
  for (std::int32_t t = 0; t <= m.nMaxImagen; ++t) {
    if (CargarImagenesTipo(m, t, carpetaTipos, defecto, bm)) EscribirLineaLeyenda(m, t, ImgLeyenda, yLeyenda);
  }

  m.sRutaTpUnidad = PathImgTpUnidad;
  m.nAnchoImagen = total.nAncho;
  m.nAltoImagen = total.nAlto;
  // The view follows the new plan size, silently.
  skip([&] { AjustarEscala(Escala, kAjusteSilencioso, kAnclaCentro, ole::VbFalse); });
  return ole::VbTrue;
}

void ImgCementerio::ImagenesAsociadas(ole::Bool PbPriVez, std::int16_t PnIndice, std::int16_t PnTamañoNum,
                                      ole::Bool PbBoldNum, std::int32_t PbColorNum, const ole::String& PcFuente,
                                      const ole::String& PcTexto) {
  BasUnidad& m = Modulo();
  if (PbPriVez) m.aInfoImagen.ReDim(0);
  if (PnIndice > m.aInfoImagen.UBound()) m.aInfoImagen.ReDimPreserve(PnIndice);
  DatosImagen& info = m.aInfoImagen(PnIndice);
  ole::String sCodigo = ole::CStr(PnIndice);
  if (sCodigo.size() < 2) sCodigo.insert(0, 1, u'0');
  info.sCodigo = sCodigo;
  info.nTamañoNum = PnTamañoNum;
  info.bBoldNum = PbBoldNum;
  info.nColorNum = ole::CInt(static_cast<double>(PbColorNum));
  info.sFuente = PcFuente;
  info.sTexto = PcTexto;
}

std::int32_t ImgCementerio::GetImagen() {
  const BasUnidad& m = Modulo();
  if (m.aTrozos.UBound1() < 0 || m.aTrozos.UBound2() < 0) return 0;
  // Lent to the host: the table keeps owning it, and the next load or reload
  // of the plan releases it.
  return static_cast<std::int32_t>(m.aTrozos(0, 0).hDC.get());
}

ole::Bool ImgCementerio::CargarImagenOld(const ole::String&, const ole::String&, float, float, float, float) {
  return ole::VbFalse;
}

}  // namespace marvessa
