/*
 * Implements two script-visible classes whose members exist to be driven and watched from a host
 * script. A call arrives through the table that dispatchInterface builds, runs the matching
 * method, and reports back through RaiseEvent using the signatures declared in eventInterface.
 * Mouse input can nest: a left press may stay in its handler, yielding, until the release handler
 * clears the shared held_ flag. The modal form works in a similar way, with one call blocking
 * until another unloads the form. RegisterProbe has to run before a script can create either class
 * by name.
 */
#include "probe.h"

#include "platform/forms/common_dialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/picture.h"
#include "platform/forms/printer.h"
#include "platform/forms/scale.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/interface_builder.h"
#include "platform/user/clock.h"
#include "platform/user/event_loop.h"

namespace probe {

using ole::P;

Probe::Probe() {
  SetScaleMode(forms::vbPixels);
  Add(timer_, "Tiempo");
  timer_.SetEnabled(false);
  timer_.OnTimer = [this] {
    // The count goes up before the event, so the first Tick after StartTimer carries 1. The error
    // is thrown last, so listeners still get the tick that fails.
    ++ticks_;
    RaiseEvent("Tick", ticks_);
    if (FailOnTick) throw ole::RuntimeError(ole::err::Overflow);
  };
}

// RaiseEvent is handed the caller's own Total, not a copy. With Total 7 and Step 1 the event
// carries 8, and if the handler sets 100 the caller's variable ends as 100.
ole::Bool Probe::Accumulate(std::int32_t& Total, std::int16_t Step) {
  Total += Step;
  RaiseEvent("Changed", Total, u"add");
  return ole::VbTrue;
}

void Probe::SetLevel(std::int16_t value) {
  // The check comes before the assignment, so a refused value leaves the old level in place: after
  // 3, setting -1 fails and Level still reads 3.
  if (value < 0) throw ole::RuntimeError(ole::err::InvalidPropertyValue);
  level_ = value;
}

void Probe::Fail(std::int32_t Number) { throw ole::RuntimeError(Number); }

std::int32_t Probe::Clock() const { return static_cast<std::int32_t>(user::GetTickCount()); }

void Probe::ShowModal() {
  // The form is stored in the member before Show blocks, because CloseModal is called from inside
  // that modal loop and finds the form there.
  modal_ = std::make_shared<forms::Form>();
  modal_->Show(1, Extender());
  RaiseEvent("Closed");
}

void Probe::CloseModal() {
  // Before the first ShowModal there is no form, and the call does nothing.
  if (modal_) modal_->Unload();
}

std::int16_t Probe::Ask(const ole::String& Prompt) { return forms::MsgBox(Prompt, forms::vbYesNo, u"Probe"); }

ole::String Probe::SaveAs(const ole::String& Title) {
  forms::CommonDialog dialog;
  dialog.SetDialogTitle(Title);
  // A cancelled dialog raises an error out of ShowSave, so FileName is read only after a path was
  // accepted.
  dialog.SetCancelError(true);
  dialog.ShowSave();
  return dialog.FileName();
}

ole::Bool Probe::ChoosePrinter() {
  forms::CommonDialog dialog;
  dialog.SetCancelError(true);
  try {
    dialog.ShowPrinter();
  } catch (const ole::RuntimeError& error) {
    // Only the cancel error becomes False; a different failure goes on to the caller unchanged.
    if (error.number() == ole::err::DialogCancelled) return ole::VbFalse;
    throw;
  }
  return ole::VbTrue;
}

void Probe::PrintPage() {
  const std::uint32_t pixels[4] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0u};
  forms::Printer().PaintPicture(forms::PictureFromPixels(2, 2, pixels), 0, 0);
  // EndDoc closes the document, so two calls of PrintPage give two separate documents instead of
  // two pages of one.
  forms::Printer().EndDoc();
}

void Probe::StartTimer(std::int32_t Interval) {
  ticks_ = 0;
  // The interval is set while counting starts afresh and before the timer is enabled, so a newly
  // started timer does not begin with an earlier interval.
  timer_.SetInterval(Interval);
  timer_.SetEnabled(true);
}

void Probe::StopTimer() { timer_.SetEnabled(false); }

void Probe::UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  RaiseEvent("MouseDown", Button, Shift, X, Y);
  if (Button != 1 || !RepeatWhileHeld) return;
  // Set before the loop, since the loop runs only while the flag stays true and
  // UserControl_MouseUp is what clears it.
  held_ = true;
  std::int32_t steps = 0;
  while (held_) {
    ++steps;
    // The release is delivered inside this call, so MouseUp runs nested within MouseDown. The
    // yield that delivers it is counted too: 1000 quiet yields and the release give 1001 steps.
    user::DoEvents();
  }
  RaiseEvent("Repeated", steps);
}

void Probe::UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  // Clearing the flag does not end the loop at once: MouseUp is raised first, and Repeated follows
  // when control returns to UserControl_MouseDown.
  held_ = false;
  RaiseEvent("MouseUp", Button, Shift, X, Y);
}

void Probe::UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  RaiseEvent("MouseMove", Button, Shift, X, Y);
}

void Probe::UserControl_KeyPress(std::int16_t& KeyAscii) { RaiseEvent("KeyPress", KeyAscii); }

void Probe::UserControl_Paint() {
  const gdi::SIZE size = ClientPixels();
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(kProbeColour);
  // FillRect leaves out the right and bottom edges of its rectangle, so 0, 0, cx, cy covers
  // exactly the client area.
  gdi::FillRect(hDC(), gdi::RECT{0, 0, size.cx, size.cy}, brush);
  // The brush belongs to this method; without the delete, each repaint would leave one more GDI
  // object behind.
  gdi::DeleteObject(brush);
}

void Probe::UserControl_Click() {
  // Thrown before RaiseEvent, so a failing click raises no Click event.
  if (FailOnClick) throw ole::RuntimeError(ole::err::InvalidProcedureCall);
  RaiseEvent("Click");
}

void Probe::UserControl_DblClick() { RaiseEvent("DblClick"); }

void Probe::UserControl_WriteProperties(ole::PropertyBag& PropBag) {
  // Missing differs from the default of 0, so the bag is really asked to store it, and that is the
  // value a text bag refuses.
  if (SaveAnError) PropBag.WriteProperty("Odd", ole::Variant::Missing(), ole::Variant(std::int16_t{0}));
}

const ole::Interface& Probe::dispatchInterface() const {
  // Built on the first call and shared by all instances. The number after each name is its id; the
  // ids don't follow the order of the lines, so a new member needs one that is not yet taken.
  // Leaving out Step makes Accumulate add 1.
  static const ole::Interface face =
      ole::InterfaceBuilder<Probe>("_Probe", ole::Guid::From("{5D1C4F0E-7B2A-4C39-9E61-2A8F3B7D0C14}"))
          .method("Accumulate", 1, &Probe::Accumulate, {P("Total"), P("Step").opt(std::int16_t{1})})
          .property("Level", 2, &Probe::Level, &Probe::SetLevel)
          .method("Fail", 3, &Probe::Fail, {P("Number")})
          .method("Echo", 4, &Probe::Echo, {P("Value")})
          .get("Clock", 5, &Probe::Clock)
          .get("UserMode", 16, &Probe::UserMode)
          .method("ShowModal", 6, &Probe::ShowModal)
          .method("CloseModal", 7, &Probe::CloseModal)
          .method("Ask", 13, &Probe::Ask, {P("Prompt")})
          .method("SaveAs", 14, &Probe::SaveAs, {P("Title")})
          .method("ChoosePrinter", 15, &Probe::ChoosePrinter)
          .method("PrintPage", 17, &Probe::PrintPage)
          .method("StartTimer", 8, &Probe::StartTimer, {P("Interval")})
          .method("StopTimer", 9, &Probe::StopTimer)
          .variable("FailOnClick", 10, &Probe::FailOnClick)
          .variable("RepeatWhileHeld", 11, &Probe::RepeatWhileHeld)
          .variable("FailOnTick", 12, &Probe::FailOnTick)
          .variable("SaveAnError", 18, &Probe::SaveAnError)
          .build();
  return face;
}

const ole::EventInterface* Probe::eventInterface() const {
  // Reference types mark the arguments a handler may write back, such as Value of Changed; Tick
  // and Repeated pass plain values. The names are what a script handler uses, as in $Reason. Types
  // and order follow the RaiseEvent calls above.
  static const ole::EventInterface events =
      ole::EventInterfaceBuilder("__Probe", ole::Guid::From("{9A3E6B21-0F4D-4E8C-B5A7-61C2D8E9F305}"))
          .event<std::int32_t&, ole::String>("Changed", 1, {"Value", "Reason"})
          .event<std::int16_t&, std::int16_t&, float&, float&>("MouseDown", 2, {"Button", "Shift", "X", "Y"})
          .event<std::int16_t&, std::int16_t&, float&, float&>("MouseUp", 3, {"Button", "Shift", "X", "Y"})
          .event<>("Click", 4)
          .event<>("DblClick", 5)
          .event<std::int32_t>("Repeated", 6, {"Steps"})
          .event<std::int32_t>("Tick", 7, {"Count"})
          .event<>("Closed", 8)
          .event<std::int16_t&, std::int16_t&, float&, float&>("MouseMove", 9, {"Button", "Shift", "X", "Y"})
          .event<std::int16_t&>("KeyPress", 10, {"KeyAscii"})
          .build();
  return &events;
}

std::int32_t Counter::Next() {
  ++count_;
  RaiseEvent("Counted", count_);
  // The field is read again after the event. If a handler calls Next once more during the first
  // call, both calls return 2.
  return count_;
}

const ole::Interface& Counter::dispatchInterface() const {
  static const ole::Interface face =
      ole::InterfaceBuilder<Counter>("_Counter", ole::Guid{}).method("Next", 1, &Counter::Next).build();
  return face;
}

const ole::EventInterface* Counter::eventInterface() const {
  static const ole::EventInterface events =
      ole::EventInterfaceBuilder("__Counter", ole::Guid{}).event<std::int32_t>("Counted", 1, {"N"}).build();
  return &events;
}

void RegisterProbe() {
  // Each factory call makes a new object, so two controls created from one name share no state.
  ole::RegisterClass({"Test.Counter", ole::Guid::From("{3F7B2C90-4E1A-4D58-A6C3-9B0E8D2F1A47}"),
                      [] { return std::make_shared<Counter>(); }});
  ole::RegisterClass({"Test.Probe", ole::Guid::From("{C0A81E52-3D7F-4B16-8E94-F2B6A5D3C701}"),
                      [] { return std::make_shared<Probe>(); }});
}

}  // namespace probe
