// The unit map's face to its host: members by name and by dispatch id,
// public variables and properties, parameter declarations, events with
// their by-reference parameters, identifiers and registration.
#include <algorithm>
#include <string>

#include "platform/ole/class_registry.h"
#include "tests/unitmap/fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerioTest;

// Drives the control from outside, as a host would: members are reached through dispatch by name
// or by number, and the declared parameters, events and identifiers are compared with tables of
// expected values. The usual path is a write through Escribir or ole::Invoke, then a read back
// through Leer, the child controls or the record of changed properties. That record is cleared
// before the write under test, and Registrado searches it by exact name, case included. ErrorDe
// and ErrorOf turn a failing call into its error number, with 0 for success.
bool Registrado(const marvessa::ImgCementerio& m, const std::string& name) {
  const auto& changed = m.ChangedProperties();
  return std::find(changed.begin(), changed.end(), name) != changed.end();
}

// A host may bind to the number instead of the name, so these ids are part of the contract:
// renumbering a member breaks such a host even while its name still resolves.
TEST_F(UnitMapTest, MembersAnswerByNameAndByDispatchId) {
  const struct {
    const char* nombre;
    ole::DispId id;
  } miembros[] = {
      {"Cementerio", 0x40030000},       {"Corte", 0x40030001},
      {"bMonitorExterno", 0x40030007},  {"FrmMonitorExt", 0x40030008},
      {"MensajePantalla", 0x40030014},  {"nAnchoVisible", 0x40030018},
      {"nAltoVisible", 0x40030019},     {"nAnchoMarco", 0x4003001A},
      {"nAltoMarco", 0x4003001B},       {"nLeftControl", 0x4003001C},
      {"nTopControl", 0x4003001D},      {"nAnchoFormulario", 0x4003001E},
      {"nAltoFormulario", 0x4003001F},  {"PrecisionEscala", 0x400300F6},
      {"bBloqueado", 0x40030023},       {"bSeleccionMultiple", 0x400300C9},
      {"bSeleccionBotonDrcho", 0x400300E1}, {"bDifuminarBloqueoVta", 0x40030024},
      {"bActivoMoveZoom", 0x40030027},  {"bMostrarDatos", 0x4003002C},
      {"bBuscar", 0x4003002D},          {"bDebugActivo", 0x40030091},
      {"CentraPatio", 0x60030011},      {"GetIndice", 0x60030013},
      {"VisualizarControles", 0x60030019}, {"CargarImagenOld", 0x60030050},
      {"CargarImagen", 0x60030051},     {"ColocarImagen", 0x60030052},
      {"Refresh", 0x60030054},          {"PasoCortoV", 0x6803000E},
      {"PasoCortoH", 0x6803000D},       {"PasoLargoV", 0x6803000C},
      {"PasoLargoH", 0x6803000B},       {"hdc", 0x6803000A},
      {"bMapeado", 0x68030007},         {"MapeaExistencia", 0x60030060},
      {"Mapea", 0x60030061},            {"PonEstados", 0x60030062},
      {"MapeaEstadosFiltro", 0x60030063}, {"CambiaEstados", 0x60030064},
      {"bAcumular", 0x68030006},        {"ScaleHeight", 0x68030005},
      {"ScaleLeft", 0x68030004},        {"ScaleTop", 0x68030003},
      {"ScaleWidth", 0x68030002},       {"Escala", 0x68030001},
      {"bCrearUnidad", 0x68030000},     {"AjustarEscala", 0x60030068},
      {"GetImagen", 0x60030069},        {"MapeaEstadosByte", 0x6003006C},
      {"DescargarImagenes", 0x60030073}, {"ImagenesAsociadas", 0x60030074},
  };
  // EXPECT rather than ASSERT lets the loop go on after a wrong id, so one run lists each member
  // that moved.
  for (const auto& m : miembros) EXPECT_EQ(ole::GetDispId(*mapa, m.nombre), m.id) << m.nombre;
  EXPECT_EQ(ole::GetDispId(*mapa, "escala"), 0x68030001) << "names without regard to case";

  // By id, through the extender as a host holds the control.
  EXPECT_EQ(ole::Invoke(Extensor(), ole::DispId{0x68030001}, ole::Kind::Get), ole::Variant(1.0));
  // Written by id and read back by name, which shows that both routes end at the same member.
  ole::Invoke(Extensor(), ole::DispId{0x40030000}, ole::Kind::Put, {u"Norte"});
  EXPECT_EQ(Leer("Cementerio"), ole::Variant(u"Norte"));
  // With no plan loaded there is no tile to hand out, so the result is 0. CLng makes the
  // comparison independent of the integer type that comes back.
  EXPECT_EQ(ole::CLng(ole::Invoke(Extensor(), ole::DispId{0x60030069}, ole::Kind::Method)), 0) << "GetImagen";
}

// Covers three routes to the same error: an unknown name through the fixture's helper, an unknown
// id through the extender, and an unknown name invoked on the control itself.
TEST_F(UnitMapTest, UnknownMembersFailWith438) {
  EXPECT_EQ(ErrorDe("NoEsMiembro"), ole::err::MemberNotSupported);
  // This id must stay one that no member uses; a new member that took it would turn the expected
  // failure into a call.
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(Extensor(), ole::DispId{0x60039999}, ole::Kind::Method); }), ole::err::MemberNotSupported);
  EXPECT_EQ(ErrorOf([&] { ole::Invoke(mapa, "NoEsMiembro", ole::Kind::Method); }), ole::err::MemberNotSupported);
}

// Variables take a value without judging it: a height of -3 and an empty message are both read
// back unchanged. Only the conversion to the declared type can refuse a write.
TEST_F(UnitMapTest, PublicVariablesOnlyStoreWhatTheyAreGiven) {
  const struct {
    const char* nombre;
    ole::Variant valor;
  } casos[] = {
      {"Cementerio", ole::Variant(u"San José")},
      {"MensajePantalla", ole::Variant(u"")},
      {"bMonitorExterno", ole::Variant(ole::VbFalse)},
      {"nAnchoVisible", ole::Variant(12.5f)},
      {"nAltoMarco", ole::Variant(-3.0f)},
      {"PrecisionEscala", ole::Variant(0.2)},
      {"bDebugActivo", ole::Variant(ole::VbTrue)},
  };
  // Cleared once before the loop, so the emptiness check after it covers all the writes of the
  // table together.
  mapa->ClearChangedProperties();
  for (const auto& c : casos) {
    Escribir(c.nombre, c.valor);
    EXPECT_EQ(Leer(c.nombre), c.valor) << c.nombre;
  }
  EXPECT_TRUE(mapa->ChangedProperties().empty()) << "variables are not persisted";

  // Values convert to the variable's type by the automation rules.
  Escribir("nLeftControl", std::int16_t{7});
  // The 16-bit integer 7 comes back as the single-precision 7.0: the variable keeps its own type,
  // not the type of the value given.
  EXPECT_EQ(Leer("nLeftControl"), ole::Variant(7.0f));
  // Text with no numeric reading must raise an error, not be stored as 0.
  EXPECT_EQ(ErrorOf([&] { Escribir("nTopControl", u"abc"); }), ole::err::TypeMismatch);

  // The monitor form goes by reference.
  ole::PutPropertyRef(Extensor(), "FrmMonitorExt", form);
  EXPECT_EQ(Leer("FrmMonitorExt"), ole::Variant(ole::ObjectPtr(form)));
}

// The counterpart of the variables test: a property must also enter its name in the record, which
// is how a container learns that there is something to save.
TEST_F(UnitMapTest, PropertySettersStoreAndRecordTheChange) {
  const struct {
    const char* nombre;
    ole::Variant valor;
  } casos[] = {
      {"Escala", ole::Variant(-2.5)},  // stored as given: the scale routine fits it later
      {"bMapeado", ole::Variant(ole::VbTrue)},
      {"bCrearUnidad", ole::Variant(ole::VbFalse)},
      {"bAcumular", ole::Variant(ole::VbTrue)},
      {"PasoCortoV", ole::Variant(std::int16_t{3})},
      {"PasoCortoH", ole::Variant(std::int16_t{4})},
      {"PasoLargoV", ole::Variant(std::int16_t{30})},
      {"PasoLargoH", ole::Variant(std::int16_t{40})},
      {"ScaleLeft", ole::Variant(5.0f)},
      {"ScaleTop", ole::Variant(6.0f)},
  };
  for (const auto& c : casos) {
    // Cleared for each row, so a name left from before this write cannot satisfy the check.
    mapa->ClearChangedProperties();
    Escribir(c.nombre, c.valor);
    EXPECT_EQ(Leer(c.nombre), c.valor) << c.nombre;
    EXPECT_TRUE(Registrado(*mapa, c.nombre)) << c.nombre;
  }
  // Read again after the whole table has run: none of the later setters may have fitted or reset
  // the scale.
  EXPECT_EQ(ole::CDbl(Leer("Escala")), -2.5);
  // The step properties act on the child bars: V goes to ScrollVer and H to ScrollHor, PasoCorto
  // to the small change and PasoLargo to the large one. The values 3, 4, 30 and 40 all differ, so
  // a swapped bar or step shows up.
  EXPECT_EQ(dynamic_cast<const forms::ScrollBar&>(Hijo("ScrollVer")).SmallChange(), 3);
  EXPECT_EQ(dynamic_cast<const forms::ScrollBar&>(Hijo("ScrollHor")).LargeChange(), 40);

  // A value the scroll bar refuses fails and records nothing.
  mapa->ClearChangedProperties();
  // The setter has to pass the value to the bar before it records the change. In the other order
  // the refused 0 would leave PasoCortoV in the record although the old 3 is still in force.
  EXPECT_EQ(ErrorOf([&] { Escribir("PasoCortoV", std::int16_t{0}); }), ole::err::InvalidPropertyValue);
  EXPECT_EQ(Leer("PasoCortoV"), ole::Variant(std::int16_t{3}));
  EXPECT_TRUE(mapa->ChangedProperties().empty());

  // hdc reads the plan surface's device context and cannot be written.
  EXPECT_EQ(ole::CLng(Leer("hdc")), static_cast<std::int32_t>(ImgCementerioTest::ImgPatio(*mapa).hDC()));
  // Without this check the comparison above would also pass if both sides were 0.
  EXPECT_NE(ole::CLng(Leer("hdc")), 0);
  EXPECT_EQ(ErrorOf([&] { Escribir("hdc", std::int32_t{1}); }), ole::err::PropertyReadOnly);
  EXPECT_TRUE(mapa->ChangedProperties().empty());
}

// The control starts at 371 x 224 with its origin at 0, so the scale read here equals its size
// until a host writes another one.
TEST_F(UnitMapTest, ControlScalePropertiesReadTheControlsOwnScale) {
  EXPECT_EQ(Leer("ScaleWidth"), ole::Variant(371.0f));
  EXPECT_EQ(Leer("ScaleHeight"), ole::Variant(224.0f));
  EXPECT_EQ(Leer("ScaleLeft"), ole::Variant(0.0f));
  mapa->ClearChangedProperties();
  // 742 is twice the starting width, so the value read back cannot be the old one.
  Escribir("ScaleWidth", 742.0f);
  EXPECT_EQ(mapa->ScaleWidth(), 742.0f);
  // Compares the whole list, so a setter that also recorded ScaleHeight, or its own name twice,
  // would fail.
  EXPECT_EQ(mapa->ChangedProperties(), std::vector<std::string>{"ScaleWidth"});
}

// The parameters a host sees: names, by-reference flags, optional ones with
// their defaults.
TEST_F(UnitMapTest, MethodsDeclareTheirParameters) {
  // The C++ type of the literal picks the type of the Variant: 0.0f gives a single, std::int16_t
  // an integer, u"" a string. Defaults must therefore be written with the type the parameter
  // declares.
  const auto V = [](auto x) { return ole::Variant(x); };
  struct Param {
    const char* nombre;
    bool porRef;
    ole::Variant defecto;  // Missing: required
  };
  // Missing doubles as the mark for a required parameter, so a row cannot describe an optional
  // parameter whose default is itself Missing.
  const ole::Variant req = ole::Variant::Missing();
  const struct {
    const char* miembro;
    std::vector<Param> params;
  } casos[] = {
      {"CargarImagen",
       {{"PathImagen", false, req}, {"Imagen", false, req}, {"PathImgTpUnidad", false, req},
        {"Ancho", false, V(0.0f)}, {"Alto", false, V(0.0f)}, {"PosH", false, V(0.0f)}, {"PosV", false, V(0.0f)}}},
      {"AjustarEscala",
       {{"NewEscala", false, req}, {"x", false, V(-1.0f)}, {"y", false, V(-1.0f)}, {"bNoMover", false, V(ole::VbFalse)}}},
      {"ImagenesAsociadas",
       {{"PbPriVez", false, req}, {"PnIndice", false, req}, {"PnTamañoNum", false, V(std::int16_t{8})},
        {"PbBoldNum", false, V(ole::VbFalse)}, {"PbColorNum", false, V(std::int32_t{0})},
        {"PcFuente", false, V(u"Arial")}, {"PcTexto", false, V(u"")}}},
      {"MapeaExistencia",
       {{"PcMapaUnidad", true, req}, {"PcMapaTexto", true, req}, {"PcMapaX", true, req}, {"PcMapaY", true, req},
        {"PcMapaAngulo", true, req}, {"PcMapaAncho", true, req}, {"PcMapaAlto", true, req},
        {"PcMapaImagen", true, req}, {"PcMapaEstado", true, req}}},
      {"PonEstados", {{"sUnidades", true, req}, {"Estado", false, req}}},
      {"MapeaEstadosFiltro", {{"MapaEstadosFiltro", true, req}}},
      {"MapeaEstadosByte", {{"MapaEstados", true, req}, {"bCargarFondo", false, V(ole::VbFalse)}}},
      {"CambiaEstados", {{"PcUNIDAD", false, req}, {"PcESTADO", false, req}}},
      {"VisualizarControles", {{"bVisibleHor", false, req}, {"bVisibleVer", false, req}}},
  };
  // Parameters are compared by position, so their order in the table counts as much as their
  // names: a host may pass arguments without naming them.
  for (const auto& c : casos) {
    const ole::Member* m = mapa->dispatchInterface().Find(c.miembro);
    // Stops the test when the name is unknown or belongs to a member that is not a method, since
    // the lines below read through both pointers.
    ASSERT_TRUE(m && m->method) << c.miembro;
    // Has to be an ASSERT: the loop indexes both lists with the same k, and a shorter declared
    // list would be read past its end.
    ASSERT_EQ(m->method->params.size(), c.params.size()) << c.miembro;
    for (std::size_t k = 0; k < c.params.size(); ++k) {
      const ole::ParamInfo& p = m->method->params[k];
      const Param& e = c.params[k];
      EXPECT_EQ(p.name, e.nombre) << c.miembro;
      EXPECT_EQ(p.byRef, e.porRef) << c.miembro << "." << e.nombre;
      EXPECT_EQ(p.optional, !e.defecto.isMissing()) << c.miembro << "." << e.nombre;
      // A default is compared only where one is declared; a wrong optional flag has already failed
      // in the check above.
      if (p.optional) {
        EXPECT_EQ(p.defaultValue, e.defecto) << c.miembro << "." << e.nombre;
      }
    }
  }
  // Only the required arguments are needed.
  EXPECT_EQ(ErrorDe("CargarImagen", {u"a", u"b", u"c"}), 0);
  // Two of the three required arguments are given and PathImgTpUnidad is absent, so the call
  // fails. The sizes and positions may be left out because each defaults to 0.
  EXPECT_EQ(ErrorDe("CargarImagen", {u"a", u"b"}), ole::err::ArgumentNotOptional);
  // NewEscala alone is enough: x and y fall back to -1 and bNoMover to False.
  EXPECT_EQ(ErrorDe("AjustarEscala", {1.0}), 0);
}

TEST_F(UnitMapTest, EventsAreDeclaredWithTheirByReferenceParameters) {
  // One letter per parameter: R by reference, V by value.
  const struct {
    const char* nombre;
    ole::DispId id;
    // The length of the string is also the parameter count: "VRR" is one by value followed by two
    // by reference, and "" an event without parameters.
    const char* params;
  } casos[] = {
      {"DblClick", 1, "VVVVVVV"},       {"KeyDown", 2, "RR"},
      {"KeyUp", 3, "RR"},               {"KeyPress", 4, "RR"},
      {"ScrollRealizado", 5, "RR"},     {"MouseUp", 6, "RRRR"},
      {"MouseMove", 7, "RRRR"},         {"MouseDown", 8, "RRRR"},
      {"ClickEnUnidad", 9, "RRVVVVVVVV"}, {"SeleccionUnidad", 10, "VV"},
      {"CambiaEscala", 11, "V"},        {"Monitor", 12, "V"},
      {"Consulta", 13, "VRR"},          {"DatosImpresion", 14, "RRR"},
      {"DatosMonitor", 15, "RRRRRRRRR"}, {"ZoomColocarMarco", 16, "VVVV"},
      {"ZoomCls", 17, ""},              {"ZoomRefresh", 18, ""},
  };
  const ole::EventInterface* events = mapa->eventInterface();
  ASSERT_NE(events, nullptr);
  // Together with the lookup of each row, the equal count rules out a declared event that the
  // table does not know.
  EXPECT_EQ(events->events().size(), std::size(casos));
  for (const auto& c : casos) {
    const ole::EventDecl* e = events->Find(c.nombre);
    ASSERT_NE(e, nullptr) << c.nombre;
    EXPECT_EQ(e->id, c.id) << c.nombre;
    std::string flags;
    // Consulta, for example, builds "VRR", so a single comparison covers the number, order and
    // passing mode of the parameters.
    for (const ole::EventParam& p : e->params) flags += p.byRef ? 'R' : 'V';
    EXPECT_EQ(flags, c.params) << c.nombre;
  }
  // Needs no null check of its own: the loop has looked up the same name and would have ended the
  // test.
  const ole::EventDecl* monitor = events->Find("DatosMonitor");
  EXPECT_EQ(monitor->params[1].name, "nPosición");
  EXPECT_EQ(monitor->params[5].type, ole::VarType::vbSingle);
}

TEST_F(UnitMapTest, AHostWritesBackByReferenceEventArguments) {
  // Stands in for the host's handler. It overwrites all three arguments, including the one by
  // value, so the test can tell which writes travel back.
  alRecibir = [](const ole::EventDecl& e, std::span<ole::Variant> args) {
    if (e.name == "Consulta") {
      args[0] = ole::Variant(u"cambiado");  // by value: the control keeps its own
      args[1] = ole::Variant(u"Título");
      args[2] = ole::Variant(std::int16_t{42});  // converted to the parameter's type
    }
  };
  // The last two start empty, so any text found in them afterwards came from the handler.
  ole::String sUnidad = u"000123", titulo, descripcion;
  ImgCementerioTest::Raise(*mapa, "Consulta", sUnidad, titulo, descripcion);
  EXPECT_EQ(sUnidad, u"000123");
  EXPECT_EQ(titulo, u"Título");
  // The handler answered with the integer 42, but the variable behind the parameter is a string
  // and receives the text "42".
  EXPECT_EQ(descripcion, u"42");
  // An ASSERT, because the next line reads the first recorded event.
  ASSERT_EQ(NombresEventos(), std::vector<std::string>{"Consulta"});
  // The fixture's record shows what the control sent, not the "cambiado" that the handler put in
  // its place.
  EXPECT_EQ(eventos[0].args[0], ole::Variant(u"000123"));
}

// Supports answers for the dispatch interface and Advise for the event interface. Each has its own
// set of identifiers, and neither may accept one of the other's.
TEST_F(UnitMapTest, AnswersToEarlierInterfaceIdentifiers) {
  for (const char* iid : {"{0C2C07A1-A5B2-42D7-8962-6DAC6E1C322B}", "{3E028F70-C53D-4A08-80FB-803208654360}",
                          "{44F495BA-6D27-4741-B0C7-38D44EB2AA77}", "{BE643892-83BA-4042-B7C0-71F477517A50}"}) {
    EXPECT_TRUE(mapa->Supports(ole::Guid::From(iid))) << iid;
  }
  EXPECT_FALSE(mapa->Supports(ole::Guid::From("{B2F360E0-A4D1-4B96-BDB2-A91300212A08}")))
      << "the event interface is not the dispatch interface";
  const auto nada = [](const ole::EventDecl&, std::span<ole::Variant>) {};
  for (const char* iid : {"{B2F360E0-A4D1-4B96-BDB2-A91300212A08}", "{BE5A1104-42C6-4271-8790-2E2B6AFEA594}",
                          "{C0AAC38D-0E29-4FAC-9234-A6A90B3CDAD0}", "{E7F54FC4-0C35-462E-8C3B-E3FA967CCC24}"}) {
    // Advise returns a connection number, and 0 means refused. The handler does nothing because
    // only the connection matters here.
    EXPECT_NE(mapa->Advise(ole::Guid::From(iid), nada), 0u) << iid;
  }
  // An identifier that Supports has just accepted is no event interface, so no connection is made.
  EXPECT_EQ(mapa->Advise(ole::Guid::From("{0C2C07A1-A5B2-42D7-8962-6DAC6E1C322B}"), nada), 0u);
}

TEST_F(UnitMapTest, RegistersByProgrammaticAndClassIdentifier) {
  marvessa::RegistrarMarvessa();  // again: the same entry
  // Written in lower case on purpose: a programmatic identifier is found without regard to case.
  const ole::ClassInfo* porNombre = ole::FindClass("marvessa.imgcementerio");
  const ole::ClassInfo* porClase = ole::FindClass("{BBB2E976-13DC-42CF-9FA9-011327D0662B}");
  // Must come before the comparison of the two results, which would also pass if both lookups had
  // failed.
  ASSERT_NE(porNombre, nullptr);
  // Compares pointers: both keys have to lead to one entry, not to two equal ones.
  EXPECT_EQ(porNombre, porClase);
  const ole::ObjectPtr otro = ole::CreateObject("{BBB2E976-13DC-42CF-9FA9-011327D0662B}");
  EXPECT_NE(std::dynamic_pointer_cast<marvessa::ImgCementerio>(otro), nullptr);
}

}  // namespace
}  // namespace unitmap_test
