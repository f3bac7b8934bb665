#pragma once
// The image list component: a 1-based collection of pictures, each reached
// as ListImages(i).Picture(), with the list's image size and mask colour.
// It keeps every picture as it was added, so a cursor picture (see
// CursorPicture) comes back out as that cursor, hot spot and all, ready
// for a MouseIcon.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ole/std_picture.h"
#include "platform/ole/variant.h"

namespace forms {

class ListImage {
 public:
  explicit ListImage(ole::ObjectPtr picture, std::int16_t index) : picture_(std::move(picture)), index_(index) {}
  const ole::ObjectPtr& Picture() const { return picture_; }
  std::int16_t Index() const { return index_; }

 private:
  ole::ObjectPtr picture_;
  std::int16_t index_;
};

class ImageList {
 public:
  std::int16_t ImageWidth() const { return imageWidth_; }
  void SetImageWidth(std::int16_t v);  // negative: error 380
  std::int16_t ImageHeight() const { return imageHeight_; }
  void SetImageHeight(std::int16_t v);
  std::int32_t MaskColor() const { return maskColor_; }
  void SetMaskColor(std::int32_t v) { maskColor_ = v; }

  // Index 1 to the count; others error 35600 (index out of bounds).
  ListImage& ListImages(std::int16_t index);
  std::int16_t Count() const { return static_cast<std::int16_t>(images_.size()); }
  // Appends a picture (Nothing or an empty picture: error 481) and returns
  // its item.
  ListImage& Add(ole::ObjectPtr picture);

 private:
  std::int16_t imageWidth_ = 0;
  std::int16_t imageHeight_ = 0;
  std::int32_t maskColor_ = 0xC0C0C0;
  std::vector<std::unique_ptr<ListImage>> images_;
};

// A cursor as a picture object (type icon, its handle a cursor of the
// windowing layer with the hot spot), from top-down 0x00RRGGBB pixels of
// the picture and its mask (white transparent, black opaque; the screen is
// ANDed with the mask and XORed with the picture).
std::shared_ptr<ole::StdPicture> CursorPicture(std::int32_t width, std::int32_t height, const std::uint32_t* picture,
                                               const std::uint32_t* mask, std::int32_t hotX, std::int32_t hotY);

}  // namespace forms
