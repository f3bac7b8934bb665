/*
 * Plays the user by turning moves, clicks, keys and text into injected input, and reads the
 * composed screen back. The input functions only hand events to the user layer; Flush or Wait has
 * it process them. State such as the pointer position and the screen lives in that layer, so Start
 * comes first to reset it.
 */
#include "platform/backend/headless.h"

#include "platform/gdi/codec/image.h"
#include "platform/user/answers.h"
#include "platform/user/event_loop.h"
#include "platform/user/reset.h"
#include "platform/user/screen.h"

namespace backend::headless {
namespace {

// Skips the move when the pointer is already there, so a Click injects at most one move before its
// press if the first move has taken effect.
void MoveIfElsewhere(POINT point, unsigned modifiers) {
  POINT at;
  user::GetCursorPos(&at);
  if (!(at == point)) user::InjectPointerMove(point, modifiers);
}

// The key that types a character, 0 when it has none.
int KeyOf(char16_t c, bool& shift) {
  shift = false;
  // Letter keys carry the code of the capital, so c gives 67, the same as C; only shift tells them
  // apart.
  if (c >= u'a' && c <= u'z') return c - u'a' + 'A';
  if (c >= u'A' && c <= u'Z') {
    shift = true;
    return c;
  }
  if (c >= u'0' && c <= u'9') return c;
  switch (c) {
    case u' ':
      return user::VK_SPACE;
    case 13:
      return user::VK_RETURN;
    case 9:
      return user::VK_TAB;
    case 8:
      return user::VK_BACK;
    case 27:
      return user::VK_ESCAPE;
    default:
      return 0;
  }
}

}  // namespace

void Start(std::int32_t width, std::int32_t height) {
  user::ResetThreadState();
  user::SetScreenSize(width, height);
}

void MoveTo(POINT point, unsigned modifiers, user::WPARAM heldButtons) {
  user::InjectPointerMove(point, modifiers, heldButtons);
}

void Press(POINT point, MouseButton button, unsigned modifiers) {
  MoveIfElsewhere(point, modifiers);
  user::InjectButton(button, true, point, modifiers);
}

void Release(POINT point, MouseButton button, unsigned modifiers) {
  MoveIfElsewhere(point, modifiers);
  user::InjectButton(button, false, point, modifiers);
}

void Click(POINT point, MouseButton button, unsigned modifiers) {
  Press(point, button, modifiers);
  Release(point, button, modifiers);
}

void DoubleClick(POINT point, MouseButton button, unsigned modifiers) {
  Click(point, button, modifiers);
  // Stands in for the second press, so only a release has to follow it.
  user::InjectDoubleClick(button, point, modifiers);
  user::InjectButton(button, false, point, modifiers);
}

void KeyDown(int virtualKey, unsigned modifiers) { user::InjectKey(virtualKey, true, modifiers); }
void KeyUp(int virtualKey, unsigned modifiers) { user::InjectKey(virtualKey, false, modifiers); }

void Type(std::u16string_view text) {
  for (const char16_t c : text) {
    bool shift = false;
    // Zero means no key, as for an accented letter, which goes in as a bare character. A capital
    // passes shift as a modifier with both its events; no Shift key is pressed.
    if (const int key = KeyOf(c, shift)) {
      const unsigned modifiers = shift ? user::kShiftKey : 0;
      KeyDown(key, modifiers);
      KeyUp(key, modifiers);
    } else {
      user::InjectCharacter(c);
    }
  }
}

void Flush() { user::ProcessPending(); }
void Wait(std::int64_t ms) { user::Advance(ms); }

user::COLORREF Pixel(POINT point) { return user::GetScreenPixel(point.x, point.y); }

bool SaveScreenshot(const std::filesystem::path& path, const user::RECT* area, std::string* error) {
  const user::SIZE size = user::GetScreenSize();
  user::ScreenCapture shot = user::CaptureScreen(area ? *area : user::RECT{0, 0, size.cx, size.cy});
  // An empty capture is refused before any file is written; error may be null.
  if (shot.width <= 0 || shot.height <= 0) {
    if (error) *error = "the area lies outside the screen";
    return false;
  }
  gdi::codec::Image image;
  image.width = shot.width;
  image.height = shot.height;
  image.pixels = std::move(shot.pixels);
  return gdi::codec::WriteBmpFile(path, image, error);
}

void PushAnswer(std::string kind, std::string value) { user::PushAnswer(std::move(kind), std::move(value)); }
std::optional<std::string> TakeAnswer(std::string_view kind) { return user::TakeAnswer(kind); }

}  // namespace backend::headless
