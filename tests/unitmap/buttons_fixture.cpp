/*
 * Gives each test a loaded map with an empty event log, finds its children on screen and plays
 * timed presses on them. A press is a queue of steps that the idle source hands to the message
 * loop one by one, each step scheduling the wait before the next.
 */
#include "tests/unitmap/buttons_fixture.h"

#include <deque>

#include "platform/backend/headless.h"
#include "platform/user/event_loop.h"
#include "platform/user/window.h"

namespace unitmap_test {

void UnitMapButtonsTest::SetUp() {
  UnidadesTest::SetUp();
  Quitar(*mapa);
  NuevoMapa(true, 500, 400);
  TiposDeUnidad();
  Trozos({1000}, {800}, kColorPlano);
  Mapear(ListaSimple(3));
  Ajustar(1);
  ScrollHor().SetSmallChange(1);
  ScrollVer().SetSmallChange(1);
  eventos.clear();
}

void UnitMapButtonsTest::Mantener(gdi::POINT punto, std::int64_t ms, std::vector<Momento> durante, user::MouseButton boton) {
  // The release is the last moment, so the list is never empty; the moments given must be in
  // ascending order.
  durante.push_back({ms, [punto, boton] { backend::headless::Release(punto, boton); }});
  std::deque<std::function<void()>> pasos;
  pasos.push_back([punto, boton, primero = durante.front().ms] {
    backend::headless::Press(punto, boton);
    user::ScheduleWait(primero);
  });
  for (std::size_t k = 0; k < durante.size(); ++k) {
    // Moments count from the press, waits from the previous step: 1 and 400 in a hold of 1000 give
    // waits of 1, 399 and 600.
    const std::int64_t espera = k + 1 < durante.size() ? durante[k + 1].ms - durante[k].ms : 0;
    pasos.push_back([hacer = durante[k].hacer, espera] {
      hacer();
      user::ScheduleWait(espera);
    });
  }
  user::SetIdleSource([&pasos] {
    if (pasos.empty()) return false;
    const auto paso = std::move(pasos.front());
    // Removed before it runs, because a step can start a nested loop that asks this source for the
    // next one.
    pasos.pop_front();
    paso();
    return true;
  });
  user::RunMessageLoop();
  // The source refers to the local queue, so it must be gone before returning.
  user::SetIdleSource(nullptr);
}

gdi::RECT UnitMapButtonsTest::Rect(std::string_view nombre, std::int16_t index) const {
  gdi::RECT r{};
  user::GetWindowRect(Hijo(nombre, index).hWnd(), &r);
  return r;
}

gdi::POINT UnitMapButtonsTest::Centro(std::string_view nombre, std::int16_t index) const {
  const gdi::RECT r = Rect(nombre, index);
  return gdi::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace unitmap_test
