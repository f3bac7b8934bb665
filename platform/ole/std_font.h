#pragma once
// The font object as the runtime hands it around, read and written by
// dispatch id like the standard font: Name 0, Size 2 (points, as currency),
// Bold 3, Italic 4, Underline 5, Strikethrough 6, Weight 7, Charset 8.
// Bold and Weight stay in step: Bold true sets 700 and false 400, and Bold
// reads true from a weight of 600 up. It only holds the description; the
// drawing layer makes fonts from it.
//
//   auto font = ole::StdFont::Create();
//   font->SetName(u"Arial"); font->SetSize(ole::CCur(26.25)); font->SetBold(ole::VbTrue);
#include <cstdint>
#include <memory>

#include "platform/ole/object.h"

namespace ole {

class StdFont final : public Object {
 public:
  static inline constexpr Guid kIid = Guid::From("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");
  static inline constexpr Guid kClsid = Guid::From("{0BE35203-8F91-11CE-9DE3-00AA004BB851}");

  // A new font: "MS Sans Serif", 8.25 points, weight 400, character set 0.
  static std::shared_ptr<StdFont> Create() { return std::make_shared<StdFont>(); }

  String Name() const { return name_; }
  void SetName(String name) { name_ = std::move(name); }
  Currency Size() const { return size_; }
  void SetSize(Currency size) { size_ = size; }
  Bool Bold() const { return Bool(weight_ >= 600); }
  void SetBold(Bool bold) { weight_ = bold ? 700 : 400; }
  Bool Italic() const { return italic_; }
  void SetItalic(Bool v) { italic_ = v; }
  Bool Underline() const { return underline_; }
  void SetUnderline(Bool v) { underline_ = v; }
  Bool Strikethrough() const { return strikethrough_; }
  void SetStrikethrough(Bool v) { strikethrough_ = v; }
  std::int16_t Weight() const { return weight_; }
  void SetWeight(std::int16_t weight) { weight_ = weight; }
  std::int16_t Charset() const { return charset_; }
  void SetCharset(std::int16_t charset) { charset_ = charset; }

  const Interface& dispatchInterface() const override;

 private:
  String name_ = u"MS Sans Serif";
  Currency size_ = Currency::FromScaled(82500);
  std::int16_t weight_ = 400;
  std::int16_t charset_ = 0;
  Bool italic_;
  Bool underline_;
  Bool strikethrough_;
};

// Registers the creatable standard objects: "StdFont" and "StdPicture".
void RegisterStandardClasses();

}  // namespace ole
