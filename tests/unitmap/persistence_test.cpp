// The settings kept in the host's property bag: first placement, saving,
// loading (defaults, keys never read, values that end the load) and the
// property accessors behind them.
#include <algorithm>

#include "platform/forms/picture.h"
#include "platform/forms/siting.h"
#include "platform/ole/class_registry.h"
#include "platform/user/event_loop.h"
#include "tests/unitmap/units_fixture.h"

namespace unitmap_test {
namespace {

using marvessa::ImgCementerio;
using marvessa::ImgCementerioTest;

// Settings travel a round trip here: properties are written on the fixture's `mapa`, saved into a
// property bag, and loaded by siting a second control with that bag. `Cargar` does the siting and
// runs the pending events before it hands the control back, so checks see a settled control.
// `Pasos` reads the four scroll steps from the scroll bars themselves, not through the properties
// that set them. Two shared lists need clearing before the step under test: `contenidos`, the
// errors the container was told of, and the changed properties recorded by the control.
class PersistenceTest : public UnidadesTest {
 protected:
  // A unit map sited with a saved bag, as a host loads its form.
  std::shared_ptr<ImgCementerio> Cargar(const ole::PropertyBag& bag) {
    // The cast shares ownership with `object`, so the control that is sited and the one returned
    // are the same.
    const ole::ObjectPtr object = ole::CreateObject("Marvessa.ImgCementerio");
    auto nuevo = std::dynamic_pointer_cast<ImgCementerio>(object);
    // The counter gives the controls of one test different names, "Cargado1", then "Cargado2". The
    // bag goes by address; a temporary bag in the caller's expression lives until that expression
    // ends, so it outlasts this call.
    forms::SiteControl(*form, object, "Cargado" + std::to_string(++cargados_), 0, 300, 371, 224, true, &bag);
    user::ProcessPending();
    return nuevo;
  }
  // Keeps the order of the entries, so a comparison with a list checks the writing order as well
  // as the names.
  static std::vector<std::string> Nombres(const ole::PropertyBag& bag) {
    std::vector<std::string> names;
    for (const auto& e : bag.entries()) names.push_back(e.name);
    return names;
  }
  // `barra` must name a scroll bar of the control, because the result of the cast is used straight
  // away.
  static std::int16_t Paso(ImgCementerio& c, const char* barra, bool largo) {
    auto* s = dynamic_cast<forms::ScrollBar*>(c.FindControl(barra));
    return largo ? s->LargeChange() : s->SmallChange();
  }
  // Short vertical, short horizontal, long vertical, long horizontal: {7, 8, 90, 91} means short
  // steps 7 and 8, long steps 90 and 91.
  static std::vector<std::int16_t> Pasos(ImgCementerio& c) {
    return {Paso(c, "ScrollVer", false), Paso(c, "ScrollHor", false), Paso(c, "ScrollVer", true),
            Paso(c, "ScrollHor", true)};
  }

 private:
  // Starts at 0 for each test, since the framework builds a new fixture object for every one.
  int cargados_ = 0;
};

TEST_F(PersistenceTest, LaPrimeraColocacionGuardaLosPasosDeDiseñoYOmiteLosDefectos) {
  // The four steps are in the bag because 25 and 80 differ from the 10 and 50 that a load from an
  // empty bag gives.
  const ole::PropertyBag bag = forms::SaveControlProperties(*mapa);

  // In writing order; the ones equal to their defaults are left out.
  EXPECT_EQ(Nombres(bag),
            (std::vector<std::string>{"PasoCortoV", "PasoCortoH", "PasoLargoV", "PasoLargoH", "ImagenWidth",
                                      "ImagenHeight", "Picture", "ScaleHeight", "ScaleWidth"}));
  // The 0 handed to each read differs from the value expected, so it cannot pass for a saved one.
  EXPECT_EQ(bag.Read<std::int16_t>("PasoCortoV", 0), 25);
  EXPECT_EQ(bag.Read<std::int16_t>("PasoCortoH", 0), 25);
  EXPECT_EQ(bag.Read<std::int16_t>("PasoLargoV", 0), 80);
  EXPECT_EQ(bag.Read<std::int16_t>("PasoLargoH", 0), 80);
  EXPECT_EQ(bag.Read<float>("ImagenWidth", 0), ImgCementerioTest::ImgPatio(*mapa).Width());
  EXPECT_EQ(bag.Read<float>("ScaleWidth", 0), 371);
  EXPECT_EQ(bag.Read<float>("ScaleHeight", 0), 224);
  // Compares pointers: the bag holds the very picture object of the control, not an equal copy.
  EXPECT_EQ(bag.Read<ole::ObjectPtr>("Picture", nullptr), ImgCementerioTest::ImgPatio(*mapa).Picture());
}

TEST_F(PersistenceTest, WhatIsSavedComesBackOnLoad) {
  // The vector must hold width times height pixels, here 2 x 2 = 4. It is a temporary that lives
  // until the call returns.
  const ole::ObjectPtr dibujo = forms::PictureFromPixels(2, 2, std::vector<std::uint32_t>(4, 0xFF).data());
  // Each value written from here on differs from what an empty bag gives (7 against 10, 2.5
  // against 1, bCrearUnidad false against true), so a key lost on the way would show.
  Escribir("PasoCortoV", std::int16_t{7});
  Escribir("PasoCortoH", std::int16_t{8});
  Escribir("PasoLargoV", std::int16_t{90});
  Escribir("PasoLargoH", std::int16_t{91});
  Escribir("Escala", 2.5);
  Escribir("bAcumular", ole::VbTrue);
  Escribir("bCrearUnidad", ole::VbFalse);
  Escribir("ScaleLeft", 4.5f);
  Escribir("ScaleTop", -3.0f);
  ole::PutPropertyRef(Extensor(), "Picture", dibujo);

  const std::shared_ptr<ImgCementerio> otro = Cargar(forms::SaveControlProperties(*mapa));
  EXPECT_EQ(Pasos(*otro), (std::vector<std::int16_t>{7, 8, 90, 91}));
  EXPECT_EQ(ole::CDbl(ole::GetProperty(otro, "Escala")), 2.5);
  EXPECT_TRUE(ole::CBool(ole::GetProperty(otro, "bAcumular")));
  EXPECT_FALSE(ole::CBool(ole::GetProperty(otro, "bCrearUnidad")));
  EXPECT_EQ(otro->ScaleLeft(), 4.5f);
  EXPECT_EQ(otro->ScaleTop(), -3.0f);
  EXPECT_EQ(ImgCementerioTest::ImgPatio(*otro).Picture(), dibujo);
}

TEST_F(PersistenceTest, AnEmptyBagGivesTheDefaults) {
  const std::shared_ptr<ImgCementerio> otro = Cargar(ole::PropertyBag{});
  EXPECT_EQ(Pasos(*otro), (std::vector<std::int16_t>{10, 10, 50, 50}));
  EXPECT_EQ(ole::CDbl(ole::GetProperty(otro, "Escala")), 1);
  EXPECT_TRUE(ole::CBool(ole::GetProperty(otro, "bCrearUnidad")));
  EXPECT_FALSE(ole::CBool(ole::GetProperty(otro, "bMapeado")));
  EXPECT_FALSE(ole::CBool(ole::GetProperty(otro, "bAcumular")));
  EXPECT_EQ(ImgCementerioTest::ImgPatio(*otro).Picture(), nullptr);
  EXPECT_EQ(otro->MouseIcon(), nullptr);
  EXPECT_EQ(otro->ScaleLeft(), 0);
  EXPECT_EQ(otro->ScaleTop(), 0);
  // The picture goes through its setter, which records the change.
  const auto& cambios = otro->ChangedProperties();
  // A search and not a comparison of the whole list, because the load may record other names too.
  EXPECT_NE(std::find(cambios.begin(), cambios.end(), "Picture"), cambios.end());
}

TEST_F(PersistenceTest, ElTamañoDelPlanoYDeLaEscalaNoSeLeen) {
  // `Cargar` sites both controls with the same 371 x 224, so equal sizes mean that the 99s in the
  // second bag had no effect.
  const std::shared_ptr<ImgCementerio> base = Cargar(ole::PropertyBag{});
  ole::PropertyBag bag;
  for (const char* key : {"ImagenWidth", "ImagenHeight", "ScaleWidth", "ScaleHeight"})
    bag.WriteProperty(key, ole::Variant(std::int16_t{99}));
  const std::shared_ptr<ImgCementerio> otro = Cargar(bag);
  EXPECT_EQ(ImgCementerioTest::ImgPatio(*otro).Width(), ImgCementerioTest::ImgPatio(*base).Width());
  EXPECT_EQ(ImgCementerioTest::ImgPatio(*otro).Height(), ImgCementerioTest::ImgPatio(*base).Height());
  EXPECT_EQ(otro->ScaleWidth(), base->ScaleWidth());
  EXPECT_EQ(otro->ScaleHeight(), base->ScaleHeight());
}

// A value that does not fit ends the load at its key: the keys before it
// are applied, the ones after keep what the control had, and the container
// hears of the failure.
TEST_F(PersistenceTest, ABadValueEndsTheLoadAtItsKey) {
  struct Caso {
    const char* clave;
    ole::Variant valor;
    std::int32_t error;
  };
  // The long step fails in three ways: text that is no number, 40000 above the 16-bit limit of
  // 32767, and 0, which converts but is refused as a step. Every bad key here is read after
  // PasoCortoV and before Escala and bCrearUnidad, and the checks below depend on that.
  const std::vector<Caso> casos{
      {"PasoLargoV", ole::Variant(u"mucho"), ole::err::TypeMismatch},
      {"PasoLargoV", ole::Variant(std::int32_t{40000}), ole::err::Overflow},
      {"PasoLargoV", ole::Variant(std::int16_t{0}), ole::err::InvalidPropertyValue},
      {"ScaleTop", ole::Variant(u"arriba"), ole::err::TypeMismatch},
      {"Picture", ole::Variant(u"plano.bmp"), ole::err::TypeMismatch},
      {"bAcumular", ole::Variant(u"quizá"), ole::err::TypeMismatch},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    ole::PropertyBag bag;
    bag.WriteProperty("PasoCortoV", ole::Variant(std::int16_t{7}));
    bag.WriteProperty(c.clave, c.valor);
    // 3.0 and false differ from the defaults 1 and true, so the checks can tell a key that was
    // skipped from one that was applied.
    bag.WriteProperty("Escala", ole::Variant(3.0));
    bag.WriteProperty("bCrearUnidad", ole::Variant(ole::VbFalse));
    contenidos.clear();
    const std::shared_ptr<ImgCementerio> otro = Cargar(bag);
    // The whole list is compared: one failed load reports one error, and the keys left unread add
    // none.
    EXPECT_EQ(contenidos, std::vector<std::int32_t>{c.error});
    EXPECT_EQ(Paso(*otro, "ScrollVer", false), 7);
    EXPECT_EQ(ole::CDbl(ole::GetProperty(otro, "Escala")), 1);
    EXPECT_TRUE(ole::CBool(ole::GetProperty(otro, "bCrearUnidad")));
  }
  // Drops the error of the last case, which the clearing at the top of the loop does not reach.
  contenidos.clear();
}

// Every setter stores its value and records the change under its own name,
// without a repaint; a value the place refuses records nothing.
TEST_F(PersistenceTest, SettersStoreAndRecordWithoutRepainting) {
  struct Caso {
    const char* propiedad;
    ole::Variant valor;
  };
  // Escala takes 0 and -2 as they are: its setter has no range check, unlike the steps.
  const std::vector<Caso> casos{
      {"PasoCortoV", ole::Variant(std::int16_t{3})},
      {"PasoCortoH", ole::Variant(std::int16_t{4})},
      {"PasoLargoV", ole::Variant(std::int16_t{60})},
      {"PasoLargoH", ole::Variant(std::int16_t{61})},
      {"bAcumular", ole::Variant(ole::VbTrue)},
      {"bCrearUnidad", ole::Variant(ole::VbFalse)},
      {"bMapeado", ole::Variant(ole::VbTrue)},
      {"Escala", ole::Variant(2.0)},
      {"Escala", ole::Variant(0.0)},
      {"Escala", ole::Variant(-2.0)},
      {"ScaleLeft", ole::Variant(2.0f)},
      {"ScaleTop", ole::Variant(1.5f)},
  };
  // A plan that a painting would put over the marked surface.
  Plano(Imagen(400, 300, 0xABCDEF));
  user::ProcessPending();
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.propiedad << " " << ole::ToUtf8(ole::CStr(c.valor)));
    // Marks the surface again for each case. A repaint would put the plan's 0xABCDEF over the
    // mark, and (100, 100) lies inside the 400 x 300 plan.
    PintarPatio(0x123456);
    mapa->ClearChangedProperties();
    Escribir(c.propiedad, c.valor);
    // Lets a paint that was only queued happen before the pixel is read; without this a late
    // repaint would go unnoticed.
    user::ProcessPending();
    EXPECT_EQ(mapa->ChangedProperties(), std::vector<std::string>{c.propiedad});
    // Both sides become doubles, so one check serves integers, booleans and floats.
    EXPECT_EQ(ole::CDbl(Leer(c.propiedad)), ole::CDbl(c.valor));
    EXPECT_EQ(PixelPatio(100, 100), Ref(0x123456));
  }
  // The loop left bMapeado true; it is put back before the fixture is taken down.
  ImgCementerioTest::PonerMapeado(*mapa, ole::VbFalse);
}

TEST_F(PersistenceTest, AFailingSetterRecordsNothing) {
  struct Caso {
    const char* propiedad;
    ole::Variant valor;
    std::int32_t error;
  };
  const std::vector<Caso> casos{
      {"PasoCortoV", ole::Variant(std::int16_t{0}), ole::err::InvalidPropertyValue},
      {"PasoLargoH", ole::Variant(std::int32_t{40000}), ole::err::Overflow},
      {"Escala", ole::Variant(u"doble"), ole::err::TypeMismatch},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.propiedad);
    mapa->ClearChangedProperties();
    // The error is caught by `ErrorOf`, so the list can be checked after the failed write.
    EXPECT_EQ(ErrorOf([&] { Escribir(c.propiedad, c.valor); }), c.error);
    EXPECT_TRUE(mapa->ChangedProperties().empty());
  }
}

TEST_F(PersistenceTest, PictureIsAssignedByReferenceAndImageIsReadOnly) {
  const ole::ObjectPtr dibujo = forms::PictureFromPixels(3, 3, std::vector<std::uint32_t>(9, 0xFF0000).data());
  mapa->ClearChangedProperties();
  ole::PutPropertyRef(Extensor(), "Picture", dibujo);
  EXPECT_EQ(mapa->ChangedProperties(), std::vector<std::string>{"Picture"});
  EXPECT_EQ(ole::CObj(Leer("Picture")), dibujo);

  // Emptied again so that the check below shows that reading Image records no change.
  mapa->ClearChangedProperties();
  const ole::ObjectPtr imagen = ole::CObj(Leer("Image"));
  const auto* p = dynamic_cast<const ole::StdPicture*>(imagen.get());
  ASSERT_NE(p, nullptr);
  const gdi::SIZE s = forms::PicturePixels(*p);
  // The control's sizes are floats; the cast drops any fraction before the comparison with whole
  // pixels.
  EXPECT_EQ(s.cx, static_cast<std::int32_t>(ImgCementerioTest::ImgPatio(*mapa).Width()));
  EXPECT_EQ(s.cy, static_cast<std::int32_t>(ImgCementerioTest::ImgPatio(*mapa).Height()));
  EXPECT_TRUE(mapa->ChangedProperties().empty());
  for (const char* soloLectura : {"Image", "hdc"}) {
    SCOPED_TRACE(soloLectura);
    // Asks only for some error, not a given code.
    EXPECT_NE(ErrorOf([&] { Escribir(soloLectura, std::int32_t{0}); }), 0);
  }
}

}  // namespace
}  // namespace unitmap_test
