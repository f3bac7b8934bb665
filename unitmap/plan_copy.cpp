#include "unitmap/plan_copy.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ole/convert.h"
#include "unitmap/bas_unidad.h"

namespace marvessa {

namespace {

gdi::RECT RectanguloTrozo(const DatosTrozo& t) {
  return gdi::RECT{t.nLeft, t.nTop, t.nLeft + t.nAncho, t.nTop + t.nAlto};
}

gdi::RECT Interseccion(const gdi::RECT& a, const gdi::RECT& b) {
  gdi::RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) r = gdi::RECT{0, 0, 0, 0};
  return r;
}

bool Vacio(const gdi::RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool Iguales(const gdi::RECT& a, const gdi::RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The pixels a rectangle of `size` from `start` covers: a negative size
// mirrors and covers start + size + 1 to start.
void Cubre(std::int64_t start, std::int64_t size, std::int64_t& desde, std::int64_t& hasta) {
  desde = size < 0 ? start + size + 1 : start;
  hasta = desde + std::llabs(size);
}

std::int32_t Ajustar(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void CopiarDelPlano(gdi::HDC destino, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                    std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, gdi::COLORREF colorHueco) {
  const BasUnidad& m = Modulo();
  const DatosTrozo& primero = m.aTrozos(0, 0);

  std::int64_t x0, x1, y0, y1;
  Cubre(sx, sw, x0, x1);
  Cubre(sy, sh, y0, y1);
  const gdi::RECT plano{0, 0, ole::CLng(m.nAnchoImagen), ole::CLng(m.nAltoImagen)};
  const gdi::RECT pedido{Ajustar(x0), Ajustar(y0), Ajustar(x1), Ajustar(y1)};
  const gdi::RECT leido = Interseccion(pedido, plano);

  // The tiles that show in the rectangle, in painting order: a later one
  // covers an earlier where they overlap.
  const DatosTrozo* solo = nullptr;
  int encontrados = 0;
  for (std::int32_t i = 0; i <= m.aTrozos.UBound1(); ++i) {
    for (std::int32_t j = 0; j <= m.aTrozos.UBound2(); ++j) {
      const DatosTrozo& t = m.aTrozos(i, j);
      if (t.hDC.get() == 0 || Vacio(Interseccion(RectanguloTrozo(t), leido))) continue;
      solo = &t;
      ++encontrados;
    }
  }
  if (Vacio(leido) || encontrados == 0) solo = &primero;
  const bool directo = Vacio(leido) || encontrados == 0 ||
                       (encontrados == 1 && Iguales(Interseccion(RectanguloTrozo(*solo), pedido), leido));
  if (directo) {
    gdi::StretchBlt(destino, x, y, w, h, solo->hDC.get(), sx - solo->nLeft, sy - solo->nTop, sw, sh, gdi::SRCCOPY);
    return;
  }

  const std::int32_t ancho = leido.right - leido.left, alto = leido.bottom - leido.top;
  const gdi::HDC junto = gdi::CreateCompatibleDC(0);
  const gdi::HBITMAP lienzo = gdi::CreateBitmap(ancho, alto, 1, 32, nullptr);
  const gdi::HGDIOBJ previo = gdi::SelectObject(junto, lienzo);
  const gdi::HBRUSH hueco = gdi::CreateSolidBrush(colorHueco);
  gdi::FillRect(junto, gdi::RECT{0, 0, ancho, alto}, hueco);
  gdi::DeleteObject(hueco);
  for (std::int32_t i = 0; i <= m.aTrozos.UBound1(); ++i) {
    for (std::int32_t j = 0; j <= m.aTrozos.UBound2(); ++j) {
      const DatosTrozo& t = m.aTrozos(i, j);
      const gdi::RECT parte = Interseccion(RectanguloTrozo(t), leido);
      if (t.hDC.get() == 0 || Vacio(parte)) continue;
      gdi::BitBlt(junto, parte.left - leido.left, parte.top - leido.top, parte.right - parte.left,
                  parte.bottom - parte.top, t.hDC.get(), parte.left - t.nLeft, parte.top - t.nTop, gdi::SRCCOPY);
    }
  }
  gdi::StretchBlt(destino, x, y, w, h, junto, sx - leido.left, sy - leido.top, sw, sh, gdi::SRCCOPY);
  gdi::SelectObject(junto, previo);
  gdi::DeleteDC(junto);
  gdi::DeleteObject(lienzo);
}

}  // namespace marvessa
