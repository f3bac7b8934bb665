#pragma once
// A small control for host-script tests, registered as "Test.Probe": a
// method with by-reference and optional arguments that raises an event
// whose handler can write back, a property, a method that fails, a loop
// that yields while the left button is held, a modal form, a timer that
// raises events, the pointer events and the ambient user mode. Its scale is
// in pixels.
#include <cstdint>
#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_control.h"

namespace probe {

constexpr user::COLORREF kProbeColour = 0x001E140A;  // RGB(10, 20, 30)

class Probe : public forms::UserControl {
 public:
  Probe();

  // Total += Step, then Changed(Total, "add"); the handler's value is kept.
  ole::Bool Accumulate(std::int32_t& Total, std::int16_t Step);
  std::int16_t Level() const { return level_; }
  void SetLevel(std::int16_t value);  // below 0: error 380
  void Fail(std::int32_t Number);
  ole::Variant Echo(const ole::Variant& Value) { return Value; }
  std::int32_t Clock() const;
  ole::Bool UserMode() const { return ole::Bool(Ambient().UserMode); }
  void ShowModal();  // returns once CloseModal unloads the form
  void CloseModal();
  // A Yes/No message box captioned "Probe"; the button chosen.
  std::int16_t Ask(const ole::String& Prompt);
  // The save dialog titled Title: the path chosen; cancel fails (32755).
  ole::String SaveAs(const ole::String& Title);
  // The printer dialog: whether it was accepted.
  ole::Bool ChoosePrinter();
  // Prints a small picture on one page and ends the document.
  void PrintPage();
  void StartTimer(std::int32_t Interval);
  void StopTimer();

  ole::Bool FailOnClick;     // a click raises error 5 inside the control
  ole::Bool RepeatWhileHeld;  // a left press yields until the release
  ole::Bool FailOnTick;       // each tick raises error 6 after its event
  ole::Bool SaveAnError;      // saves a property a text bag cannot hold

 protected:
  void UserControl_WriteProperties(ole::PropertyBag& PropBag) override;

 public:

  const ole::Interface& dispatchInterface() const override;
  const ole::EventInterface* eventInterface() const override;

 protected:
  void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void UserControl_KeyPress(std::int16_t& KeyAscii) override;
  void UserControl_Paint() override;  // fills the control with kProbeColour
  void UserControl_Click() override;
  void UserControl_DblClick() override;

 private:
  std::int16_t level_ = 0;
  bool held_ = false;
  std::int32_t ticks_ = 0;
  forms::Timer timer_;
  std::shared_ptr<forms::Form> modal_;
};

// A class that is no control, registered as "Test.Counter": Next counts
// and raises Counted.
class Counter : public ole::Object {
 public:
  std::int32_t Next();

  const ole::Interface& dispatchInterface() const override;
  const ole::EventInterface* eventInterface() const override;

 private:
  std::int32_t count_ = 0;
};

// Registers both classes.
void RegisterProbe();

}  // namespace probe
