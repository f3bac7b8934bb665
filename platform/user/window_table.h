#pragma once
// The per-thread window table behind window.h. Internal to the windowing
// layer. Records stay at one address until their window is destroyed, but
// any call into a window procedure may destroy windows: look a handle up
// again after every such call.
#include <memory>
#include <string>
#include <vector>

#include "platform/user/types.h"

namespace user::detail {

struct WindowClass {
  std::string name;
  UINT style = 0;
  LONG procToken = 0;
  HCURSOR cursor = 0;
  gdi::HBRUSH background = 0;
  bool pointerTransparent = false;  // WindowFromPoint looks through it
};

struct Window {
  HWND handle = 0;
  std::shared_ptr<const WindowClass> windowClass;
  LONG procToken = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG userData = 0;
  HMENU id = 0;
  std::string text;

  HWND parent = 0;             // the desktop for top-level windows
  HWND owner = 0;              // top-level windows only
  std::vector<HWND> children;  // bottom to top
  RECT rect{};                 // parent client coordinates (screen for top-level)
  bool visible = false;
  bool destroying = false;

  // Painting: the part of the client area waiting for WM_PAINT.
  bool needsPaint = false;
  bool erase = false;
  RECT update{};
  std::uint64_t beginPaints = 0;

  gdi::HBITMAP backing = 0;  // the window's pixels, client size

  // Where the window shows on screen, as one flag per pixel of a
  // shapeWidth-wide grid from its top-left corner; what lies outside the
  // grid or is not flagged shows what is beneath. Empty: the whole window.
  std::int32_t shapeWidth = 0;
  std::vector<std::uint8_t> shape;
};

Window* LookupWindow(HWND hwnd);
Window& DesktopWindow();

// The window's client origin on the screen.
POINT ClientOrigin(const Window& window);
RECT ScreenRect(const Window& window);
bool IsDescendantOrSelf(HWND ancestor, HWND hwnd);

// Registers a class the platform itself provides (the tooltip class).
void RegisterSystemClass(WindowClass windowClass);

}  // namespace user::detail
