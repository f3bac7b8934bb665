// The popup menu shown as windows of its own, worked by a user through the
// headless driver inside the menu's loop.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/backend/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/user/event_loop.h"
#include "platform/user/menu.h"
#include "platform/user/menu_window.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace {

using namespace user;
namespace hl = backend::headless;

// Runs popup menus to completion against a scripted user, then checks the returned command, the
// window positions and the drawn pixels. Tracking does not return until the menu closes, so a test
// queues its steps first and the idle source runs one of them each time the loop waits. Steps save
// what they see in captured locals, and the assertions read these once tracking is over. Item
// positions come from the menu's layout at the moment a step runs, and a script has to end with
// something that closes the menu.
constexpr COLORREF kFace = 0xC0C0C0;
constexpr COLORREF kHighlight = gdi::RGB(0, 0, 128);

// Each step runs when the menu's loop waits for the user.
using Steps = std::deque<std::function<void()>>;

// The queue is captured by reference, so a test can refill it after this call, and it must outlive
// the installed idle source.
void PlayUser(Steps& steps) {
  SetIdleSource([&steps] {
    if (steps.empty()) return false;
    // The step leaves the queue before it runs, so a step that changed the queue could not destroy
    // the function being executed.
    const auto step = std::move(steps.front());
    steps.pop_front();
    step();
    return true;
  });
}

void Key(int key) {
  hl::KeyDown(key);
  hl::KeyUp(key);
}

// The desktop's first child is the topmost window: the submenu while one is open, otherwise the
// menu, and 0 once all are closed.
HWND TopWindow() { return GetWindow(GetDesktopWindow(), GW_CHILD); }

// An item's box on the screen, in the menu window `hwnd`.
RECT ItemOnScreen(HWND hwnd, HMENU menu, std::size_t index) {
  MenuView view;
  InspectMenu(menu, &view);
  const UiFonts fonts;
  // The layout gives boxes relative to the menu window's corner, hence the window offset added
  // below. `hwnd` must be the window that shows `menu`, and `at` throws for an index past the last
  // item.
  const RECT box = detail::LayOutMenuLevel(view, fonts).items.at(index);
  RECT window;
  GetWindowRect(hwnd, &window);
  return RECT{window.left + box.left, window.top + box.top, window.left + box.right, window.top + box.bottom};
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The screen's pixels in the rectangle, as colour values.
std::vector<COLORREF> Pixels(const RECT& r) {
  std::vector<COLORREF> colors;
  // Captured pixels hold red in the high byte and COLORREF holds it in the low one: 0xFF0000
  // becomes 0x0000FF.
  for (const std::uint32_t p : CaptureScreen(r).pixels)
    colors.push_back(gdi::RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  return colors;
}

// Pixels in the rectangle that differ from `background`.
int Ink(const RECT& r, COLORREF background) {
  int count = 0;
  for (const COLORREF c : Pixels(r)) count += c != background ? 1 : 0;
  return count;
}

class MenuWindow : public ::testing::Test {
 protected:
  // Items by position.
  enum : std::size_t { kAbrir, kSeparator, kDefault, kPlain, kGrayed, kMore, kColumn };
  HMENU menu = 0, sub = 0;
  Steps steps;

  void SetUp() override {
    // The edge tests below rely on this 800 by 600 size.
    hl::Start(800, 600);
    SetMenuChooser(&ChooseInMenuWindow);
    menu = CreatePopupMenu();
    sub = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10, "&Abrir");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // This item and the next share a caption, so their label pixels can differ only through the
    // default item's style.
    AppendMenuA(menu, MF_STRING, 12, "Mismo");
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 13, "Mismo");
    AppendMenuA(menu, MF_STRING, 14, "Gris");
    AppendMenuA(sub, MF_STRING, 20, "Interior");
    AppendMenuA(sub, MF_STRING, 21, "Otro");
    AppendMenuA(menu, MF_POPUP, sub, "M\xE1s");
    AppendMenuA(menu, MF_STRING | MF_MENUBARBREAK, 30, "Columna");
    // The last argument 0 selects the item by command id, here 12, and not by position.
    SetMenuDefaultItem(menu, 12, 0);
    EnableMenuItem(menu, 14, MF_GRAYED);
    PlayUser(steps);
  }
  void TearDown() override {
    // The idle source refers to `steps`, a member of this fixture, so it is removed before the
    // fixture goes away.
    SetIdleSource(nullptr);
    SetMenuChooser({});
    DestroyMenu(menu);
  }
  // TPM_RETURNCMD makes the result the chosen command id, with 0 for a menu closed without a
  // choice.
  int Track(POINT at = {100, 100}) { return TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, 0, nullptr); }
  RECT Item(std::size_t index) { return ItemOnScreen(TopWindow(), menu, index); }
};

TEST_F(MenuWindow, HoverOpensTheSubmenuAndAClickChoosesFromIt) {
  COLORREF hovered = 0;
  RECT subWindow{}, more{};
  steps = {[&] { hl::MoveTo(Middle(Item(kMore))); },
           [&] {
             // The submenu lies over the menu, beside its item.
             GetWindowRect(TopWindow(), &subWindow);
             // With the submenu on top, the menu is the next window down in z-order.
             more = ItemOnScreen(GetWindow(TopWindow(), GW_HWNDNEXT), menu, kMore);
             // Two pixels in from the corner the sample hits the item's background and not its
             // label.
             hovered = GetScreenPixel(more.left + 2, more.top + 2);
             hl::Click(Middle(ItemOnScreen(TopWindow(), sub, 1)));
           }};
  EXPECT_EQ(Track(), 21);
  EXPECT_EQ(hovered, kHighlight);
  EXPECT_GE(subWindow.left, more.right);
  EXPECT_EQ(subWindow.top + detail::kMenuBorder, more.top);
  EXPECT_EQ(TopWindow(), 0u);  // every menu window is gone
}

TEST_F(MenuWindow, KeysAndClicksChooseOrClose) {
  // The item's position is looked up when the step runs, since no menu window exists while the
  // table is being built.
  const auto click = [this](std::size_t i) { return [this, i] { hl::Click(Middle(Item(i))); }; };
  const auto key = [](int k) { return [k] { Key(k); }; };
  struct Case {
    const char* what;
    std::vector<std::function<void()>> steps;
    int expected;
  };
  // With nothing selected, the first Up lands on the last item, position 6; two reach the submenu
  // item at 5 and three the grayed one at 4. Down goes to 0, then 2, past the separator. Enter on
  // the grayed item leaves the menu open, so that script needs Escape to finish. Closing the
  // submenu keeps the selection at 5: two more Ups give position 3, command 13, and one Down gives
  // position 6, command 30.
  const Case cases[] = {
      {"escape", {key(VK_ESCAPE)}, 0},
      {"click an item", {click(kAbrir)}, 10},
      {"a grayed item and a separator are not chosen", {click(kGrayed), click(kSeparator), key(VK_ESCAPE)}, 0},
      {"click outside",
       {[] {
         hl::Click(POINT{700, 500});
       }},
       0},
      {"an item of the second column", {click(kColumn)}, 30},
      {"down skips the separator", {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)}, 12},
      {"up wraps to the last item", {key(VK_UP), key(VK_RETURN)}, 30},
      {"enter on a grayed item", {key(VK_UP), key(VK_UP), key(VK_UP), key(VK_RETURN), key(VK_ESCAPE)}, 0},
      {"right opens the submenu at its first item", {key(VK_UP), key(VK_UP), key(VK_RIGHT), key(VK_RETURN)}, 20},
      {"escape closes only the submenu",
       {key(VK_UP), key(VK_UP), key(VK_RIGHT), key(VK_ESCAPE), key(VK_UP), key(VK_UP), key(VK_RETURN)},
       13},
      {"left closes the submenu",
       {key(VK_UP), key(VK_UP), key(VK_RIGHT), key(VK_LEFT), key(VK_DOWN), key(VK_RETURN)},
       30},
  };
  for (const Case& c : cases) {
    steps.assign(c.steps.begin(), c.steps.end());
    EXPECT_EQ(Track(), c.expected) << c.what;
    EXPECT_EQ(TopWindow(), 0u) << c.what;
  }
}

TEST_F(MenuWindow, TheReleaseOfTheOpeningClickChoosesNothing) {
  // The menu opens under a pointer that rests on its first item.
  hl::MoveTo(POINT{120, 110});
  // Delivers the move before tracking starts, so the menu's loop does not receive it as fresh
  // mouse activity.
  hl::Flush();
  // The button comes up in the menu without having gone down there. Taken as a choice it would
  // return 10; ignored, it leaves the menu open for Escape, which gives 0.
  steps = {[] { hl::Release(POINT{120, 110}); }, [] { Key(VK_ESCAPE); }};
  EXPECT_EQ(Track(POINT{100, 100}), 0);
}

TEST_F(MenuWindow, TheMenuStaysOnScreen) {
  // The points force a flip on both axes, then only sideways, then only upwards; the last lies off
  // the top left corner, where the menu has to be moved in.
  for (const POINT at : {POINT{795, 595}, POINT{795, 10}, POINT{10, 595}, POINT{-50, -50}}) {
    RECT window{};
    steps = {[&] {
      // The rectangle must be read while the menu is open, because its window is gone when Track
      // returns.
      GetWindowRect(TopWindow(), &window);
      Key(VK_ESCAPE);
    }};
    Track(at);
    EXPECT_GE(window.left, 0);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.right, 800);
    EXPECT_LE(window.bottom, 600);
    // Flipped to the other side of the point where it did not fit.
    if (at.x > 400) {
      EXPECT_EQ(window.right, at.x);
    }
    if (at.y > 300) {
      EXPECT_EQ(window.bottom, at.y);
    }
  }
  // With no room on the right the submenu opens to the left of the menu.
  RECT menuWindow{}, subWindow{};
  // Three steps are needed: hover to open the submenu, measure and close it with one Escape, then
  // close the menu with another.
  steps = {[&] { hl::MoveTo(Middle(Item(kMore))); },
           [&] {
             GetWindowRect(TopWindow(), &subWindow);
             GetWindowRect(GetWindow(TopWindow(), GW_HWNDNEXT), &menuWindow);
             Key(VK_ESCAPE);
           },
           [] { Key(VK_ESCAPE); }};
  Track(POINT{790, 100});
  // The submenu may overlap the menu by up to one border.
  EXPECT_LE(subWindow.right, menuWindow.left + detail::kMenuBorder);
  EXPECT_GE(subWindow.left, 0);
}

TEST_F(MenuWindow, ItemsDrawTheirState) {
  int defaultInk = 0, plainInk = 0, uncheckedGutterInk = 0, checkedGutterInk = 0;
  COLORREF grayedInk = 0;
  bool grayedHasBlack = false;
  steps = {[&] {
    // The check mark is drawn in the left gutter and the label to its right, so the two halves are
    // measured apart.
    const auto text = [](RECT r) { return RECT{r.left + detail::kMenuLeftGutter, r.top, r.right, r.bottom}; };
    const auto gutter = [](RECT r) { return RECT{r.left, r.top, r.left + detail::kMenuLeftGutter, r.bottom}; };
    defaultInk = Ink(text(Item(kDefault)), kFace);
    plainInk = Ink(text(Item(kPlain)), kFace);
    uncheckedGutterInk = Ink(gutter(Item(kDefault)), kFace);
    checkedGutterInk = Ink(gutter(Item(kPlain)), kFace);
    // `grayedInk` stays 0 unless a pixel of exactly the gray text colour turns up, and a single
    // black pixel would mean the label was drawn as an enabled one.
    for (const COLORREF c : Pixels(text(Item(kGrayed)))) {
      if (c == 0x808080) grayedInk = c;
      grayedHasBlack = grayedHasBlack || c == 0;
    }
    Key(VK_ESCAPE);
  }};
  Track();
  EXPECT_GT(defaultInk, plainInk);  // the default item is bold
  EXPECT_EQ(uncheckedGutterInk, 0);
  EXPECT_GT(checkedGutterInk, 0);  // the check mark
  EXPECT_EQ(grayedInk, 0x808080u);
  EXPECT_FALSE(grayedHasBlack);
}

TEST_F(MenuWindow, TheBackgroundBrushFillsTheMenuAndItsSubmenus) {
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(255, 240, 200));
  MENUINFO info;
  // The second flag carries the brush down to `sub`, which is never given one itself.
  info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
  info.hbrBack = brush;
  SetMenuInfo(menu, &info);
  COLORREF inMenu = 0, inSubmenu = 0;
  steps = {[&] { hl::MoveTo(Middle(Item(kMore))); },
           [&] {
             const RECT item = ItemOnScreen(TopWindow(), sub, 1);
             inSubmenu = GetScreenPixel(item.left + 2, item.top + 2);
             inMenu = GetScreenPixel(Item(kAbrir).left + 2, Item(kAbrir).top + 2);
             Key(VK_ESCAPE);
           },
           [] { Key(VK_ESCAPE); }};
  Track();
  EXPECT_EQ(inMenu, gdi::RGB(255, 240, 200));
  EXPECT_EQ(inSubmenu, gdi::RGB(255, 240, 200));
  // The brush is deleted only after tracking ends, since the menu windows paint with it.
  gdi::DeleteObject(brush);
}

TEST(MenuLabel, MnemonicMarksGoAndATabStartsTheAccelerator) {
  struct Case {
    const char* caption;
    const char* text;
    const char* accelerator;
  };
  // A doubled ampersand yields one literal "&", while a single one is dropped, even at the end
  // with no letter to mark. The tab belongs to neither part: "&Guardar\tCtrl+G" splits into
  // "Guardar" and "Ctrl+G".
  const Case cases[] = {{"&Abrir", "Abrir", ""},
                        {"A && B", "A & B", ""},
                        {"&Guardar\tCtrl+G", "Guardar", "Ctrl+G"},
                        {"Fin&", "Fin", ""},
                        {"", "", ""}};
  for (const Case& c : cases) {
    const detail::MenuLabel label = detail::ParseMenuLabel(c.caption);
    EXPECT_EQ(label.text, c.text) << c.caption;
    EXPECT_EQ(label.accelerator, c.accelerator) << c.caption;
  }
}

}  // namespace
