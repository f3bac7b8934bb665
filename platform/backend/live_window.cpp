/*
 * Keeps an SDL window in step with the composed screen and turns SDL events into injected input.
 * Start opens the window and presents once; each Pump then syncs the cursor, presents when due,
 * waits, and passes what came to Handle until the queue is empty. Present uploads the screen only
 * when it differs from the copy kept in the shared state or the window was touched. A close
 * request merely clears a flag that makes Pump return false; the SDL objects live until Stop.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/backend/live.h"
#include "platform/backend/live_cursor.h"
#include "platform/backend/live_keys.h"
#include "platform/ole/string.h"
#include "platform/user/clock.h"
#include "platform/user/input.h"
#include "platform/user/reset.h"
#include "platform/user/screen.h"

namespace backend::live {
namespace {

// Composing the whole screen for every yield of a busy loop would cost
// more than it shows: between waits the window is refreshed at this pace.
constexpr std::uint64_t kFrameMs = 15;
// The longest single wait, so that a window change made without input
// (nothing here does that, but a stray one costs little) still shows.
constexpr int kLongestWaitMs = 250;

struct Live {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::int32_t width = 0, height = 0;  // of the texture and the window
  // The pixels last uploaded, rows packed without padding; Present compares the new screen with
  // them.
  std::vector<std::uint32_t> shown;
  // Set by a window event or a new texture: the next Present then draws even if no pixel changed.
  bool exposed = true;
  bool open = false;
  bool skipText = false;  // the text of a key the input path types itself
  std::uint64_t lastPresent = 0;
};

// Each thread has its own copy, so a window must be pumped, presented and stopped on the thread
// that started it.
thread_local Live live;

// The window lies inside the display that holds it, frame included, and is
// no larger: a screen bigger than the display shows scaled down to fit (the
// renderer's logical size maps the pointer back to screen pixels).
void Place(std::int32_t width, std::int32_t height) {
  SDL_Rect bounds;
  const int display = std::max(SDL_GetWindowDisplayIndex(live.window), 0);
  if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    SDL_SetWindowSize(live.window, width, height);
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(live.window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  const int roomW = std::max(bounds.w - left - right, 1), roomH = std::max(bounds.h - top - bottom, 1);
  // A 1024x768 screen with room for 1000x600 gets min(1, 0.977, 0.781), which makes an 800x600
  // window. The 1.0 keeps a small screen from being enlarged.
  const double scale = std::min({1.0, static_cast<double>(roomW) / width, static_cast<double>(roomH) / height});
  const int w = std::clamp(static_cast<int>(std::lround(width * scale)), 1, roomW);
  const int h = std::clamp(static_cast<int>(std::lround(height * scale)), 1, roomH);
  SDL_SetWindowSize(live.window, w, h);
  SDL_RenderSetLogicalSize(live.renderer, width, height);
  int x = 0, y = 0;
  SDL_GetWindowPosition(live.window, &x, &y);
  // The position is that of the client area, so the lower bound leaves space for the left border.
  // Since w is at most roomW, the upper bound is never below the lower one, as std::clamp
  // requires.
  x = std::clamp(x, bounds.x + left, bounds.x + left + roomW - w);
  y = std::clamp(y, bounds.y + top, bounds.y + top + roomH - h);
  SDL_SetWindowPosition(live.window, x, y);
}

// Does nothing when the size is unchanged. Otherwise it replaces the texture and drops the old
// pixels, which no longer match in size. After a failed creation the null texture makes the next
// call try again.
bool Fit(std::int32_t width, std::int32_t height) {
  if (live.texture && width == live.width && height == live.height) return true;
  if (live.texture) SDL_DestroyTexture(live.texture);
  live.texture = SDL_CreateTexture(live.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  live.width = width;
  live.height = height;
  live.shown.clear();
  live.exposed = true;
  Place(width, height);
  return live.texture != nullptr;
}

user::MouseButton ButtonOf(std::uint8_t sdlButton) {
  if (sdlButton == SDL_BUTTON_RIGHT) return user::MouseButton::Right;
  if (sdlButton == SDL_BUTTON_MIDDLE) return user::MouseButton::Middle;
  return user::MouseButton::Left;
}

// Skips a move to where the pointer already is, so a press in place brings no extra move.
void MoveTo(std::int32_t x, std::int32_t y) {
  user::POINT at;
  user::GetCursorPos(&at);
  if (at.x != x || at.y != y) user::InjectPointerMove(user::POINT{x, y});
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      live.open = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) live.open = false;
      live.exposed = true;
      break;
    case SDL_MOUSEMOTION:
      MoveTo(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
          e.button.button != SDL_BUTTON_MIDDLE)
        break;
      // The move goes in first, so that the press or release finds the pointer at its point.
      MoveTo(e.button.x, e.button.y);
      const user::POINT at{e.button.x, e.button.y};
      const user::MouseButton button = ButtonOf(e.button.button);
      // The second press of a double click is the double-click message.
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2 && e.button.clicks % 2 == 0) {
        // SDL numbers the presses of a quick run, and the even ones come here: of four, the first
        // and third are plain presses, the second and fourth double clicks. Releases take the
        // other branch.
        user::InjectDoubleClick(button, at);
      } else {
        user::InjectButton(button, e.type == SDL_MOUSEBUTTONDOWN, at);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const int key = VirtualKeyOf(e.key.keysym.sym)) {
        user::InjectKey(key, e.type == SDL_KEYDOWN);
        // The key press comes before its text event. Each mapped press sets the flag afresh, so
        // one left by a press that brought no text does not outlast the next such press.
        if (e.type == SDL_KEYDOWN) live.skipText = KeyTypesItsCharacter(key);
      }
      break;
    case SDL_TEXTINPUT:
      if (std::exchange(live.skipText, false)) break;
      for (const char16_t c : ole::FromUtf8(e.text.text)) user::InjectCharacter(c);
      break;
    default:
      break;
  }
}

}  // namespace

bool Start(std::int32_t width, std::int32_t height, std::string* error) {
  user::ResetThreadState();
  user::UseRealClock();
  user::SetScreenSize(width, height);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // SDL reads this hint when a texture is created, so it must be set before Fit makes one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // for a screen shown scaled down
  live.window = SDL_CreateWindow("control-host", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                 SDL_WINDOW_SHOWN);
  if (live.window) live.renderer = SDL_CreateRenderer(live.window, -1, 0);
  // Falls back to software rendering when SDL finds no other renderer for the window.
  if (live.window && !live.renderer) live.renderer = SDL_CreateRenderer(live.window, -1, SDL_RENDERER_SOFTWARE);
  if (!live.renderer || !Fit(width, height)) {
    // The message is read before Stop, whose own SDL calls could replace it.
    if (error) *error = SDL_GetError();
    Stop();
    return false;
  }
  SDL_StartTextInput();
  live.open = true;
  Present();
  return true;
}

// Frees things before what they depend on: the texture before its renderer, the renderer before
// its window, the video subsystem last. The checks let it clean up a Start that failed halfway.
void Stop() {
  ForgetCursors();
  if (live.texture) SDL_DestroyTexture(live.texture);
  if (live.renderer) SDL_DestroyRenderer(live.renderer);
  if (live.window) SDL_DestroyWindow(live.window);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  live = Live{};
}


// Without a window both rectangles stay zero; the display's stays zero too when SDL cannot tell
// its bounds.
Placement WindowPlacement() {
  Placement out;
  if (!live.window) return out;
  SDL_GetWindowPosition(live.window, &out.window.left, &out.window.top);
  int w = 0, h = 0;
  SDL_GetWindowSize(live.window, &w, &h);
  out.window.right = out.window.left + w;
  out.window.bottom = out.window.top + h;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(live.window), 0), &bounds) == 0) {
    out.display = user::RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
  }
  return out;
}

void Present() {
  if (!live.renderer) return;
  // Taken before the comparison, so a call that finds nothing new also holds off the next
  // busy-loop refresh.
  live.lastPresent = SDL_GetTicks64();
  const user::SIZE size = user::GetScreenSize();
  if (!Fit(size.cx, size.cy)) return;
  const gdi::SurfaceView screen = user::ComposeScreen();
  const std::size_t count = static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height);
  // The size test guards the row comparison below, which would otherwise read past the end of the
  // stored pixels.
  bool same = !live.exposed && live.shown.size() == count;
  for (std::int32_t y = 0; same && y < screen.height; ++y)
    same = std::equal(screen.row(y), screen.row(y) + screen.width,
                      live.shown.begin() + static_cast<std::ptrdiff_t>(y) * screen.width);
  if (same) return;
  live.shown.resize(count);
  for (std::int32_t y = 0; y < screen.height; ++y)
    std::copy_n(screen.row(y), screen.width, live.shown.begin() + static_cast<std::ptrdiff_t>(y) * screen.width);
  live.exposed = false;
  // The pitch is in bytes: four for each pixel of a packed row.
  SDL_UpdateTexture(live.texture, nullptr, live.shown.data(), screen.width * 4);
  SDL_RenderClear(live.renderer);
  SDL_RenderCopy(live.renderer, live.texture, nullptr, nullptr);
  SDL_RenderPresent(live.renderer);
}

bool Pump(std::int64_t waitMs) {
  if (!live.open) return false;
  SyncCursor();
  // A caller about to wait gets the current picture first, whatever the pace; only polling calls
  // with 0 are held to it.
  if (waitMs != 0 || SDL_GetTicks64() - live.lastPresent >= kFrameMs) Present();
  SDL_Event e;
  bool got = false;
  if (waitMs == 0) {
    got = SDL_PollEvent(&e) != 0;
  } else {
    // A wait of 1000 is cut to 250, and so is -1. Pump can therefore return true with no input and
    // before the time is up, and the caller has to call again.
    const std::int64_t limit = waitMs < 0 ? kLongestWaitMs : std::min<std::int64_t>(waitMs, kLongestWaitMs);
    got = SDL_WaitEventTimeout(&e, static_cast<int>(limit)) != 0;
  }
  while (got) {
    Handle(e);
    got = SDL_PollEvent(&e) != 0;
  }
  return live.open;
}

// The result has the renderer's output size, which is smaller than the screen when that is shown
// scaled down. It is empty without a renderer or when reading fails.
WindowPixels ReadWindowPixels() {
  WindowPixels out;
  if (!live.renderer) return out;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(live.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // What is drawn but not yet presented is what the window shows next.
  SDL_RenderClear(live.renderer);
  // The frame is drawn anew and read before presenting, because SDL does not keep the back
  // buffer's content after a present.
  SDL_RenderCopy(live.renderer, live.texture, nullptr, nullptr);
  const bool read =
      SDL_RenderReadPixels(live.renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.pixels.data(), w * 4) == 0;
  SDL_RenderPresent(live.renderer);
  if (!read) return WindowPixels{};
  // The format leaves the top byte unused, so it is cleared to give plain 0x00RRGGBB values.
  for (std::uint32_t& p : out.pixels) p &= 0xFFFFFFu;
  return out;
}

}  // namespace backend::live
