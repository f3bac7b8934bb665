/*
 * Builds the known locales and keeps the current one in a thread-local object that reads and
 * writes share, so a change on one thread doesn't show on another. ScopedLocale swaps that object
 * and restores it, so nested scopes must end in reverse order.
 */
#include "platform/ole/locale.h"

#include <utility>

namespace ole {

namespace {
Locale& Current() {
  thread_local Locale current = Locale::Neutral();
  return current;
}
}  // namespace

Locale Locale::Neutral() { return Locale{.name = "neutral"}; }

Locale Locale::SpanishSpain() {
  return Locale{.name = "es-ES",
                .decimalSeparator = u',',
                .thousandsSeparator = u'.',
                .dateSeparator = u'/',
                .timeSeparator = u':',
                .trueWord = u"Verdadero",
                .falseWord = u"Falso"};
}

std::optional<Locale> LocaleNamed(std::string_view name) {
  const String key = FoldCase(FromUtf8(name));
  if (key == u"NEUTRAL") return Locale::Neutral();
  if (key == u"ES-ES") return Locale::SpanishSpain();
  return std::nullopt;
}

const Locale& CurrentLocale() { return Current(); }

void SetCurrentLocale(Locale locale) { Current() = std::move(locale); }

// previous_ is copied before the body runs; afterwards the old locale would be gone.
ScopedLocale::ScopedLocale(Locale locale) : previous_(CurrentLocale()) { SetCurrentLocale(std::move(locale)); }

ScopedLocale::~ScopedLocale() { SetCurrentLocale(std::move(previous_)); }

}  // namespace ole
