/*
 * Presents a sited control to its host under one merged set of members. The extender shares
 * ownership of the control; its dispatch interface joins its own members with the control's, whose
 * calls are rerouted to the control object. Position and size are read from the control's pixel
 * rectangle through the form's scale, and each geometry setter ends in Move, which hands a new
 * rectangle to MoveInForm. While the control has no form, the geometry reads 0 and Move does
 * nothing.
 */
#include "platform/forms/extender.h"

#include <map>
#include <set>

#include "platform/forms/form.h"
#include "platform/forms/user_control.h"
#include "platform/ole/convert.h"
#include "platform/ole/error.h"
#include "platform/ole/interface_builder.h"

namespace forms {
namespace {

using ole::Bool;
using ole::P;

std::vector<ole::Member> OwnMembers() {
  ole::InterfaceBuilder<Extender> b("_Extender", ole::Guid{});
  // Ids count up from here in the order of the calls below (Name takes 0x7FFE0000, Left
  // 0x7FFE0001), so a member inserted in the middle renumbers those after it.
  ole::DispId id = 0x7FFE0000;
  b.get("Name", id++, &Extender::Name);
  b.property("Left", id++, &Extender::Left, &Extender::SetLeft);
  b.property("Top", id++, &Extender::Top, &Extender::SetTop);
  b.property("Width", id++, &Extender::Width, &Extender::SetWidth);
  b.property("Height", id++, &Extender::Height, &Extender::SetHeight);
  b.method("Move", id++, &Extender::Move, {P("Left"), P("Top").opt(), P("Width").opt(), P("Height").opt()});
  b.property("Visible", id++, [](Extender& e) { return Bool(e.Visible()); },
             [](Extender& e, Bool v) { e.SetVisible(static_cast<bool>(v)); });
  b.get("Parent", id++, &Extender::Parent);
  b.get("Object", id++, [](Extender& e) { return ole::ObjectPtr(e.Object()); });
  return b.build().members();
}

// The extender's members, then the control's under their own names and ids,
// each call running on the control.
const ole::Interface& Merged(const ole::Interface& inner) {
  // One merged interface per control interface and thread, keyed by the address of the control's
  // interface. Entries are not removed, so a reference returned from here stays good until the
  // thread ends.
  static thread_local std::map<const ole::Interface*, std::unique_ptr<ole::Interface>> cache;
  auto& slot = cache[&inner];
  if (slot) return *slot;
  std::vector<ole::Member> members = OwnMembers();
  std::set<ole::String> names;
  std::set<ole::DispId> ids;
  for (const ole::Member& m : members) {
    names.insert(ole::FoldCase(ole::FromUtf8(m.name)));
    ids.insert(m.id);
  }
  const auto forward = [](std::optional<ole::Accessor>& a) {
    if (!a) return;
    // The original call is copied into the wrapper before being replaced. The wrapper casts its
    // receiver to Extender without a check, so these members must be invoked on an extender, not
    // on the control.
    a->call = [call = a->call](ole::Object& self, std::span<ole::Arg> args) {
      return call(static_cast<Extender&>(self).control(), args);
    };
  };
  for (ole::Member m : inner.members()) {
    // The extender's member wins over a control's with the same name, whatever the case, or the
    // same id. The sets are not extended in this loop, so control members that share a name among
    // themselves all pass.
    if (names.count(ole::FoldCase(ole::FromUtf8(m.name))) || ids.count(m.id)) continue;
    forward(m.method);
    forward(m.get);
    forward(m.put);
    forward(m.putRef);
    members.push_back(std::move(m));
  }
  slot = std::make_unique<ole::Interface>(inner.name(), inner.iid(), inner.earlierIids(), std::move(members));
  return *slot;
}

// Keeps an argument left out apart from one given as 0: the first gives no value, the second 0.0.
std::optional<float> Opt(const ole::Variant& v) {
  if (v.isMissing()) return std::nullopt;
  return ole::CSng(v);
}

}  // namespace

Extender::Extender(std::shared_ptr<UserControl> control) : control_(std::move(control)) {}

const ole::Interface& Extender::dispatchInterface() const { return Merged(control_->dispatchInterface()); }

ole::String Extender::Name() const { return control_->ambient_.DisplayName; }

// The form's scale places the control.
float Extender::Left() const {
  const Form* f = control_->form_;
  return f ? static_cast<float>(f->PixelsToX(control_->rect_.left)) : 0.0f;
}
float Extender::Top() const {
  const Form* f = control_->form_;
  return f ? static_cast<float>(f->PixelsToY(control_->rect_.top)) : 0.0f;
}
float Extender::Width() const {
  const Form* f = control_->form_;
  const auto& r = control_->rect_;
  // A width is a length, so it converts by ratio alone: pixels to twips, then twips to units of
  // the form's scale.
  return f ? static_cast<float>((r.right - r.left) * kTwipsPerPixel / f->TwipsPerUnitX()) : 0.0f;
}
float Extender::Height() const {
  const Form* f = control_->form_;
  const auto& r = control_->rect_;
  return f ? static_cast<float>((r.bottom - r.top) * kTwipsPerPixel / f->TwipsPerUnitY()) : 0.0f;
}

void Extender::SetLeft(float value) { Move(value, ole::Variant::Missing(), ole::Variant::Missing(), ole::Variant::Missing()); }
void Extender::SetTop(float value) { Move(Left(), ole::Variant(value), ole::Variant::Missing(), ole::Variant::Missing()); }
void Extender::SetWidth(float value) { Move(Left(), ole::Variant(Top()), ole::Variant(value), ole::Variant::Missing()); }
void Extender::SetHeight(float value) {
  Move(Left(), ole::Variant(Top()), ole::Variant(Width()), ole::Variant(value));
}

void Extender::Move(float left, const ole::Variant& top, const ole::Variant& width, const ole::Variant& height) {
  const Form* f = control_->form_;
  if (!f) return;
  const std::optional<float> t = Opt(top), w = Opt(width), h = Opt(height);
  // Checked before anything changes, so a refused size leaves the control where it was.
  if ((w && *w < 0) || (h && *h < 0)) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  gdi::RECT r = control_->rect_;
  const std::int32_t cx = r.right - r.left, cy = r.bottom - r.top;
  r.left = RoundPixels(f->XToPixels(left));
  if (t) r.top = RoundPixels(f->YToPixels(*t));
  // A width left out keeps the old one in pixels, with no trip through the scale: a control from
  // 10 to 60 moved to pixel 30 ends at 80.
  r.right = r.left + (w ? RoundPixels(*w * f->TwipsPerUnitX() / kTwipsPerPixel) : cx);
  r.bottom = r.top + (h ? RoundPixels(*h * f->TwipsPerUnitY() / kTwipsPerPixel) : cy);
  control_->MoveInForm(r);
}

bool Extender::Visible() const { return control_->visible_; }
void Extender::SetVisible(bool value) { control_->SetVisibleInForm(value); }

ole::ObjectPtr Extender::Parent() const {
  return control_->form_ ? control_->form_->shared_from_this() : nullptr;
}

}  // namespace forms
