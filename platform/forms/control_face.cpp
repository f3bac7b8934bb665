// The dispatch faces of the child controls.
#include "platform/forms/control_face.h"

#include "platform/forms/control.h"
#include "platform/forms/label.h"
#include "platform/forms/shape.h"
#include "platform/forms/surface.h"
#include "platform/forms/surface_members.h"
#include "platform/forms/timer.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"

namespace forms {
namespace {

using ole::Bool;
using ole::P;

// A table without members, for a face whose control is gone. dispatchInterface returns a
// reference, so it needs an object that stays alive even then.
const ole::Interface& Gone() {
  static const ole::Interface none("_Gone", ole::Guid{}, {}, {});
  return none;
}

// A missing argument becomes nullopt, which Move takes as "keep the present value"; anything else
// must convert to a single.
std::optional<float> Opt(const ole::Variant& v) {
  if (v.isMissing()) return std::nullopt;
  return ole::CSng(v);
}

// A null object fails the cast just as an object of another class does, so both raise
// TypeMismatch.
std::shared_ptr<ole::StdFont> AsFont(const ole::ObjectPtr& object) {
  auto font = std::dynamic_pointer_cast<ole::StdFont>(object);
  if (!font) throw ole::RuntimeError(ole::err::TypeMismatch);
  return font;
}

}  // namespace

// The virtual call picks the table of the control's actual kind, and the pointer is tested on each
// call because the control can go while callers hold the face.
const ole::Interface& ControlFace::dispatchInterface() const { return target_ ? target_->FaceInterface() : Gone(); }

// The handlers below reach the control through here, directly or by As and surface, so a call made
// after the control's destruction raises ObjectNotSet instead of following a dead pointer.
Control& ControlFace::target() const {
  if (!target_) throw ole::RuntimeError(ole::err::ObjectNotSet);
  return *target_;
}

// Defined here rather than beside As because the header only forward-declares Surface, and
// dynamic_cast needs the complete type. A control that is not a Surface raises MemberNotSupported.
Surface& ControlFace::surface() const {
  auto* s = dynamic_cast<Surface*>(&target());
  if (!s) throw ole::RuntimeError(ole::err::MemberNotSupported);
  return *s;
}

void AddControlMembers(FaceBuilder& b, FaceIds& id) {
  b.get("Name", id(), [](ControlFace& f) { return ole::FromUtf8(f.target().Name()); });
  b.get("Index", id(), [](ControlFace& f) {
    if (f.target().Index() < 0) throw ole::RuntimeError(ole::err::NotAnArray);
    return f.target().Index();
  });
  b.get("hWnd", id(), [](ControlFace& f) { return static_cast<std::int32_t>(f.target().hWnd()); });
  b.property("Left", id(), [](ControlFace& f) { return f.target().Left(); },
             [](ControlFace& f, float v) { f.target().SetLeft(v); });
  b.property("Top", id(), [](ControlFace& f) { return f.target().Top(); },
             [](ControlFace& f, float v) { f.target().SetTop(v); });
  b.property("Width", id(), [](ControlFace& f) { return f.target().Width(); },
             [](ControlFace& f, float v) { f.target().SetWidth(v); });
  b.property("Height", id(), [](ControlFace& f) { return f.target().Height(); },
             [](ControlFace& f, float v) { f.target().SetHeight(v); });
  b.method(
      "Move", id(),
      [](ControlFace& f, float left, const ole::Variant& top, const ole::Variant& width, const ole::Variant& height) {
        f.target().Move(left, Opt(top), Opt(width), Opt(height));
      },
      {P("Left"), P("Top").opt(), P("Width").opt(), P("Height").opt()});
  b.property("Visible", id(), [](ControlFace& f) { return Bool(f.target().Visible()); },
             [](ControlFace& f, Bool v) { f.target().SetVisible(static_cast<bool>(v)); });
  b.property("Enabled", id(), [](ControlFace& f) { return Bool(f.target().Enabled()); },
             [](ControlFace& f, Bool v) { f.target().SetEnabled(static_cast<bool>(v)); });
  b.property("Tag", id(), [](ControlFace& f) { return f.target().Tag(); },
             [](ControlFace& f, ole::String v) { f.target().SetTag(std::move(v)); });
  b.property("ToolTipText", id(), [](ControlFace& f) { return f.target().ToolTipText(); },
             [](ControlFace& f, ole::String v) { f.target().SetToolTipText(std::move(v)); });
  b.property("MousePointer", id(), [](ControlFace& f) { return f.target().MousePointer(); },
             [](ControlFace& f, std::int16_t v) { f.target().SetMousePointer(v); });
  b.propertyRef("MouseIcon", id(), [](ControlFace& f) { return f.target().MouseIcon(); },
                [](ControlFace& f, ole::ObjectPtr v) { f.target().SetMouseIcon(std::move(v)); });
  b.method("SetFocus", id(), [](ControlFace& f) { f.target().SetFocus(); });
  b.method("Refresh", id(), [](ControlFace& f) { f.target().Refresh(); });
  b.method("ZOrder", id(), [](ControlFace& f, std::int16_t position) { f.target().ZOrder(position); },
           {P("Position").opt(std::int16_t{0})});
}

// The lambda tells the shared member list how to get from a face to its surface. It runs at each
// access, so the checks in surface() apply every time.
void AddSurfaceMembers(FaceBuilder& b, FaceIds& id) {
  AddSurfaceMembersOf(b, id, [](ControlFace& f) -> Surface& { return f.surface(); });
}

// The table for kinds that do not override this. It is built on the first call and then kept for
// the life of the program, so the returned reference stays valid.
const ole::Interface& Control::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_Control", ole::Guid::From("{5C1E7A10-3B2D-4C8E-9F10-6A0B1C2D3E00}"));
    FaceIds id;
    AddControlMembers(b, id);
    return b.build();
  }();
  return face;
}

const ole::Interface& Label::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_Label", ole::Guid::From("{5C1E7A10-3B2D-4C8E-9F10-6A0B1C2D3E02}"));
    FaceIds id;
    // Id 0 makes Caption the default member. It is given outright and takes nothing from FaceIds,
    // so the common members still start at 1 although they are added later, and AutoSize gets 18.
    b.property("Caption", 0, [](ControlFace& f) { return f.As<Label>().Caption(); },
               [](ControlFace& f, ole::String v) { f.As<Label>().SetCaption(std::move(v)); });
    AddControlMembers(b, id);
    b.property("AutoSize", id(), [](ControlFace& f) { return Bool(f.As<Label>().AutoSize()); },
               [](ControlFace& f, Bool v) { f.As<Label>().SetAutoSize(static_cast<bool>(v)); });
    b.property("Alignment", id(), [](ControlFace& f) { return f.As<Label>().Alignment(); },
               [](ControlFace& f, std::int16_t v) { f.As<Label>().SetAlignment(v); });
    b.property("BackStyle", id(), [](ControlFace& f) { return f.As<Label>().BackStyle(); },
               [](ControlFace& f, std::int16_t v) { f.As<Label>().SetBackStyle(v); });
    b.property("ForeColor", id(), [](ControlFace& f) { return f.As<Label>().ForeColor(); },
               [](ControlFace& f, std::int32_t v) { f.As<Label>().SetForeColor(v); });
    b.property("BackColor", id(), [](ControlFace& f) { return f.As<Label>().BackColor(); },
               [](ControlFace& f, std::int32_t v) { f.As<Label>().SetBackColor(v); });
    // The getter hands out the font as a plain object. The setter accepts any object, so AsFont
    // has to reject what is not a StdFont before the label sees it.
    b.propertyRef("Font", id(), [](ControlFace& f) { return ole::ObjectPtr(f.As<Label>().Font()); },
                  [](ControlFace& f, ole::ObjectPtr v) { f.As<Label>().SetFont(AsFont(v)); });
    b.property("FontName", id(), [](ControlFace& f) { return f.As<Label>().FontName(); },
               [](ControlFace& f, ole::String v) { f.As<Label>().SetFontName(std::move(v)); });
    b.property("FontSize", id(), [](ControlFace& f) { return f.As<Label>().FontSize(); },
               [](ControlFace& f, float v) { f.As<Label>().SetFontSize(v); });
    b.property("FontBold", id(), [](ControlFace& f) { return Bool(f.As<Label>().FontBold()); },
               [](ControlFace& f, Bool v) { f.As<Label>().SetFontBold(static_cast<bool>(v)); });
    b.property("FontItalic", id(), [](ControlFace& f) { return Bool(f.As<Label>().FontItalic()); },
               [](ControlFace& f, Bool v) { f.As<Label>().SetFontItalic(static_cast<bool>(v)); });
    b.property("FontUnderline", id(), [](ControlFace& f) { return Bool(f.As<Label>().FontUnderline()); },
               [](ControlFace& f, Bool v) { f.As<Label>().SetFontUnderline(static_cast<bool>(v)); });
    b.property("FontStrikethru", id(), [](ControlFace& f) { return Bool(f.As<Label>().FontStrikethru()); },
               [](ControlFace& f, Bool v) { f.As<Label>().SetFontStrikethru(static_cast<bool>(v)); });
    return b.build();
  }();
  return face;
}

// No member here has id 0, so a shape has no default member. Its own members follow the common
// ones, from BorderColor at 18 to FillStyle at 22.
const ole::Interface& Shape::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_Shape", ole::Guid::From("{5C1E7A10-3B2D-4C8E-9F10-6A0B1C2D3E03}"));
    FaceIds id;
    AddControlMembers(b, id);
    b.property("BorderColor", id(), [](ControlFace& f) { return f.As<Shape>().BorderColor(); },
               [](ControlFace& f, std::int32_t v) { f.As<Shape>().SetBorderColor(v); });
    b.property("BorderStyle", id(), [](ControlFace& f) { return f.As<Shape>().BorderStyle(); },
               [](ControlFace& f, std::int16_t v) { f.As<Shape>().SetBorderStyle(v); });
    b.property("BorderWidth", id(), [](ControlFace& f) { return f.As<Shape>().BorderWidth(); },
               [](ControlFace& f, std::int16_t v) { f.As<Shape>().SetBorderWidth(v); });
    b.property("FillColor", id(), [](ControlFace& f) { return f.As<Shape>().FillColor(); },
               [](ControlFace& f, std::int32_t v) { f.As<Shape>().SetFillColor(v); });
    b.property("FillStyle", id(), [](ControlFace& f) { return f.As<Shape>().FillStyle(); },
               [](ControlFace& f, std::int16_t v) { f.As<Shape>().SetFillStyle(v); });
    return b.build();
  }();
  return face;
}

// Leaves out AddControlMembers, so position, size, focus and z-order cannot be reached by name on
// a timer. Its ids therefore run from Name at 1 to Tag at 4.
const ole::Interface& Timer::FaceInterface() const {
  static const ole::Interface face = [] {
    FaceBuilder b("_Timer", ole::Guid::From("{5C1E7A10-3B2D-4C8E-9F10-6A0B1C2D3E04}"));
    FaceIds id;
    b.get("Name", id(), [](ControlFace& f) { return ole::FromUtf8(f.target().Name()); });
    b.property("Interval", id(), [](ControlFace& f) { return f.As<Timer>().Interval(); },
               [](ControlFace& f, std::int32_t v) { f.As<Timer>().SetInterval(v); });
    // SetEnabled is not virtual in Control, so the call goes through As<Timer>() to bind to what
    // Timer offers, not through target().
    b.property("Enabled", id(), [](ControlFace& f) { return Bool(f.As<Timer>().Enabled()); },
               [](ControlFace& f, Bool v) { f.As<Timer>().SetEnabled(static_cast<bool>(v)); });
    b.property("Tag", id(), [](ControlFace& f) { return f.target().Tag(); },
               [](ControlFace& f, ole::String v) { f.target().SetTag(std::move(v)); });
    return b.build();
  }();
  return face;
}

}  // namespace forms
