// Popup menus: building, item state, information, and choices from the
// answer queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/user/menu.h"
#include "recorder.h"

namespace usertest {
namespace {

namespace hl = backend::headless;

// Item 20 exists only in sub, so finding it through menu proves that the search goes down into
// submenus. The menu itself has four items, with the separator counted, at positions 0 to 3.
class Menus : public ::testing::Test {
 protected:
  Recorder rec;
  HMENU menu = 0, sub = 0;
  void SetUp() override {
    menu = CreatePopupMenu();
    sub = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10, "Abrir");
    AppendMenuA(menu, MF_SEPARATOR, 11, nullptr);
    AppendMenuA(menu, MF_STRING | MF_CHECKED | MF_MENUBARBREAK, 12, "Marcado");
    AppendMenuA(sub, MF_STRING, 20, "Interior");
    AppendMenuA(menu, MF_POPUP, sub, "Mas");
  }
};

TEST_F(Menus, ItemsKeepTheirFlagsAndStateChanges) {
  MenuView view;
  ASSERT_TRUE(InspectMenu(menu, &view));
  ASSERT_EQ(view.items.size(), 4u);
  // MF_STRING is 0 and leaves no bit behind, so only the other two flags are expected.
  EXPECT_EQ(view.items[2].flags, MF_CHECKED | MF_MENUBARBREAK);
  EXPECT_EQ(view.items[3].submenu, sub);
  EXPECT_EQ(view.items[3].text, "Mas");
  // The last argument 0 means that 12 is a command identifier and not a position.
  EXPECT_TRUE(SetMenuDefaultItem(menu, 12, 0));
  // EnableMenuItem returns the state from before the call, or -1 when no item has the identifier.
  // This first call gives 0 and the next gives MF_GRAYED.
  EXPECT_EQ(EnableMenuItem(menu, 20, MF_GRAYED), 0);  // found through the submenu
  EXPECT_EQ(EnableMenuItem(menu, 20, MF_DISABLED), static_cast<int>(MF_GRAYED));  // replaces the state
  EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), -1);
  InspectMenu(menu, &view);
  EXPECT_EQ(view.defaultItem, 12);
  InspectMenu(sub, &view);
  EXPECT_EQ(view.items[0].flags, MF_DISABLED);
}

TEST_F(Menus, BackgroundThroughMenuInfoReachesSubmenus) {
  MENUINFO info;
  info.cbSize = 28;
  info.fMask = MIM_BACKGROUND;
  ASSERT_TRUE(GetMenuInfo(menu, &info));
  EXPECT_EQ(info.hbrBack, 0u);
  info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
  // The brush is set on the outer menu only and read back from sub. Its value is just a number to
  // recognise.
  info.hbrBack = 4242;
  ASSERT_TRUE(SetMenuInfo(menu, &info));
  MenuView view;
  InspectMenu(sub, &view);
  EXPECT_EQ(view.background, 4242u);
  // The same call succeeded with 28, so here the size alone makes it fail.
  info.cbSize = 44;
  EXPECT_FALSE(GetMenuInfo(menu, &info));
}

TEST_F(Menus, TrackPopupMenuReturnsTheQueuedChoice) {
  const HWND owner = rec.Top("owner", RECT{0, 0, 10, 10});
  EnableMenuItem(menu, 12, MF_GRAYED);
  struct Case {
    const char* answer;  // nullptr: nothing queued
    int expected;
  };
  // Answers are item identifiers as text. One that names no choosable item gives 0, the same
  // result as no answer at all.
  const Case cases[] = {{"10", 10}, {"20", 20}, {nullptr, 0}, {"12", 0},  // grayed: not choosable
                        {"11", 0},  // a separator
                        {"99", 0},  {"x", 0}};
  for (const Case& c : cases) {
    if (c.answer) hl::PushAnswer("menu", c.answer);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 5, 6, 0, owner, nullptr), c.expected)
        << (c.answer ? c.answer : "none");
  }
  // The record is that of the last pass of the loop, as each call used the same point and owner.
  EXPECT_EQ(LastTrackedMenu().at, (POINT{5, 6}));
  EXPECT_EQ(LastTrackedMenu().owner, owner);
  // Without TPM_RETURNCMD the choice goes to the owner as WM_COMMAND.
  std::vector<WPARAM> commands;
  rec.on = [&](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
    if (m == WM_COMMAND) commands.push_back(w);
    return 0;
  };
  hl::PushAnswer("menu", "10");
  // Without TPM_RETURNCMD the result is 1 for success, not the chosen identifier, which is checked
  // in commands after the flush.
  EXPECT_EQ(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr), 1);
  hl::Flush();
  EXPECT_THAT(commands, ::testing::ElementsAre(10u));
}

TEST_F(Menus, DestroyingAMenuDestroysItsSubmenus) {
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_FALSE(DestroyMenu(sub));  // a stale handle is harmless
  EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 1, "x"));
  // New handles must differ from destroyed ones, or a stale handle could act on an unrelated menu.
  const HMENU fresh = CreatePopupMenu();
  EXPECT_NE(fresh, menu);
  EXPECT_NE(fresh, sub);
  // This menu hangs from no other, so nothing else would destroy it.
  DestroyMenu(fresh);
}

}  // namespace
}  // namespace usertest
