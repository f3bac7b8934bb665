/*
 * Keeps the caption and pictures of a button and draws its face from them. Each setter stores its
 * value and asks for a repaint; the picture to show and the sunken state come in as arguments of
 * PaintFace. The two Add functions expose the same setters by name, so a change made through the
 * face repaints as well.
 */
#include "platform/forms/graphical_button.h"

#include <utility>

#include "platform/forms/button_face.h"
#include "platform/ole/std_picture.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace forms {

void GraphicalButton::SetCaption(ole::String value) {
  caption_ = std::move(value);
  Repaint();
}
void GraphicalButton::SetPicture(ole::ObjectPtr value) {
  picture_ = std::move(value);
  Repaint();
}
void GraphicalButton::SetDownPicture(ole::ObjectPtr value) {
  downPicture_ = std::move(value);
  Repaint();
}

void GraphicalButton::Repaint() {
  // Before the window exists there is nothing to invalidate. The last argument 0 leaves the
  // background unerased.
  if (hWnd()) user::InvalidateRect(hWnd(), nullptr, 0);
}

void GraphicalButton::PaintFace(const ole::ObjectPtr& shown, bool sunken) {
  const gdi::HDC dc = user::GetDC(hWnd());
  user::RECT client;
  user::GetClientRect(hWnd(), &client);
  // Nothing, or an object that is not a StdPicture, reaches the drawing call as a null picture.
  detail::DrawGraphicalButton(dc, client, dynamic_cast<const ole::StdPicture*>(shown.get()), ole::ToAnsi(caption_),
                              sunken);
  user::ReleaseDC(hWnd(), dc);
}

void GraphicalButton::AddCaptionMember(FaceBuilder& b, ole::DispId id) {
  b.property("Caption", id, [](ControlFace& f) { return f.As<GraphicalButton>().Caption(); },
             [](ControlFace& f, ole::String v) { f.As<GraphicalButton>().SetCaption(std::move(v)); });
}

void GraphicalButton::AddPictureMembers(FaceBuilder& b, FaceIds& id) {
  b.propertyRef("Picture", id(), [](ControlFace& f) { return f.As<GraphicalButton>().Picture(); },
                [](ControlFace& f, ole::ObjectPtr v) { f.As<GraphicalButton>().SetPicture(std::move(v)); });
  b.propertyRef("DownPicture", id(), [](ControlFace& f) { return f.As<GraphicalButton>().DownPicture(); },
                [](ControlFace& f, ole::ObjectPtr v) { f.As<GraphicalButton>().SetDownPicture(std::move(v)); });
}

}  // namespace forms
