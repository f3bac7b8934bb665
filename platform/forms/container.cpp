#include "platform/forms/container.h"

#include <algorithm>

#include "platform/forms/control.h"
#include "platform/ole/error.h"
#include "platform/ole/string.h"

namespace forms {
namespace {

// An inch is 1440 twips or 2540 himetric units (0.01 mm).
constexpr double kTwipsPerHimetric = 1440.0 / 2540.0;

bool SameName(std::string_view a, std::string_view b) {
  return ole::FoldCase(ole::FromUtf8(a)) == ole::FoldCase(ole::FromUtf8(b));
}

}  // namespace

Container::~Container() {
  for (Control* child : children_) child->container_ = nullptr;
}

void Container::Add(Control& child, std::string name, std::int16_t index) {
  // Also covers a child already in this container: it moves to the end of the list instead of
  // appearing twice.
  if (child.container_) child.container_->Remove(child);
  child.name_ = std::move(name);
  child.index_ = index;
  child.container_ = this;
  children_.push_back(&child);
  // Without a container window the child's own window has to wait for RealizeChildren.
  if (ContainerWindow()) child.Realize();
  if (child.Lightweight()) InvalidateSurface();
}

void Container::Remove(Control& child) {
  const auto found = std::find(children_.begin(), children_.end(), &child);
  if (found == children_.end()) return;
  children_.erase(found);
  child.container_ = nullptr;
  child.DestroyOwnedWindow();
  if (child.Lightweight()) InvalidateSurface();
}

Control* Container::FindControl(std::string_view name, std::int16_t index) const {
  for (Control* child : children_) {
    if (child->index_ == index && SameName(child->name_, name)) return child;
  }
  return nullptr;
}

void Container::RealizeChildren() {
  // Works on a copy, since realizing a child may add or remove children and so upset a loop over
  // children_ itself.
  const std::vector<Control*> children = children_;
  for (Control* child : children) child->Realize();
}

void Container::DrawLightweightChildren(gdi::HDC dc) {
  const std::vector<Control*> children = children_;
  // Later children are drawn over earlier ones, so the order of adding decides what is on top.
  for (Control* child : children) {
    if (child->Lightweight() && child->Visible()) child->Draw(dc);
  }
}


double Container::TwipsPerUnitX() const {
  if (scaleMode_ != vbUser) return TwipsPerUnit(scaleMode_, false);
  // A client area 200 pixels wide with scaleWidth_ 100 makes a unit 2 pixels. A negative width is
  // allowed and turns the axis round.
  return static_cast<double>(ClientPixels().cx) * kTwipsPerPixel / scaleWidth_;
}

double Container::TwipsPerUnitY() const {
  if (scaleMode_ != vbUser) return TwipsPerUnit(scaleMode_, true);
  return static_cast<double>(ClientPixels().cy) * kTwipsPerPixel / scaleHeight_;
}

// With an origin of 10 and units of 2 pixels, x = 35 is pixel 50, and PixelsToX takes 50 back to
// 35.
double Container::XToPixels(double x) const { return (x - scaleLeft_) * TwipsPerUnitX() / kTwipsPerPixel; }
double Container::YToPixels(double y) const { return (y - scaleTop_) * TwipsPerUnitY() / kTwipsPerPixel; }
double Container::PixelsToX(double px) const { return px * kTwipsPerPixel / TwipsPerUnitX() + scaleLeft_; }
double Container::PixelsToY(double py) const { return py * kTwipsPerPixel / TwipsPerUnitY() + scaleTop_; }

void Container::SetScaleMode(std::int16_t mode) {
  if (mode == vbUser) {
    // Keeps the present measure as a user scale.
    if (scaleMode_ != vbUser) {
      // Both sizes must be read before the mode changes, because in vbUser they return the stored
      // fields.
      scaleWidth_ = ScaleWidth();
      scaleHeight_ = ScaleHeight();
      scaleMode_ = vbUser;
    }
    return;
  }
  // Done before anything is assigned, so a refused mode leaves the scale as it was.
  TwipsPerUnit(mode, false);  // refuses an unknown mode
  scaleMode_ = mode;
  scaleLeft_ = 0;
  scaleTop_ = 0;
}

void Container::SetScaleLeft(float value) {
  SetScaleMode(vbUser);
  scaleLeft_ = value;
}

void Container::SetScaleTop(float value) {
  SetScaleMode(vbUser);
  scaleTop_ = value;
}

float Container::ScaleWidth() const {
  if (scaleMode_ == vbUser) return scaleWidth_;
  return static_cast<float>(ClientPixels().cx * kTwipsPerPixel / TwipsPerUnit(scaleMode_, false));
}

float Container::ScaleHeight() const {
  if (scaleMode_ == vbUser) return scaleHeight_;
  return static_cast<float>(ClientPixels().cy * kTwipsPerPixel / TwipsPerUnit(scaleMode_, true));
}

void Container::SetScaleWidth(float value) {
  // Zero would be a divisor in TwipsPerUnitX. It is refused before the mode switch, so the scale
  // is then unchanged.
  if (value == 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  SetScaleMode(vbUser);
  scaleWidth_ = value;
}

void Container::SetScaleHeight(float value) {
  if (value == 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  SetScaleMode(vbUser);
  scaleHeight_ = value;
}

// Converts a length, not a position, so the origin plays no part: 2540 himetric is 1440 in a mode
// of one twip per unit.
float Container::ScaleX(float width, std::int16_t fromScale, std::int16_t toScale) const {
  const auto twipsPer = [&](std::int16_t mode) {
    // -1 stands for the container's own mode and is resolved first, as that mode may itself be
    // vbUser.
    if (mode == -1) mode = scaleMode_;
    if (mode == 8) return kTwipsPerHimetric;
    if (mode == vbUser) return TwipsPerUnitX();
    return TwipsPerUnit(mode, false);
  };
  return static_cast<float>(width * twipsPer(fromScale) / twipsPer(toScale));
}

float Container::ScaleY(float height, std::int16_t fromScale, std::int16_t toScale) const {
  const auto twipsPer = [&](std::int16_t mode) {
    if (mode == -1) mode = scaleMode_;
    if (mode == 8) return kTwipsPerHimetric;
    if (mode == vbUser) return TwipsPerUnitY();
    // Asks for the vertical unit, which need not be the same size as the horizontal one.
    return TwipsPerUnit(mode, true);
  };
  return static_cast<float>(height * twipsPer(fromScale) / twipsPer(toScale));
}

}  // namespace forms
