// Unit states: the one step that sets a unit's state and redraws it, the
// search by code, and the four text formats the host sends states in. Each
// operation repaints the view once at its end.
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr std::int32_t kAnchoRegistro = 7;  // six-character code and a state digit
constexpr std::int32_t kAnchoCodigo = 6;

// The cut padded with blanks on the right to its full width.
ole::String Registro(const ole::String& s, std::int32_t ancho, std::int32_t n) {
  ole::String r = ole::Mid(s, (n - 1) * ancho + 1, ancho);
  r.resize(static_cast<std::size_t>(ancho), u' ');
  return r;
}

std::uint8_t EstadoDeTexto(const ole::String& texto) { return ole::CByte(texto); }

}  // namespace

void ImgCementerio::CambiaEstadoUnidad(std::int32_t nIndice, std::uint8_t nEstado, bool bForzar) {
  DatosUnidad& u = aUnidades(nIndice);
  if (!bForzar && u.Estado == nEstado) return;
  u.Estado = nEstado;
  PintarUnidad(nIndice, true, true);
}

std::int32_t ImgCementerio::GetIndice(const ole::String& nUnidad) {
  if (!bMapeado) return -1;
  UltimaUnidad();  // a list never built fails here
  return aPorCodigo.Siguiente(aUnidades, nUnidad, 0);
}

void ImgCementerio::RecargarFondo() {
  // The name as the host gave it, no folder put in front: a bare name is
  // looked up in the process's current folder.
  const std::string nombre = ole::ToAnsi(sImagen);
  const gdi::HANDLE hBitmap =
      gdi::LoadImageA(0, nombre.c_str(), gdi::IMAGE_BITMAP, 0, 0, gdi::LR_LOADFROMFILE | gdi::LR_CREATEDIBSECTION);
  if (hBitmap == 0) return;
  DatosTrozo& t = Modulo().aTrozos(0, 0);
  const gdi::HDC hDC = gdi::CreateCompatibleDC(0);
  gdi::SelectObject(hDC, hBitmap);
  gdi::SetBkMode(hDC, gdi::TRANSPARENT);
  // The picture it replaces goes; size and place of the tile stay.
  t.hDC = DCPropio(hDC);
}

ole::Bool ImgCementerio::MapeaEstadosByte(ole::String& MapaEstados, ole::Bool bCargarFondo) {
  if (!bMapeado) return ole::VbFalse;
  if (bCargarFondo && !ole::Trim(sImagen).empty()) RecargarFondo();
  const std::int32_t nUltima = UltimaUnidad();
  for (std::int32_t i = 0; i <= nUltima; ++i) {
    const std::int16_t estado = ole::CInt(ole::Mid(MapaEstados, i + 1, 1));
    // Forced after a reload, so every unit is drawn again over the fresh tile.
    CambiaEstadoUnidad(i, ole::CByte(static_cast<double>(estado)), static_cast<bool>(bCargarFondo));
  }
  ImgPatio_Paint();
  return ole::Bool(nUltima >= 0);
}

ole::Bool ImgCementerio::MapeaEstadosFiltro(ole::Variant& MapaEstadosFiltro) {
  if (!bMapeado) return ole::VbFalse;
  const ole::String texto = ole::CStr(MapaEstadosFiltro);  // Null: error 94
  const std::int16_t nRegistros = ole::CInt(static_cast<double>(ole::Len(texto)) / kAnchoRegistro);
  for (std::int32_t r = 1; r <= nRegistros; ++r) {
    const ole::String registro = Registro(texto, kAnchoRegistro, r);
    // The code as a number written back: leading zeros and blanks vanish.
    const ole::String codigo = ole::CStr(ole::CSng(ole::Mid(registro, 1, kAnchoCodigo)));
    const std::int32_t nIndice = GetIndice(codigo);
    const std::int16_t estado = ole::CInt(ole::Int(ole::CDbl(ole::Mid(registro, 7, 1))));
    CambiaEstadoUnidad(nIndice, ole::CByte(static_cast<double>(estado)), false);
  }
  ImgPatio_Paint();
  return ole::Bool(nRegistros >= 1);
}

std::int16_t ImgCementerio::PonEstados(ole::String& sUnidades, std::uint8_t Estado) {
  if (!bMapeado) return 0;
  const std::int32_t nCodigos = ole::CLng(static_cast<double>(ole::Len(sUnidades)) / kAnchoCodigo);
  for (std::int32_t n = 1; n <= nCodigos; ++n) {
    CambiaEstadoUnidad(GetIndice(Registro(sUnidades, kAnchoCodigo, n)), Estado, false);
  }
  const std::int16_t resultado = nCodigos >= 1 ? 0 : 1;
  ImgPatio_Paint();
  return resultado;
}

ole::Bool ImgCementerio::CambiaEstados(const ole::String& PcUNIDAD, const ole::String& PcESTADO) {
  if (!bMapeado) return ole::VbFalse;
  const std::int32_t nUltima = UltimaUnidad();
  const std::int16_t w = ole::CInt(static_cast<double>(ole::Len(aUnidades(0).Unidad)));
  const bool bPorCodigo = !ole::Trim(PcUNIDAD).empty();
  const std::int32_t nEstados = ole::Len(PcESTADO);
  if (bPorCodigo && nEstados >= 2 && nEstados * std::int32_t{w} != ole::Len(PcUNIDAD)) return ole::VbFalse;
  if (!bPorCodigo && nEstados != nUltima + 1) return ole::VbFalse;

  if (!bPorCodigo) {
    for (std::int32_t i = 0; i <= nUltima; ++i) CambiaEstadoUnidad(i, EstadoDeTexto(ole::Mid(PcESTADO, i + 1, 1)), false);
  } else {
    // Codes of width 0 leave nothing to divide by (the list's text is not empty here).
    if (w == 0) throw ole::RuntimeError(ole::err::DivisionByZero);
    const std::int32_t nCodigos = ole::CLng(static_cast<double>(ole::Len(PcUNIDAD)) / static_cast<double>(w));
    // The search resumes after the last hit and wraps; a code no unit has
    // is skipped.
    std::int32_t p = 0;
    for (std::int32_t n = 1; n <= nCodigos; ++n) {
      const ole::String codigo = ole::Mid(PcUNIDAD, (n - 1) * w + 1, w);
      const ole::String estado = nEstados == 1 ? PcESTADO : ole::Mid(PcESTADO, n, 1);
      const std::int32_t u = aPorCodigo.Siguiente(aUnidades, codigo, p);
      if (u >= 0) {
        CambiaEstadoUnidad(u, EstadoDeTexto(estado), false);
        p = u == nUltima ? 0 : u + 1;
      }
    }
  }
  ImgPatio_Paint();
  return ole::VbTrue;
}

}  // namespace marvessa
