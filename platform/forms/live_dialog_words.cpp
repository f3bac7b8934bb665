/*
 * Supplies the dialogs' labels and button texts in Spanish or in a neutral English form, converted
 * to the ANSI code page. A lookup walks one table whose rows pair a word with both texts.
 */
#include "platform/forms/live_dialog_box.h"
#include "platform/ole/locale.h"
#include "platform/ole/string.h"

namespace forms::detail {
namespace {

struct Words {
  DialogWord word;
  const char16_t* neutral;
  const char16_t* spanish;
};

constexpr Words kWords[] = {
    {DialogWord::Ok, u"OK", u"Aceptar"},
    {DialogWord::Cancel, u"Cancel", u"Cancelar"},
    {DialogWord::Abort, u"Abort", u"Anular"},
    {DialogWord::Retry, u"Retry", u"Reintentar"},
    {DialogWord::Ignore, u"Ignore", u"Omitir"},
    {DialogWord::Yes, u"Yes", u"Sí"},
    {DialogWord::No, u"No", u"No"},
    {DialogWord::Save, u"Save", u"Guardar"},
    {DialogWord::FileName, u"File name:", u"Nombre de archivo:"},
    {DialogWord::SaveAsType, u"Save as type:", u"Guardar como tipo:"},
    {DialogWord::Print, u"Print", u"Imprimir"},
    {DialogWord::PrinterName, u"Name:", u"Nombre:"},
    {DialogWord::PrinterWhere, u"Where:", u"Ubicación:"},
};

}  // namespace

std::string DialogText(DialogWord word) {
  // The locale is compared by name on each call, so a change affects the next text fetched.
  // Locales other than Spanish of Spain get the neutral column.
  const bool spanish = ole::CurrentLocale().name == ole::Locale::SpanishSpain().name;
  for (const Words& w : kWords) {
    if (w.word == word) return ole::ToAnsi(spanish ? w.spanish : w.neutral);
  }
  // A word without a row in kWords yields an empty text, so a new DialogWord needs a row there.
  return {};
}

}  // namespace forms::detail
