/*
 * Registers the members of a drawing surface on an interface being built, whichever class C holds
 * that surface. The caller supplies a callable that turns a C& into its surface; each lambda keeps
 * a copy and calls it at the moment of access, so nothing here stores a surface. The lambdas
 * convert between the ole types of the interface and the C++ types of the surface, then hand the
 * value straight to its setter. Font is the exception: it passes through AsFont first, which can
 * refuse it.
 */
#pragma once
// The members of a drawing surface by name, for the faces of everything
// that has one (picture boxes, forms).
#include <optional>

#include "platform/forms/control_face.h"
#include "platform/forms/surface.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "platform/ole/interface_builder.h"

namespace forms {
namespace detail {

// Narrows an object of any class to a font for the Font setter. The result shares ownership with
// the pointer passed in, so the font is the same object, not a copy.
inline std::shared_ptr<ole::StdFont> AsFont(const ole::ObjectPtr& object) {
  // The cast gives null for a null object as well as for one of another class, so the single test
  // below turns both into TypeMismatch.
  auto font = std::dynamic_pointer_cast<ole::StdFont>(object);
  if (!font) throw ole::RuntimeError(ole::err::TypeMismatch);
  return font;
}

}  // namespace detail

// hDC, AutoRedraw, Picture, Image, Cls, PSet, Line, PaintPicture, the scale,
// colours, fill and draw settings, CurrentX and CurrentY, Font and Font*.
template <class C, class S>
void AddSurfaceMembersOf(ole::InterfaceBuilder<C>& b, FaceIds& id, S surface) {
  using ole::Bool;
  using ole::P;
  // Each registration calls id() once, in the order written. A member inserted in the middle moves
  // every later one to a later call, so where ids have to stay put, add new members at the end.
  // The lambdas are not mutable, so surface must be copyable and callable as const.
  b.get("hDC", id(), [surface](C& f) { return static_cast<std::int32_t>(surface(f).hDC()); });
  // Flags cross the interface as ole::Bool and are plain bool inside the surface, hence the
  // conversion in both directions; the Font flags below do the same.
  b.property("AutoRedraw", id(), [surface](C& f) { return Bool(surface(f).AutoRedraw()); },
             [surface](C& f, Bool v) { surface(f).SetAutoRedraw(static_cast<bool>(v)); });
  // Takes any object, null included, and passes it on as it is; unlike Font, no class check
  // happens at this level.
  b.propertyRef("Picture", id(), [surface](C& f) { return surface(f).Picture(); },
                [surface](C& f, ole::ObjectPtr v) { surface(f).SetPicture(std::move(v)); });
  b.get("Image", id(), [surface](C& f) { return surface(f).Image(); });
  b.method("Cls", id(), [surface](C& f) { surface(f).Cls(); });
  b.method(
      "PSet", id(),
      [surface](C& f, float x, float y, const ole::Variant& color) {
        // An omitted colour must stay distinct from colour 0: missing gives nullopt, while a
        // passed 0 gives an optional holding 0. CLng runs before the call, so if the conversion
        // throws, PSet is not reached.
        surface(f).PSet(x, y, color.isMissing() ? std::nullopt : std::optional<std::int32_t>(ole::CLng(color)));
      },
      {P("X"), P("Y"), P("Color").opt()});
  b.method(
      "Line", id(),
      [surface](C& f, float x1, float y1, float x2, float y2, const ole::Variant& color) {
        // The colour follows the PSet rule; the four coordinates have no opt() and must be given.
        surface(f).Line(x1, y1, x2, y2,
                         color.isMissing() ? std::nullopt : std::optional<std::int32_t>(ole::CLng(color)));
      },
      {P("X1"), P("Y1"), P("X2"), P("Y2"), P("Color").opt()});
  // The optional arguments stay Variants all the way, so the surface itself can tell an omitted
  // width from a width of 0. The names in the P list pair with the lambda's parameters by
  // position, so both lists must change together.
  b.method(
      "PaintPicture", id(),
      [surface](C& f, ole::ObjectPtr picture, float x1, float y1, const ole::Variant& w1, const ole::Variant& h1,
         const ole::Variant& x2, const ole::Variant& y2, const ole::Variant& w2, const ole::Variant& h2,
         const ole::Variant& op) { surface(f).PaintPicture(picture, x1, y1, w1, h1, x2, y2, w2, h2, op); },
      {P("Picture"), P("X1"), P("Y1"), P("Width1").opt(), P("Height1").opt(), P("X2").opt(), P("Y2").opt(),
       P("Width2").opt(), P("Height2").opt(), P("Opcode").opt()});
  b.property("ScaleMode", id(), [surface](C& f) { return surface(f).ScaleMode(); },
             [surface](C& f, std::int16_t v) { surface(f).SetScaleMode(v); });
  b.property("ScaleLeft", id(), [surface](C& f) { return surface(f).ScaleLeft(); },
             [surface](C& f, float v) { surface(f).SetScaleLeft(v); });
  b.property("ScaleTop", id(), [surface](C& f) { return surface(f).ScaleTop(); },
             [surface](C& f, float v) { surface(f).SetScaleTop(v); });
  b.property("ScaleWidth", id(), [surface](C& f) { return surface(f).ScaleWidth(); },
             [surface](C& f, float v) { surface(f).SetScaleWidth(v); });
  b.property("ScaleHeight", id(), [surface](C& f) { return surface(f).ScaleHeight(); },
             [surface](C& f, float v) { surface(f).SetScaleHeight(v); });
  b.property("BackColor", id(), [surface](C& f) { return surface(f).BackColor(); },
             [surface](C& f, std::int32_t v) { surface(f).SetBackColor(v); });
  b.property("ForeColor", id(), [surface](C& f) { return surface(f).ForeColor(); },
             [surface](C& f, std::int32_t v) { surface(f).SetForeColor(v); });
  b.property("FillColor", id(), [surface](C& f) { return surface(f).FillColor(); },
             [surface](C& f, std::int32_t v) { surface(f).SetFillColor(v); });
  b.property("FillStyle", id(), [surface](C& f) { return surface(f).FillStyle(); },
             [surface](C& f, std::int16_t v) { surface(f).SetFillStyle(v); });
  b.property("DrawMode", id(), [surface](C& f) { return surface(f).DrawMode(); },
             [surface](C& f, std::int16_t v) { surface(f).SetDrawMode(v); });
  b.property("DrawStyle", id(), [surface](C& f) { return surface(f).DrawStyle(); },
             [surface](C& f, std::int16_t v) { surface(f).SetDrawStyle(v); });
  b.property("DrawWidth", id(), [surface](C& f) { return surface(f).DrawWidth(); },
             [surface](C& f, std::int16_t v) { surface(f).SetDrawWidth(v); });
  b.property("BorderStyle", id(), [surface](C& f) { return surface(f).BorderStyle(); },
             [surface](C& f, std::int16_t v) { surface(f).SetBorderStyle(v); });
  b.property("CurrentX", id(), [surface](C& f) { return surface(f).CurrentX(); },
             [surface](C& f, float v) { surface(f).SetCurrentX(v); });
  b.property("CurrentY", id(), [surface](C& f) { return surface(f).CurrentY(); },
             [surface](C& f, float v) { surface(f).SetCurrentY(v); });
  // The getter widens the font to a plain object pointer, and the setter narrows it again. AsFont
  // throws before SetFont is called, so assigning null or another kind of object leaves the
  // current font in place.
  b.propertyRef("Font", id(), [surface](C& f) { return ole::ObjectPtr(surface(f).Font()); },
                [surface](C& f, ole::ObjectPtr v) { surface(f).SetFont(detail::AsFont(v)); });
  b.property("FontName", id(), [surface](C& f) { return surface(f).FontName(); },
             [surface](C& f, ole::String v) { surface(f).SetFontName(std::move(v)); });
  b.property("FontSize", id(), [surface](C& f) { return surface(f).FontSize(); },
             [surface](C& f, float v) { surface(f).SetFontSize(v); });
  b.property("FontBold", id(), [surface](C& f) { return Bool(surface(f).FontBold()); },
             [surface](C& f, Bool v) { surface(f).SetFontBold(static_cast<bool>(v)); });
  b.property("FontItalic", id(), [surface](C& f) { return Bool(surface(f).FontItalic()); },
             [surface](C& f, Bool v) { surface(f).SetFontItalic(static_cast<bool>(v)); });
  b.property("FontTransparent", id(), [surface](C& f) { return Bool(surface(f).FontTransparent()); },
             [surface](C& f, Bool v) { surface(f).SetFontTransparent(static_cast<bool>(v)); });
}

}  // namespace forms
