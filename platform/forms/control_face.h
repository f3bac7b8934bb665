#pragma once
// The dispatch face of a child control: the ole object by which callers
// reach a control by member name ("hwnd", "Caption", "ScaleWidth" ...).
// Each kind of control builds its member table once with FaceBuilder,
// starting from the members every control has:
//
//   static const ole::Interface face = [] {
//     FaceBuilder b("_Label", kIid);
//     FaceIds id;
//     AddControlMembers(b, id);
//     b.property("Caption", 0, [](ControlFace& f) { return f.As<Label>().Caption(); },
//                [](ControlFace& f, ole::String v) { f.As<Label>().SetCaption(std::move(v)); });
//     return b.build();
//   }();
#include <string>

#include "platform/ole/interface_builder.h"
#include "platform/ole/object.h"

namespace forms {

class Control;
class Surface;

class ControlFace final : public ole::Object {
 public:
  explicit ControlFace(Control* target) : target_(target) {}

  const ole::Interface& dispatchInterface() const override;

  // The control; error 91 once it is gone.
  Control& target() const;
  template <class T>
  T& As() const {
    auto* t = dynamic_cast<T*>(&target());
    if (!t) throw ole::RuntimeError(ole::err::MemberNotSupported);
    return *t;
  }
  Surface& surface() const;

 private:
  friend class Control;
  Control* target_;
};

using FaceBuilder = ole::InterfaceBuilder<ControlFace>;

// Dispatch ids handed out in order (1, 2, ...), 0 being the default member.
struct FaceIds {
  ole::DispId next = 1;
  ole::DispId operator()() { return next++; }
};

// Name, Index, hWnd, Left, Top, Width, Height, Move, Visible, Enabled, Tag,
// ToolTipText, MousePointer, MouseIcon, SetFocus, Refresh, ZOrder.
void AddControlMembers(FaceBuilder& b, FaceIds& id);
// The drawing surface's members (picture boxes).
void AddSurfaceMembers(FaceBuilder& b, FaceIds& id);

}  // namespace forms
