/*
 * Gives each test a clean module state, a 1024x768 headless screen and a loaded 400x300 host form,
 * and takes them down again afterwards. Errors that reach the platform's guard are collected by
 * number, and a test fails at teardown if there are any. A derived fixture must call this SetUp
 * before it touches the module state, because SetUp replaces that state.
 */
#pragma once
// A fresh headless run with a host form whose window the balloons and
// timers hang on, and the errors the platform's guard contained.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "auxwin/frm_monitor.h"
#include "platform/backend/headless.h"
#include "platform/forms/form.h"
#include "platform/forms/scale.h"
#include "platform/user/event_loop.h"
#include "platform/user/guard.h"
#include "unitmap/bas_unidad.h"
#include "unitmap/img_cementerio.h"

namespace auxwin_test {

class AuxWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marvessa::Modulo() = marvessa::BasUnidad{};
    marvessa::ReiniciarVentanasAuxiliares();
    backend::headless::Start(1024, 768);
    marvessa::RegistrarMarvessa();
    user::SetUnhandledErrorHandler([this](user::HWND, const ole::RuntimeError& e) { contained.push_back(e.number()); });
    form = forms::Form::CreateHostForm("Host", 400, 300);
    form->SetScaleMode(forms::vbPixels);
    // Handles what creating the form left in the queue, so that a test sees only its own messages.
    user::ProcessPending();
  }
  void TearDown() override {
    EXPECT_TRUE(contained.empty()) << "errors reached the platform's guard";
    user::SetIdleSource(nullptr);
    form->Unload();
    form.reset();
    marvessa::Modulo() = marvessa::BasUnidad{};
    marvessa::ReiniciarVentanasAuxiliares();
    // The handler captures this fixture, so it must be gone before the fixture is.
    user::SetUnhandledErrorHandler(nullptr);
  }

  std::shared_ptr<forms::Form> form;
  std::vector<std::int32_t> contained;
};

}  // namespace auxwin_test
