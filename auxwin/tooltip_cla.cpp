/*
 * Wraps a balloon window of the common tooltip class for scripting hosts, which reach the members
 * through the table built in dispatchInterface. Width and colours are kept in the object and sent
 * to the window by Create, while the delays are held by the window alone and so are set after
 * Create. AddControl then registers a control's window as a tool with its text. The font handle
 * belongs to the object and is replaced by SetFont, or released by Create and Destroy.
 */
#include "auxwin/tooltip_cla.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/forms/color.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/ole/interface_builder.h"
#include "platform/ole/invoke.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/tooltip.h"
#include "platform/user/window.h"

namespace marvessa {

namespace {

constexpr ole::Guid kIidTooltipCla = ole::Guid::From("{7B5C2CF1-3C6B-4AC7-A1CD-1B00335C12DE}");

constexpr std::int32_t kBackColorDefecto = forms::vbButtonFace;
// Colours are ordered blue, green, red from the high byte down, so this is red 255, green 255,
// blue 128, a pale yellow.
constexpr std::int32_t kForeColorDefecto = 0x0080FFFF;
constexpr std::int32_t kMaxTiempo = 32767;

// a * b / c rounded to nearest, as the system's MulDiv.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  // The product is taken in 64 bits, so two large 32-bit factors cannot overflow it.
  const std::int64_t p = std::int64_t{a} * b;
  const std::int64_t d = std::abs(std::int64_t{c});
  // Adding half the divisor rounds to nearest: 10 points at 96 dpi give 960, plus 36 is 996, and
  // 996 / 72 is 13. Working on magnitudes and putting the sign back below rounds halves away from
  // zero, so -3 / 2 gives -2.
  const std::int64_t q = (std::abs(p) + d / 2) / d;
  if ((p < 0) != (c < 0)) return static_cast<std::int32_t>(-q);
  return static_cast<std::int32_t>(q);
}

// The character set of the system's default ANSI code page. The platform
// stands in for a Western system: code page 1252, the ANSI character set.
std::uint8_t JuegoCaracteresSistema() {
  constexpr int kCodePageSistema = 1252;
  struct Par {
    int codePage;
    std::uint8_t charset;
  };
  constexpr Par kTabla[] = {{1252, 0},   {932, 128},  {949, 129},  {936, 134},  {950, 136},  {1253, 161}, {1254, 162},
                            {1258, 163}, {1255, 177}, {1256, 178}, {1257, 186}, {1251, 204}, {874, 222},  {1250, 238}};
  for (const Par& p : kTabla) {
    if (p.codePage == kCodePageSistema) return p.charset;
  }
  // Reached only for a code page without a row in the table; 1252 matches the first row.
  return 0;
}

// Clamps in place to 0..32767, so the setters' by-reference argument itself changes: 40000 becomes
// 32767 and -5 becomes 0.
void Limitar(std::int32_t& v) {
  if (v > kMaxTiempo) v = kMaxTiempo;
  if (v < 0) v = 0;
}

}  // namespace

TooltipCla::TooltipCla() {
  // Registers the tooltip window class, which has to exist before Create asks for a window of it.
  user::InitCommonControls();
  MaxWidth_ = 300;
  ColoresPorDefecto();
}

TooltipCla::~TooltipCla() {
  // Skipped when neither handle is held, as after an explicit Destroy.
  if (hWndToolTip != 0 || hFont != 0) Destroy();
}

// Runs at construction and at the end of each Create, so colours set by the host apply to one
// Create only and must be set again before the next.
void TooltipCla::ColoresPorDefecto() {
  BackColor_ = kBackColorDefecto;
  ForeColor_ = kForeColorDefecto;
}

void TooltipCla::SetMaxWidth(std::int32_t& value) {
  // Kept as well as sent: a width set before there is a window reaches it later, through Create.
  MaxWidth_ = value;
  user::SendMessageA(hWndToolTip, user::TTM_SETMAXTIPWIDTH, 0, MaxWidth_);
}

std::int32_t TooltipCla::VisibleTime() const {
  // Asks the window, in milliseconds, as the object keeps no copy of the delay.
  return static_cast<std::int32_t>(user::SendMessageA(hWndToolTip, user::TTM_GETDELAYTIME, user::TTDT_AUTOPOP, 0));
}

void TooltipCla::SetVisibleTime(std::int32_t& value) {
  Limitar(value);
  user::SendMessageA(hWndToolTip, user::TTM_SETDELAYTIME, user::TTDT_AUTOPOP, value);
}

std::int32_t TooltipCla::DelayTime() const {
  return static_cast<std::int32_t>(user::SendMessageA(hWndToolTip, user::TTM_GETDELAYTIME, user::TTDT_INITIAL, 0));
}

void TooltipCla::SetDelayTime(std::int32_t& value) {
  Limitar(value);
  user::SendMessageA(hWndToolTip, user::TTM_SETDELAYTIME, user::TTDT_INITIAL, value);
}

void TooltipCla::SetFont(ole::ObjectPtr& font) {
  if (!font) return;
  // The numbers are the standard font object's member ids: 0 name, 2 size, 4 italic, 5 underline,
  // 6 strikethrough, 7 weight. Everything is read before any handle changes, so a failing read
  // leaves the current font in place.
  const ole::Variant size = ole::Invoke(font, ole::DispId{2}, ole::Kind::Get);
  const ole::Bool italic = ole::CBool(ole::Invoke(font, ole::DispId{4}, ole::Kind::Get));
  const ole::Bool underline = ole::CBool(ole::Invoke(font, ole::DispId{5}, ole::Kind::Get));
  const ole::Bool strike = ole::CBool(ole::Invoke(font, ole::DispId{6}, ole::Kind::Get));
  const std::int16_t weight = ole::CInt(ole::Invoke(font, ole::DispId{7}, ole::Kind::Get));
  const ole::String name = ole::CStr(ole::Invoke(font, ole::DispId{0}, ole::Kind::Get));

  // The size becomes whole points first, so 8.25 counts as 8.
  const std::int32_t points = ole::CLng(size);
  const gdi::HDC dc = user::GetDC(hWndToolTip);
  const std::int32_t ppp = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY);
  user::ReleaseDC(hWndToolTip, dc);

  gdi::LOGFONT lf;
  // A negative height asks for the character height without internal leading. With 8 points at 96
  // dpi, 768 / 72 rounds to 11 and the height is -11.
  lf.lfHeight = -MulDiv(points, ppp, 72);
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strike ? 1 : 0;
  lf.lfCharSet = JuegoCaracteresSistema();
  const std::string face = ole::ToAnsi(name);
  // copy adds no terminator, so the limit leaves the last byte of the array untouched.
  face.copy(lf.lfFaceName, sizeof(lf.lfFaceName) - 1);
  const gdi::HFONT nueva = gdi::CreateFontIndirectA(&lf);

  // The window gets the new font before the old one is deleted, so it never holds a deleted
  // handle.
  user::SendMessageA(hWndToolTip, user::WM_SETFONT, nueva, 1);
  if (hFont != 0) gdi::DeleteObject(hFont);
  hFont = nueva;
}

// A window of an earlier Create is left as it is, never destroyed by this
// object again. A font made earlier went to that window only: it is deleted
// now rather than left with no owner.
void TooltipCla::Create(std::int32_t& lngHwndParent) {
  if (hFont != 0) gdi::DeleteObject(hFont);
  hFont = 0;
  std::int32_t datos = 0;
  hWndToolTip = user::CreateWindowExA(0, user::TOOLTIPS_CLASS, nullptr,
                                      user::TTS_ALWAYSTIP | user::TTS_NOPREFIX | user::TTS_BALLOON, user::CW_USEDEFAULT,
                                      user::CW_USEDEFAULT, user::CW_USEDEFAULT, user::CW_USEDEFAULT,
                                      static_cast<user::HWND>(lngHwndParent), 0, 0, &datos);
  // A new window knows nothing of the values set earlier, so the kept width and colours are sent
  // here.
  user::SendMessageA(hWndToolTip, user::TTM_SETMAXTIPWIDTH, 0, MaxWidth_);
  user::SendMessageA(hWndToolTip, user::TTM_SETTIPBKCOLOR, static_cast<std::uint32_t>(BackColor_), 0);
  user::SendMessageA(hWndToolTip, user::TTM_SETTIPTEXTCOLOR, static_cast<std::uint32_t>(ForeColor_), 0);
  ColoresPorDefecto();
}

// Keeps no handle afterwards, so that a second Destroy, or a restore of the
// window procedure after it, reaches no other window or font.
void TooltipCla::Destroy() {
  // The window goes first, since it may still be using the font deleted next.
  user::DestroyWindow(hWndToolTip);
  if (hFont != 0) gdi::DeleteObject(hFont);
  hWndToolTip = 0;
  hFont = 0;
}

void TooltipCla::AddControl(const ole::ObjectPtr& ctlTool, const ole::String& PcTexto, const ole::String& PcTitulo,
                            std::int16_t PnIcon, ole::Bool blnCenterTip) {
  if (!ctlTool) throw ole::RuntimeError(ole::err::ObjectNotSet);
  // The tool is any object with an hwnd property; its window handle serves below as both owner and
  // tool id.
  const auto hwndTool = static_cast<user::HWND>(ole::CLng(ole::GetProperty(ctlTool, "hwnd")));
  user::RECT rect{};
  user::GetClientRect(hwndTool, &rect);
  const std::string texto = ole::ToAnsi(PcTexto);
  user::TOOLINFO ti;
  ti.cbSize = 40;
  // With TTF_IDISHWND the id is a window handle and the whole window is the tool. TTF_SUBCLASS
  // lets the tooltip watch that window's mouse messages itself, so the host need not relay them.
  ti.uFlags = user::TTF_IDISHWND | user::TTF_SUBCLASS | (blnCenterTip ? user::TTF_CENTERTIP : 0u);
  ti.hwnd = hwndTool;
  ti.uId = hwndTool;
  ti.rect = rect;
  ti.hinst = 0;
  // Points into the local string, which lives until the message has been handled.
  ti.lpszText = texto.c_str();
  user::SendMessageA(hWndToolTip, user::TTM_ADDTOOLA, 0, reinterpret_cast<user::LPARAM>(&ti));
  // Title and icon belong to the balloon window, not to one tool: the last non-empty title shows
  // for every tool, and an empty one leaves title and icon as they were.
  if (!PcTitulo.empty()) {
    const std::string titulo = ole::ToAnsi(PcTitulo);
    // Going through 16 unsigned bits prevents sign extension: -1 is sent as 65535.
    user::SendMessageA(hWndToolTip, user::TTM_SETTITLEA, static_cast<user::WPARAM>(static_cast<std::uint16_t>(PnIcon)),
                       reinterpret_cast<user::LPARAM>(titulo.c_str()));
  }
}

const ole::Interface& TooltipCla::dispatchInterface() const {
  using C = TooltipCla;
  using ole::P;
  // Built once, on the first call, and shared by all instances.
  static const ole::Interface face = [] {
    ole::InterfaceBuilder<C> b("_TooltipCla", kIidTooltipCla);
    // Hosts may bind by these ids as well as by name, so both must stay stable. Parameter names
    // follow the order of the C++ parameters, and the opt values fill in arguments the caller
    // omits.
    b.method("llamada", 0x60030007, &C::llamada)
        .get("hwnd", 0x68030006, &C::hwnd)
        .property("BackColor", 0x68030005, &C::BackColor, &C::SetBackColor)
        .property("ForeColor", 0x68030004, &C::ForeColor, &C::SetForeColor)
        .property("MaxWidth", 0x68030003, &C::MaxWidth, &C::SetMaxWidth)
        .property("VisibleTime", 0x68030002, &C::VisibleTime, &C::SetVisibleTime)
        .property("DelayTime", 0x68030001, &C::DelayTime, &C::SetDelayTime)
        .putref("Font", 0x68030000, &C::SetFont)
        .method("Create", 0x60030009, &C::Create, {P("lngHwndParent")})
        .method("Destroy", 0x6003000A, &C::Destroy)
        .method("AddControl", 0x6003000B, &C::AddControl,
                {P("ctlTool"), P("PcTexto"), P("PcTitulo").opt(u""), P("PnIcon").opt(std::int16_t{1}),
                 P("blnCenterTip").opt(ole::VbFalse)});
    return b.build();
  }();
  return face;
}

}  // namespace marvessa
