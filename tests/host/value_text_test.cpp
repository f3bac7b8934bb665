// Values as output lines write them.
#include <gtest/gtest.h>

#include "host/runner/value_text.h"
#include "platform/ole/locale.h"
#include "platform/ole/object.h"

namespace {

using host::runner::ValueText;
using ole::Variant;

// An object without members. The tests need it only for its identity, which the namer compares.
class Plain : public ole::Object {
 public:
  const ole::Interface& dispatchInterface() const override {
    static const ole::Interface face("_Plain", ole::Guid{}, {}, {});
    return face;
  }
};

TEST(ValueText, EveryKindOfValue) {
  const auto named = std::make_shared<Plain>();
  const auto unnamed = std::make_shared<Plain>();
  // Naming goes by pointer, not by type: both objects are Plain, yet only the first gets a name,
  // and the other falls back to the bare <object>.
  const host::runner::ObjectNamer namer = [&](const ole::ObjectPtr& o) -> std::optional<std::string> {
    if (o == named) return "M";
    return std::nullopt;
  };
  // Currency is held in ten-thousandths, so 82500 is 8.25. In strings a quote is doubled and a
  // control character becomes its decimal code in braces, as in {10} for a line feed, which keeps
  // each value on a single output line.
  const struct {
    Variant value;
    const char* text;
  } cases[] = {
      {Variant(std::int16_t{-3}), "-3"},
      {Variant(std::int32_t{70000}), "70000"},
      {Variant(std::uint8_t{255}), "255"},
      {Variant(1.05f), "1.05"},
      {Variant(109.52381f), "109.5238"},
      {Variant(1.0 / 3.0), "0.333333333333333"},
      {Variant(1e20), "1E+20"},
      {Variant(ole::Currency::FromScaled(82500)), "8.25"},
      {Variant(ole::VbTrue), "True"},
      {Variant(ole::VbFalse), "False"},
      {Variant(u"a\"b"), "\"a\"\"b\""},
      {Variant(u"line\nnext\ttab\x01"), "\"line{10}next{9}tab{1}\""},
      {Variant(u"Año €"), "\"Año €\""},
      {Variant(ole::ObjectPtr(named)), "<object M>"},
      {Variant(ole::ObjectPtr(unnamed)), "<object>"},
      {Variant::Nothing(), "Nothing"},
      {Variant(), "Empty"},
      {Variant::Null(), "Null"},
      {Variant::Missing(), "Missing"},
  };
  // Under this locale CStr would give a decimal comma and Verdadero, so the expected 1.05 and True
  // prove the independence.
  ole::ScopedLocale spanish(*ole::LocaleNamed("es-ES"));  // output ignores it
  for (const auto& c : cases) EXPECT_EQ(ValueText(c.value, namer), c.text) << c.text;
}

}  // namespace
