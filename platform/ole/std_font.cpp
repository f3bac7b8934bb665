/*
 * Describes the font to callers that work by dispatch id, pairing each id with a getter and a
 * setter of StdFont, and gives the class registry a name, a class id and a factory for fonts and
 * for pictures.
 */
#include "platform/ole/std_font.h"

#include "platform/ole/class_registry.h"
#include "platform/ole/interface_builder.h"
#include "platform/ole/std_picture.h"

namespace ole {

const Interface& StdFont::dispatchInterface() const {
  // Built on the first call and then shared by all fonts, so the table holds member pointers and
  // no state of any one font. The ids are what callers bind to and must stay fixed.
  static const Interface face = InterfaceBuilder<StdFont>("Font", kIid)
                                    .property("Name", 0, &StdFont::Name, &StdFont::SetName)
                                    .property("Size", 2, &StdFont::Size, &StdFont::SetSize)
                                    .property("Bold", 3, &StdFont::Bold, &StdFont::SetBold)
                                    .property("Italic", 4, &StdFont::Italic, &StdFont::SetItalic)
                                    .property("Underline", 5, &StdFont::Underline, &StdFont::SetUnderline)
                                    .property("Strikethrough", 6, &StdFont::Strikethrough, &StdFont::SetStrikethrough)
                                    .property("Weight", 7, &StdFont::Weight, &StdFont::SetWeight)
                                    .property("Charset", 8, &StdFont::Charset, &StdFont::SetCharset)
                                    .build();
  return face;
}

void RegisterStandardClasses() {
  RegisterClass({"StdFont", StdFont::kClsid, [] { return StdFont::Create(); }});
  RegisterClass({"StdPicture", StdPicture::kClsid, [] { return std::make_shared<StdPicture>(); }});
}

}  // namespace ole
