#pragma once
// What the graphical command and option buttons share: a Caption, a
// Picture and a DownPicture, each repainting the button when set, and the
// face drawn with one of the pictures, raised or sunken.
#include "platform/forms/control.h"
#include "platform/forms/control_face.h"
#include "platform/ole/variant.h"

namespace forms {

class GraphicalButton : public Control {
 public:
  const ole::String& Caption() const { return caption_; }
  void SetCaption(ole::String value);
  // Set by reference; Nothing allowed.
  const ole::ObjectPtr& Picture() const { return picture_; }
  void SetPicture(ole::ObjectPtr value);
  const ole::ObjectPtr& DownPicture() const { return downPicture_; }
  void SetDownPicture(ole::ObjectPtr value);

 protected:
  GraphicalButton() = default;

  void Repaint();
  void PaintFace(const ole::ObjectPtr& shown, bool sunken);
  // The face's Caption member, and its Picture and DownPicture in that order.
  static void AddCaptionMember(FaceBuilder& b, ole::DispId id);
  static void AddPictureMembers(FaceBuilder& b, FaceIds& id);

  ole::String caption_;
  ole::ObjectPtr picture_, downPicture_;
};

}  // namespace forms
