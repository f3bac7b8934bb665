// Persistence, the mapped surface members and the navigator's identity.
#include "platform/forms/siting.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/convert.h"
#include "platform/ole/property_bag.h"
#include "platform/user/event_loop.h"
#include "tests/zoomnav/fixture.h"

namespace zoomnav_test {
namespace {

// Sites zoom controls with and without saved properties and compares what they read, write, record
// and draw with fixed values. The fixture supplies a form and a control already sited on it, which
// the tests reach by name or through the object itself. The two tests that load a bag site a
// second control on the same form, so its values can come only from that bag or from the defaults.
// Here the bag is empty, which leaves the defaults.
TEST_F(ZoomTest, AnEmptyBagGivesTheTableDefaults) {
  const ole::PropertyBag vacia;
  auto otro = std::make_shared<tollwin::ImgZoom>();
  forms::SiteControl(*form, otro, "Z2", 300, 0, 100, 100, true, &vacia);
  user::ProcessPending();
  EXPECT_EQ(otro->ScaleMode(), forms::vbTwips);
  EXPECT_EQ(otro->DrawWidth(), 1);
  EXPECT_EQ(otro->FillStyle(), 1);
  EXPECT_EQ(otro->DrawMode(), 13);
  EXPECT_EQ(otro->BackStyle(), 1);
  // The top bit is set, so the literal is written unsigned and cast to the signed type the
  // property returns: 0x8000000F compares as -2147483633.
  EXPECT_EQ(otro->BackColor(), static_cast<std::int32_t>(0x8000000Fu));
  EXPECT_EQ(otro->ForeColor(), static_cast<std::int32_t>(0x80000012u));
}

TEST_F(ZoomTest, SavedPropertiesComeBack) {
  ole::PutProperty(extensor, "BorderColor", std::int32_t{5});
  ole::PutProperty(extensor, "bImgTroceada", ole::VbTrue);
  ole::PutProperty(extensor, "DrawWidth", std::int16_t{3});
  const ole::PropertyBag bag = forms::SaveControlProperties(*zoom);
  EXPECT_EQ(ole::CLng(bag.ReadProperty("BorderColor")), 5);
  // This test never sets ScaleMode; it is in the bag because the fixture's control measures in
  // pixels while the default is twips.
  EXPECT_EQ(ole::CInt(bag.ReadProperty("ScaleMode")), forms::vbPixels);

  auto otro = std::make_shared<tollwin::ImgZoom>();
  forms::SiteControl(*form, otro, "Z2", 300, 0, 100, 100, true, &bag);
  EXPECT_EQ(otro->ScaleMode(), forms::vbPixels);
  EXPECT_EQ(otro->BorderColor(), 5);
  EXPECT_TRUE(static_cast<bool>(otro->bImgTroceada()));
  EXPECT_EQ(otro->DrawWidth(), 3);
}

TEST_F(ZoomTest, WritesInTheirOrderAndOnlyWhatDiffers) {
  // Set in a different order from the one expected below: MousePointer goes first here and comes
  // out last, so the order is the control's own and not that of the assignments.
  ole::PutProperty(extensor, "MousePointer", forms::vbCrosshair);
  ole::PutProperty(extensor, "BorderWidth", std::int16_t{4});
  ole::PutProperty(extensor, "BackColor", std::int32_t{0x123456});
  const ole::PropertyBag bag = forms::SaveControlProperties(*zoom);
  std::vector<std::string> nombres;
  for (const auto& e : bag.entries()) nombres.push_back(e.name);
  // The design's pixel scale differs from the defaults, and so does its
  // size; twice-written names keep their first place.
  EXPECT_EQ(nombres, (std::vector<std::string>{"ScaleWidth", "ScaleHeight", "ScaleMode", "BackColor", "BorderWidth",
                                               "MousePointer"}));
  EXPECT_EQ(bag.ReadProperty("ScaleWidth").type(), ole::VarType::vbSingle);
}

TEST_F(ZoomTest, SettersRecordTheirChange) {
  // Drops whatever the fixture's setup recorded, so that the list below holds these three changes
  // alone, in the order they were made.
  zoom->ClearChangedProperties();
  ole::PutProperty(extensor, "MousePointer", forms::vbSizeAll);
  ole::PutProperty(extensor, "BorderColor", std::int32_t{5});
  // Assigning an empty object still counts as a change.
  ole::PutPropertyRef(extensor, "Picture", ole::ObjectPtr{});
  EXPECT_EQ(zoom->ChangedProperties(), (std::vector<std::string>{"MousePointer", "BorderColor", "Picture"}));
  EXPECT_EQ(ole::CLng(ole::GetProperty(extensor, "BorderColor")), 5);
}

TEST_F(ZoomTest, MembersThatDoNothing) {
  EXPECT_FALSE(static_cast<bool>(ole::CBool(Llamar("Pintar", {1.0f, 2.0f, std::int32_t{3}, std::int32_t{4}}))));
  EXPECT_EQ(ErrorDe("ActivaDebug", {ole::VbTrue}), 0);
}

TEST_F(ZoomTest, PSetIsRelativeToTheLastPoint) {
  // With AutoRedraw on, the drawing stays in the bitmap behind hdc, where GetPixel can read it
  // back.
  zoom->SetAutoRedraw(true);
  Llamar("Cls");
  // The same three variables serve both calls by reference. From 0,0 the first call lands on 2,3
  // and the second adds the same step again, giving 4,6.
  ole::Variant x(2.0f), y(3.0f), color(std::int32_t{0xFF});
  Llamar("PSet_", {ole::ByRef(x), ole::ByRef(y), ole::ByRef(color)});
  Llamar("PSet_", {ole::ByRef(x), ole::ByRef(y), ole::ByRef(color)});
  const auto hdc = static_cast<gdi::HDC>(ole::CLng(ole::GetProperty(extensor, "hdc")));
  EXPECT_EQ(gdi::GetPixel(hdc, 2, 3), 0x0000FFu);
  EXPECT_EQ(gdi::GetPixel(hdc, 4, 6), 0x0000FFu);
}

TEST_F(ZoomTest, IdentityAndDispatchIds) {
  EXPECT_NE(ole::CreateObject("{E09C7AF2-6F65-4527-AEE8-04B75AB08904}"), nullptr);
  for (const char* iid : {"{D161C1B3-1F2A-496E-BA4F-3804308107B1}", "{6D699F3E-07C3-445D-A3BF-ECAEE6224DE3}",
                          "{2CB15F72-1F52-4025-B32D-4AEAE71353CF}"})
    EXPECT_TRUE(zoom->Supports(ole::Guid::From(iid))) << iid;
  const ole::EventInterface& ev = *zoom->eventInterface();
  EXPECT_EQ(ev.name(), "__ImgZoom");
  EXPECT_TRUE(ev.Answers(ole::Guid::From("{4E9F53B4-86BC-471F-8984-FCBBD9A75C3F}")));
  EXPECT_TRUE(ev.Answers(ole::Guid::From("{61FB09F8-F440-41B2-B82E-E06A78C23CE9}")));
  EXPECT_EQ(ev.Find("CementerioCambioEscala")->id, 10);
  EXPECT_EQ(ev.Find("CambiaTamañoImagen")->id, 11);
  struct Caso {
    const char* nombre;
    ole::DispId id;
  };
  const Caso casos[] = {
      {"bActivoMoveZoom", 0x40030000}, {"ColocarMarco", 0x60030018},     {"CargarImagen", 0x6003001A},
      {"hdc", 0x68030016},             {"PSet_", 0x60030023},            {"PaintPicture", 0x6003002A},
      {"bImgTroceada", 0x68030000},    {"DimensionarSelector", 0x6003003E}, {"nAltoMarco", 0x4003004E},
      {"ColocarMarcoFOX", 0x60030057}, {"AsignaObjetoCementerio", 0x60030063}, {"nAltoImg", 0x4003006E},
  };
  // The name is added to the failure message because all rows share this one check.
  for (const Caso& c : casos) EXPECT_EQ(ole::GetDispId(*zoom, c.nombre), c.id) << c.nombre;
}

}  // namespace
}  // namespace zoomnav_test
