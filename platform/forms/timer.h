#pragma once
// The timer control: raises OnTimer every Interval milliseconds while
// Enabled and Interval is not 0, once its container is loaded (has a
// window), on the windowing layer's timers. Setting Interval re-arms the
// countdown from that moment; enabling a timer that is already enabled
// leaves its countdown running; disabling stops it.
#include <cstdint>

#include "platform/forms/control.h"

namespace forms {

class Timer : public Control {
 public:
  Timer();
  ~Timer() override;

  std::int32_t Interval() const { return interval_; }
  void SetInterval(std::int32_t ms);  // 0 to 65535, else 380
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  EventSlot OnTimer;

  bool Lightweight() const override { return true; }
  const ole::Interface& FaceInterface() const override;

 protected:
  void Realize() override { Arm(); }

 private:
  void Arm();
  void Disarm();
  static void Tick(user::HWND, user::UINT, std::uintptr_t id, user::DWORD);

  std::int32_t interval_ = 0;
  bool enabled_ = true;
  std::uintptr_t id_ = 0;
  user::HWND window_ = 0;
};

}  // namespace forms
