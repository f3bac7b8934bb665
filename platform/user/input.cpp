/*
 * Queues the input a backend reports and later turns it into window messages, keeping cursor,
 * focus and capture state beside it. There are two views of the keys: the asynchronous one changes
 * the moment an event is injected, the synchronous one when TakeInput removes that event from the
 * queue, so code handling a message sees the keys as they stood at that event. TakeInput also
 * picks the target window at that late point, so a focus or capture change made by one handler
 * affects the events still queued. The modifiers of the event being delivered are laid over the
 * synchronous keys until the caller puts the previous ones back. All state is per thread, so
 * events must be injected on the thread that runs the loop.
 */
#include "platform/user/input.h"

#include <utility>
#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "platform/user/clock.h"
#include "platform/user/message.h"
#include "platform/user/reset.h"
#include "platform/user/window.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

enum class EventKind { Move, Button, DoubleClick, Key, Character };

// The Inject functions fill this by position, so the order of the fields matters. Fields that a
// kind does not use hold their defaults.
struct InputEvent {
  EventKind kind = EventKind::Move;
  MouseButton button = MouseButton::Left;
  bool down = false;
  // Screen coordinates; for keys and characters, the cursor position when the event was injected.
  POINT point{};
  unsigned modifiers = 0;
  WPARAM extraButtons = 0;
  int key = 0;
  char16_t character = 0;
};

struct CustomCursor {
  CursorShape shape;
};

struct InputState {
  std::deque<InputEvent> events;
  POINT cursor{};
  // Keys and buttons by virtual-key code, as of the last injected event.
  std::array<bool, 256> asyncDown{};
  // The same keys as of the last event taken from the queue; it lags behind asyncDown while events
  // wait.
  std::array<bool, 256> syncDown{};
  std::array<bool, 256> syncToggled{};
  unsigned deliveringModifiers = 0;  // modifiers of the event being delivered

  int showCount = 0;
  HCURSOR current = 0;
  HCURSOR nextCursor = 0x00020000;
  // Maps an IDC_ number to its handle, so loading the same standard cursor twice gives the same
  // handle.
  std::unordered_map<std::uint32_t, HCURSOR> standard;
  std::unordered_map<HCURSOR, CursorShape> shapes;

  // Focus and capture may name a window that has since gone; GetFocus and GetCapture check this
  // when they are read.
  HWND focus = 0;
  HWND capture = 0;
};

thread_local InputState input;

int ButtonKey(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return VK_LBUTTON;
    case MouseButton::Right:
      return VK_RBUTTON;
    default:
      return VK_MBUTTON;
  }
}

// Relies on the Windows numbering, where each button's down, up and double-click messages are
// consecutive: for the left button 0x0201, 0x0202 and 0x0203. A double click takes precedence over
// the down flag.
UINT ButtonMessage(MouseButton button, bool down, bool doubleClick) {
  const UINT base = button == MouseButton::Left    ? WM_LBUTTONDOWN
                    : button == MouseButton::Right ? WM_RBUTTONDOWN
                                                   : WM_MBUTTONDOWN;
  return doubleClick ? base + 2 : (down ? base : base + 1);
}

// Keys other than Shift, Ctrl and Alt get mask 0 and so always give false.
bool ModifierDown(int key) {
  const unsigned mask = key == VK_SHIFT ? kShiftKey : key == VK_CONTROL ? kCtrlKey : key == VK_MENU ? kAltKey : 0;
  return (input.deliveringModifiers & mask) != 0;
}

// The MK_ flags for wParam. TakeInput applies the button change first, so a press reports its own
// button as held and a release does not.
WPARAM SyncFlags() {
  WPARAM flags = 0;
  if (input.syncDown[VK_LBUTTON]) flags |= MK_LBUTTON;
  if (input.syncDown[VK_RBUTTON]) flags |= MK_RBUTTON;
  if (input.syncDown[VK_MBUTTON]) flags |= MK_MBUTTON;
  if (input.syncDown[VK_SHIFT] || ModifierDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (input.syncDown[VK_CONTROL] || ModifierDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

bool KeyIsDown(int key) { return input.syncDown[static_cast<std::size_t>(key & 0xFF)] || ModifierDown(key); }

// Registers the shape under the next handle. Numbers are not handed out again after a cursor is
// destroyed, so an old handle cannot come to mean a new cursor.
HCURSOR NewCursor(CursorShape shape) {
  const HCURSOR handle = input.nextCursor++;
  shape.valid = true;
  input.shapes.emplace(handle, shape);
  return handle;
}

void SetSyncKey(int key, bool down) {
  const auto k = static_cast<std::size_t>(key & 0xFF);
  // The toggle flips on the change from up to down, not on repeated downs: down, down, up, down
  // leaves it on, on, on, off.
  if (down && !input.syncDown[k]) input.syncToggled[k] = !input.syncToggled[k];
  input.syncDown[k] = down;
}

// The character a key makes, as keyboard translation gives it (US layout
// for letters, digits and the editing keys); 0 for none.
char16_t CharacterOf(int key, bool shift, bool ctrl) {
  if (key >= 'A' && key <= 'Z') {
    // Ctrl with a letter gives the control characters 1 to 26, so Ctrl+C gives 3, with or without
    // Shift.
    if (ctrl) return static_cast<char16_t>(key - 'A' + 1);
    return static_cast<char16_t>(shift ? key : key + ('a' - 'A'));
  }
  if (ctrl) return 0;
  if (key >= '0' && key <= '9') {
    // Indexed by digit, so the character above 0 comes first: Shift+1 reads index 1, '!'.
    static constexpr char16_t kShifted[] = u")!@#$%^&*(";
    return shift ? kShifted[key - '0'] : static_cast<char16_t>(key);
  }
  switch (key) {
    case VK_SPACE:
      return u' ';
    case VK_RETURN:
      return 13;
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

}  // namespace

void InjectPointerMove(POINT screen, unsigned modifiers, WPARAM extraButtons) {
  input.cursor = screen;
  input.events.push_back({EventKind::Move, MouseButton::Left, false, screen, modifiers, extraButtons, 0, 0});
}

void InjectButton(MouseButton button, bool down, POINT screen, unsigned modifiers) {
  input.cursor = screen;
  input.asyncDown[static_cast<std::size_t>(ButtonKey(button))] = down;
  input.events.push_back({EventKind::Button, button, down, screen, modifiers, 0, 0, 0});
}

void InjectDoubleClick(MouseButton button, POINT screen, unsigned modifiers) {
  input.cursor = screen;
  // A double click counts as a press, so the button stays down until a release is injected.
  input.asyncDown[static_cast<std::size_t>(ButtonKey(button))] = true;
  input.events.push_back({EventKind::DoubleClick, button, true, screen, modifiers, 0, 0, 0});
}

void InjectKey(int virtualKey, bool down, unsigned modifiers) {
  input.asyncDown[static_cast<std::size_t>(virtualKey & 0xFF)] = down;
  input.events.push_back({EventKind::Key, MouseButton::Left, down, input.cursor, modifiers, 0, virtualKey, 0});
}

// Touches no key state, and carries modifiers 0, so none are laid over the keys while it is
// delivered.
void InjectCharacter(char16_t character) {
  input.events.push_back({EventKind::Character, MouseButton::Left, false, input.cursor, 0, 0, 0, character});
}

WPARAM HeldButtons() {
  WPARAM flags = 0;
  if (input.asyncDown[VK_LBUTTON]) flags |= MK_LBUTTON;
  if (input.asyncDown[VK_RBUTTON]) flags |= MK_RBUTTON;
  if (input.asyncDown[VK_MBUTTON]) flags |= MK_MBUTTON;
  return flags;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return 0;
  *point = input.cursor;
  return 1;
}

// A counter rather than a switch: it starts at 0 (shown), and two hides take it to -2, so two
// shows are needed before the cursor is back.
int ShowCursor(BOOL show) { return show ? ++input.showCount : --input.showCount; }
bool IsCursorShown() { return input.showCount >= 0; }

HCURSOR LoadCursor(HINSTANCE instance, std::uint32_t cursorId) {
  static constexpr std::uint32_t kStandard[] = {IDC_ARROW,   IDC_IBEAM,   IDC_WAIT,    IDC_CROSS,  IDC_UPARROW,
                                                IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                                                IDC_NO,      IDC_HAND,    IDC_APPSTARTING, IDC_HELP};
  if (instance) return 0;
  if (std::find(std::begin(kStandard), std::end(kStandard), cursorId) == std::end(kStandard)) return 0;
  auto found = input.standard.find(cursorId);
  if (found != input.standard.end()) return found->second;
  CursorShape shape;
  shape.standardId = cursorId;
  const HCURSOR handle = NewCursor(shape);
  input.standard.emplace(cursorId, handle);
  return handle;
}

HCURSOR CreateIconIndirect(const ICONINFO* info) {
  if (!info || (!info->hbmColor && !info->hbmMask)) return 0;
  CursorShape shape;
  shape.color = info->hbmColor;
  shape.mask = info->hbmMask;
  shape.hotSpot = POINT{static_cast<std::int32_t>(info->xHotspot), static_cast<std::int32_t>(info->yHotspot)};
  return NewCursor(shape);
}

BOOL DestroyCursor(HCURSOR cursor) {
  auto found = input.shapes.find(cursor);
  // The standardId test tells the two sorts apart: LoadCursor sets it, while CreateIconIndirect
  // leaves it 0.
  if (found == input.shapes.end() || found->second.standardId) return 0;  // standard cursors stay
  input.shapes.erase(found);
  if (input.current == cursor) input.current = 0;
  return 1;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // An unknown or destroyed handle changes nothing; 0 is accepted and clears the current cursor.
  if (cursor && !input.shapes.count(cursor)) return input.current;
  return std::exchange(input.current, cursor);
}

HCURSOR GetCursor() {
  // With no cursor set, the arrow becomes the current one, so a later SetCursor returns its handle
  // as the previous cursor.
  if (!input.current) input.current = LoadCursor(0, IDC_ARROW);
  return input.current;
}

CursorShape DescribeCursor(HCURSOR cursor) {
  auto found = input.shapes.find(cursor);
  return found == input.shapes.end() ? CursorShape{} : found->second;
}

std::int16_t GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return input.asyncDown[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(-32768) : 0;
}

std::int16_t GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const auto k = static_cast<std::size_t>(virtualKey);
  // Bit 15 also covers a modifier given with the event, whereas the toggle bit follows real key
  // presses alone.
  std::uint16_t state = KeyIsDown(virtualKey) ? 0x8000 : 0;
  if (input.syncToggled[k]) state |= 1;
  return static_cast<std::int16_t>(state);
}

HWND SetFocus(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  const HWND old = input.focus;
  if (old == hwnd) return old;
  // Stored before either message goes out, so a handler that calls GetFocus already sees the new
  // window.
  input.focus = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  // The WM_KILLFOCUS handler may have moved the focus again or destroyed the new window; telling
  // it that it gained the focus would then be wrong.
  if (hwnd && input.focus == hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() { return IsWindow(input.focus) ? input.focus : 0; }

HWND SetCapture(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return std::exchange(input.capture, hwnd);
}

BOOL ReleaseCapture() {
  input.capture = 0;
  return 1;
}

HWND GetCapture() { return IsWindow(input.capture) ? input.capture : 0; }

namespace detail {

// Counts queued events, including ones TakeInput may end up dropping for lack of a target.
bool HasPendingInput() { return !input.events.empty(); }

// Loops until an event yields a message, skipping those without a target. The key state and
// delivered modifiers change even for a skipped event, and the message is meaningful only when the
// result is true.
bool TakeInput(MSG& message) {
  while (!input.events.empty()) {
    // A copy, because the event leaves the queue at once and the WM_SETCURSOR handler below can
    // run code that injects more.
    const InputEvent event = input.events.front();
    input.events.pop_front();
    input.deliveringModifiers = event.modifiers;
    message = MSG{};
    message.time = GetTickCount();
    message.pt = event.point;
    if (event.kind == EventKind::Key || event.kind == EventKind::Character) {
      // Comes before the focus check, so a release that finds no focus window still clears the
      // key.
      if (event.kind == EventKind::Key) SetSyncKey(event.key, event.down);
      const HWND target = GetFocus();
      if (!target) continue;
      message.hwnd = target;
      if (event.kind == EventKind::Character) {
        message.message = WM_CHAR;
        message.wParam = event.character;
        message.lParam = 1;
      } else {
        message.message = event.down ? WM_KEYDOWN : WM_KEYUP;
        message.wParam = static_cast<WPARAM>(event.key);
        // The low word is the repeat count 1; the top two bits mark a release of a key that was
        // down before.
        message.lParam = event.down ? 1 : static_cast<LPARAM>(0xC0000001u);
      }
      return true;
    }
    // Comes before the target is chosen, so a release over the desktop still ends the press.
    if (event.kind != EventKind::Move) SetSyncKey(ButtonKey(event.button), event.down);
    HWND target = GetCapture();
    const bool captured = target != 0;
    if (!target) {
      target = WindowFromPoint(event.point);
      if (target == GetDesktopWindow()) continue;
    }
    POINT client = event.point;
    ScreenToClient(target, &client);
    message.hwnd = target;
    message.message = event.kind == EventKind::Move ? WM_MOUSEMOVE
                                                     : ButtonMessage(event.button, event.down,
                                                                     event.kind == EventKind::DoubleClick);
    message.wParam = SyncFlags() | (event.kind == EventKind::Move ? event.extraButtons : 0);
    message.lParam = MAKELPARAM(client.x, client.y);
    if (!captured) {
      // The low word of lParam is the hit-test code and the high word the mouse message: a move
      // (0x0200) over the client area (1) gives 0x02000001.
      SendMessage(target, WM_SETCURSOR, target, HTCLIENT | static_cast<LPARAM>(message.message << 16));
      // The WM_SETCURSOR handler may have destroyed the target, in which case the event is
      // dropped.
      if (!IsWindow(target)) continue;
    }
    return true;
  }
  return false;
}

unsigned DeliveringModifiers() { return input.deliveringModifiers; }
void SetDeliveringModifiers(unsigned modifiers) { input.deliveringModifiers = modifiers; }

void ResetInput() {
  // Cursor handles stay valid and unique across runs.
  InputState fresh;
  // Continuing the count keeps a handle from an earlier run from matching a cursor made in the
  // next one.
  fresh.nextCursor = input.nextCursor;
  fresh.standard = std::move(input.standard);
  // Custom cursors are left behind; the standard ones need their shapes carried over, or SetCursor
  // would refuse the handles that LoadCursor still returns.
  for (const auto& [id, handle] : fresh.standard) fresh.shapes.emplace(handle, input.shapes[handle]);
  input = std::move(fresh);
}

void ForgetWindowInput(HWND hwnd) {
  // Goes through SetFocus so that a focus window that still exists gets WM_KILLFOCUS; the capture
  // is dropped without a message.
  if (input.focus && IsDescendantOrSelf(hwnd, input.focus)) SetFocus(0);
  if (input.capture && IsDescendantOrSelf(hwnd, input.capture)) input.capture = 0;
}

// The character a delivered key message makes, for DispatchMessage.
char16_t TranslateKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return 0;
  return CharacterOf(static_cast<int>(message.wParam), KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL));
}

}  // namespace detail
}  // namespace user
