#pragma once
// Where the printed page lands on the sheet.
namespace marvessa {

struct EncajePagina {
  float nLeft = 0;
  float nTop = 0;
  float nAncho = 0;
  float nAlto = 0;
};

// The page (nAnchoPagina x nAltoPagina, holding a source of sWidth x
// sHeight) fitted to a sheet of nAnchoHoja x nAltoHoja, centred along the
// side it does not fill, in 32-bit floats. Which side fills the sheet goes
// by the source's proportions; the scaling keeps the whole page's, margins
// included. Errors 6 and 11 when there is nothing to fit.
EncajePagina EncajarPagina(float sWidth, float sHeight, float nAnchoPagina, float nAltoPagina, float nAnchoHoja,
                           float nAltoHoja);

}  // namespace marvessa
