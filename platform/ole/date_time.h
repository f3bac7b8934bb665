#pragma once
// Local date and time for the runtime's date formatting. Time comes from one
// clock: by default the system's local time; the windowing layer installs
// its own (virtual when headless) with SetLocalClock.
//
//   ole::SetLocalClock([] { return ole::DateTime{2024, 3, 9, 17, 5, 0}; });
//   ole::FormatDateTime(ole::Now(), u"DD/MM/YYYY  HH:mm:SS");  // 09/03/2024  17:05:00
#include <functional>

#include "platform/ole/string.h"

namespace ole {

struct DateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

using LocalClock = std::function<DateTime()>;

// An empty function puts the system clock back.
void SetLocalClock(LocalClock clock);
DateTime Now();

// Pattern letters, in either case: d dd (day), m mm (month; minutes right
// after an hour), n nn (minutes), yy yyyy (year), h hh (hours 0-23), s ss
// (seconds). "/" and ":" write the locale's date and time separators; any
// other character stands for itself.
String FormatDateTime(const DateTime& t, StringView pattern);

}  // namespace ole
