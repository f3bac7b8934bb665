#pragma once
// The font the system's own menus and dialogs are drawn in (the default
// face at 9 points) and its bold form, with a device context to measure
// text, for as long as a menu or dialog is shown.
#include <string>

#include "platform/gdi/types.h"

namespace user {

class UiFonts {
 public:
  UiFonts();
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;
  gdi::HFONT Normal() const { return normal_; }
  gdi::HFONT Bold() const { return bold_; }
  // Width and height of ANSI text; the empty text has the font's height.
  gdi::SIZE Measure(const std::string& ansi, bool bold = false) const;

 private:
  gdi::HFONT normal_ = 0;
  gdi::HFONT bold_ = 0;
  gdi::HDC measure_ = 0;
};

}  // namespace user
