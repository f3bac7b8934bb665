#pragma once
// The picture box: a child window that is a drawing surface (surface.h) and
// a container of child controls, with mouse, click, key and paint events.
// Its own scale (ScaleMode, twips by default) measures its inner area and
// places its children; Left, Top, Width and Height are in its container's.
#include "platform/forms/control.h"
#include "platform/forms/surface.h"

namespace forms {

class PictureBox : public Control, public Surface {
 public:
  PictureBox();
  ~PictureBox() override;

  void Refresh() override { RefreshSurface(); }

  EventSlot OnPaint;

  user::HWND ContainerWindow() const override { return hWnd(); }
  gdi::SIZE ClientPixels() const override;
  const ole::Interface& FaceInterface() const override;

 protected:
  void Realized() override { AttachWindow(); }
  void RaisePaint() override;
  bool DrawsBorder() const override { return true; }
  void PaintEvent() override { PaintRequested(); }
  void SizeEvent() override { WindowResized(); }
  void DestroyEvent() override { DetachWindow(); }
  std::pair<float, float> ToEventUnits(std::int32_t x, std::int32_t y) const override;
};

}  // namespace forms
