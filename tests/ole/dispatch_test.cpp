// Late binding: members declared as data, called by name and by dispatch id.
#include <gtest/gtest.h>

#include "support/error_of.h"
#include "platform/ole/interface_builder.h"
#include "platform/ole/invoke.h"

namespace {

using ole::Arg;
using ole::Bool;
using ole::Kind;
using ole::P;
using ole::String;
using ole::Variant;

constexpr ole::Guid kIid = ole::Guid::From("{0C2C07A1-A5B2-42D7-8962-6DAC6E1C322B}");
// An additional id that a Plan must still answer; it is listed in the interface beside kIid.
constexpr ole::Guid kEarlier = ole::Guid::From("{3E028F70-C53D-4A08-80FB-803208654360}");

// The target of the calls below. Several members copy their arguments into seen in parameter
// order, so a test can check the values after conversion and defaulting, not just those it passed.
class Plan : public ole::Object {
 public:
  String Cementerio;
  ole::ObjectPtr FrmMonitorExt;
  // Starts at a value other than zero, so a failed put can be seen to have left it alone.
  std::int16_t pasoCortoV = 10;
  std::int32_t visibleTime = 0;
  std::vector<Variant> seen;  // what the last member received

  Bool CargarImagen(const String& PathImagen, const String& Imagen, const String& PathImgTpUnidad, float Ancho,
                    float Alto) {
    seen = {Variant(PathImagen), Variant(Imagen), Variant(PathImgTpUnidad), Variant(Ancho), Variant(Alto)};
    return ole::VbTrue;
  }
  void ClickZoom(std::int16_t Button, std::int16_t Shift, float x, float y, Bool& bMostrarZona) {
    // Recorded before bMostrarZona is overwritten: seen[4] therefore shows what came in, and the
    // caller's variable shows what went out.
    seen = {Variant(Button), Variant(Shift), Variant(x), Variant(y), Variant(bMostrarZona)};
    bMostrarZona = ole::VbTrue;
  }
  void Opcional(const Variant& v) { seen = {v}; }
  void EscribeYFalla(String& texto) {
    // The write must come before the throw, because the tests check that it reaches the caller
    // even though the call fails.
    texto = u"escrito";
    throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
  }
  std::int16_t PasoCortoV() const { return pasoCortoV; }
  void SetPasoCortoV(std::int16_t v) { pasoCortoV = v; }
  std::int32_t hdc() const { return 1234; }
  // A setter that clamps and hands the value back to the caller.
  void SetVisibleTime(std::int32_t& v) {
    if (v > 32767) v = 32767;
    if (v < 0) v = 0;
    visibleTime = v;
  }
  void SetFont(const ole::ObjectPtr& font) { seen = {Variant(font)}; }

  const ole::Interface& dispatchInterface() const override {
    // Built once and shared by all instances. A parameter marked opt with a value takes that value
    // when omitted, and opt without one leaves a Variant parameter as Missing. A get and a put
    // declared separately under one name and id make up one property, as with VisibleTime. hdc has
    // only a get and Font only a putref, which the read-only and write-only cases depend on.
    static const ole::Interface face =
        ole::InterfaceBuilder<Plan>("_Plan", kIid, {kEarlier})
            .variable("Cementerio", 0x40030000, &Plan::Cementerio)
            .variable("FrmMonitorExt", 0x40030008, &Plan::FrmMonitorExt)
            .method("CargarImagen", 0x60030051, &Plan::CargarImagen,
                    {P("PathImagen"), P("Imagen"), P("PathImgTpUnidad"), P("Ancho").opt(0.0f), P("Alto").opt(0.0f)})
            .method("ClickZoom", 0x60030012, &Plan::ClickZoom,
                    {P("Button"), P("Shift"), P("x"), P("y"), P("bMostrarZona").opt(ole::VbFalse)})
            .method("Opcional", 0x60030020, &Plan::Opcional, {P("v").opt()})
            .method("EscribeYFalla", 0x60030021, &Plan::EscribeYFalla, {P("texto")})
            .property("PasoCortoV", 0x6803000E, &Plan::PasoCortoV, &Plan::SetPasoCortoV)
            .get("hdc", 0x6803000A, &Plan::hdc)
            .get("VisibleTime", 0x68030002, [](Plan& p) { return p.visibleTime; })
            .put("VisibleTime", 0x68030002, &Plan::SetVisibleTime)
            .putref("Font", 0x68030000, &Plan::SetFont)
            .build();
    return face;
  }
};

class DispatchTest : public ::testing::Test {
 protected:
  // A new fixture is made for each test, so no test sees values left in the Plan by another.
  std::shared_ptr<Plan> plan = std::make_shared<Plan>();
  // The same object through its base type: calls go in by way of object, and results are inspected
  // through plan. It is initialised from plan and so has to be declared after it.
  ole::ObjectPtr object = plan;
};

TEST_F(DispatchTest, NameWithoutCaseAndDispatchIdReachTheSameMember) {
  EXPECT_EQ(ole::Invoke(object, "cargarimagen", Kind::Method, {u"a", u"b", u"c"}), Variant(ole::VbTrue));
  // The argument 2.5 lands in seen[3], the slot of Ancho, while Alto is left out and takes its
  // default.
  EXPECT_EQ(ole::Invoke(object, 0x60030051, Kind::Method, {u"x", u"y", u"z", 2.5f}), Variant(ole::VbTrue));
  EXPECT_EQ(plan->seen[0], Variant(u"x"));
  EXPECT_EQ(plan->seen[3], Variant(2.5f));
  EXPECT_EQ(ole::GetDispId(*plan, "PASOCORTOV"), 0x6803000E);
  // Looking up an unknown name gives an empty result, whereas invoking one raises
  // MemberNotSupported.
  EXPECT_EQ(ole::GetDispId(*plan, "NoExiste"), std::nullopt);
}

TEST_F(DispatchTest, OmittedAndMissingOptionalArgumentsTakeTheirDefaults) {
  ole::Invoke(object, "CargarImagen", Kind::Method, {u"p", u"i", u"t"});
  EXPECT_EQ(plan->seen[3], Variant(0.0f));
  EXPECT_EQ(plan->seen[4], Variant(0.0f));

  // Missing holds the place of Ancho, which then takes its default as if it had been left out, so
  // that a value can still be given for Alto after it.
  ole::Invoke(object, "CargarImagen", Kind::Method, {u"p", u"i", u"t", Variant::Missing(), 7.0});
  EXPECT_EQ(plan->seen[3], Variant(0.0f));
  EXPECT_EQ(plan->seen[4], Variant(7.0f));  // converted to the parameter's type

  // A Variant parameter without a default sees Missing.
  ole::Invoke(object, "Opcional", Kind::Method);
  EXPECT_TRUE(plan->seen[0].isMissing());
  ole::Invoke(object, "Opcional", Kind::Method, {std::int16_t{3}});
  EXPECT_EQ(plan->seen[0], Variant(std::int16_t{3}));
}

TEST_F(DispatchTest, ArgumentsConvertByTheAutomationRules) {
  // Each argument is converted to the type its parameter declares, in the neutral locale. That
  // makes " 3,5 " the number 35, and True arrives in a float as -1.
  ole::Invoke(object, "ClickZoom", Kind::Method, {u"1", 2.5, u" 3,5 ", ole::VbTrue});
  EXPECT_EQ(plan->seen[0], Variant(std::int16_t{1}));
  EXPECT_EQ(plan->seen[1], Variant(std::int16_t{2}));  // half to even
  EXPECT_EQ(plan->seen[2], Variant(35.0f));            // thousands separator
  EXPECT_EQ(plan->seen[3], Variant(-1.0f));
  // Four arguments are enough because bMostrarZona is optional, so the error comes from the
  // conversion and not from the count.
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(object, "ClickZoom", Kind::Method, {u"x", 0, 0, 0}); }), ole::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(object, "ClickZoom", Kind::Method, {40000, 0, 0, 0}); }), ole::err::Overflow);
  EXPECT_EQ(ErrorOf([&] { ole::PutProperty(object, "PasoCortoV", 32768); }), ole::err::Overflow);
  // The conversion fails before the setter is entered, so the property keeps its initial 10.
  EXPECT_EQ(plan->pasoCortoV, 10);
}

TEST_F(DispatchTest, ByReferenceParametersWriteBackIntoTheCallersVariable) {
  Variant shown(ole::VbFalse);
  // ByRef ties the argument to the caller's variable, and the True that ClickZoom assigns to its
  // last parameter is stored there after the call.
  ole::Invoke(object, "ClickZoom", Kind::Method, {1, 0, 1.0f, 2.0f, ole::ByRef(shown)});
  EXPECT_EQ(shown, Variant(ole::VbTrue));

  // Passed by value, the same variable stays as it was.
  Variant byValue(ole::VbFalse);
  ole::Invoke(object, "ClickZoom", Kind::Method, {1, 0, 1.0f, 2.0f, byValue});
  EXPECT_EQ(byValue, Variant(ole::VbFalse));

  // Omitted, the callee works on its default.
  ole::Invoke(object, "ClickZoom", Kind::Method, {1, 0, 1.0f, 2.0f});
  // The method sets its parameter to True each time, but neither that nor the earlier by-reference
  // call may alter the stored default.
  EXPECT_EQ(plan->seen[4], Variant(ole::VbFalse));

  // A setter taking its value by reference clamps the caller's variable.
  Variant time(std::int32_t{9999999});
  // The setter clamps 9999999 to 32767, and both the property and the caller's variable must end
  // up with the clamped value.
  ole::Invoke(object, "VisibleTime", Kind::Put, {ole::ByRef(time)});
  EXPECT_EQ(time, Variant(std::int32_t{32767}));
  EXPECT_EQ(plan->visibleTime, 32767);

  // What the member wrote before failing stays written.
  Variant text(u"antes");
  // The error still comes through with its own number; writing back must not replace or swallow
  // it.
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(object, "EscribeYFalla", Kind::Method, {ole::ByRef(text)}); }),
            ole::err::SubscriptOutOfRange);
  EXPECT_EQ(text, Variant(u"escrito"));
}

TEST_F(DispatchTest, FailuresReachTheCallerWithTheirNumbers) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  // The calls are wrapped in functions so that each runs, and throws, inside ErrorOf. A null
  // object or Nothing reports that no object is set, while a variant holding a number reports that
  // an object is required. Giving Missing for a parameter without a default counts the same as
  // leaving it out. A plain put on an object variable is refused because such variables are
  // assigned through PutPropertyRef.
  const Case cases[] = {
      {"unknown member", [&] { ole::Invoke(object, "NoExiste", Kind::Method); }, ole::err::MemberNotSupported},
      {"unknown id", [&] { ole::Invoke(object, 0x1234, Kind::Get); }, ole::err::MemberNotSupported},
      {"no object", [] { ole::Invoke(ole::ObjectPtr(), "Refresh", Kind::Method); }, ole::err::ObjectNotSet},
      {"no object in a variant", [] { ole::Invoke(Variant::Nothing(), "Refresh", Kind::Method); },
       ole::err::ObjectNotSet},
      {"number in a variant", [] { ole::Invoke(Variant(1), "Refresh", Kind::Method); }, ole::err::ObjectRequired},
      {"read-only put", [&] { ole::PutProperty(object, "hdc", 5); }, ole::err::PropertyReadOnly},
      {"write-only get", [&] { ole::GetProperty(object, "Font"); }, ole::err::PropertyWriteOnly},
      {"put on a method", [&] { ole::PutProperty(object, "Opcional", 1); }, ole::err::MemberNotSupported},
      {"put on an object variable", [&] { ole::PutProperty(object, "FrmMonitorExt", 1); },
       ole::err::MemberNotSupported},
      {"required argument missing", [&] { ole::Invoke(object, "CargarImagen", Kind::Method, {u"a", u"b"}); },
       ole::err::ArgumentNotOptional},
      {"required argument Missing",
       [&] { ole::Invoke(object, "CargarImagen", Kind::Method, {u"a", Variant::Missing(), u"c"}); },
       ole::err::ArgumentNotOptional},
      {"too many arguments", [&] { ole::Invoke(object, "Opcional", Kind::Method, {1, 2}); },
       ole::err::WrongArgumentCount},
      {"member's own error",
       [&] {
         // A variable of its own is needed to receive the text the member writes before it throws.
         Variant t;
         ole::Invoke(object, "EscribeYFalla", Kind::Method, {ole::ByRef(t)});
       },
       ole::err::SubscriptOutOfRange},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
}

TEST_F(DispatchTest, VariablesAndPropertiesReadAndWrite) {
  ole::PutProperty(object, "Cementerio", u"Norte");
  EXPECT_EQ(plan->Cementerio, u"Norte");
  EXPECT_EQ(ole::GetProperty(object, "cementerio"), Variant(u"Norte"));
  ole::PutProperty(object, "Cementerio", 1.5);  // stored as its text
  EXPECT_EQ(plan->Cementerio, u"1.5");

  // The object now holds a shared pointer to itself, so its count cannot reach zero until the
  // reference is cleared.
  ole::PutPropertyRef(object, "FrmMonitorExt", object);
  EXPECT_EQ(plan->FrmMonitorExt, object);
  // Putting null clears the variable, and it also ends the cycle so that the Plan is freed with
  // the fixture.
  ole::PutPropertyRef(object, "FrmMonitorExt", nullptr);
  EXPECT_EQ(plan->FrmMonitorExt, nullptr);

  ole::PutProperty(object, "PasoCortoV", 25);
  // The literal 25 is an int, but the property reads back as the 16-bit type its getter declares.
  EXPECT_EQ(ole::GetProperty(object, "PasoCortoV"), Variant(std::int16_t{25}));
  // A method call on a property reads it; a get on a method calls it.
  EXPECT_EQ(ole::Invoke(object, "hdc", Kind::Method), Variant(std::int32_t{1234}));
  EXPECT_EQ(ole::Invoke(object, "CargarImagen", Kind::Get, {u"a", u"b", u"c"}), Variant(ole::VbTrue));
}

TEST_F(DispatchTest, AnObjectAnswersItsCurrentAndEarlierInterfaceIds) {
  EXPECT_TRUE(plan->Supports(kIid));
  EXPECT_TRUE(plan->Supports(kEarlier));
  // The two basic Automation interfaces are answered although the table of Plan does not list
  // them.
  EXPECT_TRUE(plan->Supports(ole::kIidDispatch));
  EXPECT_TRUE(plan->Supports(ole::kIidUnknown));
  EXPECT_FALSE(plan->Supports(ole::Guid::From("{B2F360E0-A4D1-4B96-BDB2-A91300212A08}")));
}

TEST_F(DispatchTest, AnObjectStandsForItsDefaultMember) {
  // Dispatch id 0 marks the default member in Automation. A conversion that meets an object reads
  // that member and converts what it returns.
  struct Valued : ole::Object {
    std::int32_t value = 42;
    const ole::Interface& dispatchInterface() const override {
      static const ole::Interface face =
          ole::InterfaceBuilder<Valued>("_Valued", ole::Guid{}).variable("Value", 0, &Valued::value).build();
      return face;
    }
  };
  const Variant held(ole::ObjectPtr(std::make_shared<Valued>()));
  // The variant holds an object, so the 42 can only have come from reading Value.
  EXPECT_EQ(ole::CLng(held), 42);
  EXPECT_EQ(ole::CStr(held), u"42");
  EXPECT_EQ(ErrorOf([&] { ole::CLng(Variant(object)); }), ole::err::MemberNotSupported);  // Plan has none
}

// Supplies member signatures for the builder tests. No instance is made there, so
// dispatchInterface is never reached and only has to satisfy the base class.
struct Bad : ole::Object {
  void Two(std::int16_t, std::int16_t) {}
  void Text(const String&) {}
  const ole::Interface& dispatchInterface() const override { throw std::logic_error("unused"); }
};

TEST(InterfaceBuilderTest, MistakesInATableAreRefusedWhenItIsBuilt) {
  using B = ole::InterfaceBuilder<Bad>;
  // In order: fewer parameter names than the member takes, a required parameter after an optional
  // one, a default that does not convert to the parameter's type, one id for two names, two names
  // that differ only in case, and the same method declared twice. Each table is built inside a
  // function so that the exception is raised under EXPECT_THROW.
  const std::function<void()> mistakes[] = {
      [] { B("_Bad", {}).method("Two", 1, &Bad::Two, {P("a")}).build(); },
      [] { B("_Bad", {}).method("Two", 1, &Bad::Two, {P("a").opt(std::int16_t{1}), P("b")}).build(); },
      [] { B("_Bad", {}).method("Two", 1, &Bad::Two, {P("a"), P("b").opt(u"abc")}).build(); },
      [] { B("_Bad", {}).method("Two", 1, &Bad::Two).method("Text", 1, &Bad::Text).build(); },
      [] { B("_Bad", {}).method("Two", 1, &Bad::Two).method("two", 2, &Bad::Two).build(); },
      [] { B("_Bad", {}).method("Two", 1, &Bad::Two).method("Two", 1, &Bad::Two).build(); },
  };
  // These are std::logic_error and not the numbered runtime errors, as the mistake lies in the
  // table and not in a call.
  for (const auto& m : mistakes) EXPECT_THROW(m(), std::logic_error);
  // The counterpart to the cases above: with a default that suits its String parameter the table
  // builds, so the refusals come from the mistakes and not from using Bad.
  EXPECT_NO_THROW(B("_Bad", {}).method("Text", 1, &Bad::Text, {P("t").opt(u"Arial")}).build());
}

}  // namespace
