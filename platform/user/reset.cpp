/*
 * Destroys the windows first and empties the queues after, so messages posted or timers set by
 * WM_DESTROY handlers go too.
 */
#include "platform/user/reset.h"

#include "platform/user/answers.h"
#include "platform/user/clock.h"
#include "platform/user/event_loop.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace user {

void ResetThreadState() {
  detail::ResetLoop();
  // The first child is fetched afresh each round, since handlers may destroy other windows.
  for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(GetDesktopWindow(), GW_CHILD)) {
    DestroyWindow(top);
  }
  LockWindowUpdate(0);
  detail::ClearPostedMessages();
  detail::KillAllTimers();
  detail::ResetInput();
  ClearAnswers();
  UseVirtualClock();
}

}  // namespace user
