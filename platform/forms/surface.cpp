/*
 * Draws a surface through up to two device contexts, one on the window and one on the persistent
 * image of AutoRedraw. SyncDC turns the current properties into a font, pen, brush and colours on
 * a context before it is drawn on. Without AutoRedraw, Repaint erases the window, raises the paint
 * notification and lays the children on top; with it, ShowImage copies the image and lays the
 * children over the copy. ResizeImage may leave the image as a mere size and colour, which
 * MakeImage later turns into pixels. Until AttachWindow has obtained a window context, painting
 * does nothing.
 */
#include "platform/forms/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/button_face.h"
#include "platform/forms/color.h"
#include "platform/forms/font_map.h"
#include "platform/forms/picture.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/error.h"
#include "platform/user/guard.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace forms {

// The drawing objects selected into the device contexts, made again only
// when the properties they come from change.
struct Surface::Selected {
  gdi::HFONT font = 0;
  gdi::LOGFONT fontKey{};
  gdi::HPEN pen = 0;
  gdi::COLORREF penColor = gdi::CLR_INVALID;
  std::int16_t penWidth = 0, penStyle = -1;
  gdi::HBRUSH brush = 0;
  gdi::COLORREF brushColor = gdi::CLR_INVALID;
  bool hollow = false;

  ~Selected() {
    gdi::DeleteObject(font);
    gdi::DeleteObject(pen);
    gdi::DeleteObject(brush);
  }
};

namespace {

void Check(bool ok) {
  if (!ok) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
}

// DrawStyle 0 to 5 pass through as GDI pen style numbers; 6 is mapped by name.
int PenStyle(std::int16_t drawStyle) {
  return drawStyle == 6 ? gdi::PS_INSIDEFRAME : drawStyle;
}

bool Positive(gdi::SIZE size) { return size.cx > 0 && size.cy > 0; }

// A size the drawing layer makes bitmaps of. An image of another size is
// made at once, so that it fails as the drawing layer fails it.
bool CanHoldPixels(gdi::SIZE size) {
  // The product is taken in 64 bits so that it cannot wrap before it is compared with the limit.
  return Positive(size) && size.cx <= gdi::kMaxBitmapSide && size.cy <= gdi::kMaxBitmapSide &&
         std::int64_t{size.cx} * size.cy <= gdi::kMaxBitmapPixels;
}

bool HasPicture(const ole::ObjectPtr& object) {
  const auto* picture = dynamic_cast<const ole::StdPicture*>(object.get());
  return picture && picture->Handle();
}

}  // namespace

Surface::Surface() : font_(ole::StdFont::Create()), selected_(std::make_unique<Selected>()) {}

// DetachWindow runs before the members are destroyed, so the contexts are gone by the time
// ~Selected deletes the objects selected into them.
Surface::~Surface() { DetachWindow(); }

// Properties.

void Surface::SetAutoRedraw(bool value) {
  if (autoRedraw_ == value) return;
  if (value && windowDC_) {
    // The persistent image starts as what the window shows.
    ResizeImage();
    MakeImage();
    const gdi::SIZE size = ClientPixels();
    gdi::BitBlt(imageDC_, 0, 0, size.cx, size.cy, windowDC_, 0, 0, gdi::SRCCOPY);
  }
  // Set before invalidating, because a hidden window is repainted at once and Repaint chooses its
  // source by this flag. Turning it off keeps the image and its context for later.
  autoRedraw_ = value;
  InvalidateSurface();
}

void Surface::SetPicture(ole::ObjectPtr picture) {
  picture_ = std::move(picture);
  // ClearImage draws picture_ into the image, so the new picture has to be stored first. This also
  // discards whatever was drawn on the image.
  if (autoRedraw_) ClearImage();
  InvalidateSurface();
}

void Surface::SetBackColor(std::int32_t color) {
  // Translated ahead of the assignment, so a colour that makes the translation throw leaves the
  // old one in force. Cls then also moves CurrentX and CurrentY to 0.
  TranslateColor(color);
  backColor_ = color;
  Cls();
}

void Surface::SetForeColor(std::int32_t color) {
  TranslateColor(color);
  foreColor_ = color;
}

void Surface::SetFillColor(std::int32_t color) {
  TranslateColor(color);
  fillColor_ = color;
}

void Surface::SetFillStyle(std::int16_t style) {
  Check(style >= 0 && style <= 7);
  fillStyle_ = style;
}

void Surface::SetDrawMode(std::int16_t mode) {
  Check(mode >= 1 && mode <= 16);
  drawMode_ = mode;
}

void Surface::SetDrawStyle(std::int16_t style) {
  Check(style >= 0 && style <= 6);
  drawStyle_ = style;
}

void Surface::SetDrawWidth(std::int16_t width) {
  Check(width >= 1);
  drawWidth_ = width;
}

void Surface::SetBorderStyle(std::int16_t style) {
  Check(style >= 0 && style <= 5);
  borderStyle_ = style;
  InvalidateSurface();
}

void Surface::SetBackStyle(std::int16_t style) {
  Check(style == 0 || style == 1);
  backStyle_ = style;
}

void Surface::SetAppearance(std::int16_t value) {
  Check(value == 0 || value == 1);
  appearance_ = value;
}

void Surface::SetFont(std::shared_ptr<ole::StdFont> font) {
  // font_ is never null: the constructor creates one and null is refused here, so FontSize and
  // SyncDC use it without a test.
  if (!font) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  font_ = std::move(font);
}

void Surface::SetFontTransparent(bool value) {
  fontTransparent_ = value;
  // Also on a device context the caller already holds.
  for (const gdi::HDC dc : {windowDC_, imageDC_})
    if (dc) gdi::SetBkMode(dc, BackgroundMode());
}

int Surface::BackgroundMode() const { return fontTransparent_ ? gdi::TRANSPARENT : gdi::OPAQUE; }

float Surface::FontSize() const { return static_cast<float>(font_->Size().toDouble()); }

void Surface::SetFontSize(float points) {
  Check(points > 0 && points <= 2160);
  // Currency counts ten-thousandths and the added 0.5 rounds to the nearest: 8.25 points become
  // 82500.5, cut to 82500.
  font_->SetSize(ole::Currency::FromScaled(static_cast<std::int64_t>(static_cast<double>(points) * 10000.0 + 0.5)));
}

// Device contexts.

gdi::HDC Surface::hDC() { return DrawingDC(); }

// With AutoRedraw the pixels must exist before the handle goes out, since drawing through it does
// not pass through the surface. Every call syncs again, so property changes made since the last
// one take effect.
gdi::HDC Surface::DrawingDC() {
  if (autoRedraw_) MakeImage();
  const gdi::HDC dc = autoRedraw_ ? imageDC_ : windowDC_;
  if (dc) SyncDC(dc);
  return dc;
}

void Surface::SyncDC(gdi::HDC dc) {
  Selected& s = *selected_;
  // Worked out afresh each time, because the font object is shared and may have been changed
  // through another holder without any setter here being called.
  const gdi::LOGFONT lf = LogFontOf(*font_);
  if (!s.font || std::memcmp(&lf, &s.fontKey, sizeof lf) != 0) {
    gdi::DeleteObject(s.font);
    s.font = gdi::CreateFontIndirect(lf);
    s.fontKey = lf;
  }
  const gdi::COLORREF fore = TranslateColor(foreColor_);
  if (!s.pen || s.penColor != fore || s.penWidth != drawWidth_ || s.penStyle != drawStyle_) {
    gdi::DeleteObject(s.pen);
    s.pen = gdi::CreatePen(PenStyle(drawStyle_), drawWidth_, fore);
    s.penColor = fore;
    s.penWidth = drawWidth_;
    s.penStyle = drawStyle_;
  }
  const gdi::COLORREF fill = TranslateColor(fillColor_);
  const bool hollow = fillStyle_ != 0;
  if (!s.brush || s.brushColor != fill || s.hollow != hollow) {
    // The hollow brush is a stock object and not the surface's to delete; only solid brushes are
    // created here.
    if (s.brush && !s.hollow) gdi::DeleteObject(s.brush);
    s.brush = hollow ? static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::NULL_BRUSH)) : gdi::CreateSolidBrush(fill);
    s.brushColor = fill;
    s.hollow = hollow;
  }
  gdi::SelectObject(dc, s.font);
  gdi::SelectObject(dc, s.pen);
  gdi::SelectObject(dc, s.brush);
  gdi::SetTextColor(dc, fore);
  gdi::SetBkColor(dc, TranslateColor(backColor_));
  gdi::SetBkMode(dc, BackgroundMode());
}

void Surface::AttachWindow() {
  const user::HWND hwnd = ContainerWindow();
  if (!hwnd) return;
  // The context comes first because Repaint gives up without it, and the image is cleared next so
  // that a hidden window has something to show.
  if (!windowDC_) windowDC_ = user::GetDC(hwnd);
  if (autoRedraw_) ClearImage();
  RealizeChildren();
  if (!user::IsWindowVisible(hwnd)) Repaint(false);
}

void Surface::DetachWindow() {
  if (windowDC_) {
    gdi::DeleteDC(windowDC_);
    windowDC_ = 0;
  }
  if (imageDC_) {
    // GDI does not delete a bitmap that is still selected, so the context's own one goes back in
    // first. Clearing the handles makes a second call harmless.
    if (imageMade_) gdi::SelectObject(imageDC_, imageDefault_);
    gdi::DeleteDC(imageDC_);
    gdi::DeleteObject(image_);
    imageDC_ = 0;
    image_ = 0;
    imageMade_ = false;
    imageSize_ = {};
  }
}

void Surface::ResizeImage() {
  const gdi::SIZE size = ClientPixels();
  if (imageDC_ && size == imageSize_) return;
  const gdi::COLORREF backColor = TranslateColor(backColor_);
  // The new image is the back colour with the top-left of the old one over
  // it. When that keeps nothing, or keeps pixels not made that are all the
  // back colour, the new image is one colour and its pixels need not be made.
  const bool keepsNothing = !imageDC_ || !Positive(imageSize_);
  const bool oneColour = CanHoldPixels(size) && (keepsNothing || (!imageMade_ && imageFill_ == backColor));
  // An empty client area still gets a 1 x 1 bitmap, while imageSize_ keeps the real size; the next
  // resize then sees that there is nothing to keep.
  const gdi::HBITMAP bitmap =
      oneColour ? 0 : gdi::CreateCompatibleBitmap(0, size.cx > 0 ? size.cx : 1, size.cy > 0 ? size.cy : 1);
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ original = oneColour ? 0 : gdi::SelectObject(dc, bitmap);
  SyncDC(dc);
  if (!oneColour) detail::FillSolid(dc, gdi::RECT{0, 0, size.cx, size.cy}, backColor);
  if (imageDC_) {
    // What was drawn stays, top-left. Where the new bitmap could not be
    // made, the copy lands on the device context's own monochrome one,
    // through a conversion that needs the old pixels themselves.
    if (!oneColour && !bitmap) MakeImage();
    // CopyImage reads the old image through the members, so it must run before they are replaced
    // below. Growing from 100 x 80 to 200 x 150 keeps the 100 x 80 corner and leaves the rest in
    // the back colour.
    if (!oneColour) CopyImage(dc, imageSize_);
    if (imageMade_) gdi::SelectObject(imageDC_, imageDefault_);
    gdi::DeleteDC(imageDC_);
    gdi::DeleteObject(image_);
  }
  imageDC_ = dc;
  image_ = bitmap;
  imageMade_ = !oneColour;
  imageDefault_ = static_cast<gdi::HBITMAP>(original);
  imageSize_ = size;
  imageFill_ = backColor;
}

void Surface::MakeImage() {
  if (!imageDC_ || imageMade_) return;
  image_ = gdi::CreateCompatibleBitmap(0, imageSize_.cx, imageSize_.cy);
  // Selected before the fill, which would otherwise land on the context's default bitmap. Size and
  // colour are those recorded by ResizeImage or ClearImage, not the current properties.
  imageDefault_ = static_cast<gdi::HBITMAP>(gdi::SelectObject(imageDC_, image_));
  imageMade_ = true;
  detail::FillSolid(imageDC_, gdi::RECT{0, 0, imageSize_.cx, imageSize_.cy}, imageFill_);
}

void Surface::ClearImage() {
  if (!ContainerWindow()) return;
  // Brings the image to the client size first, since Erase fills by the client size.
  ResizeImage();
  if (!imageMade_ && !HasPicture(picture_)) {
    // Cleared to the back colour alone: still one colour, still not made.
    imageFill_ = TranslateColor(backColor_);
    return;
  }
  // A picture is drawn as it is now: the image keeps that even if the
  // picture's bitmap is drawn on later.
  MakeImage();
  Erase(imageDC_);
}

// Leaves the image unmade if it was. For pixels not made, an image of 100 x 80 asked for 200 x 60
// fills 100 x 60 and leaves the rest of the target alone.
void Surface::CopyImage(gdi::HDC to, gdi::SIZE size) {
  if (imageMade_) {
    gdi::BitBlt(to, 0, 0, size.cx, size.cy, imageDC_, 0, 0, gdi::SRCCOPY);
    return;
  }
  // What that copy gives of pixels not made: their colour, where the image
  // reaches.
  detail::FillSolid(to, gdi::RECT{0, 0, std::min(size.cx, imageSize_.cx), std::min(size.cy, imageSize_.cy)},
                    imageFill_);
}

void Surface::Erase(gdi::HDC dc) {
  if (!dc) return;
  const gdi::SIZE size = ClientPixels();
  detail::FillSolid(dc, gdi::RECT{0, 0, size.cx, size.cy}, TranslateColor(backColor_));
  if (const auto* picture = dynamic_cast<const ole::StdPicture*>(picture_.get())) DrawPicture(dc, *picture, 0, 0);
}

// Painting.

void Surface::Overlay(gdi::HDC dc) {
  DrawLightweightChildren(dc);
  // The frame follows the children and so lies over them. Other border styles are accepted by the
  // setter but draw nothing here.
  if (DrawsBorder() && borderStyle_ == 1) {
    const gdi::SIZE size = ClientPixels();
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, 0);
    const gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
    const gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
    gdi::Rectangle(dc, 0, 0, size.cx, size.cy);
    gdi::SelectObject(dc, oldPen);
    gdi::SelectObject(dc, oldBrush);
    gdi::DeleteObject(pen);
  }
  // A caller may still hold this context from hDC, so the surface's own settings are put back
  // after the children have drawn.
  SyncDC(dc);
}

void Surface::ShowImage() {
  if (!windowDC_ || !imageDC_) return;
  CopyImage(windowDC_, ClientPixels());
  Overlay(windowDC_);
}

void Surface::Repaint(bool notify) {
  // painting_ stops a paint handler that causes another repaint from recursing into itself.
  if (!windowDC_ || painting_) return;
  if (autoRedraw_) {
    ShowImage();
    return;
  }
  SyncDC(windowDC_);
  Erase(windowDC_);
  if (notify) {
    painting_ = true;
    user::Guarded(ContainerWindow(), [&] { RaisePaint(); });
    painting_ = false;
  }
  // Tested again because the handler may have led to DetachWindow, which clears the context.
  if (windowDC_) Overlay(windowDC_);
}

void Surface::PaintRequested() { Repaint(true); }

void Surface::WindowResized() {
  if (!windowDC_) return;
  if (autoRedraw_) ResizeImage();
  InvalidateSurface();
}

void Surface::InvalidateSurface() {
  const user::HWND hwnd = ContainerWindow();
  if (!hwnd || painting_) return;
  if (!user::IsWindowVisible(hwnd)) Repaint(false);
  user::InvalidateRect(hwnd, nullptr, 1);
}

void Surface::RefreshSurface() {
  const user::HWND hwnd = ContainerWindow();
  if (!hwnd || painting_) return;
  if (autoRedraw_) {
    ShowImage();
    // The window is now up to date, so the pending repaint is dropped rather than copying the
    // image again.
    user::ValidateRect(hwnd, nullptr);
    return;
  }
  gdi::RECT pending;
  if (user::IsWindowVisible(hwnd) && user::GetUpdateRect(hwnd, &pending, 0)) {
    // Handles the waiting paint message before returning, which leads to a full Repaint with its
    // notification.
    user::UpdateWindow(hwnd);
  } else if (windowDC_) {
    Overlay(windowDC_);
  }
}

void Surface::Drawn() {
  // Without AutoRedraw the drawing went straight to the window, and invalidating would erase it.
  if (autoRedraw_ && ContainerWindow()) user::InvalidateRect(ContainerWindow(), nullptr, 0);
}

void Surface::Cls() {
  // Reset even when there is no window to clear.
  currentX_ = 0;
  currentY_ = 0;
  if (!windowDC_) return;
  if (autoRedraw_) {
    ClearImage();
    user::InvalidateRect(ContainerWindow(), nullptr, 0);
    return;
  }
  SyncDC(windowDC_);
  Erase(windowDC_);
  Overlay(windowDC_);
}

ole::ObjectPtr Surface::Image() {
  const gdi::SIZE size = ClientPixels();
  const gdi::HDC from = autoRedraw_ ? imageDC_ : windowDC_;
  if (!from || size.cx <= 0 || size.cy <= 0) return std::make_shared<ole::StdPicture>();
  const gdi::HBITMAP copy = gdi::CreateCompatibleBitmap(0, size.cx, size.cy);
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, copy);
  if (autoRedraw_) {
    // Takes the image without the children, which are drawn only on the window; the branch below
    // copies the window with them included.
    CopyImage(dc, size);
  } else {
    gdi::BitBlt(dc, 0, 0, size.cx, size.cy, from, 0, 0, gdi::SRCCOPY);
  }
  // The bitmap must be out of the context before PictureFromBitmap receives it; nothing here
  // deletes it afterwards.
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  return PictureFromBitmap(copy);
}

}  // namespace forms
