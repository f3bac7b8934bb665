/*
 * Checks date patterns against a clock that the test controls, and the default clock only for
 * plausible values. The fixture installs a function returning its now member, so assigning to now
 * changes what ole::Now gives from then on. Separators come from the current locale, which one
 * test replaces for the rest of its scope.
 */
#include "platform/ole/date_time.h"

#include <gtest/gtest.h>

#include "platform/ole/locale.h"

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The function captures the fixture, so TearDown has to remove it before the fixture is
    // destroyed, or a later call to Now would read a dead object.
    ole::SetLocalClock([this] { return now; });
  }
  void TearDown() override { ole::SetLocalClock({}); }
  ole::DateTime now{2024, 3, 9, 7, 5, 3};
};

TEST_F(DateTimeTest, PrintLinePatternUsesTheClockAndTheLocaleSeparators) {
  EXPECT_EQ(ole::FormatDateTime(ole::Now(), u"DD/MM/YYYY  HH:mm:SS"), u"09/03/2024  07:05:03");
  now = {1999, 12, 31, 23, 59, 58};
  EXPECT_EQ(ole::FormatDateTime(ole::Now(), u"DD/MM/YYYY  HH:mm:SS"), u"31/12/1999  23:59:58");

  ole::Locale dotted = ole::Locale::Neutral();
  dotted.dateSeparator = u'-';
  dotted.timeSeparator = u'.';
  ole::ScopedLocale scoped(dotted);
  EXPECT_EQ(ole::FormatDateTime(ole::Now(), u"DD/MM/YYYY  HH:mm:SS"), u"31-12-1999  23.59.58");
  // The letter m depends on its neighbours: after the day it is the month, and after HH in the
  // pattern above it is minutes. Here nn asks for minutes explicitly, and single letters add no
  // leading zero.
  EXPECT_EQ(ole::FormatDateTime(ole::Now(), u"d/m/yy h:nn"), u"31-12-99 23.59");
}

TEST(SystemClockTest, DefaultClockGivesAPlausibleLocalTime) {
  const ole::DateTime t = ole::Now();
  EXPECT_GE(t.year, 2000);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
}

}  // namespace
