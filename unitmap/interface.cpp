// The unit map's face to its host: the dispatch interface _ImgCementerio
// (members in the order of the type library) and the event interface
// __ImgCementerio. Of the earlier identifiers each interface answers to,
// the ones known here are kept: the first two and the one before the
// current.
#include "unitmap/img_cementerio.h"

#include "platform/ole/interface_builder.h"

namespace marvessa {

namespace {

// Identifies the dispatch interface that Dispatch() builds. Guid::From is evaluated at compile
// time here, so this value is ready before any static initializer runs, unlike the vectors below.
constexpr ole::Guid kIidImgCementerio = ole::Guid::From("{0C2C07A1-A5B2-42D7-8962-6DAC6E1C322B}");
constexpr ole::Guid kIidEventosImgCementerio = ole::Guid::From("{B2F360E0-A4D1-4B96-BDB2-A91300212A08}");

// A vector is filled while the program's static objects are being initialized, not at compile
// time. Dispatch() reads it on its first call, so that call must not come from a static
// initializer in another source file, where the list might not exist yet.
const std::vector<ole::Guid> kIidsAnteriores{
    ole::Guid::From("{3E028F70-C53D-4A08-80FB-803208654360}"),
    ole::Guid::From("{44F495BA-6D27-4741-B0C7-38D44EB2AA77}"),
    ole::Guid::From("{BE643892-83BA-4042-B7C0-71F477517A50}"),
};
// Kept apart from the dispatch interface's list because Events() hands this one to its own
// builder. The same rule on initialization order holds for the first call of Events().
const std::vector<ole::Guid> kIidsEventosAnteriores{
    ole::Guid::From("{BE5A1104-42C6-4271-8790-2E2B6AFEA594}"),
    ole::Guid::From("{C0AAC38D-0E29-4FAC-9234-A6A90B3CDAD0}"),
    ole::Guid::From("{E7F54FC4-0C35-462E-8C3B-E3FA967CCC24}"),
};

using ole::P;
using S = ole::String;

}  // namespace

// Both accessors lead to one static description shared by every control, so the caller gets a view
// of it and must not free it. The event pointer is the address of a static object and is therefore
// never null.
const ole::Interface& ImgCementerio::dispatchInterface() const { return Dispatch(); }
const ole::EventInterface* ImgCementerio::eventInterface() const { return &Events(); }

const ole::Interface& ImgCementerio::Dispatch() {
  using C = ImgCementerio;
  // The lambda runs once, on the first call, and the language makes other threads wait for it. If
  // it throws, the next call tries again. Since one table serves all instances, the entries are
  // member pointers or lambdas that take the control as C&, and none captures an object.
  static const ole::Interface face = [] {
    // All the chains below add to this one builder, so splitting them into statements changes
    // nothing, while moving an entry changes the member order.
    ole::InterfaceBuilder<C> b("_ImgCementerio", kIidImgCementerio, kIidsAnteriores);
    // These entries name a data member alone, with no setter, in contrast to the properties
    // further down. The identifiers do not rise steadily: PrecisionEscala, 0x400300F6, stands
    // between 0x4003001F and 0x40030023, so neither sort the entries by identifier nor derive one
    // from its position. UserControl_Resize overwrites nAnchoVisible and nAltoVisible, so a host's
    // value there lasts until the next resize. PintarMonitor fits the plan to nAnchoFormulario by
    // nAltoFormulario, and draws on FrmMonitorExt when bMonitorExterno is set.
    b.variable("Cementerio", 0x40030000, &C::Cementerio)
        .variable("Corte", 0x40030001, &C::Corte)
        .variable("bMonitorExterno", 0x40030007, &C::bMonitorExterno)
        .variable("FrmMonitorExt", 0x40030008, &C::FrmMonitorExt)
        .variable("MensajePantalla", 0x40030014, &C::MensajePantalla)
        .variable("nAnchoVisible", 0x40030018, &C::nAnchoVisible)
        .variable("nAltoVisible", 0x40030019, &C::nAltoVisible)
        .variable("nAnchoMarco", 0x4003001A, &C::nAnchoMarco)
        .variable("nAltoMarco", 0x4003001B, &C::nAltoMarco)
        .variable("nLeftControl", 0x4003001C, &C::nLeftControl)
        .variable("nTopControl", 0x4003001D, &C::nTopControl)
        .variable("nAnchoFormulario", 0x4003001E, &C::nAnchoFormulario)
        .variable("nAltoFormulario", 0x4003001F, &C::nAltoFormulario)
        .variable("PrecisionEscala", 0x400300F6, &C::PrecisionEscala)
        .variable("bBloqueado", 0x40030023, &C::bBloqueado)
        .variable("bSeleccionMultiple", 0x400300C9, &C::bSeleccionMultiple)
        .variable("bSeleccionBotonDrcho", 0x400300E1, &C::bSeleccionBotonDrcho)
        .variable("bDifuminarBloqueoVta", 0x40030024, &C::bDifuminarBloqueoVta)
        .variable("bActivoMoveZoom", 0x40030027, &C::bActivoMoveZoom)
        .variable("bMostrarDatos", 0x4003002C, &C::bMostrarDatos)
        .variable("bBuscar", 0x4003002D, &C::bBuscar)
        .variable("bDebugActivo", 0x40030091, &C::bDebugActivo);

    b.method("AjustarEscalaZoom", 0x6003000F, &C::AjustarEscalaZoom,
             {P("PosH"), P("PosV"), P("Ancho"), P("Alto"), P("AnchoPadre"), P("AltoPadre")});
    // Optional parameters come after the required ones in every method here. SeleccionarUnidad
    // given only sUnidad thus runs with bSeleccionar true and bForzarColocar false. The two image
    // loaders differ in their third parameter, Ancho in CargarImagenOld and PathImgTpUnidad in
    // CargarImagen, so positional calls to one do not fit the other. Refresh has no method of its
    // own and goes straight to ImgPatio_Paint, the repaint that the resize and the legend timer
    // also use.
    b.method("CentraPatio", 0x60030011, &C::CentraPatio, {P("sUnidad")})
        .method("ClickZoom", 0x60030012, &C::ClickZoom,
                {P("Button"), P("Shift"), P("x"), P("y"), P("bMostrarZona").opt(ole::VbFalse)})
        .method("GetIndice", 0x60030013, &C::GetIndice, {P("nUnidad")})
        .method("HayPropuesta", 0x60030014, &C::HayPropuesta)
        .method("Pintar", 0x60030015, &C::Pintar, {P("x"), P("y"), P("Color"), P("Tipo")})
        .method("PresentarToolTipText", 0x60030016, &C::PresentarToolTipText)
        .method("RefrescarZoom", 0x60030017, &C::RefrescarZoom)
        .method("SeleccionarUnidad", 0x60030018, &C::SeleccionarUnidad,
                {P("sUnidad"), P("bSeleccionar").opt(ole::VbTrue), P("bForzarColocar").opt(ole::VbFalse)})
        .method("VisualizarControles", 0x60030019, &C::VisualizarControles, {P("bVisibleHor"), P("bVisibleVer")})
        .method("EscribirPixel", 0x60030044, &C::EscribirPixel, {P("x"), P("y"), P("Color")})
        .method("LeerPixel", 0x60030045, &C::LeerPixel, {P("x"), P("y")})
        .method("PonerTexto", 0x60030046, &C::PonerTexto, {P("x"), P("y"), P("Cadena")})
        .method("Rectangulo", 0x60030047, &C::Rectangulo, {P("X1"), P("Y1"), P("X2"), P("Y2")})
        .method("CargarImagenOld", 0x60030050, &C::CargarImagenOld,
                {P("PathImagen"), P("Imagen"), P("Ancho").opt(0.0f), P("Alto").opt(0.0f), P("PosH").opt(0.0f),
                 P("PosV").opt(0.0f)})
        .method("CargarImagen", 0x60030051, &C::CargarImagen,
                {P("PathImagen"), P("Imagen"), P("PathImgTpUnidad"), P("Ancho").opt(0.0f), P("Alto").opt(0.0f),
                 P("PosH").opt(0.0f), P("PosV").opt(0.0f)})
        .method("ColocarImagen", 0x60030052, &C::ColocarImagen, {P("PosH"), P("PosV")})
        .method("Arco", 0x60030053, &C::Arco,
                {P("X1"), P("Y1"), P("X2"), P("Y2"), P("X3"), P("Y3"), P("X4"), P("Y4")})
        .method("Refresh", 0x60030054, [](C& c) { c.ImgPatio_Paint(); });

    // Property identifiers run downwards in this order, from 0x6803000E here to 0x68030000 at
    // bCrearUnidad, with methods in between. Entries made with get have no setter, so hdc and
    // Image are read-only. Reading bMapeado returns the field, but writing goes through
    // SetbMapeado; UserControl_Resize rescales and repaints only while that field is true.
    b.property("PasoCortoV", 0x6803000E, &C::PasoCortoV, &C::SetPasoCortoV)
        .property("PasoCortoH", 0x6803000D, &C::PasoCortoH, &C::SetPasoCortoH)
        .property("PasoLargoV", 0x6803000C, &C::PasoLargoV, &C::SetPasoLargoV)
        .property("PasoLargoH", 0x6803000B, &C::PasoLargoH, &C::SetPasoLargoH)
        .method("Cls", 0x6003005B, [](C& c) { c.ImgPatio.Cls(); })
        .method("MantenerImagen", 0x6003005C, &C::MantenerImagen)
        .method("Linea", 0x6003005E, &C::Linea, {P("X1"), P("Y1"), P("X2"), P("Y2")})
        .get("hdc", 0x6803000A, &C::hdc)
        .propertyRef("Picture", 0x68030009, &C::Picture, &C::SetPicture)
        .get("Image", 0x68030008, &C::Image)
        .property("bMapeado", 0x68030007, [](C& c) { return c.bMapeado; }, &C::SetbMapeado);

    // The default of -1 for IndiceExcluido lies outside the unit indices, which start at 0, so it
    // cannot coincide with a unit.
    b.method("MapeaExistencia", 0x60030060, &C::MapeaExistencia,
             {P("PcMapaUnidad"), P("PcMapaTexto"), P("PcMapaX"), P("PcMapaY"), P("PcMapaAngulo"), P("PcMapaAncho"),
              P("PcMapaAlto"), P("PcMapaImagen"), P("PcMapaEstado")})
        .method("Mapea", 0x60030061, &C::Mapea)
        .method("PonEstados", 0x60030062, &C::PonEstados, {P("sUnidades"), P("Estado")})
        .method("MapeaEstadosFiltro", 0x60030063, &C::MapeaEstadosFiltro, {P("MapaEstadosFiltro")})
        .method("CambiaEstados", 0x60030064, &C::CambiaEstados, {P("PcUNIDAD"), P("PcESTADO")})
        .method("LimpiaSolicitudes", 0x60030066, &C::LimpiaSolicitudes,
                {P("IndiceExcluido").opt(std::int32_t{-1}), P("bPararTimer").opt(ole::VbFalse)});
    b.method("AsignaZoom", 0x60030067, &C::AsignaZoom, {P("ImagenZoom"), P("sFicheroZoom")})
        .method("AsignaObjetoZoom", 0x600300B1, &C::AsignaObjetoZoom, {P("ObjetoZoom")});

    b.property("bAcumular", 0x68030006, [](C& c) { return c.bAcumular; }, &C::SetbAcumular);
    // The control's own scale; every put is recorded like the other properties'.
    b.property("ScaleHeight", 0x68030005, [](C& c) { return c.ScaleHeight(); },
               [](C& c, float v) {
                 // The value is stored before the change is announced, so whatever reacts to
                 // PropertyChanged can already read the new one, and a put that throws announces
                 // nothing.
                 c.SetScaleHeight(v);
                 c.PropertyChanged("ScaleHeight");
               })
        .property("ScaleLeft", 0x68030004, [](C& c) { return c.ScaleLeft(); },
                  [](C& c, float v) {
                    c.SetScaleLeft(v);
                    // The text has to repeat the name the property is registered under; the
                    // compiler does not check that the two agree.
                    c.PropertyChanged("ScaleLeft");
                  })
        .property("ScaleTop", 0x68030003, [](C& c) { return c.ScaleTop(); },
                  [](C& c, float v) {
                    c.SetScaleTop(v);
                    c.PropertyChanged("ScaleTop");
                  })
        .property("ScaleWidth", 0x68030002, [](C& c) { return c.ScaleWidth(); },
                  [](C& c, float v) {
                    // UserControl_Resize reads this width to place the children. After a put of
                    // 800, its next run gives ImgPatio a width of 800 and sets nAnchoVisible to
                    // 800.
                    c.SetScaleWidth(v);
                    c.PropertyChanged("ScaleWidth");
                  });
    b.property("Escala", 0x68030001, [](C& c) { return c.Escala; }, &C::SetEscala)
        .property("bCrearUnidad", 0x68030000, [](C& c) { return c.bCrearUnidad; }, &C::SetbCrearUnidad);

    // A host that passes only NewEscala gets kAnclaCentro for both x and y, and bNoMover false.
    // UserControl_Resize relies on none of these defaults: it passes kAjusteSilencioso as x and
    // true for bNoMover.
    b.method("AjustarEscala", 0x60030068, &C::AjustarEscala,
             {P("NewEscala"), P("x").opt(C::kAnclaCentro), P("y").opt(C::kAnclaCentro),
              P("bNoMover").opt(ole::VbFalse)})
        .method("GetImagen", 0x60030069, &C::GetImagen)
        .method("BloquearImagen", 0x6003006A, &C::BloquearImagen)
        .method("MapeaEstadosByte", 0x6003006C, &C::MapeaEstadosByte,
                {P("MapaEstados"), P("bCargarFondo").opt(ole::VbFalse)})
        .method("ActivarMonitor", 0x6003006E, &C::ActivarMonitor, {P("bActivar")})
        .method("DescargarImagenes", 0x60030073, &C::DescargarImagenes)
        .method("ImagenesAsociadas", 0x60030074, &C::ImagenesAsociadas,
                {P("PbPriVez"), P("PnIndice"), P("PnTamañoNum").opt(std::int16_t{8}), P("PbBoldNum").opt(ole::VbFalse),
                 P("PbColorNum").opt(std::int32_t{0}), P("PcFuente").opt(u"Arial"), P("PcTexto").opt(u"")});
    // Has to come after the last entry, as the builder is local to the lambda and only the built
    // interface outlives it.
    return b.build();
  }();
  return face;
}

const ole::EventInterface& ImgCementerio::Events() {
  using I16 = std::int16_t;
  // Each event lists its argument types, its number and then one name per type, in the order
  // RaiseEvent passes the values. A reference type lets the handler write back. DatosMonitor
  // depends on it: PintarMonitor raises it with empty variables and then reads the title, position
  // and font from them. If no handler fills sEspectaculo, bHayEspectaculo becomes false and the
  // title is left as it was.
  static const ole::EventInterface events =
      ole::EventInterfaceBuilder("__ImgCementerio", kIidEventosImgCementerio, kIidsEventosAnteriores)
          .event<S, I16, I16, S, I16, std::uint8_t, ole::Bool>(
              "DblClick", 1, {"sUnidad", "nLeft", "nTop", "sTexto", "nTipoUnidad", "nEstado", "bSobreUnidad"})
          .event<I16&, I16&>("KeyDown", 2, {"KeyCode", "Shift"})
          .event<I16&, I16&>("KeyUp", 3, {"KeyCode", "Shift"})
          .event<I16&, I16&>("KeyPress", 4, {"KeyCode", "Shift"})
          .event<float&, float&>("ScrollRealizado", 5, {"ValorH", "ValorV"})
          .event<I16&, I16&, float&, float&>("MouseUp", 6, {"Button", "Shift", "x", "y"})
          .event<I16&, I16&, float&, float&>("MouseMove", 7, {"Button", "Shift", "x", "y"})
          .event<I16&, I16&, float&, float&>("MouseDown", 8, {"Button", "Shift", "x", "y"})
          .event<I16&, I16&, S, I16, I16, S, I16, std::uint8_t, ole::Bool, S>(
              "ClickEnUnidad", 9,
              {"Button", "Shift", "sUnidad", "nLeft", "nTop", "sTexto", "nTipoUnidad", "nEstado", "bSeleccionada",
               "sUnidades"})
          .event<S, I16>("SeleccionUnidad", 10, {"PcUNIDAD", "PnESTADO"})
          .event<double>("CambiaEscala", 11, {"PcNewEscala"})
          .event<S>("Monitor", 12, {"OnOff"})
          .event<S, S&, S&>("Consulta", 13, {"sUnidad", "Titulo", "Descripcion"})
          .event<S&, S&, ole::Bool&>("DatosImpresion", 14, {"sFichero", "sTexto", "bEntero"})
          .event<S&, I16&, ole::Bool&, ole::Bool&, S&, float&, ole::Bool&, ole::Bool&, std::int32_t&>(
              "DatosMonitor", 15,
              {"sEspectaculo", "nPosición", "bFontBold", "bFontItalic", "sFontName", "nFontSize", "bFontStrikethru",
               "bFontUnderline", "nColor"})
          .event<I16, I16, I16, I16>("ZoomColocarMarco", 16, {"PosH", "PosV", "Ancho", "Alto"})
          .event<>("ZoomCls", 17)
          .event<>("ZoomRefresh", 18)
          .build();
  return events;
}

}  // namespace marvessa
