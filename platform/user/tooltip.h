#pragma once
// The common tooltip window class "tooltips_class32": a balloon that shows
// the text of a tool (a window, or a rectangle of one) when the pointer
// rests on it.
//
// - Tools come from TTM_ADDTOOLA; a window may be registered many times and
//   the balloon shows the title and text of the latest registration that
//   holds the pointer.
//   TTF_SUBCLASS tools have their window subclassed: its mouse messages are
//   relayed to the balloon as TTM_RELAYEVENT sent to the balloon's current
//   window procedure (so a procedure that replaced the balloon's sees them).
//   One registered while the pointer rests on its window gets such a move
//   at the pointer's place, posted, as if the pointer had just come onto it.
// - Relayed mouse moves over a tool start the initial-delay timer; it fires
//   as WM_TIMER to the balloon's own window (identifier kTooltipInitialTimer)
//   and shows the balloon when the pointer is still on the tool and the tool
//   has text (else the next move starts over); the auto-pop timer
//   (kTooltipAutoPopTimer) then hides it, and every relayed move within the
//   tool starts its count again. While the tip shows, a check timer
//   (kTooltipCheckTimer, at the reshow delay) looks where the pointer is:
//   off the tools it hides the tip, on a later registration for the window
//   it shows that one instead. Presses and releases hide it, and so do moves
//   off the tools; a move to another tool window starts over.
// - The balloon is a hidden top-level popup owned by its parent's top-level
//   window, which the pointer passes through. Shown, it lies below the
//   pointer (TTF_CENTERTIP: centred below the tool) and draws a rounded box
//   with the title line (bold, after an icon mark) and the text wrapped at the
//   maximum width into its window's pixels.
#include <cstdint>
#include <string>

#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace user {

constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_BALLOON = 0x40;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;

constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;     // 0x403
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;         // 0x404
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;       // 0x407
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;   // 0x413
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20; // 0x414
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;    // 0x415
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;  // 0x418
constexpr UINT TTM_SETTITLEA = WM_USER + 32;       // 0x420

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

constexpr std::uintptr_t kTooltipInitialTimer = 1;
constexpr std::uintptr_t kTooltipAutoPopTimer = 2;
constexpr std::uintptr_t kTooltipCheckTimer = 3;

// The tool record of TTM_ADDTOOLA (ANSI text), passed by address in lParam.
// cbSize is at least 40. With TTF_IDISHWND, uId is the tool window and the
// tool is its whole client area; otherwise the tool is rect in hwnd.
struct TOOLINFO {
  UINT cbSize = 40;
  UINT uFlags = 0;
  HWND hwnd = 0;
  std::uintptr_t uId = 0;
  RECT rect{};
  HINSTANCE hinst = 0;
  const char* lpszText = nullptr;
  LPARAM lParam = 0;
};

// Registers the common control classes (the tooltip class).
void InitCommonControls();

// What a balloon holds and shows, for tests.
struct TooltipView {
  bool visible = false;
  std::string title;  // of the balloon (TTM_SETTITLEA), ANSI
  std::string text;   // of the tool shown, or else of the latest tool, ANSI
  int icon = 0;       // 0 none, 1 information, 2 warning, 3 error
  COLORREF backColor = 0;  // as given, high byte included
  COLORREF textColor = 0;
  std::int32_t maxWidth = -1;
  std::int32_t initialDelay = 0, autoPopDelay = 0, reshowDelay = 0;
  std::size_t tools = 0;
  gdi::HFONT font = 0;
};
bool InspectTooltip(HWND balloon, TooltipView* view);

}  // namespace user
