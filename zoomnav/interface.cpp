// The navigator's face to its host: the dispatch interface _ImgZoom
// (members in the order of the type library) and the event interface
// __ImgZoom, each answering also to the identifiers of its eight earlier
// versions.
#include "platform/ole/interface_builder.h"
#include "zoomnav/img_zoom.h"

namespace tollwin {

namespace {

// Describes the navigator to automation hosts through two static tables: one leads from a member's
// name and number to C++ code, the other lists the events that RaiseEvent names. Each table is
// built on first request and then shared by every control, so it holds no control's state; the
// control acted on arrives as the C& argument. Entries either point at a member of ImgZoom or wrap
// an inherited surface member in a small lambda. Names, numbers and parameter types are a contract
// with hosts already built, so changing one breaks them.
constexpr ole::Guid kIidImgZoom = ole::Guid::From("{D161C1B3-1F2A-496E-BA4F-3804308107B1}");
constexpr ole::Guid kIidEventosImgZoom = ole::Guid::From("{4E9F53B4-86BC-471F-8984-FCBBD9A75C3F}");

// Oldest first.
const std::vector<ole::Guid> kIidsAnteriores{
    ole::Guid::From("{6D699F3E-07C3-445D-A3BF-ECAEE6224DE3}"), ole::Guid::From("{BB5ABD75-7C3F-47A5-B447-16C55AA727E8}"),
    ole::Guid::From("{7FA0C55E-A0E0-4FF8-82EB-7F80289C7FD8}"), ole::Guid::From("{7123968E-792F-4872-9C7A-2A2E0B784E62}"),
    ole::Guid::From("{47199D76-B071-4370-9156-45D3DF685FF2}"), ole::Guid::From("{18FC6973-4554-4F00-8F0F-DE076DFF86B6}"),
    ole::Guid::From("{6AE3F642-8A85-4D47-A83B-317C71D0C7AE}"), ole::Guid::From("{2CB15F72-1F52-4025-B32D-4AEAE71353CF}"),
};
// A host built against an earlier version asks for its events by one of these, so dropping an
// entry cuts that host off. The list is filled during static initialisation, so Events() must not
// be called from another file's static initialiser, which may run first.
const std::vector<ole::Guid> kIidsEventosAnteriores{
    ole::Guid::From("{61FB09F8-F440-41B2-B82E-E06A78C23CE9}"), ole::Guid::From("{3A6A4FD9-8BCA-4A26-9DF6-0377ED4C1088}"),
    ole::Guid::From("{BFB07A68-E6F9-4066-9D38-515DB3B9C7B6}"), ole::Guid::From("{B7D2A532-6D32-4152-887F-CA0CED289CF3}"),
    ole::Guid::From("{D9D0E5D0-3F30-436A-85EF-549EE8530B12}"), ole::Guid::From("{F0A0BA32-ECA1-409A-A21D-96A76AF0DAF6}"),
    ole::Guid::From("{B77C126A-88C2-469D-883C-F625679886DF}"), ole::Guid::From("{2AC23872-4233-4179-ADB4-163289CAB5DE}"),
};

using ole::P;

}  // namespace

const ole::Interface& ImgZoom::dispatchInterface() const { return Dispatch(); }
// Points at a static table, so the result is never null and the caller must not delete it.
const ole::EventInterface* ImgZoom::eventInterface() const { return &Events(); }

const ole::Interface& ImgZoom::Dispatch() {
  using C = ImgZoom;
  using I16 = std::int16_t;
  using I32 = std::int32_t;
  // The lambda runs once, on the first call, and the language makes other threads wait until it is
  // done. The builder dies with the lambda; only the built table stays.
  static const ole::Interface face = [] {
    ole::InterfaceBuilder<C> b("_ImgZoom", kIidImgZoom, kIidsAnteriores);
    // Numbers are grouped by kind: 0x4003 for variables, 0x6003 for methods, 0x6803 for
    // properties. The defaults of 0 have a meaning in the methods: ColocarMarco without sizes
    // moves only the outer frame's corner, since 0 falls in its "below 2" exit, and CargarImagen
    // without sizes keeps the present ScaleWidth and ScaleHeight.
    b.variable("bActivoMoveZoom", 0x40030000, &C::bActivoMoveZoom)
        .method("ColocarMarco", 0x60030018, &C::ColocarMarco,
                {P("nPosH"), P("nPosV"), P("nAncho").opt(I16{0}), P("nAlto").opt(I16{0})})
        .method("Pintar", 0x60030019, &C::Pintar, {P("X"), P("Y"), P("Color"), P("Tipo")})
        .method("CargarImagen", 0x6003001A, &C::CargarImagen,
                {P("stImagen"), P("nAncho").opt(0.0f), P("nAlto").opt(0.0f)})
        .method("AsignaPatio", 0x6003001D, &C::AsignaPatio, {P("ImagenPatio")});
    // Property numbers run downwards in table order, from 0x17 here to 0 at bImgTroceada. The
    // lambdas set the surface first and call PropertyChanged after, so a setter that throws
    // records no change. Picture goes through SetPictureProperty, which does both steps itself,
    // and is entered with propertyRef because its value is an object reference.
    b.property("ForeColor", 0x68030017, [](C& c) { return c.ForeColor(); },
               [](C& c, I32 v) {
                 c.SetForeColor(v);
                 c.PropertyChanged("ForeColor");
               })
        .get("hdc", 0x68030016, [](C& c) { return static_cast<I32>(c.hDC()); })
        .property("ScaleLeft", 0x68030015, [](C& c) { return c.ScaleLeft(); },
                  [](C& c, float v) {
                    c.SetScaleLeft(v);
                    c.PropertyChanged("ScaleLeft");
                  })
        .property("ScaleTop", 0x68030014, [](C& c) { return c.ScaleTop(); },
                  [](C& c, float v) {
                    c.SetScaleTop(v);
                    c.PropertyChanged("ScaleTop");
                  })
        .property("ScaleWidth", 0x68030013, [](C& c) { return c.ScaleWidth(); },
                  [](C& c, float v) {
                    c.SetScaleWidth(v);
                    c.PropertyChanged("ScaleWidth");
                  })
        .property("ScaleHeight", 0x68030012, [](C& c) { return c.ScaleHeight(); },
                  [](C& c, float v) {
                    c.SetScaleHeight(v);
                    c.PropertyChanged("ScaleHeight");
                  })
        .property("ScaleMode", 0x68030011, [](C& c) { return c.ScaleMode(); },
                  [](C& c, I16 v) {
                    c.SetScaleMode(v);
                    c.PropertyChanged("ScaleMode");
                  })
        .property("DrawWidth", 0x68030010, [](C& c) { return c.DrawWidth(); },
                  [](C& c, I16 v) {
                    c.SetDrawWidth(v);
                    c.PropertyChanged("DrawWidth");
                  })
        .property("FillStyle", 0x6803000F, [](C& c) { return c.FillStyle(); },
                  [](C& c, I16 v) {
                    c.SetFillStyle(v);
                    c.PropertyChanged("FillStyle");
                  })
        .property("FillColor", 0x6803000E, [](C& c) { return c.FillColor(); },
                  [](C& c, I32 v) {
                    c.SetFillColor(v);
                    c.PropertyChanged("FillColor");
                  })
        .propertyRef("Picture", 0x6803000D, [](C& c) { return c.Picture(); },
                     [](C& c, ole::ObjectPtr v) { c.SetPictureProperty(std::move(v)); })
        .property("BorderStyle", 0x6803000C, [](C& c) { return c.BorderStyle(); },
                  [](C& c, I16 v) {
                    c.SetBorderStyle(v);
                    c.PropertyChanged("BorderStyle");
                  });
    // PSet_ fixes the last argument of the surface's PSet at true, so a host cannot choose it.
    b.method("Refresh", 0x60030021, [](C& c) { c.Refresh(); })
        .method("Cls", 0x60030022, [](C& c) { c.Cls(); })
        .method("PSet_", 0x60030023,
                [](C& c, float& X, float& Y, I32& Color) { c.PSet(X, Y, Color, true); },
                {P("X"), P("Y"), P("Color")});
    // BorderColor and BorderWidth name class members instead of lambdas, because the control keeps
    // these two in its own fields and their setters already call PropertyChanged. Adding a call
    // here would record the change twice.
    b.get("Appearance", 0x6803000B, [](C& c) { return c.Appearance(); })
        .property("AutoRedraw", 0x6803000A, [](C& c) { return ole::Bool(c.AutoRedraw()); },
                  [](C& c, ole::Bool v) {
                    // The surface works with a plain bool and the host with ole::Bool, hence a
                    // conversion in each direction.
                    c.SetAutoRedraw(static_cast<bool>(v));
                    c.PropertyChanged("AutoRedraw");
                  })
        .property("BackColor", 0x68030009, [](C& c) { return c.BackColor(); },
                  [](C& c, I32 v) {
                    c.SetBackColor(v);
                    c.PropertyChanged("BackColor");
                  })
        .property("BackStyle", 0x68030008, [](C& c) { return c.BackStyle(); },
                  [](C& c, I16 v) {
                    c.SetBackStyle(v);
                    c.PropertyChanged("BackStyle");
                  })
        .property("BorderColor", 0x68030007, &C::BorderColor, &C::SetBorderColor)
        .property("BorderWidth", 0x68030006, &C::BorderWidth, &C::SetBorderWidth)
        .property("DrawMode", 0x68030005, [](C& c) { return c.DrawMode(); },
                  [](C& c, I16 v) {
                    c.SetDrawMode(v);
                    c.PropertyChanged("DrawMode");
                  })
        .property("DrawStyle", 0x68030004, [](C& c) { return c.DrawStyle(); },
                  [](C& c, I16 v) {
                    c.SetDrawStyle(v);
                    c.PropertyChanged("DrawStyle");
                  })
        .get("Image", 0x68030003, [](C& c) { return c.Image(); })
        .propertyRef("MouseIcon", 0x68030002, [](C& c) { return c.MouseIcon(); },
                     [](C& c, ole::ObjectPtr v) { c.SetMouseIconProperty(std::move(v)); })
        .property("MousePointer", 0x68030001, [](C& c) { return c.MousePointer(); },
                  [](C& c, I16 v) { c.SetMousePointerProperty(v); });
    // The last seven arguments stay Variants with no default stated, so what an omitted one means
    // is left to the surface's PaintPicture.
    b.method(
        "PaintPicture", 0x6003002A,
        [](C& c, ole::ObjectPtr& Picture, float& X1, float& Y1, const ole::Variant& Width1,
           const ole::Variant& Height1, const ole::Variant& X2, const ole::Variant& Y2, const ole::Variant& Width2,
           const ole::Variant& Height2,
           const ole::Variant& Opcode) { c.PaintPicture(Picture, X1, Y1, Width1, Height1, X2, Y2, Width2, Height2, Opcode); },
        {P("Picture"), P("X1"), P("Y1"), P("Width1").opt(), P("Height1").opt(), P("X2").opt(), P("Y2").opt(),
         P("Width2").opt(), P("Height2").opt(), P("Opcode").opt()});
    // The four Marco variables are the arguments of ColocarMarcoFOX, so a host sets them before
    // calling it. With left 10, top 20, width 100 and height 50, and a unit map assigned, the
    // outer frame becomes 101 x 51 at (10, 20) and the inner one 99 x 49 at (11, 21). Writing a
    // variable runs no setter and moves nothing by itself. CargarImagen fills nAnchoImg and
    // nAltoImg.
    b.property("bImgTroceada", 0x68030000, &C::bImgTroceada, &C::SetbImgTroceada)
        .method("AsignaCementerio", 0x60030036, &C::AsignaCementerio, {P("ImagenCementerio")})
        .method("DimensionarSelector", 0x6003003E, &C::DimensionarSelector, {P("X"), P("Y")})
        .method("ActivaDebug", 0x6003004A, &C::ActivaDebug, {P("bActiva")})
        .variable("nTopMarco", 0x4003004B, &C::nTopMarco)
        .variable("nLeftMarco", 0x4003004C, &C::nLeftMarco)
        .variable("nAnchoMarco", 0x4003004D, &C::nAnchoMarco)
        .variable("nAltoMarco", 0x4003004E, &C::nAltoMarco)
        .method("ColocarMarcoFOX", 0x60030057, &C::ColocarMarcoFOX)
        .method("AsignaObjetoCementerio", 0x60030063, &C::AsignaObjetoCementerio, {P("ObjetoCementerio")})
        .variable("nAnchoImg", 0x4003006D, &C::nAnchoImg)
        .variable("nAltoImg", 0x4003006E, &C::nAltoImg);
    return b.build();
  }();
  return face;
}

const ole::EventInterface& ImgZoom::Events() {
  using I16 = std::int16_t;
  using I32 = std::int32_t;
  // RaiseEvent finds an event by its name, so the text here and at the raising call must agree,
  // including the encoding of the ñ in CambiaTamañoImagen. The number identifies an event to the
  // host, not its place in the list: 11 stands before 8. Reference parameters let a handler change
  // the value the control was given, as with KeyAscii; the Cementerio events and the image size go
  // out by value.
  static const ole::EventInterface events =
      ole::EventInterfaceBuilder("__ImgZoom", kIidEventosImgZoom, kIidsEventosAnteriores)
          .event<I16&>("KeyPress", 1, {"KeyAscii"})
          .event<I16&, I16&>("KeyDown", 2, {"KeyCode", "Shift"})
          .event<I16&, I16&, float&, float&>("MouseDown", 3, {"Button", "Shift", "X", "Y"})
          .event<I16&, I16&, float&, float&>("MouseMove", 4, {"Button", "Shift", "X", "Y"})
          .event<I16&, I16&, float&, float&>("MouseUp", 5, {"Button", "Shift", "X", "Y"})
          .event<>("Click", 6)
          .event<>("DblClick", 7)
          .event<float, float>("CambiaTamañoImagen", 11, {"Ancho", "Alto"})
          .event<I16, I16, float, float>("CementerioClickZoom", 8, {"Button", "Shift", "PosH", "PosV"})
          .event<float, float, I16, I16>("CementerioCambiaEscala", 9, {"PosH", "PosV", "Ancho", "Alto"})
          .event<I16, I16, I16, I16, I32, I32>("CementerioCambioEscala", 10,
                                               {"PosH", "PosV", "Ancho", "Alto", "AnchoPadre", "AltoPadre"})
          .build();
  return events;
}

}  // namespace tollwin
