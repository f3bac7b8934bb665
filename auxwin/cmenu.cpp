/*
 * Wraps one native popup menu, created with the object and destroyed with it, behind a dispatch
 * interface. AddItem fills the menu with text items, separators or the handle of another cMenu;
 * TrackPopup then settles an owner window and a position, shows the menu and returns the chosen
 * id. Caption is read by the menu that takes this one as a submenu, and BackColor only while
 * TrackPopup runs, so either may change freely until then.
 */
#include "auxwin/cmenu.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/ole/interface_builder.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"

namespace marvessa {

namespace {

constexpr ole::Guid kIidCMenu = ole::Guid::From("{5E0B7A52-3D1F-4C8E-9A61-2B7C4D9E0F13}");

// Walks the top-level windows from the front of the Z order and returns the first whose process id
// is ours, visible or not; 0 when there is none.
user::HWND VentanaSuperiorDelProceso() {
  for (user::HWND w = user::GetWindow(user::GetDesktopWindow(), user::GW_CHILD); w != 0;
       w = user::GetWindow(w, user::GW_HWNDNEXT)) {
    user::DWORD proceso = 0;
    user::GetWindowThreadProcessId(w, &proceso);
    if (proceso == user::GetCurrentProcessId()) return w;
  }
  return 0;
}

}  // namespace

cMenu::cMenu() : hMenu_(user::CreatePopupMenu()) {}

cMenu::~cMenu() { user::DestroyMenu(hMenu_); }

void cMenu::AddItem(std::int32_t lngID, ole::Variant& sCaption, ole::Bool& bDefault, ole::Bool& bChecked,
                    ole::Bool& bDisabled, ole::Bool& bGrayed, ole::Bool& bMenuBarBreak) {
  const auto id = static_cast<std::uint32_t>(lngID);
  if (const ole::String* caption = sCaption.get<ole::String>()) {
    const ole::String& texto = *caption;
    if (texto == u"-") {
      user::AppendMenuA(hMenu_, user::MF_SEPARATOR, id, nullptr);
    } else {
      user::UINT flags = user::MF_STRING;
      if (bMenuBarBreak) flags |= user::MF_MENUBARBREAK;
      if (bChecked) flags |= user::MF_CHECKED;
      const std::string ansi = ole::ToAnsi(texto);
      user::AppendMenuA(hMenu_, flags, id, ansi.c_str());
    }
  } else if (const ole::ObjectPtr* object = sCaption.get<ole::ObjectPtr>()) {
    // An object of another class gives a null pointer here and appends nothing.
    if (const auto sub = std::dynamic_pointer_cast<cMenu>(*object)) {
      user::UINT flags = user::MF_POPUP;
      if (bMenuBarBreak) flags |= user::MF_MENUBARBREAK;
      const std::string ansi = ole::ToAnsi(sub->Caption);
      user::AppendMenuA(hMenu_, flags, sub->hMenu(), ansi.c_str());
    }
  }
  // The default, grayed and disabled calls find the item by command id, not position, so they must
  // follow the append.
  if (bDefault) user::SetMenuDefaultItem(hMenu_, id, 0);
  if (bGrayed) user::EnableMenuItem(hMenu_, id, user::MF_GRAYED);
  if (bDisabled) user::EnableMenuItem(hMenu_, id, user::MF_DISABLED);
}

std::int32_t cMenu::TrackPopup(std::int32_t hwndOwner, std::int32_t x, std::int32_t y, std::int32_t hwndAlign) {
  auto owner = static_cast<user::HWND>(hwndOwner);
  if (hwndOwner == 0 || hwndOwner == -1) {
    owner = VentanaSuperiorDelProceso();
    if (owner == 0) {
      throw ole::RuntimeError(-1, "Cannot find top window of current process!", "cMenu.TrackPopup");
    }
  }
  // An align window overrides both coordinates: with its left at 100 and its bottom at 240, the
  // menu opens at (100, 240) whatever x and y say.
  if (hwndAlign != -1) {
    user::RECT r{};
    user::GetWindowRect(static_cast<user::HWND>(hwndAlign), &r);
    x = r.left;
    y = r.bottom;
  } else {
    user::POINT cursor{};
    user::GetCursorPos(&cursor);
    // Each coordinate falls back on its own: x = 50, y = -1 with the cursor at (300, 200) gives
    // (50, 200).
    if (x == -1) x = cursor.x;
    if (y == -1) y = cursor.y;
  }

  // The background brush lives while the menu shows; afterwards the menu
  // gets its previous background back and the brush goes.
  gdi::HBRUSH brocha = 0;
  user::MENUINFO anterior;
  if (BackColor != 0) {
    anterior.cbSize = 28;
    anterior.fMask = user::MIM_BACKGROUND;
    user::GetMenuInfo(hMenu_, &anterior);
    user::MENUINFO mi = anterior;
    mi.fMask = user::MIM_BACKGROUND | user::MIM_APPLYTOSUBMENUS;
    brocha = gdi::CreateSolidBrush(static_cast<gdi::COLORREF>(BackColor));
    mi.hbrBack = brocha;
    user::SetMenuInfo(hMenu_, &mi);
  }
  // TPM_RETURNCMD makes the call wait and return the chosen id, 0 if the menu is dismissed, so the
  // brush is needed no longer once it returns.
  const int elegido = user::TrackPopupMenu(hMenu_, user::TPM_RETURNCMD, x, y, 0, owner, nullptr);
  if (brocha != 0) {
    anterior.fMask = user::MIM_BACKGROUND | user::MIM_APPLYTOSUBMENUS;
    user::SetMenuInfo(hMenu_, &anterior);
    gdi::DeleteObject(brocha);
  }
  return elegido;
}

// Built once, on the first call, and shared by all instances. The optional defaults are the very
// values TrackPopup tests for: owner 0, and -1 for x, y and the align window.
const ole::Interface& cMenu::dispatchInterface() const {
  using C = cMenu;
  using ole::P;
  static const ole::Interface face = [] {
    ole::InterfaceBuilder<C> b("_cMenu", kIidCMenu);
    b.variable("Caption", 0x40030000, &C::Caption)
        .variable("BackColor", 0x40030001, &C::BackColor)
        .method(
            "AddItem", 0x60030002, &C::AddItem,
            {P("lngID"), P("sCaption"), P("bDefault").opt(ole::VbFalse), P("bChecked").opt(ole::VbFalse),
             P("bDisabled").opt(ole::VbFalse), P("bGrayed").opt(ole::VbFalse), P("bMenuBarBreak").opt(ole::VbFalse)})
        .method("TrackPopup", 0x60030003, &C::TrackPopup,
                {P("hwndOwner").opt(std::int32_t{0}), P("x").opt(std::int32_t{-1}), P("y").opt(std::int32_t{-1}),
                 P("hwndAlign").opt(std::int32_t{-1})});
    return b.build();
  }();
  return face;
}

}  // namespace marvessa
