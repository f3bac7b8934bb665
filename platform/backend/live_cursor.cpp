/*
 * Gives the window the user layer's current cursor, telling SDL only what has changed. SyncCursor
 * compares visibility and handle with what it passed on last; for a new handle CursorFor looks in
 * a cache, or else builds a system cursor or one from the shape's bitmaps, and a plain arrow
 * stands in when that yields nothing. The cache and the last values are per thread, so SyncCursor
 * and ForgetCursors belong on the same thread, and ForgetCursors has to run before SDL video is
 * shut down.
 */
#include "platform/backend/live_cursor.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/input.h"

namespace backend::live {
namespace {

struct CursorState {
  // Owns its cursors until ForgetCursors; a null entry marks a handle that no cursor could be made
  // for.
  std::map<user::HCURSOR, SDL_Cursor*> made;
  SDL_Cursor* arrow = nullptr;
  user::HCURSOR current = 0;
  // Tells "nothing synced yet" from a current handle of 0; without it a first sync with handle 0
  // would look unchanged and set no arrow.
  bool haveCurrent = false;
  // Starts at -1, which is neither SDL_ENABLE nor SDL_DISABLE, so the first sync does call
  // SDL_ShowCursor.
  int shown = -1;  // what SDL was told last
};

thread_local CursorState cursors;

SDL_SystemCursor SystemCursorOf(std::uint32_t id) {
  switch (id) {
    case user::IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case user::IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case user::IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case user::IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case user::IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case user::IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case user::IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case user::IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case user::IDC_NO: return SDL_SYSTEM_CURSOR_NO;
    case user::IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    case user::IDC_APPSTARTING: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The pixels of a bitmap through a memory device context, top-down.
std::vector<gdi::COLORREF> ReadBitmap(gdi::HBITMAP bitmap, std::int32_t& width, std::int32_t& height) {
  gdi::BITMAP info;
  if (gdi::GetObject(bitmap, sizeof info, &info) == 0) return {};
  width = info.bmWidth;
  height = info.bmHeight;
  std::vector<gdi::COLORREF> pixels;
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, bitmap);
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) pixels.push_back(gdi::GetPixel(dc, x, y));
  // The caller's bitmap is taken out of the context before the context is deleted.
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  return pixels;
}

// A colour cursor where the mask is white is see-through; a cursor without
// a colour bitmap has a mask of double height, the AND half over the XOR
// half, and its inverting pixels show black.
SDL_Cursor* MakeCustomCursor(const user::CursorShape& shape) {
  std::int32_t maskWidth = 0, maskHeight = 0;
  const std::vector<gdi::COLORREF> mask = ReadBitmap(shape.mask, maskWidth, maskHeight);
  std::int32_t width = maskWidth, height = maskHeight;
  std::vector<gdi::COLORREF> colour;
  if (shape.color) {
    colour = ReadBitmap(shape.color, width, height);
  } else {
    // A 32 by 64 mask makes a 32 by 32 cursor.
    height = maskHeight / 2;
  }
  // Also stops a mask-only cursor whose mask could not be read, as its size is still 0.
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const auto maskAt = [&](std::int32_t x, std::int32_t y) {
    // Pixels beyond the mask count as black, so a colour cursor with a smaller mask is opaque
    // there.
    return x < maskWidth && y < maskHeight && (mask[static_cast<std::size_t>(y * maskWidth + x)] & 0xFFFFFF) != 0;
  };
  for (std::int32_t y = 0; y < height; ++y) {
    // Rows are found by pitch, in bytes, because SDL may pad them beyond width * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint32_t argb = 0;
      if (shape.color) {
        const gdi::COLORREF c = colour[static_cast<std::size_t>(y * width + x)];
        if (!maskAt(x, y)) argb = 0xFF000000u | gdi::PixelFromColor(c);
      } else {
        // AND 0 gives black or, with XOR 1, white; AND 1 with XOR 0 leaves argb at 0, fully
        // transparent. In a 32 by 64 mask the XOR bit of row 5 is in row 37.
        const bool andBit = maskAt(x, y), xorBit = maskAt(x, y + height);
        if (!andBit) argb = xorBit ? 0xFFFFFFFFu : 0xFF000000u;
        else if (xorBit) argb = 0xFF000000u;
      }
      row[x] = argb;
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, static_cast<int>(shape.hotSpot.x), static_cast<int>(shape.hotSpot.y));
  SDL_FreeSurface(surface);
  return cursor;
}

SDL_Cursor* CursorFor(user::HCURSOR handle) {
  if (const auto found = cursors.made.find(handle); found != cursors.made.end()) return found->second;
  const user::CursorShape shape = user::DescribeCursor(handle);
  SDL_Cursor* cursor = nullptr;
  if (shape.valid) {
    cursor = shape.standardId != 0 ? SDL_CreateSystemCursor(SystemCursorOf(shape.standardId))
                                   : MakeCustomCursor(shape);
  }
  // A failure is stored as well, so the same handle is not tried again at each change of cursor.
  cursors.made.emplace(handle, cursor);
  return cursor;
}

}  // namespace

void SyncCursor() {
  const int shown = user::IsCursorShown() ? SDL_ENABLE : SDL_DISABLE;
  if (shown != cursors.shown) {
    SDL_ShowCursor(shown);
    cursors.shown = shown;
  }
  const user::HCURSOR handle = user::GetCursor();
  if (cursors.haveCurrent && handle == cursors.current) return;
  cursors.current = handle;
  cursors.haveCurrent = true;
  SDL_Cursor* cursor = handle ? CursorFor(handle) : nullptr;
  if (!cursor) {
    if (!cursors.arrow) cursors.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursor = cursors.arrow;
  }
  if (cursor) SDL_SetCursor(cursor);
}

void ForgetCursors() {
  for (auto& [handle, cursor] : cursors.made)
    if (cursor) SDL_FreeCursor(cursor);
  if (cursors.arrow) SDL_FreeCursor(cursors.arrow);
  // Back to the starting values, so the next sync sends both visibility and shape to SDL again.
  cursors = CursorState{};
}

}  // namespace backend::live
