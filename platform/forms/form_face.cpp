// A form's members by name: its own, its controls' faces (every control on
// it, also those inside its picture boxes) and the object property Imagen.
#include <functional>

#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/surface_members.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "platform/ole/string.h"

namespace forms {
namespace {

using ole::Bool;
using ole::P;

constexpr ole::Guid kFormIid = ole::Guid::From("{5C1E7A10-3B2D-4C8E-9F10-6A0B1C2D3E10}");

// Depth first, each control ahead of those inside it. This order decides which control wins when
// two share a name, both in the face and in FindControlDeep.
void Collect(const Container& container, std::vector<Control*>& into) {
  for (Control* child : container.Controls()) {
    into.push_back(child);
    if (const auto* inner = dynamic_cast<const Container*>(child)) Collect(*inner, into);
  }
}

// A missing argument becomes an empty optional, which Form::Move reads as "keep the present
// value"; anything else is converted to Single, and a failed conversion raises its own error.
std::optional<float> Opt(const ole::Variant& v) {
  if (v.isMissing()) return std::nullopt;
  return ole::CSng(v);
}

}  // namespace

// Builds the face in four steps: the form's own members, the surface's, BorderStyle, then one
// member per control name. The result is cached and built again only when the number of controls,
// nested ones included, differs from the count at the last build.
const ole::Interface& Form::dispatchInterface() const {
  std::vector<Control*> controls;
  Collect(*this, controls);
  if (face_ && faceChildren_ == controls.size()) return *face_;

  ole::InterfaceBuilder<Form> b("_Form", kFormIid);
  // Shared by all the builders below, so that members built apart still draw their dispatch ids
  // from one source. The order of the id() calls matters: a member added in the middle can change
  // the ids of those after it.
  FaceIds id;
  b.get("Name", id(), [](Form& f) { return ole::FromUtf8(f.Name()); });
  b.get("hWnd", id(), [](Form& f) { return static_cast<std::int32_t>(f.hWnd()); });
  b.method("Refresh", id(), [](Form& f) { f.Refresh(); });
  b.method(
      "Show", id(),
      [](Form& f, const ole::Variant& modal, const ole::Variant& owner) {
        // A missing Modal means 0, modeless, and an owner that is not an object is passed as null.
        f.Show(modal.isMissing() ? std::int16_t{0} : ole::CInt(modal), owner.isObject() ? ole::CObj(owner) : nullptr);
      },
      {P("Modal").opt(), P("OwnerForm").opt()});
  b.method("Hide", id(), [](Form& f) { f.Hide(); });
  b.property("Left", id(), [](Form& f) { return f.Left(); }, [](Form& f, float v) { f.SetLeft(v); });
  b.property("Top", id(), [](Form& f) { return f.Top(); }, [](Form& f, float v) { f.SetTop(v); });
  b.property("Width", id(), [](Form& f) { return f.Width(); }, [](Form& f, float v) { f.SetWidth(v); });
  b.property("Height", id(), [](Form& f) { return f.Height(); }, [](Form& f, float v) { f.SetHeight(v); });
  b.method(
      "Move", id(),
      [](Form& f, float left, const ole::Variant& top, const ole::Variant& width, const ole::Variant& height) {
        f.Move(left, Opt(top), Opt(width), Opt(height));
      },
      {P("Left"), P("Top").opt(), P("Width").opt(), P("Height").opt()});
  b.get("Visible", id(), [](Form& f) { return Bool(f.Visible()); });
  b.property("Caption", id(), [](Form& f) { return f.Caption(); },
             [](Form& f, ole::String v) { f.SetCaption(std::move(v)); });
  b.property("KeyPreview", id(), [](Form& f) { return Bool(f.KeyPreview()); },
             [](Form& f, Bool v) { f.SetKeyPreview(static_cast<bool>(v)); });
  b.property("WindowState", id(), [](Form& f) { return f.WindowState(); },
             [](Form& f, std::int16_t v) { f.SetWindowState(v); });
  b.property("MousePointer", id(), [](Form& f) { return f.MousePointer(); },
             [](Form& f, std::int16_t v) { f.SetMousePointer(v); });
  b.variable("Imagen", id(), &Form::Imagen);
  // The surface members go through a builder of their own so that the finished list can be
  // filtered before it joins the form's.
  ole::InterfaceBuilder<Form> surfaceMembers("_FormSurface", kFormIid);
  AddSurfaceMembersOf(surfaceMembers, id, [](Form& f) -> Surface& { return f; });
  std::vector<ole::Member> members = b.build().members();
  const ole::Interface surfaceFace = surfaceMembers.build();
  for (const ole::Member& m : surfaceFace.members()) {
    // The form's own border style (0 to 5) stands for the surface's.
    if (ole::FoldCase(ole::FromUtf8(m.name)) == ole::FoldCase(u"BorderStyle")) continue;
    members.push_back(m);
  }
  ole::InterfaceBuilder<Form> border("_FormBorder", kFormIid);
  border.property("BorderStyle", id(), [](Form& f) { return f.BorderStyle(); },
                  [](Form& f, std::int16_t v) { f.SetBorderStyle(v); });
  const ole::Interface borderFace = border.build();
  for (const ole::Member& m : borderFace.members()) members.push_back(m);

  // Controls by name; an array's elements by index.
  std::vector<ole::String> taken;
  // Seeded with the form's own names, so a control called "Left" or "caption" gets no member and
  // cannot hide the form's.
  for (const ole::Member& m : members) taken.push_back(ole::FoldCase(ole::FromUtf8(m.name)));
  for (Control* control : controls) {
    const ole::String key = ole::FoldCase(ole::FromUtf8(control->Name()));
    // Unnamed controls are left out. The elements of a control array share one name, so the first
    // one found adds the member and the rest stop here: with Text(0) and Text(1), a single Text
    // member taking an Index serves both.
    if (control->Name().empty() || std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
    taken.push_back(key);
    const std::string name = control->Name();
    ole::InterfaceBuilder<Form> one("_FormControl", kFormIid);
    if (control->Index() < 0) {
      // Captures the name, not the control's pointer, and looks the control up at each call. A
      // control removed since the face was built then gives an error instead of a dangling
      // pointer.
      one.get(name, id(), [name](Form& f) {
        Control* c = f.FindControlDeep(name, -1);
        if (!c) throw ole::RuntimeError(ole::err::MemberNotSupported);
        return c->Face();
      });
    } else {
      one.get(
          name, id(),
          [name](Form& f, std::int16_t index) {
            Control* c = f.FindControlDeep(name, index);
            if (!c) throw ole::RuntimeError(ole::err::ControlArrayElementMissing);
            return c->Face();
          },
          {P("Index")});
    }
    const ole::Interface oneFace = one.build();
    for (const ole::Member& m : oneFace.members()) members.push_back(m);
  }

  // dispatchInterface hands out references, and a caller may still hold one to the earlier face,
  // so replaced faces live as long as the form.
  if (face_) oldFaces_.push_back(face_);
  face_ = std::make_shared<const ole::Interface>("_Form", kFormIid, std::vector<ole::Guid>{}, std::move(members));
  faceChildren_ = controls.size();
  return *face_;
}

// Both parts must match: the name without regard to case and the index exactly, so the default -1
// does not find Text(0). Gives null when nothing matches.
Control* Form::FindControlDeep(const std::string& name, std::int16_t index) const {
  std::vector<Control*> controls;
  Collect(*this, controls);
  const ole::String key = ole::FoldCase(ole::FromUtf8(name));
  for (Control* c : controls) {
    if (c->Index() == index && ole::FoldCase(ole::FromUtf8(c->Name())) == key) return c;
  }
  return nullptr;
}

}  // namespace forms
