// The searches over the unit list that go through an index (the hit test,
// the search by code) against the plain scan of the whole list, on random
// lists: the same unit found, the same failure.
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

#include "platform/ole/arith.h"
#include "platform/ole/convert.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::DatosUnidad;

// What a search ended with: the unit found (-1 for none) or the error number.
struct Resultado {
  std::int32_t indice = -1;
  int error = 0;
  bool operator==(const Resultado&) const = default;
};

// The hit test as a scan of every unit in list order.
Resultado BuscarEnTodas(const std::vector<DatosUnidad>& unidades, float X, float Y) {
  auto& m = marvessa::Modulo();
  try {
    for (std::size_t i = 0; i < unidades.size(); ++i) {
      const DatosUnidad& u = unidades[i];
      std::int16_t xr = 0, yr = 0;
      if (u.nAngulo != 0) {
        const float a = ole::CSng(-static_cast<double>(u.nAngulo) * std::numbers::pi / 180);
        const std::int16_t cx = ole::CInt(u.nAncho / 2.0 + u.nLeft);
        const std::int16_t cy = ole::CInt(u.nAlto / 2.0 + u.nTop);
        const double dx = double{X} - cx, dy = double{Y} - cy;
        xr = ole::CInt(cx + dx * std::cos(double{a}) - dy * std::sin(double{a}));
        yr = ole::CInt(cy + dx * std::sin(double{a}) + dy * std::cos(double{a}));
      } else {
        xr = ole::CInt(double{X});
        yr = ole::CInt(double{Y});
      }
      const std::int16_t derecha = ole::Add16(u.nLeft, u.nAncho), abajo = ole::Add16(u.nTop, u.nAlto);
      if (u.Estado == 0 || xr < u.nLeft || xr > derecha || yr < u.nTop || yr > abajo) continue;
      const gdi::HDC fondo = m.aDCFondo(u.nImagen).get(), estado = m.aDCEstado(u.nImagen, u.Estado).get();
      const bool cargada = (u.bSeleccionFondo ? fondo : estado) != 0 && m.aDCMascara(u.nImagen).get() != 0;
      return {cargada ? static_cast<std::int32_t>(i) : -1, 0};
    }
    return {};
  } catch (const ole::RuntimeError& e) {
    return {-1, e.number()};
  }
}

class IndicesTest : public UnidadesTest {
 protected:
  void SetUp() override {
    UnidadesTest::SetUp();
    Trozos({400}, {400});
    marvessa::ImgCementerioTest::PonerMapeado(*mapa, ole::VbTrue);
  }

  Resultado Buscar(float X, float Y) {
    try {
      std::int32_t i = 0;
      return {marvessa::ImgCementerioTest::BuscarUnidad(*mapa, X, Y, i) ? i : -1, 0};
    } catch (const ole::RuntimeError& e) {
      return {-1, e.number()};
    }
  }

  // The list straight into the control, replacing the one before.
  void Poner(const std::vector<DatosUnidad>& unidades) {
    auto& a = marvessa::ImgCementerioTest::aUnidades(*mapa);
    a.ReDim(static_cast<std::int32_t>(unidades.size()) - 1);
    for (std::size_t i = 0; i < unidades.size(); ++i) a(static_cast<std::int32_t>(i)) = unidades[i];
  }

  std::mt19937 azar{2024};
  std::int32_t Entre(std::int32_t a, std::int32_t b) { return std::uniform_int_distribution<std::int32_t>(a, b)(azar); }
};

// What a random list holds besides crowded units of every kind.
struct Mezcla {
  bool anchos = false;       // units anywhere in the 16-bit plane
  bool giradas = true;       // turned units
  bool desbordadas = false;  // a few boxes overflowing 16 bits
};

// Units crowded into a small area so that boxes overlap, turned by all
// kinds of angles, some in state 0, some of a type beyond the tables.
std::vector<DatosUnidad> ListaAlAzar(std::mt19937& azar, std::int32_t n, Mezcla mezcla) {
  const auto entre = [&](std::int32_t a, std::int32_t b) { return std::uniform_int_distribution<std::int32_t>(a, b)(azar); };
  const std::int16_t angulos[] = {0, 0, 0, 0, 90, 45, -30, 180, 360, 7, 270, -90, 135, 45, -45};
  std::vector<DatosUnidad> unidades(static_cast<std::size_t>(n));
  for (DatosUnidad& u : unidades) {
    u.nLeft = static_cast<std::int16_t>(mezcla.anchos ? entre(-32768, 32700) : entre(-20, 300));
    u.nTop = static_cast<std::int16_t>(mezcla.anchos ? entre(-32768, 32700) : entre(-20, 300));
    u.nAncho = static_cast<std::uint8_t>(entre(0, 60));
    // Square ones too: turned by 45 degrees their corners reach farthest.
    u.nAlto = entre(0, 3) == 0 ? u.nAncho : static_cast<std::uint8_t>(entre(0, 60));
    u.nAngulo = mezcla.giradas ? angulos[entre(0, 14)] : 0;
    u.Estado = static_cast<std::uint8_t>(entre(0, 9) == 0 ? 0 : entre(1, 9));
    u.nImagen = static_cast<std::uint8_t>(entre(0, 40) == 0 ? 9 : entre(0, 3));
    u.bSeleccionFondo = ole::Bool(entre(0, 5) == 0);
    if (mezcla.desbordadas && entre(0, 100) == 0) u.nLeft = static_cast<std::int16_t>(32767 - entre(0, 30));
  }
  return unidades;
}

// A point on an edge or a corner of a unit's box, or just inside or outside, turned
// with the unit about its centre.
std::pair<float, float> PuntoEnElBorde(std::mt19937& azar, const DatosUnidad& u) {
  const auto entre = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
  const double cerca[] = {-0.6, -0.5, -0.49, 0, 0.49, 0.5, 0.6};
  const auto borde = [&](double lado) {
    const double d = cerca[std::uniform_int_distribution<int>(0, 6)(azar)];
    return std::uniform_int_distribution<int>(0, 1)(azar) == 0 ? d : lado - d;
  };
  double bx = entre(-1, u.nAncho + 1.0), by = entre(-1, u.nAlto + 1.0);
  const int lados = std::uniform_int_distribution<int>(0, 2)(azar);  // one edge, the other, or a corner
  if (lados != 1) bx = borde(u.nAncho);
  if (lados != 0) by = borde(u.nAlto);
  const double cx = u.nAncho / 2.0, cy = u.nAlto / 2.0, t = u.nAngulo * std::numbers::pi / 180;
  const double x = cx + (bx - cx) * std::cos(t) - (by - cy) * std::sin(t);
  const double y = cy + (bx - cx) * std::sin(t) + (by - cy) * std::cos(t);
  return {static_cast<float>(u.nLeft + x), static_cast<float>(u.nTop + y)};
}

TEST_F(IndicesTest, HitTestFindsWhatTheScanOfEveryUnitFinds) {
  // One picture missing, so a first unit under the point can be without it.
  marvessa::Modulo().aDCEstado(2, 5) = marvessa::DCPropio();
  for (int lista = 0; lista < 80; ++lista) {
    const Mezcla mezcla{lista % 2 == 1, lista % 4 < 2, lista % 8 < 4};
    const std::vector<DatosUnidad> unidades = ListaAlAzar(azar, Entre(1, 400), mezcla);
    Poner(unidades);
    for (int punto = 0; punto < 400; ++punto) {
      float X = 0, Y = 0;
      if (punto % 2 == 0) {
        std::tie(X, Y) = PuntoEnElBorde(azar, unidades[static_cast<std::size_t>(Entre(0, static_cast<std::int32_t>(unidades.size()) - 1))]);
      } else if (mezcla.anchos || punto % 10 == 1) {
        X = static_cast<float>(Entre(-34000, 34000));
        Y = static_cast<float>(Entre(-34000, 34000));
      } else {
        X = Entre(-4000, 36000) / 100.0f;
        Y = Entre(-4000, 36000) / 100.0f;
      }
      ASSERT_EQ(Buscar(X, Y), BuscarEnTodas(unidades, X, Y)) << "list " << lista << " at " << X << ", " << Y;
    }
  }
}

TEST_F(IndicesTest, HitTestFollowsStatesAndANewList) {
  std::vector<DatosUnidad> unidades = ListaAlAzar(azar, 200, {});
  Poner(unidades);
  const auto comparar = [&](const std::vector<DatosUnidad>& esperadas) {
    for (int punto = 0; punto < 400; ++punto) {
      const float X = Entre(0, 32000) / 100.0f, Y = Entre(0, 32000) / 100.0f;
      ASSERT_EQ(Buscar(X, Y), BuscarEnTodas(esperadas, X, Y)) << X << ", " << Y;
    }
  };
  comparar(unidades);
  // States change in place; the boxes stay.
  auto& a = marvessa::ImgCementerioTest::aUnidades(*mapa);
  for (std::int32_t i = 0; i <= a.UBound(); ++i) {
    a(i).Estado = static_cast<std::uint8_t>(Entre(0, 3));
    unidades[static_cast<std::size_t>(i)].Estado = a(i).Estado;
  }
  comparar(unidades);
  // A list loaded by the host replaces the one the index was built from.
  Mapear(ListaSimple(3, 5, 5));
  const std::vector<DatosUnidad> nuevas(a.begin(), a.end());
  comparar(nuevas);
  EXPECT_EQ(Buscar(40, 10).indice, 1);
}

// The search by code of a code list, as a scan from the last hit onward
// that goes on at the first unit after the last.
std::vector<std::uint8_t> EstadosPorBusqueda(const std::vector<std::u16string>& codigos,
                                             std::vector<std::uint8_t> estados, std::u16string_view lista,
                                             std::u16string_view nuevos, std::size_t w) {
  const std::size_t n = codigos.size();
  std::size_t p = 0;
  for (std::size_t m = 0; m * w < lista.size(); ++m) {
    const std::u16string_view codigo = lista.substr(m * w, w);
    std::size_t u = p;
    do {
      if (codigos[u] == codigo) {
        estados[u] = static_cast<std::uint8_t>(nuevos[m] - u'0');
        p = (u + 1) % n;
        break;
      }
      u = (u + 1) % n;
    } while (u != p);
  }
  return estados;
}

TEST_F(IndicesTest, CodeListsFindTheUnitsTheSearchFromTheLastHitFinds) {
  const std::u16string letras = u"ABC";
  for (int prueba = 0; prueba < 40; ++prueba) {
    // Codes of two letters out of three: nine codes for up to 40 units, so
    // most codes are repeated.
    std::vector<FilaUnidad> filas;
    std::vector<std::u16string> codigos;
    for (std::int32_t i = 0, n = Entre(1, 40); i < n; ++i) {
      codigos.push_back({letras[static_cast<std::size_t>(Entre(0, 2))], letras[static_cast<std::size_t>(Entre(0, 2))]});
      filas.push_back({codigos.back(), u"1", u"5", u"5", u"0", u"10", u"10", u"1", u"1"});
    }
    Mapear(ListaDe(filas));
    std::vector<std::uint8_t> estados(codigos.size(), 1);
    for (int llamada = 0; llamada < 5; ++llamada) {
      std::u16string lista, nuevos;
      for (std::int32_t m = 0, k = Entre(1, 60); m < k; ++m) {
        lista += Entre(0, 10) == 0 ? std::u16string(u"ZZ") : codigos[static_cast<std::size_t>(Entre(0, static_cast<std::int32_t>(codigos.size()) - 1))];
        nuevos += static_cast<char16_t>(u'0' + Entre(1, 9));
      }
      estados = EstadosPorBusqueda(codigos, estados, lista, nuevos, 2);
      ASSERT_EQ(Llamar("CambiaEstados", {ole::Variant(lista), ole::Variant(nuevos)}), ole::Variant(ole::VbTrue));
      for (std::size_t i = 0; i < codigos.size(); ++i)
        ASSERT_EQ(Unidad(static_cast<std::int32_t>(i)).Estado, estados[i]) << "test " << prueba << " unit " << i;
    }
    for (const std::u16string& codigo : codigos) {
      const auto primera = std::find(codigos.begin(), codigos.end(), codigo) - codigos.begin();
      EXPECT_EQ(Llamar("GetIndice", {ole::Variant(codigo)}), ole::Variant(static_cast<std::int32_t>(primera)));
    }
    EXPECT_EQ(Llamar("GetIndice", {ole::Variant(u"ZZ")}), ole::Variant(std::int32_t{-1}));
  }
}

}  // namespace
}  // namespace unitmap_test
