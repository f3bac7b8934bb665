/*
 * Exercises the registry that turns a class name or class id into a new object. The registry is
 * shared state behind free functions, so the fixture registers one class before each test and
 * removes it afterwards to keep tests from seeing each other's entries. Objects come from
 * CreateObject, which runs the registered factory, and are then asked through Supports which
 * interface ids they answer. Separate tests cover the text form of Guid and the standard classes.
 */
#include "platform/ole/class_registry.h"

#include <gtest/gtest.h>

#include "support/error_of.h"
#include "platform/ole/interface_builder.h"
#include "platform/ole/std_font.h"

namespace {

constexpr ole::Guid kClsid = ole::Guid::From("{E09C7AF2-6F65-4527-AEE8-04B75AB08904}");
constexpr ole::Guid kIid = ole::Guid::From("{D161C1B3-1F2A-496E-BA4F-3804308107B1}");
// Ids that objects must go on answering next to kIid. They reach the interface through the builder
// in Navigator.
const std::vector<ole::Guid> kEarlier = {ole::Guid::From("{6D699F3E-07C3-445D-A3BF-ECAEE6224DE3}"),
                                         ole::Guid::From("{2CB15F72-1F52-4025-B32D-4AEAE71353CF}")};

struct Navigator : ole::Object {
  // Tells which factory made the object: the fixture's leaves 1, the replacement in a later test
  // sets 2.
  int generation = 1;
  const ole::Interface& dispatchInterface() const override {
    // Built on the first call and then shared by all instances, so the reference returned stays
    // valid after the object is gone.
    static const ole::Interface face = ole::InterfaceBuilder<Navigator>("_ImgZoom", kIid, kEarlier).build();
    return face;
  }
};

class ClassRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ole::RegisterClass({"Tollwin.ImgZoom", kClsid, [] { return std::make_shared<Navigator>(); }});
  }
  // This also runs after a test that has already removed the class itself, so unregistering an
  // absent name has to be harmless.
  void TearDown() override { ole::UnregisterClass("Tollwin.ImgZoom"); }
};

TEST_F(ClassRegistryTest, CreatesByProgIdOrClassIdWithoutRegardToCase) {
  // Covers the name in two casings and the class id in lower case with braces and in upper case
  // without them.
  for (const char* id : {"Tollwin.ImgZoom", "TOLLWIN.IMGZOOM", "{e09c7af2-6f65-4527-aee8-04b75ab08904}",
                         "E09C7AF2-6F65-4527-AEE8-04B75AB08904"}) {
    const ole::ObjectPtr object = ole::CreateObject(id);
    ASSERT_NE(object, nullptr) << id;
    EXPECT_TRUE(object->Supports(kIid));
  }
  EXPECT_NE(ole::CreateObject("Tollwin.ImgZoom"), ole::CreateObject("Tollwin.ImgZoom"));  // a new object each time
  EXPECT_EQ(ErrorOf([] { ole::CreateObject("Tollwin.Nada"); }), ole::err::CannotCreateObject);
  // A well-formed id that nobody registered fails with the same error as an unknown name.
  EXPECT_EQ(ErrorOf([] { ole::CreateObject("{00000000-0000-0000-0000-000000000001}"); }),
            ole::err::CannotCreateObject);
}

TEST_F(ClassRegistryTest, EarlierInterfaceIdsAnswerAsTheCurrentOne) {
  const ole::ObjectPtr object = ole::CreateObject("Tollwin.ImgZoom");
  for (const ole::Guid& g : kEarlier) EXPECT_TRUE(object->Supports(g)) << g.ToString();
  // A class id selects what to create and is not an interface id, so the object must not answer to
  // it.
  EXPECT_FALSE(object->Supports(kClsid));
}

TEST_F(ClassRegistryTest, RegisteringAgainReplacesAndUnregisteringRemoves) {
  // The name differs from the fixture's only in case, so it must hit the same entry and replace it
  // instead of adding a second one.
  ole::RegisterClass({"tollwin.imgzoom", kClsid, [] {
                        auto n = std::make_shared<Navigator>();
                        n->generation = 2;
                        return n;
                      }});
  EXPECT_EQ(std::dynamic_pointer_cast<Navigator>(ole::CreateObject("Tollwin.ImgZoom"))->generation, 2);
  // Removing the class by its id must also end lookup by name, as both lead to one entry.
  EXPECT_TRUE(ole::UnregisterClass("{E09C7AF2-6F65-4527-AEE8-04B75AB08904}"));
  EXPECT_EQ(ole::FindClass("Tollwin.ImgZoom"), nullptr);
}

TEST(GuidTest, ParsesAndWritesIdentifiers) {
  const auto g = ole::Guid::Parse("{5cce4ab5-5625-44df-8e0e-df5b524ea356}");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->ToString(), "{5CCE4AB5-5625-44DF-8E0E-DF5B524EA356}");
  // In order: empty text, a missing closing brace, a letter in place of a hyphen, a digit that is
  // not hexadecimal, and one digit too many.
  for (const char* bad : {"", "{5CCE4AB5-5625-44DF-8E0E-DF5B524EA356", "5CCE4AB5x5625-44DF-8E0E-DF5B524EA356",
                          "{5CCE4AB5-5625-44DF-8E0E-DF5B524EA35G}", "{5CCE4AB5-5625-44DF-8E0E-DF5B524EA3566}"}) {
    EXPECT_FALSE(ole::Guid::Parse(bad)) << bad;
  }
}

TEST(StandardClassesTest, FontIsCreatableByName) {
  ole::RegisterStandardClasses();
  const ole::ObjectPtr font = ole::CreateObject("StdFont");
  EXPECT_TRUE(font->Supports(ole::StdFont::kIid));
  EXPECT_NE(ole::CreateObject("StdPicture"), nullptr);
}

}  // namespace
