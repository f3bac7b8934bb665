/*
 * Exercises PropertyBag as a store of named values and as a text format. A write compares the
 * value with its default and keeps it only if they differ, and a read falls back to the caller's
 * default and converts to the wanted type. ToText and FromText carry the entries through one line
 * each, handing objects to callbacks of the caller. Bad text is refused with a PropertyBagError
 * that has a line and a reason, while bad names and failed conversions are run-time errors checked
 * by number.
 */
#include "platform/ole/property_bag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/error_of.h"
#include "platform/ole/std_picture.h"

namespace {

using ole::PropertyBag;
using ole::Variant;

// Makes the value 16-bit; a plain literal passed to Variant would be an int.
Variant I2(std::int16_t v) { return Variant(v); }

TEST(PropertyBagTest, StoresOnlyValuesThatDifferFromTheirDefaults) {
  struct Case {
    Variant value;
    Variant defaultValue;
    bool stored;
  };
  const ole::ObjectPtr picture = ole::StdPicture::Create(5, ole::StdPicture::kBitmap, 1, 1);
  // An Empty default equals 0, an empty string and Nothing, but not Null. Numbers and Booleans
  // compare by value across types, so 1.0 against 1 is not stored, while the text "10" against 10
  // is.
  const Case cases[] = {
      {I2(25), I2(10), true},
      {I2(10), I2(10), false},
      {Variant(1.0), I2(1), false},  // equal as numbers, whatever the types
      {Variant(ole::VbTrue), Variant(ole::VbTrue), false},
      {Variant(ole::VbFalse), I2(0), false},
      {Variant(0.0f), Variant(), false},
      {Variant(u""), Variant(), false},
      {Variant(u"a"), Variant(u"A"), true},  // strings exactly
      {Variant(u"10"), I2(10), true},        // text is not a number here
      {Variant::Nothing(), Variant::Nothing(), false},
      {Variant::Nothing(), Variant(), false},
      {Variant(picture), Variant::Nothing(), true},
      {Variant::Null(), Variant(), true},
      {I2(3), Variant::Missing(), true},  // no default: always stored
  };
  for (const Case& c : cases) {
    // A new bag for each case, so that no entry from an earlier case can affect the result.
    PropertyBag bag;
    bag.WriteProperty("Key", c.value, c.defaultValue);
    EXPECT_EQ(bag.Contains("Key"), c.stored) << c.value << " against " << c.defaultValue;
  }
}

TEST(PropertyBagTest, KeepsOrderAndRewritesInPlace) {
  PropertyBag bag;
  bag.WriteProperty("PasoCortoV", I2(25), I2(10));
  bag.WriteProperty("Picture", Variant(u"x"), Variant::Nothing());
  bag.WriteProperty("Escala", Variant(1.5), Variant(1.0));
  bag.WriteProperty("picture", Variant(u"y"), Variant::Nothing());  // names without regard to case
  // Fatal because entries()[1] is read next. The rewrite under "picture" must replace the second
  // entry, not append a fourth.
  ASSERT_EQ(bag.entries().size(), 3u);
  EXPECT_EQ(bag.entries()[1].value, Variant(u"y"));
  // Merely skipping a value equal to its default would leave the old 1.5 in the bag, and a later
  // read would return it.
  bag.WriteProperty("Escala", Variant(1.0), Variant(1.0));  // back to its default: gone
  EXPECT_EQ(bag.entries().size(), 2u);
  // The equals sign separates name and value in the text form, so a name that holds one could not
  // be read back.
  EXPECT_EQ(ErrorOf([&] { bag.WriteProperty("a=b", I2(1)); }), ole::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { bag.WriteProperty("", I2(1)); }), ole::err::InvalidProcedureCall);
}

TEST(PropertyBagTest, ReadsGiveTheDefaultForMissingNamesAndConvertToTheType) {
  PropertyBag bag;
  bag.WriteProperty("PasoCortoV", Variant(24.5));
  bag.WriteProperty("Texto", Variant(u"abc"));
  bag.WriteProperty("Grande", Variant(std::int32_t{40000}));
  EXPECT_EQ(bag.Read<std::int16_t>("PasoCortoV", 10), 24);  // half to even
  // The name is missing, so the caller's default comes back.
  EXPECT_EQ(bag.Read<std::int16_t>("PasoLargoV", 50), 50);
  EXPECT_EQ(bag.Read<double>("Escala", 1.0), 1.0);
  EXPECT_EQ(bag.Read<ole::Bool>("bCrearUnidad", ole::VbTrue), ole::VbTrue);
  EXPECT_EQ(bag.ReadProperty("Escala", Variant(1.0)), Variant(1.0));
  // The default stands in only for a missing name. A stored value that does not convert is an
  // error, here text read as a number and then 40000 read into 16 bits.
  EXPECT_EQ(ErrorOf([&] { bag.Read<float>("Texto", 0.0f); }), ole::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { bag.Read<std::int16_t>("Grande", 0); }), ole::err::Overflow);
  // With neither a stored value nor a default there is nothing to return, so the read raises an
  // error.
  EXPECT_EQ(ErrorOf([&] { bag.ReadProperty("Nada"); }), ole::err::DataValueNotFound);
}

TEST(PropertyBagTest, TextFormRoundTripsEveryStorableValue) {
  PropertyBag bag;
  bag.WriteProperty("Integer", I2(-32768));
  // Written as a subtraction because 2147483648, without its sign, does not fit a 32-bit int.
  bag.WriteProperty("Long", Variant(std::int32_t{-2147483647 - 1}));
  bag.WriteProperty("Byte", Variant(std::uint8_t{255}));
  bag.WriteProperty("Single", Variant(0.1f));
  bag.WriteProperty("Double", Variant(1.0 / 3));
  bag.WriteProperty("Currency", Variant(ole::Currency::FromScaled(-92233720368547758LL)));
  bag.WriteProperty("Boolean", Variant(ole::VbTrue));
  bag.WriteProperty("String", Variant(ole::FromUtf8("Año \"€\" \\ \n\t\r") + ole::String{char16_t{0x1F}, char16_t{0xD800}}));
  bag.WriteProperty("Empty", Variant());
  bag.WriteProperty("Null", Variant::Null());
  bag.WriteProperty("Nothing", Variant::Nothing());
  bag.WriteProperty("Configuración", Variant(u""));

  const std::string text = bag.ToText();
  // The bags must compare equal, so the Single and Double need enough digits in the text to give
  // back exactly the same values.
  EXPECT_EQ(PropertyBag::FromText(text), bag) << text;
  EXPECT_NE(text.find("Integer = Integer -32768\n"), std::string::npos);
  EXPECT_NE(text.find("String = String \"Año \\\"€\\\" \\\\ \\n\\t\\r\\u001F\\uD800\"\n"), std::string::npos) << text;

  const std::string path = (std::filesystem::temp_directory_path() / "ole_property_bag_test.txt").string();
  bag.SaveToFile(path);
  EXPECT_EQ(PropertyBag::LoadFromFile(path), bag);
  std::filesystem::remove(path);

  PropertyBag withPicture;
  withPicture.WriteProperty("Picture", Variant(ole::ObjectPtr(ole::StdPicture::Create(1, 1, 1, 1))));
  // An object has no text form of its own, so without a callback to store it the conversion throws
  // instead of dropping the property.
  EXPECT_THROW(withPicture.ToText(), std::invalid_argument);

  // An empty picture is no picture at all.
  PropertyBag emptyPicture;
  emptyPicture.WriteProperty("Picture", Variant(ole::ObjectPtr(std::make_shared<ole::StdPicture>())));
  EXPECT_EQ(emptyPicture.ToText(), "Picture = Nothing\n");
}

TEST(PropertyBagTest, ObjectsGoInFilesOfTheirOwnThroughTheCaller) {
  const ole::ObjectPtr picture = ole::StdPicture::Create(7, ole::StdPicture::kBitmap, 1, 1);
  PropertyBag bag;
  bag.WriteProperty("Picture", Variant(picture));
  bag.WriteProperty("Escala", Variant(2.5));
  std::string seen;
  // The callback gets the property's name and object and returns a reference to write in its
  // place. The bag adds the quotes and escapes, so the callback returns plain text.
  const std::string text = bag.ToText([&](std::string_view name, const ole::ObjectPtr& object) {
    EXPECT_EQ(object, picture);
    seen = name;
    return std::string("a \"b\".bmp");
  });
  EXPECT_EQ(seen, "Picture");
  EXPECT_EQ(text, "Picture = File \"a \\\"b\\\".bmp\"\nEscala = Double 2.5\n");

  // The reader gets the reference with its escapes undone. It returns the same picture object,
  // which lets the bags compare equal below.
  const PropertyBag read = PropertyBag::FromText(text, [&](std::string_view reference) {
    EXPECT_EQ(reference, "a \"b\".bmp");
    return picture;
  });
  EXPECT_EQ(read, bag);

  // No reader, or one that fails: the bag is refused at that line.
  const auto refuse = [](std::string_view) -> ole::ObjectPtr { throw ole::RuntimeError(53); };
  // The first reader is empty and the second throws a run-time error. Both must surface as a
  // PropertyBagError, so the caller has one type to catch and still learns the line.
  for (const PropertyBag::ObjectReader& reader : {PropertyBag::ObjectReader{}, PropertyBag::ObjectReader{refuse}}) {
    try {
      PropertyBag::FromText("# first\n" + text, reader);
      ADD_FAILURE() << "read without its object";
    } catch (const ole::PropertyBagError& error) {
      EXPECT_EQ(error.line(), 2);
    }
  }
}

TEST(PropertyBagTest, MalformedTextIsRefusedWithItsLineAndReason) {
  struct Case {
    std::string text;
    int line;
    std::string reason;
  };
  const Case cases[] = {
      {"# ok\n\nA = Integer 1\nB Integer 2\n", 4, "expected 'Name = Type value'"},
      {" = Integer 1\n", 1, "missing property name"},
      {"A = \n", 1, "missing value"},
      {"A = Integer\n", 1, "missing value after Integer"},
      {"A = Integer 32768\n", 1, "integer out of range"},
      {"A = Byte -1\n", 1, "integer out of range"},
      {"A = Long 1.5\n", 1, "malformed integer"},
      {"A = Double 1e999\n", 1, "number out of range"},
      {"A = Double nan\n", 1, "malformed number"},
      {"A = Single 1,5\n", 1, "malformed number"},
      {"A = Currency 1.23456\n", 1, "malformed currency"},
      {"A = Currency 922337203685478\n", 1, "currency out of range"},
      {"A = Boolean yes\n", 1, "a Boolean is True or False"},
      {"A = Texto \"x\"\n", 1, "unknown type 'Texto'"},
      {"A = String \"abc\n", 1, "a String is written in double quotes"},
      {"A = String \"a\"b\"\n", 1, "unescaped quote inside string"},
      {"A = String \"a\\q\"\n", 1, "unknown escape \\q"},
      {"A = String \"a\\u12\"\n", 1, "\\u takes four hexadecimal digits"},
      {"A = String \"a\\\"\n", 1, "string ends in an escape"},
      {"A = String \"\xC3\x28\"\n", 1, "invalid UTF-8 in string"},
      {"A = Empty x\n", 1, "unexpected text after Empty"},
      {"A = Integer 1\r\na = Integer 2\r\n", 2, "property a given twice"},
      {"A\x01 = Integer 1\n", 1, "invalid property name"},
  };
  for (const Case& c : cases) {
    try {
      PropertyBag::FromText(c.text);
      // Reached only if the text was accepted, since a refusal jumps to the handler.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ole::PropertyBagError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_EQ(e.reason(), c.reason) << c.text;
    }
  }
  // One byte over the limit. The text is otherwise a single comment line, so only its size can
  // cause the refusal.
  EXPECT_THROW(PropertyBag::FromText(std::string(PropertyBag::kMaxFileBytes + 1, '#')), ole::PropertyBagError);
  std::string many;
  // The <= makes one entry more than the limit, and the numbered names keep the duplicate rule out
  // of it.
  for (std::size_t i = 0; i <= PropertyBag::kMaxEntries; ++i) many += "K" + std::to_string(i) + " = Empty\n";
  EXPECT_THROW(PropertyBag::FromText(many), ole::PropertyBagError);
  EXPECT_THROW(PropertyBag::LoadFromFile("/nonexistent/bag.txt"), ole::PropertyBagError);
}

}  // namespace
