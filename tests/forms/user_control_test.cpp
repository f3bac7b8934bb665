// A user control sited on a host form: the lifecycle order, ambient user
// mode, the extender, change records and saving, events to the host.
#include <string>
#include <vector>

#include "platform/ole/event_interface.h"
#include "platform/ole/interface_builder.h"
#include "platform/ole/invoke.h"
#include "tests/forms/forms_fixture.h"

namespace forms_test {
namespace {

// Sites a small control on a host form and watches it through a log, to which its constructor and
// handlers such as Resize and Show add entries, so the tests check order as well as content.
// SiteControl starts the sequence, and a saved bag makes it read properties instead of
// initialising them. It returns an extender through which the host sets placement and reaches the
// control's own members by name. RemoveControl ends the sequence.
class Probe : public forms::UserControl {
 public:
  Probe() {
    log.push_back("Initialize");
    // Added before the control has a site, so the child has to wait for its window until
    // SiteControl runs.
    Add(plate, "Plate");
    plate.Move(0, 0, 600, 450);  // twips: the control's own scale
  }

  const ole::Interface& dispatchInterface() const override {
    // Built at the first call and then shared by all instances, so the returned reference stays
    // valid. The numbers are the dispatch ids of the members.
    static const ole::Interface face =
        ole::InterfaceBuilder<Probe>("_Probe", ole::Guid::From("{2B0C3C1E-7B7A-4E38-9A3C-1D2E3F405060}"))
            .property("Steps", 1, &Probe::Steps, &Probe::SetSteps)
            .method("Refresh", 2, &Probe::CountRefresh)
            .method("Poke", 3, &Probe::Poke, {ole::P("Value")})
            .get("UserMode", 4, [](Probe& p) { return ole::Bool(p.Ambient().UserMode); })
            .build();
    return face;
  }
  const ole::EventInterface* eventInterface() const override {
    // The event's parameter is a reference, so what a host writes into its argument comes back to
    // the variable given to RaiseEvent.
    static const ole::EventInterface events =
        ole::EventInterfaceBuilder("__Probe", ole::Guid::From("{2B0C3C1E-7B7A-4E38-9A3C-1D2E3F405061}"))
            .event<std::int16_t&>("Poked", 1, {"Value"})
            .build();
    return &events;
  }

  std::int16_t Steps() const { return steps; }
  void SetSteps(std::int16_t v) {
    steps = v;
    // Recorded even if the value is the same as before. Code that assigns steps directly, as
    // reading from a bag does, records nothing.
    PropertyChanged("Steps");
  }
  void CountRefresh() { ++refreshes; }
  std::int16_t Poke(std::int16_t value) {
    RaiseEvent("Poked", value);  // the host may change it
    // When no host changes the value it comes back as passed: Poke(4) gives 4.
    return value;
  }

  std::vector<std::string> log;
  // Not the 10 that the bag functions use as the default, so a control that was never given a bag
  // still has a value worth storing.
  std::int16_t steps = 25;
  int refreshes = 0;
  forms::PictureBox plate;

 protected:
  void UserControl_InitProperties() override { log.push_back("InitProperties"); }
  void UserControl_ReadProperties(ole::PropertyBag& bag) override {
    log.push_back("ReadProperties");
    // The default must match the one used for writing: a value of 10 is not stored, and only the
    // same default here brings it back as 10.
    steps = bag.Read<std::int16_t>("Steps", 10);
  }
  void UserControl_WriteProperties(ole::PropertyBag& bag) override {
    bag.WriteProperty("Steps", ole::Variant(steps), ole::Variant(std::int16_t{10}));
  }
  void UserControl_Resize() override {
    // The size is in the control's twips with fractions cut off, so 40 x 30 pixels are logged as
    // "Resize 600x450".
    log.push_back("Resize " + std::to_string(static_cast<int>(ScaleWidth())) + "x" +
                  std::to_string(static_cast<int>(ScaleHeight())));
  }
  void UserControl_Show() override { log.push_back("Show"); }
  void UserControl_Terminate() override { log.push_back("Terminate"); }
};

class UserControlTest : public FormsTest {
 protected:
  // Constructed with the fixture, so the log holds "Initialize" before any test sites the control.
  // This shared pointer also keeps the log readable after RemoveControl.
  std::shared_ptr<Probe> probe = std::make_shared<Probe>();
};

using Log = std::vector<std::string>;

TEST_F(UserControlTest, FirstPlacementRunsInitPropertiesThenResizeAndShow) {
  // The last two arguments are user mode and the saved bag; null means a first placement.
  auto x = forms::SiteControl(*form, probe, "P", 10, 20, 40, 30, true, nullptr);
  EXPECT_EQ(probe->log, (Log{"Initialize", "InitProperties", "Resize 600x450", "Show"}));
  EXPECT_TRUE(user::IsWindowVisible(probe->hWnd()));
  EXPECT_TRUE(user::IsWindow(probe->plate.hWnd())) << "children get their windows when the control is sited";
  // Set in the form's pixels: 60 * 15 = 900 twips, with the height still at 450.
  x->SetWidth(60);
  EXPECT_EQ(probe->log.back(), "Resize 900x450");
  forms::RemoveControl(*probe);
  EXPECT_EQ(probe->log.back(), "Terminate");
  EXPECT_FALSE(user::IsWindow(probe->plate.hWnd()));
}

TEST_F(UserControlTest, SavedBagRunsReadPropertiesInstead) {
  ole::PropertyBag saved;
  saved.WriteProperty("Steps", ole::Variant(std::int16_t{77}));
  forms::SiteControl(*form, probe, "P", 0, 0, 40, 30, true, &saved);
  EXPECT_EQ(probe->log, (Log{"Initialize", "ReadProperties", "Resize 600x450", "Show"}));
  EXPECT_EQ(probe->steps, 77);
  probe->steps = 10;  // the default: not stored
  EXPECT_FALSE(forms::SaveControlProperties(*probe).Contains("Steps"));
  probe->steps = 12;
  // The read default of 0 differs from 12, so a missing entry could not pass for a stored one.
  EXPECT_EQ(forms::SaveControlProperties(*probe).Read<std::int16_t>("Steps", 0), 12);
}

TEST_F(UserControlTest, AmbientUserModeIsWhatTheHostSited) {
  for (const bool userMode : {true, false}) {
    // Each mode gets a new control, because RemoveControl ends the life of the one before.
    auto p = std::make_shared<Probe>();
    auto x = forms::SiteControl(*form, p, "P", 0, 0, 10, 10, userMode, nullptr);
    EXPECT_EQ(ole::GetProperty(x, "UserMode"), ole::Variant(ole::Bool(userMode)));
    forms::RemoveControl(*p);
  }
}

TEST_F(UserControlTest, ExtenderAddsPlacementAndForwardsTheRestToTheControl) {
  auto x = forms::SiteControl(*form, probe, "Map", 10, 20, 40, 30, true, nullptr);
  EXPECT_EQ(probe->Extender(), x);
  EXPECT_EQ(ole::GetProperty(x, "Name"), ole::Variant(ole::String(u"Map")));
  EXPECT_EQ(ole::GetProperty(x, "Left"), ole::Variant(10.0f));
  form->SetScaleMode(forms::vbTwips);
  // The control has not moved: its 40 pixels are 600 twips.
  EXPECT_EQ(ole::GetProperty(x, "Width"), ole::Variant(600.0f)) << "in the form's scale";
  form->SetScaleMode(forms::vbPixels);

  ole::Invoke(x, "Refresh", ole::Kind::Method);
  EXPECT_EQ(probe->refreshes, 1);
  // The id is looked up on the extender and used on it again, so ids of the control's own members
  // must work there as well as names do.
  const auto id = ole::GetDispId(*x, "Poke");
  ASSERT_TRUE(id);
  EXPECT_EQ(ole::Invoke(x, *id, ole::Kind::Method, {std::int16_t{4}}), ole::Variant(std::int16_t{4}));

  ole::PutProperty(x, "Visible", ole::Bool(false));
  EXPECT_FALSE(user::IsWindowVisible(probe->hWnd()));
  ole::PutProperty(x, "Visible", ole::Bool(true));
  EXPECT_EQ(probe->log.back(), "Show") << "Show each time it becomes visible";
}

TEST_F(UserControlTest, SettersRecordChangesAndEventsReachTheHost) {
  forms::SiteControl(*form, probe, "P", 0, 0, 40, 30, true, nullptr);
  // Goes by name through the dispatch interface to SetSteps, and it is that setter which records
  // the change.
  ole::PutProperty(probe, "Steps", std::int16_t{3});
  EXPECT_EQ(probe->ChangedProperties(), (Log{"Steps"}));

  probe->Advise([](const ole::EventDecl& e, std::span<ole::Variant> args) {
    // Overwrites the 1 that Poke passed in, so Poke returns 9.
    if (e.name == "Poked") args[0] = ole::Variant(std::int16_t{9});
  });
  EXPECT_EQ(probe->Poke(1), 9);
}

}  // namespace
}  // namespace forms_test
