// The boundary: run-time errors raised in window procedures, timer
// procedures and notifications are reported and go no further.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/user/guard.h"
#include "recorder.h"

namespace usertest {
namespace {

namespace hl = backend::headless;

struct Report {
  HWND hwnd;
  std::int32_t number;
};

// Collects every error that reaches the boundary, in order of arrival, so tests can check both the
// number and the window it was reported for.
class Guard : public ::testing::Test {
 protected:
  Recorder rec;
  std::vector<Report> reports;
  void SetUp() override {
    SetUnhandledErrorHandler(
        [this](HWND h, const ole::RuntimeError& e) { reports.push_back({h, e.number()}); });
  }
  // The handler captures this fixture, and reports is destroyed before rec, whose destructor still
  // resets the thread's windows. Removing the handler here keeps a late error from writing to a
  // dead vector.
  void TearDown() override { SetUnhandledErrorHandler(nullptr); }
};

TEST_F(Guard, ErrorsInEveryKindOfCallbackAreContainedAndReported) {
  const HWND w = rec.Top("w", RECT{0, 0, 10, 10});
  rec.on = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_USER) throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    if (m == WM_LBUTTONDOWN) throw ole::RuntimeError(ole::err::Overflow);
    if (m == WM_TIMER) throw ole::RuntimeError(ole::err::DivisionByZero);
    return 0;
  };
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
  // Only queued here; it is delivered while the click is processed, which is why the second 9
  // comes before the 6.
  PostMessage(w, WM_USER, 0, 0);
  hl::Click(POINT{5, 5});
  SetTimer(w, 1, 100, nullptr);
  SetTimer(0, 0, 150, [](HWND, UINT, std::uintptr_t, DWORD) { throw ole::RuntimeError(ole::err::ObjectNotSet); });
  // Long enough for one tick of each timer: the window's at 100 ms and the thread's at 150 ms.
  // Waiting 200 ms would add a sixth report.
  hl::Wait(150);
  // Fatal on mismatch, because the lines below index five entries.
  ASSERT_EQ(reports.size(), 5u);
  const std::int32_t expected[] = {9, 9, 6, 11, 91};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(reports[i].number, expected[i]) << i;
  EXPECT_EQ(reports[0].hwnd, w);
  EXPECT_EQ(reports[4].hwnd, 0u);  // a thread timer has no window
  EXPECT_TRUE(IsWindow(w));        // and the loop carried on
}

TEST_F(Guard, AReplacedProcedureSeesTheErrorOfTheOneItCalls) {
  const HWND w = rec.Top("w", RECT{0, 0, 10, 10});
  rec.on = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_USER) throw ole::RuntimeError(ole::err::TypeMismatch);
    return 0;
  };
  // The procedure outlives the test body (the fixture destroys the window),
  // so what it reads is shared with it rather than borrowed from the body.
  struct Seen {
    LONG previous = 0;
    bool error = false;
  };
  const auto seen = std::make_shared<Seen>();
  // The old procedure is known only after this one is registered, so it is read from seen at call
  // time rather than captured by value.
  seen->previous = SetWindowLong(w, GWL_WNDPROC, RegisterWindowProcedure([seen](HWND h, UINT m, WPARAM wp, LPARAM lp) {
                                   try {
                                     return CallWindowProc(seen->previous, h, m, wp, lp);
                                   } catch (const ole::RuntimeError&) {
                                     seen->error = true;
                                     // Rethrowing lets the error travel on to the outer boundary.
                                     // The single report expected below shows that CallWindowProc
                                     // neither swallows nor reports it itself.
                                     throw;
                                   }
                                 }));
  SendMessage(w, WM_USER, 0, 0);
  EXPECT_TRUE(seen->error);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].number, ole::err::TypeMismatch);
}

TEST_F(Guard, GuardedRunsNotificationsAndOnlyCatchesRuntimeErrors) {
  // The result tells whether the callback finished; 7 is just a handle value passed through to the
  // report.
  EXPECT_TRUE(Guarded(7, [] {}));
  EXPECT_FALSE(Guarded(7, [] { throw ole::RuntimeError(ole::err::InvalidPropertyValue); }));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].hwnd, 7u);
  // Other exception types pass straight through, so a programming error still fails a test instead
  // of becoming a report.
  EXPECT_THROW(Guarded(7, [] { throw std::logic_error("a bug"); }), std::logic_error);
}

}  // namespace
}  // namespace usertest
