// The popup menu class: items and their options, a submenu, the choice the
// user answers, the owner search and the background brush.
#include "auxwin/cmenu.h"

#include "platform/gdi/gdi.h"
#include "platform/ole/invoke.h"
#include "platform/user/answers.h"
#include "platform/user/menu.h"
#include "tests/auxwin/auxwin_fixture.h"

namespace auxwin_test {
namespace {

using CMenuTest = AuxWinTest;

// Adds one item with its options in the order default, checked, disabled, grayed, break; options
// left out are off.
void Item(marvessa::cMenu& m, std::int32_t id, ole::Variant caption, bool def = false, bool checked = false,
          bool disabled = false, bool grayed = false, bool brk = false) {
  ole::Bool d(def), c(checked), x(disabled), g(grayed), b(brk);
  m.AddItem(id, caption, d, c, x, g, b);
}

// Builds a menu with a submenu, reads it back through InspectMenu and then answers it. Five
// additions leave four entries, since the numeric caption of item 5 adds none.
TEST_F(CMenuTest, ItemsCarryTheirOptionsAndTheAnsweredChoiceComesBack) {
  auto menu = std::make_shared<marvessa::cMenu>();
  auto sub = std::make_shared<marvessa::cMenu>();
  sub->Caption = u"Más";
  Item(*sub, 20, ole::Variant(u"Veinte"));
  Item(*menu, 1, ole::Variant(u"Uno"), true, true);
  Item(*menu, 2, ole::Variant(u"-"));
  Item(*menu, 3, ole::Variant(u"Tres"), false, false, false, true, true);
  Item(*menu, 4, ole::Variant(ole::ObjectPtr(sub)), false, true);
  Item(*menu, 5, ole::Variant(std::int32_t{5}));  // neither text nor menu: nothing

  user::MenuView v;
  ASSERT_TRUE(user::InspectMenu(menu->hMenu(), &v));
  ASSERT_EQ(v.items.size(), 4u);
  EXPECT_EQ(v.items[0].flags, user::MF_CHECKED);
  // The default is reported by item id, not by position: the entry at index 0 has id 1.
  EXPECT_EQ(v.defaultItem, 1);
  // A caption of "-" makes a separator; the mask ignores other flags the entry may carry.
  EXPECT_EQ(v.items[1].flags & user::MF_SEPARATOR, user::MF_SEPARATOR);
  EXPECT_EQ(v.items[2].flags, user::MF_MENUBARBREAK | user::MF_GRAYED);
  EXPECT_EQ(v.items[3].flags, user::MF_POPUP) << "a submenu takes no check mark";
  EXPECT_EQ(v.items[3].submenu, sub->hMenu());
  EXPECT_EQ(v.items[3].text, ole::ToAnsi(u"Más"));

  // 20 is the id of the submenu's item, so a choice made one level down comes back from the outer
  // menu's call.
  user::PushAnswer("menu", "20");
  EXPECT_EQ(menu->TrackPopup(static_cast<std::int32_t>(form->hWnd()), 30, 40, -1), 20);
  EXPECT_EQ(user::LastTrackedMenu().at.x, 30);
  // The queued answer was used up by the first call, so this one ends with 0.
  EXPECT_EQ(user::TrackPopupMenu(menu->hMenu(), user::TPM_RETURNCMD, 0, 0, 0, form->hWnd(), nullptr), 0)
      << "no answer: closed without a choice";
}

// Owner 0 makes the menu look for a window itself, and -1 for both coordinates takes the position
// from the align window in the last argument. The host form is 300 high with its top at 0, hence y
// = 300.
TEST_F(CMenuTest, NoOwnerFindsTheProcessWindowAndAlignOpensUnderIt) {
  marvessa::cMenu menu;
  Item(menu, 1, ole::Variant(u"Uno"));
  user::PushAnswer("menu", "1");
  EXPECT_EQ(menu.TrackPopup(0, -1, -1, static_cast<std::int32_t>(form->hWnd())), 1);
  EXPECT_NE(user::LastTrackedMenu().owner, 0u);
  EXPECT_EQ(user::LastTrackedMenu().at.y, 300) << "the bottom-left corner of the align window";
}

// With the host form unloaded, the search for an owner finds no window and must raise the error,
// checked here by number, source and text.
TEST_F(CMenuTest, WithoutAnyWindowOfTheProcessTheOwnerSearchFails) {
  form->Unload();
  marvessa::cMenu menu;
  try {
    menu.TrackPopup(-1, 0, 0, -1);
    ADD_FAILURE();
  } catch (const ole::RuntimeError& e) {
    EXPECT_EQ(e.number(), -1);
    EXPECT_EQ(e.source(), "cMenu.TrackPopup");
    EXPECT_EQ(e.description(), "Cannot find top window of current process!");
  }
  // TearDown unloads the form, so it needs a loaded one again.
  form = forms::Form::CreateHostForm("Host", 400, 300);
}

// The brush exists only during TrackPopup, so the test looks at it from inside the chooser, which
// runs while the menu is up, and once more after the call has returned.
TEST_F(CMenuTest, TheBackgroundBrushLivesWhileTheMenuShows) {
  marvessa::cMenu menu;
  menu.BackColor = 0x00FF00;
  Item(menu, 1, ole::Variant(u"Uno"));
  gdi::HBRUSH during = 0;
  const auto previous = user::SetMenuChooser([&](const user::MenuTrack& t) -> user::UINT {
    user::MenuView v;
    user::InspectMenu(t.menu, &v);
    during = v.background;
    // Chooses the item with id 1, which TrackPopup then returns.
    return 1;
  });
  EXPECT_EQ(menu.TrackPopup(static_cast<std::int32_t>(form->hWnd()), 0, 0, -1), 1);
  // The chooser captures local variables by reference and must not outlive them.
  user::SetMenuChooser(previous);
  EXPECT_NE(during, 0u);
  // A type of 0 means the handle no longer names an object; the menu itself must have dropped the
  // brush too.
  EXPECT_EQ(gdi::GetObjectType(during), 0u) << "released when the menu ends";
  user::MenuView v;
  user::InspectMenu(menu.hMenu(), &v);
  EXPECT_EQ(v.background, 0u);
}

}  // namespace
}  // namespace auxwin_test
