// Events: declared as data, raised to connected sinks, by-reference
// arguments handed back to the raiser.
#include <gtest/gtest.h>

#include "support/error_of.h"
#include "platform/ole/call_depth.h"
#include "platform/ole/interface_builder.h"
#include "platform/ole/invoke.h"

namespace {

using ole::String;
using ole::Variant;

// Zoom declares the first id as its event interface and lists the second as an earlier one, under
// which sinks may still connect.
constexpr ole::Guid kEvents = ole::Guid::From("{4E9F53B4-86BC-471F-8984-FCBBD9A75C3F}");
constexpr ole::Guid kEarlierEvents = ole::Guid::From("{61FB09F8-F440-41B2-B82E-E06A78C23CE9}");

// A small control that raises events with and without by-reference arguments. Its log shows how
// far each method got and which values the sinks left behind.
class Zoom : public ole::Object {
 public:
  std::int16_t keyCode = 65;
  std::int16_t shift = 0;
  std::vector<std::string> log;  // what the control saw, in order

  // The entry is written after the raise, so it shows the key code as the sinks left it, and it is
  // missing when a handler's error comes back through RaiseEvent.
  void PressKey() {
    RaiseEvent("KeyDown", keyCode, shift);
    log.push_back("after KeyDown " + std::to_string(keyCode));
  }
  void Select(const String& unit, std::int16_t state) { RaiseEvent("SeleccionUnidad", unit, state); }
  // Logs before raising, so every entry into Refresh is counted even if the raise fails. The
  // nesting test relies on this.
  void Refresh() {
    log.push_back("Refresh");
    RaiseEvent("Click");
  }

  const ole::Interface& dispatchInterface() const override {
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    static const ole::Interface face =
        ole::InterfaceBuilder<Zoom>("_Zoom", ole::Guid{}).method("Refresh", 0x60030021, &Zoom::Refresh).build();
    return face;
  }
  const ole::EventInterface* eventInterface() const override {
    static const ole::EventInterface events =
        ole::EventInterfaceBuilder("__Zoom", kEvents, {kEarlierEvents})
            .event<std::int16_t&, std::int16_t&>("KeyDown", 2, {"KeyCode", "Shift"})
            .event<String, std::int16_t>("SeleccionUnidad", 10, {"PcUNIDAD", "PnESTADO"})
            .event<>("Click", 6)
            .build();
    return &events;
  }
};

class EventsTest : public ::testing::Test {
 protected:
  std::shared_ptr<Zoom> zoom = std::make_shared<Zoom>();
};

TEST_F(EventsTest, AnEventWithNoHostConnectedIsDropped) {
  zoom->PressKey();
  EXPECT_EQ(zoom->log, (std::vector<std::string>{"after KeyDown 65"}));
}

TEST_F(EventsTest, SinkSeesTheDeclarationAndTypedArgumentsAndWritesByReference) {
  std::vector<std::string> seen;
  // The sink captures a local by reference, while zoom lives on in the fixture after the test
  // body, so nothing may be raised once the body has ended.
  zoom->Advise([&](const ole::EventDecl& e, std::span<Variant> args) {
    // Reading params[0] needs an event with at least one parameter. Click has none, and this test
    // does not raise it.
    seen.push_back(e.name + " " + std::to_string(e.id) + " " + e.params[0].name);
    if (e.name == "KeyDown") {
      EXPECT_EQ(args[0], Variant(std::int16_t{65}));
      args[0] = Variant(u"0");  // converted back to the parameter's type
      args[1] = Variant(2.5);
    }
    if (e.name == "SeleccionUnidad") {
      EXPECT_EQ(args[1], Variant(std::int16_t{3}));
      args[0] = Variant(u"ignored");  // by value: goes nowhere
    }
  });
  zoom->PressKey();
  // Both writes are converted to 16-bit integers: the text "0" becomes 0, and 2.5 rounds half to
  // even, giving 2.
  EXPECT_EQ(zoom->keyCode, 0);
  EXPECT_EQ(zoom->shift, 2);
  EXPECT_EQ(zoom->log.back(), "after KeyDown 0");

  String unit = u"000001";
  zoom->Select(unit, 3);
  EXPECT_EQ(unit, u"000001");
  EXPECT_EQ(seen, (std::vector<std::string>{"KeyDown 2 KeyCode", "SeleccionUnidad 10 PcUNIDAD"}));
}

TEST_F(EventsTest, SinksChainInOrderAndSeeEarlierWrites) {
  std::vector<Variant> second;
  zoom->Advise([](const ole::EventDecl&, std::span<Variant> args) {
    if (!args.empty()) args[0] = Variant(std::int32_t{13});
  });
  zoom->Advise([&](const ole::EventDecl&, std::span<Variant> args) {
    if (!args.empty()) second.push_back(args[0]);
  });
  zoom->PressKey();
  ASSERT_EQ(second.size(), 1u);
  // The first sink wrote a 32-bit 13, yet the second sees a 16-bit one: the value is converted to
  // the parameter's type between sinks, not only at the end.
  EXPECT_EQ(second[0], Variant(std::int16_t{13}));
  EXPECT_EQ(zoom->keyCode, 13);
}

TEST_F(EventsTest, HandlerMayCallBackAndDisconnectWhileItsEventIsRaised) {
  std::vector<std::string> seen;
  // Declared before the sink because the handler reads it by reference; by the time an event is
  // raised, Advise has filled it in.
  std::uint32_t first = 0;
  ole::ObjectPtr held = zoom;
  first = zoom->Advise([&](const ole::EventDecl& e, std::span<Variant>) {
    seen.push_back("first " + e.name);
    if (e.name == "KeyDown") {
      ole::Invoke(held, "Refresh", ole::Kind::Method);  // raises Click inside KeyDown
      // The sink removes itself while its own call is running. The sink after it must still get
      // the current event.
      zoom->Unadvise(first);
    }
  });
  zoom->Advise([&](const ole::EventDecl& e, std::span<Variant>) { seen.push_back("second " + e.name); });
  zoom->PressKey();
  zoom->PressKey();
  // The first press gives the first three entries, with Click reaching both sinks inside KeyDown,
  // and then the second sink's KeyDown. The second press reaches only the second sink.
  EXPECT_EQ(seen, (std::vector<std::string>{"first KeyDown", "first Click", "second Click", "second KeyDown",
                                            "second KeyDown"}));
  EXPECT_EQ(zoom->log,
            (std::vector<std::string>{"Refresh", "after KeyDown 65", "after KeyDown 65"}));
}

TEST_F(EventsTest, ConnectionAcceptsTheCurrentAndEarlierEventIdsOnly) {
  int calls = 0;
  const auto sink = [&](const ole::EventDecl&, std::span<Variant>) { ++calls; };
  // Advise returns a nonzero cookie for an id it accepts and 0 for one it refuses, so only two
  // sinks are called by the Refresh below.
  EXPECT_NE(zoom->Advise(kEarlierEvents, sink), 0u);
  EXPECT_NE(zoom->Advise(kEvents, sink), 0u);
  EXPECT_EQ(zoom->Advise(ole::kIidDispatch, sink), 0u);
  zoom->Refresh();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(zoom->Unadvise(999));
}

TEST_F(EventsTest, AHandlersRunTimeErrorGoesBackToTheRaiser) {
  zoom->Advise([](const ole::EventDecl&, std::span<Variant> args) {
    if (!args.empty()) args[0] = Variant(u"not a number");
  });
  // The text cannot become a 16-bit integer, so the raise fails with a type mismatch and the
  // raiser's variable keeps its 65.
  EXPECT_EQ(ErrorOf([&] { zoom->PressKey(); }), ole::err::TypeMismatch);
  EXPECT_EQ(zoom->keyCode, 65);
}

TEST(EventDeclarationTest, UndeclaredEventsAndWrongArgumentCountsAreFaults) {
  // Mistakes in the control's own code throw logic_error, not a run-time error.
  struct Raiser : Zoom {
    void Undeclared() { RaiseEvent("Nope"); }
    void Short() { RaiseEvent("KeyDown", keyCode); }
  };
  Raiser r;
  EXPECT_THROW(r.Undeclared(), std::logic_error);
  EXPECT_THROW(r.Short(), std::logic_error);
  // Event names clash without regard to case, so "A" and "a" are duplicates; in the next line the
  // names differ but the id is repeated.
  EXPECT_THROW(ole::EventInterfaceBuilder("__X", {}).event<>("A", 1).event<>("a", 2).build(), std::logic_error);
  EXPECT_THROW(ole::EventInterfaceBuilder("__X", {}).event<>("A", 1).event<>("B", 1).build(), std::logic_error);
}

// A handler that calls back into the object raising its event, which raises
// it again, recurses without end until the depth limit stops it with error
// 28, which goes back along the chain like any other error.
TEST_F(EventsTest, CallsAndEventsNestedWithoutEndStopWithOutOfStackSpace) {
  // Selects the handler's mode: first it lets the error pass through, later it catches the error
  // at each level.
  bool caught = false;
  zoom->Advise([&](const ole::EventDecl&, std::span<Variant>) {
    if (!caught) {
      ole::Invoke(zoom, "Refresh", ole::Kind::Method);
      return;
    }
    // A host that reports the failed call and goes on.
    EXPECT_EQ(ErrorOf([&] { ole::Invoke(zoom, "Refresh", ole::Kind::Method); }),
              ole::NestedCallDepth() >= ole::kMaxNestedCalls - 1 ? ole::err::OutOfStackSpace : 0);
  });
  // Each round uses two levels, one for Invoke and one for the raise. With a limit of 10, Refresh
  // would run at levels 1, 3, 5, 7 and 9, logging five times, and the next Invoke would be
  // refused.
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(zoom, "Refresh", ole::Kind::Method); }), ole::err::OutOfStackSpace);
  // Every call counts a level and so does every raising.
  EXPECT_EQ(zoom->log.size(), static_cast<std::size_t>(ole::kMaxNestedCalls / 2));
  // The depth must be back at 0 after the error has unwound, or later calls would start with fewer
  // levels.
  EXPECT_EQ(ole::NestedCallDepth(), 0);

  caught = true;
  zoom->log.clear();
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(zoom, "Refresh", ole::Kind::Method); }), 0);
  EXPECT_EQ(zoom->log.size(), static_cast<std::size_t>(ole::kMaxNestedCalls / 2));
  EXPECT_EQ(ole::NestedCallDepth(), 0);
}

}  // namespace
