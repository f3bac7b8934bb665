// Printing and saving: a page made of the view or the whole plan, with an
// optional title and date line, saved as a BMP file or printed fitted to
// the sheet. The page is composed in the hidden picture box PcImpimir.
#include "unitmap/printing.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/forms/color.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/picture.h"
#include "platform/forms/printer.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "platform/ole/date_time.h"
#include "platform/ole/file_path.h"
#include "platform/ole/skip_errors.h"
#include "platform/ole/string.h"
#include "unitmap/img_cementerio.h"
#include "unitmap/plan_copy.h"

namespace marvessa {

namespace {

constexpr std::int16_t kGuardar = 0;
constexpr std::int16_t kImprimir = 1;
constexpr std::int32_t kFicheroNoEncontrado = 53;

// The length of a file; error 53 when there is no such file.
std::uintmax_t FileLen(const ole::String& sFichero) {
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(ole::FilePath(ole::ToUtf8(sFichero)), ec);
  if (ec) throw ole::RuntimeError(kFicheroNoEncontrado);
  return n;
}

void Escribir(gdi::HDC hDC, std::int32_t x, std::int32_t y, const ole::String& texto) {
  const std::string ansi = ole::ToAnsi(texto);
  gdi::TextOutA(hDC, x, y, ansi.c_str(), static_cast<std::int32_t>(ansi.size()));
}

}  // namespace

EncajePagina EncajarPagina(float sWidth, float sHeight, float nAnchoPagina, float nAltoPagina, float nAnchoHoja,
                           float nAltoHoja) {
  const float rW = ole::DivideSng(sWidth, nAnchoHoja);
  const float rH = ole::DivideSng(sHeight, nAltoHoja);
  EncajePagina e;
  if (rH < rW) {
    e.nAncho = nAnchoHoja;
    e.nAlto = ole::DivideSng(nAnchoHoja * nAltoPagina, nAnchoPagina);
    e.nTop = (nAltoHoja - e.nAlto) / 2;
  } else {
    e.nAlto = nAltoHoja;
    e.nAncho = ole::DivideSng(nAltoHoja * nAnchoPagina, nAltoPagina);
    e.nLeft = (nAnchoHoja - e.nAncho) / 2;
  }
  return e;
}

void ImgCementerio::AsignarEventosImpresion() {
  CmmImprimir.OnClick = [this] { CmmImprimir_Click(); };
  CmmGuardar.OnClick = [this] { CmmGuardar_Click(); };
}

void ImgCementerio::CmmImprimir_Click() {
  ImprimirGuardar(kImprimir);
  ImgPatio.SetFocus();
}

void ImgCementerio::CmmGuardar_Click() {
  ImprimirGuardar(kGuardar);
  ImgPatio.SetFocus();
}

void ImgCementerio::ImprimirGuardar(std::int16_t nAccion) {
  if (!bMapeado) return;
  auto& m = Modulo();
  try {
    ole::String sFichero;
    ole::String sTexto;
    ole::Bool bEntero;
    RaiseEvent("DatosImpresion", sFichero, sTexto, bEntero);

    // The margin goes by the title as received; the texts by the title
    // without its blanks.
    const std::int16_t nMargen = ole::Len(sTexto) > 0 ? 50 : 0;
    const float fMargen = nMargen;
    float sLeft = 0;
    float sTop = 0;
    float sWidth = m.nAnchoImagen;
    float sHeight = m.nAltoImagen;
    if (!bEntero) {
      sLeft = m.nOrigenX;
      sTop = m.nOrigenY;
      sWidth = nAnchoVisible;
      sHeight = nAltoVisible;
    }
    const bool bApaisado = sWidth > sHeight;

    PcImpimir.SetWidth(sWidth + fMargen * (bApaisado ? 3.5f : 2.0f));
    PcImpimir.SetHeight(sHeight + fMargen * (bApaisado ? 2.0f : 3.5f));
    PcImpimir.SetAutoRedraw(true);
    const gdi::HDC hDC = PcImpimir.hDC();

    CopiarDelPlano(hDC, nMargen, nMargen, ole::CLng(sWidth), ole::CLng(sHeight), ole::CLng(sLeft), ole::CLng(sTop),
                   ole::CLng(sWidth), ole::CLng(sHeight), forms::TranslateColor(ImgPatio.BackColor()));

    if (!ole::Trim(sTexto).empty()) {
      Escribir(hDC, nMargen, 3, sTexto);
      Escribir(hDC, nMargen, ole::CLng(sHeight + fMargen + 3.0f),
               u"Fecha y Hora de Impresión: " + ole::FormatDateTime(ole::Now(), u"DD/MM/YYYY  HH:mm:SS"));
    }

    CDCarga.SetCancelError(true);
    if (nAccion == kGuardar) {
      if (!GuardarPagina(sFichero)) {
        VaciarPagina();
        return;
      }
    } else if (nAccion == kImprimir) {
      ImprimirPagina(sWidth, sHeight);
    }
    PcImpimir.Cls();
    VaciarPagina();
  } catch (const ole::RuntimeError&) {
    // Cancel in a dialog, no tile (0, 0), a failing printer: the routine
    // ends quietly.
    VaciarPagina();
    SetMousePointer(forms::vbDefault);
  }
}

bool ImgCementerio::GuardarPagina(ole::String& sFichero) {
  CDCarga.SetFileName(sFichero);
  CDCarga.SetFlags(4);  // no read-only check box
  CDCarga.SetDialogTitle(u"Guardar Imagen como");
  CDCarga.SetFilter(u"Todos los archivos (*.*)|*.*|Archivo de Patio (*.bmp)|*.bmp");
  CDCarga.SetFilterIndex(2);
  CDCarga.ShowSave();
  // The name as typed: no extension is added.
  sFichero = CDCarga.FileName();

  // From here on a failing step is passed over: a file that cannot be
  // measured counts as missing, one that cannot be written is not saved.
  ole::SkipErrors skip;
  bool bExiste = false;
  skip([&] {
    FileLen(sFichero);
    bExiste = true;
  });
  if (bExiste) {
    bool bSeguir = true;
    skip([&] {
      bSeguir = forms::MsgBox(u"La Imagen ya existe. ¿Quieres continuar?", forms::vbYesNo + forms::vbQuestion,
                              u"Atención") != forms::vbNo;
    });
    if (!bSeguir) return false;
  }
  skip([&] { SetMousePointer(forms::vbHourglass); });
  skip([&] { forms::SavePicture(PcImpimir.Image(), ole::ToUtf8(sFichero)); });
  skip([&] { SetMousePointer(forms::vbDefault); });
  return true;
}

void ImgCementerio::ImprimirPagina(float sWidth, float sHeight) {
  CDCarga.ShowPrinter();
  SetMousePointer(forms::vbHourglass);
  forms::PrinterObject& Printer = forms::Printer();
  Printer.SetScaleMode(PcImpimir.ScaleMode());
  Printer.SetOrientation(sWidth > sHeight ? forms::vbPRORLandscape : forms::vbPRORPortrait);

  const EncajePagina e = EncajarPagina(sWidth, sHeight, PcImpimir.Width(), PcImpimir.Height(), Printer.ScaleWidth(),
                                       Printer.ScaleHeight());
  Printer.PaintPicture(PcImpimir.Image(), e.nLeft, e.nTop, e.nAncho, e.nAlto);
  Printer.EndDoc();
  SetMousePointer(forms::vbDefault);
}

void ImgCementerio::VaciarPagina() {
  PcImpimir.SetWidth(1);
  PcImpimir.SetHeight(1);
  PcImpimir.SetAutoRedraw(false);
}

}  // namespace marvessa
