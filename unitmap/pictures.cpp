// Plan and unit-type pictures: the plan (one file or its tiles) and every
// type's state, selection-background, mask and inverse-mask pictures are
// decoded once into memory device contexts in the thread's tables; the
// legend gets one line per type that brings its own mask.
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/color.h"
#include "platform/forms/dir.h"
#include "platform/forms/picture.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/skip_errors.h"
#include "platform/ole/std_picture.h"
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

void LiberarTodos(Tabla<gdi::HDC>& tabla) {
  for (gdi::HDC& h : tabla) LiberarDC(h);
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
  std::int32_t yLeyenda = 0;
  float nAltoTotal = 0;
  float nAnchoTotal = 0;

  // 1.
  bColocando = true;
  sImagen = Imagen;
  m.nTrozosI = 0;
  m.nTrozosJ = 0;
  yLeyenda = 10;

  // 2. With fewer than four characters Left fails and the pattern stays
  // empty: it lists nothing.
  ole::String sPatron;
  skip([&] {
    sPatron = PathImagen + u"\\" + ole::Left(Imagen, ole::Len(Imagen) - 4) + u"*" + ole::Right(Imagen, 4);
  });
  const bool bEnBlanco = ole::Trim(Imagen).empty() && Ancho > 0 && Alto > 0;

  // 3. Sizing pass.
  if (!bEnBlanco) {
    const std::vector<ole::String> nombres = forms::Dir(sPatron);
    if (nombres.empty() || nombres.front() != Imagen) {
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
  }

  // 4. The tiles of the load this one replaces go now.
  for (DatosTrozo& t : m.aTrozos) LiberarDC(t.hDC);
  skip([&] { m.aTrozos.ReDim(m.nTrozosI, m.nTrozosJ); });

  // 5.
  if (bEnBlanco) {
    gdi::HBITMAP hBmp = 0;
    skip([&] { hBmp = gdi::CreateCompatibleBitmap(ImgPatio.hDC(), ole::CLng(Ancho), ole::CLng(Alto)); });
    const gdi::HDC hDC = NuevoDC(hBmp);
    m.aTrozos(0, 0).hDC = hDC;
    gdi::SetBkMode(hDC, gdi::TRANSPARENT);
    skip([&] { Rellenar(hDC, hBmp, ImgPatio.BackColor()); });
    gdi::GetObject(hBmp, sizeof bm, &bm);
    skip([&] { m.aTrozos(0, 0).nAncho = ole::CInt(static_cast<double>(bm.bmWidth)); });
    skip([&] { m.aTrozos(0, 0).nAlto = ole::CInt(static_cast<double>(bm.bmHeight)); });
  } else {
    for (const ole::String& nombre : forms::Dir(sPatron)) {
      const bool bEsImagen = nombre == Imagen;
      skip([&] {
        ole::String indices = u"0000";
        std::int16_t fila = 0;
        std::int16_t columna = 0;
        if (!bEsImagen) {
          const ole::String ocho = ole::Right(nombre, 8);
          indices = ole::Left(ocho, 4);
          fila = ole::CInt(ole::Val(ole::Mid(ocho, 1, 2)));
          columna = ole::CInt(ole::Val(ole::Mid(ocho, 3, 2)));
        }
        if (!EsNumero(indices)) return;
        // A place outside the table skips the name before anything is made
        // for it, so nothing is left without an owner.
        DatosTrozo& trozo = m.aTrozos(fila, columna);
        gdi::HBITMAP hBmp = CargarBitmap(PathImagen + u"\\" + nombre, kCargaPlano);
        const bool bLienzo = hBmp == 0;
        if (bLienzo) {
          skip([&] { hBmp = gdi::CreateCompatibleBitmap(ImgPatio.hDC(), ole::CLng(Ancho), ole::CLng(Alto)); });
        }
        const gdi::HDC hDC = NuevoDC(hBmp);
        gdi::SetBkMode(hDC, gdi::TRANSPARENT);
        // A tile put twice at one place keeps the last one.
        LiberarDC(trozo.hDC);
        trozo.hDC = hDC;
        if (bLienzo) skip([&] { Rellenar(hDC, hBmp, ImgPatio.BackColor()); });
        trozo.nAncho = 0;
        trozo.nAlto = 0;
        gdi::GetObject(hBmp, sizeof bm, &bm);
        skip([&] { trozo.nAncho = ole::CInt(static_cast<double>(bm.bmWidth)); });
        skip([&] { trozo.nAlto = ole::CInt(static_cast<double>(bm.bmHeight)); });
      });
      if (bEsImagen) break;
    }
  }

  // 6. Row heights from column 0, column widths from row 0.
  for (std::int32_t i = 0; i <= m.nTrozosI; ++i) {
    for (std::int32_t j = 0; j <= m.nTrozosJ; ++j) {
      skip([&] { m.aTrozos(i, j).nTop = ole::CInt(static_cast<double>(nAltoTotal)); });
    }
    skip([&] { nAltoTotal = nAltoTotal + static_cast<float>(m.aTrozos(i, 0).nAlto); });
  }
  for (std::int32_t j = 0; j <= m.nTrozosJ; ++j) {
    for (std::int32_t i = 0; i <= m.nTrozosI; ++i) {
      skip([&] { m.aTrozos(i, j).nLeft = ole::CInt(static_cast<double>(nAnchoTotal)); });
    }
    skip([&] { nAnchoTotal = nAnchoTotal + static_cast<float>(m.aTrozos(0, j).nAncho); });
  }

  // 7. States: the largest state digit among the unit pictures. A table of
  // types 0 and 1 only keeps state 0.
  skip([&] { m.nMaxImagen = ole::CInt(static_cast<double>(m.aInfoImagen.UBound())); });
  m.nMaxEstado = 0;
  if (m.aInfoImagen.UBound() > 1) {
    for (const ole::String& nombre : forms::Dir(PathImgTpUnidad + u"\\U*.bmp")) {
      skip([&] {
        const double e = ole::Val(ole::Mid(nombre, 4, 1));
        if (e > m.nMaxEstado) m.nMaxEstado = ole::CInt(e);
      });
    }
  }

  // 8. The type pictures of the load this one replaces go now.
  for (gdi::HDC& h : m.aDCEstado) LiberarDC(h);
  LiberarTodos(m.aDCMascara);
  LiberarTodos(m.aDCFondo);
  LiberarTodos(m.aDCMascaraInv);
  skip([&] { m.aDCEstado.ReDim(m.nMaxImagen, m.nMaxEstado); });
  skip([&] { m.aDCMascara.ReDim(m.nMaxImagen); });
  skip([&] { m.aDCFondo.ReDim(m.nMaxImagen); });
  skip([&] { m.aDCMascaraInv.ReDim(m.nMaxImagen); });

  // 9. One picture of a type: its own file when there is one, else a copy
  // of the hidden default; measured into bm.
  const CarpetaTipos carpetaTipos(PathImgTpUnidad);
  const auto cargar = [&](const ole::String& nombre, const forms::PictureBox& defecto, bool& bHallado) {
    const ole::String archivo = carpetaTipos.Buscar(nombre);
    bHallado = !archivo.empty();
    const gdi::HBITMAP hBmp = bHallado ? CargarBitmap(archivo, kCargaTipo) : CopiaDefecto(defecto);
    if (hBmp != 0) gdi::GetObject(hBmp, sizeof bm, &bm);
    return NuevoDC(hBmp);
  };
  for (std::int32_t t = 0; t <= m.nMaxImagen; ++t) {
    ole::String sCodigo;
    skip([&] { sCodigo = m.aInfoImagen(t).sCodigo; });
    bool bHallado = false;
    for (std::int32_t e = 0; e <= m.nMaxEstado; ++e) {
      skip([&] {
        const gdi::HDC hDC = cargar(u"U" + sCodigo + ole::CStr(e) + u".bmp", e == 1 ? ImgDefecto : ImgDefectoE,
                                    bHallado);
        m.aDCEstado(t, e) = hDC;
      });
    }
    bool bFondo = false;
    skip([&] {
      const gdi::HDC hDC = cargar(u"S" + sCodigo + u".bmp", ImgDefectoS, bFondo);
      m.aDCFondo(t) = hDC;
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
      const gdi::HDC hDC = cargar(u"I" + sCodigo + u".bmp", ImgDefectoMascaraInv, bHallado);
      m.aDCMascaraInv(t) = hDC;
    });
    bool bMascara = false;
    skip([&] {
      const gdi::HDC hDC = cargar(u"M" + sCodigo + u".bmp", ImgDefectoMascara, bMascara);
      m.aDCMascara(t) = hDC;
    });
    if (!bMascara) continue;
    // The legend line: the state-1 picture through the mask, then the text.
    skip([&] {
      const DatosImagen& info = m.aInfoImagen(t);
      const gdi::HDC leyenda = ImgLeyenda.hDC();
      skip([&] {
        gdi::StretchBlt(leyenda, 20, yLeyenda, info.nAncho, info.nAlto, m.aDCMascara(t), 0, 0, info.nAncho,
                        info.nAlto, gdi::SRCPAINT);
      });
      skip([&] {
        gdi::StretchBlt(leyenda, 20, yLeyenda, info.nAncho, info.nAlto, m.aDCEstado(t, 1), 0, 0, info.nAncho,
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

  // 10.
  m.sRutaTpUnidad = PathImgTpUnidad;
  m.nAnchoImagen = nAnchoTotal;
  m.nAltoImagen = nAltoTotal;

  // 11. Recompute the view for the new plan size, silently.
  skip([&] { AjustarEscala(Escala, kAjusteSilencioso, kAnclaCentro, ole::VbFalse); });

  // 12.
  bColocando = false;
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
  return static_cast<std::int32_t>(m.aTrozos(0, 0).hDC);
}

ole::Bool ImgCementerio::CargarImagenOld(const ole::String&, const ole::String&, float, float, float, float) {
  return ole::VbFalse;
}

}  // namespace marvessa
