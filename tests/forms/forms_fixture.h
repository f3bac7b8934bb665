/*
 * Gives form tests a 400 by 300 host form at the screen's origin, and pointer helpers that inject
 * input and handle it before they return. Run-time errors that escape a handler are collected in
 * contained, so a test can check them. SetUp swaps in its own error handler and TearDown puts the
 * previous one back.
 */
#pragma once
// A host form on the headless screen, the pointer and keys as a user works
// them, and the run-time errors the platform contained.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace forms_test {

struct Contained {
  user::HWND hwnd;
  std::int32_t number;
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so it must not stay installed after the fixture is gone.
    previous_ = user::SetUnhandledErrorHandler(
        [this](user::HWND hwnd, const ole::RuntimeError& e) { contained.push_back({hwnd, e.number()}); });
    user::SetIdleSource(nullptr);
    form = forms::Form::CreateHostForm("F", 400, 300);
    form->SetScaleMode(forms::vbPixels);
    user::ProcessPending();
  }
  void TearDown() override {
    form->Unload();
    form.reset();
    // Messages left by the unload are handled while the collecting handler is still in place.
    user::ProcessPending();
    user::SetUnhandledErrorHandler(previous_);
    user::SetIdleSource(nullptr);
  }

  // Screen points: the form lies at (0, 0).
  static void Press(std::int32_t x, std::int32_t y, user::MouseButton b = user::MouseButton::Left) {
    user::InjectButton(b, true, gdi::POINT{x, y});
    user::ProcessPending();
  }
  static void Release(std::int32_t x, std::int32_t y, user::MouseButton b = user::MouseButton::Left) {
    user::InjectButton(b, false, gdi::POINT{x, y});
    user::ProcessPending();
  }
  static void MoveTo(std::int32_t x, std::int32_t y) {
    user::InjectPointerMove(gdi::POINT{x, y});
    user::ProcessPending();
  }
  static void Click(std::int32_t x, std::int32_t y) {
    // The pointer is moved first, so that it is already at the point when the button goes down.
    MoveTo(x, y);
    Press(x, y);
    Release(x, y);
  }
  static gdi::COLORREF Pixel(std::int32_t x, std::int32_t y) {
    // Waiting repaints are done first, otherwise the pixel could be out of date.
    user::ProcessPending();
    return user::GetScreenPixel(x, y);
  }

  std::shared_ptr<forms::Form> form;
  std::vector<Contained> contained;

 private:
  user::UnhandledErrorHandler previous_;
};

}  // namespace forms_test
