#include "platform/ole/date_time.h"

#include <ctime>
#include <utility>

#include "platform/ole/locale.h"
#include "platform/ole/string.h"

namespace ole {

namespace {

LocalClock& Clock() {
  // Each thread has its own, empty at first, so SetLocalClock affects only the calling thread.
  thread_local LocalClock clock;
  return clock;
}

DateTime SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// width is a minimum: 5 at width 2 gives 05, but 2024 stays whole, hence the % 100 for short
// years. Negative values become 0.
void AppendNumber(String& out, int value, std::size_t width) {
  String digits;
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v != 0);
  if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
  out += digits;
}

}  // namespace

void SetLocalClock(LocalClock clock) { Clock() = std::move(clock); }

DateTime Now() { return Clock() ? Clock()() : SystemNow(); }

String FormatDateTime(const DateTime& t, StringView pattern) {
  const Locale& locale = CurrentLocale();
  String out;
  bool afterHour = false;
  for (std::size_t i = 0; i < pattern.size();) {
    const char16_t c = AsciiLower(pattern[i]);
    std::size_t run = 1;
    while (i + run < pattern.size() && AsciiLower(pattern[i + run]) == c) ++run;
    switch (c) {
      case u'd': AppendNumber(out, t.day, run >= 2 ? 2 : 1); break;
      case u'm':
        AppendNumber(out, afterHour ? t.minute : t.month, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case u'n': AppendNumber(out, t.minute, run >= 2 ? 2 : 1); break;
      case u'y':
        if (run >= 4) AppendNumber(out, t.year, 4);
        else AppendNumber(out, t.year % 100, 2);
        break;
      case u'h':
        AppendNumber(out, t.hour, run >= 2 ? 2 : 1);
        afterHour = true;
        break;
      case u's': AppendNumber(out, t.second, run >= 2 ? 2 : 1); break;
      case u'/': out.append(run, locale.dateSeparator); break;
      case u':': out.append(run, locale.timeSeparator); break;
      default: out.append(pattern.substr(i, run)); break;
    }
    if (c == u'd' || c == u'y' || c == u's' || c == u'n') afterHour = false;
    i += run;
  }
  return out;
}

}  // namespace ole
