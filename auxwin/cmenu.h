#pragma once
// A popup menu of the platform: items appended with their options, another
// cMenu appended as a submenu, shown at a point or under a window,
// returning the chosen item.
#include <cstdint>

#include "platform/ole/object.h"
#include "platform/ole/string.h"
#include "platform/ole/variant.h"
#include "platform/user/types.h"

namespace marvessa {

class cMenu : public ole::Object {
 public:
  cMenu();
  ~cMenu() override;

  const ole::Interface& dispatchInterface() const override;

  ole::String Caption;         // shown when appended to another menu
  std::int32_t BackColor = 0;  // 0: the platform's own

  user::HMENU hMenu() const { return hMenu_; }

  // sCaption: a text ("-" a separator) or a cMenu.
  void AddItem(std::int32_t lngID, ole::Variant& sCaption, ole::Bool& bDefault, ole::Bool& bChecked,
               ole::Bool& bDisabled, ole::Bool& bGrayed, ole::Bool& bMenuBarBreak);
  // Owner 0 or -1: the first top-level window of this process. Align -1:
  // at (x, y), each -1 the cursor's; else under the align window.
  std::int32_t TrackPopup(std::int32_t hwndOwner, std::int32_t x, std::int32_t y, std::int32_t hwndAlign);

 private:
  user::HMENU hMenu_ = 0;
};

}  // namespace marvessa
