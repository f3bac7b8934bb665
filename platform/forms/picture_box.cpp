/*
 * Supplies what the drawing surface and the control need from a picture box: its inner size in
 * pixels, its paint event, pointer positions converted to its own scale, and an interface joining
 * control and surface members.
 */
#include "platform/forms/picture_box.h"

#include "platform/forms/control_face.h"

namespace forms {

PictureBox::PictureBox() = default;
PictureBox::~PictureBox() { DestroyOwnedWindow(); }

gdi::SIZE PictureBox::ClientPixels() const {
  const gdi::RECT r = PixelRect();
  return gdi::SIZE{r.right - r.left, r.bottom - r.top};
}

void PictureBox::RaisePaint() {
  if (OnPaint) OnPaint();
}

std::pair<float, float> PictureBox::ToEventUnits(std::int32_t x, std::int32_t y) const {
  return {static_cast<float>(PixelsToX(x)), static_cast<float>(PixelsToY(y))};
}

const ole::Interface& PictureBox::FaceInterface() const {
  // Built once, on the first call, then shared by later calls.
  static const ole::Interface face = [] {
    FaceBuilder b("_PictureBox", ole::Guid::From("{5C1E7A10-3B2D-4C8E-9F10-6A0B1C2D3E01}"));
    FaceIds id;
    AddControlMembers(b, id);
    AddSurfaceMembers(b, id);
    return b.build();
  }();
  return face;
}

}  // namespace forms
