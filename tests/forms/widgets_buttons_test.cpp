// Graphical command and option buttons driven as a user drives them: the
// order of their events, their pressed look and their option group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture.h"
#include "platform/forms/picture_box.h"

namespace {

namespace headless = backend::headless;
using Log = std::vector<std::string>;

// Drives command and option buttons with simulated mouse and keyboard input on a headless screen,
// and checks the order of their events and the pixels they show. Handlers set here append a line
// per event to a log that is mostly compared whole, so a missing, extra or misplaced event fails
// the test. They hold the log by reference and the name by copy. Input is followed by a Flush
// before its effects are checked. Buttons are 20 x 20 with their top at 10, so (15, 15) is inside
// one placed at left 10.
void Record(forms::Control& c, const std::string& name, Log& log) {
  c.OnMouseDown = [&log, name](std::int16_t& b, std::int16_t&, float&, float&) {
    log.push_back(name + " down " + std::to_string(b));
  };
  c.OnMouseUp = [&log, name](std::int16_t& b, std::int16_t&, float&, float&) {
    log.push_back(name + " up " + std::to_string(b));
  };
  c.OnClick = [&log, name] { log.push_back(name + " click"); };
  c.OnKeyDown = [&log, name](std::int16_t& k, std::int16_t&) { log.push_back(name + " keydown " + std::to_string(k)); };
  c.OnKeyUp = [&log, name](std::int16_t& k, std::int16_t&) { log.push_back(name + " keyup " + std::to_string(k)); };
}

// A 25 x 25 blue picture with one red pixel in its middle (12, 12).
ole::ObjectPtr MarkedPicture() {
  std::vector<std::uint32_t> pixels(25 * 25, 0x0000FF);
  // Row 12, column 12. A single marked pixel shows exactly where the picture has been placed.
  pixels[12 * 25 + 12] = 0xFF0000;
  return forms::PictureFromPixels(25, 25, pixels.data());
}

class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start(400, 300);
    form = forms::Form::CreateHostForm("F", 400, 300);
    form->SetScaleMode(forms::vbPixels);
  }
  void Place(forms::Control& c, const std::string& name, float left) {
    form->Add(c, name);
    c.Move(left, 10, 20, 20);
    // Has the control drawn and in place before a test reads pixels or presses on it.
    headless::Flush();
  }
  std::shared_ptr<forms::Form> form;
  // The buttons are locals of the tests, so the log that their handlers refer to outlives them.
  Log log;
};

TEST_F(ButtonsTest, CommandButtonClicksAfterMouseUpOnlyForALeftReleaseOverIt) {
  forms::CommandButton cmd;
  Place(cmd, "Cmd", 10);
  Record(cmd, "cmd", log);
  struct Case {
    const char* name;
    user::MouseButton button;
    user::POINT release;
    Log expected;
  };
  const Case cases[] = {
      {"left inside", user::MouseButton::Left, {15, 15}, {"cmd down 1", "cmd up 1", "cmd click"}},
      {"left released outside", user::MouseButton::Left, {100, 100}, {"cmd down 1", "cmd up 1"}},
      {"right", user::MouseButton::Right, {15, 15}, {"cmd down 2", "cmd up 2"}},
  };
  for (const Case& c : cases) {
    log.clear();
    headless::Press({15, 15}, c.button);
    // (100, 100) is off the button. The button still gets the mouse up there, since it had the
    // press, but no click may follow.
    headless::Release(c.release, c.button);
    headless::Flush();
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST_F(ButtonsTest, CommandButtonSinksWhilePressedWithItsPictureCentredAndOffset) {
  forms::CommandButton cmd;
  // The picture is larger than the button, 25 against 20 pixels, so centring cuts its edges off
  // and brings its middle pixel to the button's (10, 10).
  cmd.SetPicture(MarkedPicture());
  Place(cmd, "Cmd", 10);
  // Raised: white inner highlight at (1, 1); the picture's middle pixel at
  // the button's (10, 10).
  EXPECT_EQ(headless::Pixel({11, 11}), 0xFFFFFFu);
  EXPECT_EQ(headless::Pixel({20, 20}), 0x0000FFu);  // COLORREF of red
  headless::Press({15, 15});
  headless::Flush();
  EXPECT_TRUE(cmd.Sunken());
  // The edges are now dark, grey outside and black inside, and the picture has moved one pixel
  // right and down, from (20, 20) to (21, 21).
  EXPECT_EQ(headless::Pixel({10, 10}), 0x808080u);
  EXPECT_EQ(headless::Pixel({11, 11}), 0x000000u);
  EXPECT_EQ(headless::Pixel({21, 21}), 0x0000FFu);
  headless::MoveTo({100, 100});  // off the button: raised while still held
  headless::Flush();
  EXPECT_FALSE(cmd.Sunken());
  // Goes back over the button before the release, which must leave it raised with the picture
  // where it began.
  headless::MoveTo({15, 15});
  headless::Release({15, 15});
  headless::Flush();
  EXPECT_FALSE(cmd.Sunken());
  EXPECT_EQ(headless::Pixel({20, 20}), 0x0000FFu);
}

TEST_F(ButtonsTest, CommandButtonClicksFromSpaceReleaseAndEnter) {
  forms::CommandButton cmd;
  Place(cmd, "Cmd", 10);
  Record(cmd, "cmd", log);
  // Keys go to the control that has the focus.
  cmd.SetFocus();
  headless::KeyDown(user::VK_SPACE);
  headless::Flush();
  EXPECT_TRUE(cmd.Sunken());
  headless::KeyUp(user::VK_SPACE);
  headless::KeyDown(user::VK_RETURN);
  headless::Flush();
  // Space clicks when it is released, after the key up. Enter clicks at the press: no key up is
  // sent for it, yet the click is there.
  EXPECT_EQ(log, (Log{"cmd keydown 32", "cmd keyup 32", "cmd click", "cmd keydown 13", "cmd click"}));
}

TEST_F(ButtonsTest, OptionGroupClicksAtTheSelectingPressAndNotForTheSelectedOne) {
  forms::OptionButton mas, menos;
  Place(mas, "OptZoomMas", 10);
  // Starts where the first button ends, so x 15 falls on "mas" and x 35 on "menos".
  Place(menos, "OptZoomMenos", 30);
  Record(mas, "mas", log);
  Record(menos, "menos", log);
  // The Click handler sees the selection already made, before the release.
  mas.OnClick = [&] { log.push_back(std::string("mas click ") + (mas.Value() ? "on" : "off")); };

  headless::Press({15, 15});
  headless::Flush();
  EXPECT_EQ(log, (Log{"mas down 1", "mas click on"}));
  headless::Release({15, 15});
  headless::Flush();
  EXPECT_EQ(log.back(), "mas up 1");

  log.clear();
  headless::Click({15, 15});  // already selected: no Click
  headless::Flush();
  EXPECT_EQ(log, (Log{"mas down 1", "mas up 1"}));
  EXPECT_TRUE(mas.Value());

  log.clear();
  headless::Click({35, 15});
  headless::Flush();
  // An option button clicks between down and up, unlike a command button, whose click comes after
  // the up.
  EXPECT_EQ(log, (Log{"menos down 1", "menos click", "menos up 1"}));
  EXPECT_FALSE(mas.Value());
  EXPECT_TRUE(menos.Value());

  log.clear();
  headless::Click({15, 15}, user::MouseButton::Right);  // only the left button selects
  headless::Flush();
  EXPECT_EQ(log, (Log{"mas down 2", "mas up 2"}));
  EXPECT_TRUE(menos.Value());
}

TEST_F(ButtonsTest, OptionValueByCodeDeselectsTheGroupAndClicksWhenItTurnsOn) {
  forms::OptionButton a, b, other;
  Place(a, "A", 10);
  Place(b, "B", 30);
  forms::PictureBox box;  // another container: another group
  form->Add(box, "Box");
  box.Move(100, 100, 50, 50);
  box.Add(other, "Other");
  Record(a, "a", log);
  Record(b, "b", log);
  // This button is not recorded, so its own click does not appear in the log.
  other.SetValue(true);
  a.SetValue(true);
  b.SetValue(true);
  // Already on, so nothing changes and no second click is logged.
  b.SetValue(true);
  // Turning an option off raises no click and selects no other, so the group ends with none
  // selected.
  b.SetValue(false);
  EXPECT_EQ(log, (Log{"a click", "b click"}));
  EXPECT_FALSE(a.Value());
  EXPECT_FALSE(b.Value());
  EXPECT_TRUE(other.Value());
}

TEST_F(ButtonsTest, SelectedOptionShowsItsDownPictureSunken) {
  forms::OptionButton opt;
  // Both colours read the same with red and blue exchanged, so the pixel checks need no
  // conversion.
  std::vector<std::uint32_t> up(25 * 25, 0x00FF00), down(25 * 25, 0xFF00FF);
  opt.SetPicture(forms::PictureFromPixels(25, 25, up.data()));
  opt.SetDownPicture(forms::PictureFromPixels(25, 25, down.data()));
  Place(opt, "Opt", 10);
  EXPECT_EQ(headless::Pixel({20, 20}), 0x00FF00u);
  opt.SetValue(true);
  headless::Flush();
  EXPECT_EQ(headless::Pixel({20, 20}), 0xFF00FFu);
  // The inner edge is black, as on a pressed command button, although nothing is being held down.
  EXPECT_EQ(headless::Pixel({11, 11}), 0x000000u);
}

}  // namespace
