/*
 * Surrounds each page test with a controlled platform: a fixed clock, scripted dialog answers, and
 * a printer that writes into the test's folder. The presenter records each request and takes the
 * next answer from the front of the queue; the print hook notes each document and the mouse
 * pointer at that moment. These callbacks are set outside the test object and two of them hold its
 * address, so TearDown has to remove them before it goes.
 */
#include "tests/unitmap/printing_fixture.h"

#include "platform/forms/printer.h"
#include "platform/ole/date_time.h"

namespace unitmap_test {

void PageTest::SetUp() {
  UnidadesTest::SetUp();
  ole::SetLocalClock([] { return ole::DateTime{2024, 3, 9, 17, 5, 0}; });
  forms::SetDialogPresenter([this](const forms::DialogRequest& r) -> std::optional<std::string> {
    dialogos.push_back(r);
    if (respuestas.empty()) return std::nullopt;
    std::optional<std::string> answer = respuestas.front();
    respuestas.pop_front();
    return answer;
  });
  forms::SetPrinterOutputFolder(carpeta.path());
  forms::SetPrintedDocumentHook([this](const std::filesystem::path& file) {
    impresos.push_back(file);
    punteros.push_back(mapa->MousePointer());
  });
}

void PageTest::TearDown() {
  forms::SetPrintedDocumentHook({});
  forms::SetPrinterOutputFolder({});
  forms::SetDialogPresenter({});
  ole::SetLocalClock({});
  UnidadesTest::TearDown();
}

void PageTest::PlanoYVista(std::int32_t w, std::int32_t h, float x, float y, float vw, float vh) {
  Plano(Imagen(w, h, ColorPlano));
  marvessa::ImgCementerioTest::PonerMapeado(*mapa, ole::VbTrue);
  marvessa::Modulo().nOrigenX = x;
  marvessa::Modulo().nOrigenY = y;
  mapa->nAnchoVisible = vw;
  mapa->nAltoVisible = vh;
}

void PageTest::Datos(std::u16string sFichero, std::u16string sTexto, bool bEntero) {
  // Captured by copy, because the event arrives long after this call and its parameters are gone.
  // The answers are written into the event's own arguments.
  alRecibir = [=](const ole::EventDecl& e, std::span<ole::Variant> args) {
    if (e.name != "DatosImpresion") return;
    args[0] = ole::Variant(ole::String(sFichero));
    args[1] = ole::Variant(ole::String(sTexto));
    args[2] = ole::Variant(ole::Bool(bEntero));
  };
}

gdi::codec::Image PageTest::LeerBmp(const std::filesystem::path& file) {
  auto bytes = gdi::codec::ReadFileBytes(file);
  if (auto* e = std::get_if<gdi::codec::DecodeError>(&bytes)) {
    ADD_FAILURE() << file << ": " << e->message;
    // The failure is recorded and an empty image returned, so a caller must expect one without
    // pixels.
    return {};
  }
  auto decoded = gdi::codec::DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
  if (auto* e = std::get_if<gdi::codec::DecodeError>(&decoded)) {
    ADD_FAILURE() << file << ": " << e->message;
    return {};
  }
  return std::get<gdi::codec::Image>(decoded);
}

}  // namespace unitmap_test
