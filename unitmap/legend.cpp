// The legend balloon: shown over the plan, just above the legend button,
// while the pointer rests on the button, and drawn by every repaint of the
// view while it shows. The button's timer waits a second, then polls.
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/user/input.h"
#include "unitmap/img_cementerio.h"

namespace marvessa {

namespace {

constexpr std::int32_t kEsperaLeyenda = 1000;
constexpr std::int32_t kSondeoLeyenda = 10;
// The balloon's tail lies this far right of its left edge, over the button.
constexpr double kColaLeyenda = 25;

}  // namespace

// Enabling the timer while it already runs leaves its countdown running: a
// pointer moving over the button does not put the balloon off, and it shows
// at the first tick that finds the cursor where it was last seen over the
// button.
void ImgCementerio::CmmLeyenda_MouseMove(std::int16_t&, std::int16_t&, float&, float&) {
  if (!bMapeado) return;
  user::GetCursorPos(&ptLeyenda);
  TimeLeyenda.SetEnabled(true);
}

void ImgCementerio::TimeLeyenda_Timer() {
  if (TimeLeyenda.Interval() != kSondeoLeyenda) TimeLeyenda.SetInterval(kSondeoLeyenda);
  gdi::POINT pt;
  user::GetCursorPos(&pt);
  if (pt.x != ptLeyenda.x || pt.y != ptLeyenda.y) {
    TimeLeyenda.SetInterval(kEsperaLeyenda);
    TimeLeyenda.SetEnabled(false);
    bLeyendaVisible = false;
    ImgPatio_Paint();
  } else if (!bLeyendaVisible) {
    bLeyendaVisible = true;
    ImgPatio_Paint();
  }
}

void ImgCementerio::PintarLeyenda() {
  // The control's pixels are the plan surface's: both lie at the same place.
  const std::int32_t x = ole::CLng(double{CmmLeyenda.Left()} - kColaLeyenda);
  const std::int32_t y = ole::CLng(double{CmmLeyenda.Top()} - double{ImgLeyenda.Height()});
  const std::int32_t W = ole::CLng(double{ImgLeyenda.Width()});
  const std::int32_t H = ole::CLng(double{ImgLeyenda.Height()});
  gdi::StretchBlt(ImgPatio.hDC(), x, y, W, H, ImgLeyendaMascara.hDC(), 0, 0, W, H, gdi::SRCPAINT);
  gdi::StretchBlt(ImgPatio.hDC(), x, y, W, H, ImgLeyenda.hDC(), 0, 0, W, H, gdi::SRCAND);
}

}  // namespace marvessa
