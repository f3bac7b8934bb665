// The balloon tooltip class as a host drives it by name: defaults, colours
// applied only at creation, clamped delays written back, tools and titles,
// the font and a harmless second Destroy.
#include "auxwin/tooltip_cla.h"

#include "platform/gdi/gdi.h"
#include "platform/ole/class_registry.h"
#include "platform/ole/invoke.h"
#include "platform/ole/std_font.h"
#include "platform/user/paint.h"
#include "platform/user/tooltip.h"
#include "platform/user/window.h"
#include "support/error_of.h"
#include "tests/auxwin/auxwin_fixture.h"

namespace auxwin_test {
namespace {

class TooltipClaTest : public AuxWinTest {
 protected:
  void SetUp() override {
    AuxWinTest::SetUp();
    tip = ole::CreateObject("Marvessa.TooltipCla");
    ASSERT_TRUE(std::dynamic_pointer_cast<marvessa::TooltipCla>(tip));
  }
  void Create() {
    ole::Variant parent(static_cast<std::int32_t>(form->hWnd()));
    Call("Create", {ole::ByRef(parent)});
  }
  ole::Variant Call(std::string_view m, ole::Args args = {}) {
    return ole::Invoke(tip, m, ole::Kind::Method, std::move(args));
  }
  user::HWND Balloon() { return static_cast<user::HWND>(ole::CLng(ole::GetProperty(tip, "hwnd"))); }
  user::TooltipView View() {
    user::TooltipView v;
    EXPECT_TRUE(user::InspectTooltip(Balloon(), &v));
    return v;
  }
  int CallError(std::string_view m, ole::Args args) {
    return ErrorOf([&] { Call(m, std::move(args)); });
  }

  ole::ObjectPtr tip;
};

TEST_F(TooltipClaTest, ColoursReachTheWindowAtCreateAndGoBackToTheDefaults) {
  EXPECT_EQ(ole::GetProperty(tip, "MaxWidth"), ole::Variant(std::int32_t{300}));
  EXPECT_EQ(Balloon(), 0u);
  ole::PutProperty(tip, "BackColor", std::int32_t{0xE1FFFF});
  ole::PutProperty(tip, "ForeColor", std::int32_t{0});
  Create();
  user::TooltipView v = View();
  EXPECT_EQ(v.maxWidth, 300) << "Create sends the width";
  EXPECT_EQ(v.backColor, 0xE1FFFFu);
  EXPECT_EQ(v.textColor, 0u);
  // Create used the two colours and then put the properties back, so reading them no longer tells
  // what the balloon shows. The default has its top bit set, hence the cast from unsigned to a
  // negative 32-bit value.
  EXPECT_EQ(ole::GetProperty(tip, "BackColor"), ole::Variant(static_cast<std::int32_t>(0x8000000Fu)));
  EXPECT_EQ(ole::GetProperty(tip, "ForeColor"), ole::Variant(std::int32_t{0x0080FFFF}));

  ole::PutProperty(tip, "BackColor", std::int32_t{0x123456});
  EXPECT_EQ(View().backColor, 0xE1FFFFu) << "a colour set after Create waits for the next one";
  // Unlike the colours, the width reaches an existing balloon at once.
  ole::PutProperty(tip, "MaxWidth", std::int32_t{400});
  EXPECT_EQ(View().maxWidth, 400);
}

TEST_F(TooltipClaTest, DelaysAreClampedAndTheClampedValueWrittenBack) {
  Create();
  struct Case {
    const char* property;
    std::int32_t given, sent;
  } cases[] = {{"VisibleTime", 9999999, 32767},
               {"VisibleTime", -5, 0},
               {"DelayTime", 500, 500},
               {"DelayTime", 40000, 32767},
               {"DelayTime", -1, 0}};
  for (const Case& c : cases) {
    // The put gets the variant by reference, and the clamped value lands in the caller's own
    // variable: 40000 comes back as 32767 and -1 as 0, while 500 is in range and stays.
    ole::Variant v(c.given);
    ole::Invoke(tip, c.property, ole::Kind::Put, {ole::ByRef(v)});
    EXPECT_EQ(v, ole::Variant(c.sent)) << c.property << " " << c.given;
    const user::TooltipView view = View();
    // VisibleTime ends up as the window's autopop delay and DelayTime as its initial delay.
    EXPECT_EQ(std::string(c.property) == "VisibleTime" ? view.autoPopDelay : view.initialDelay, c.sent);
    EXPECT_EQ(ole::GetProperty(tip, c.property), ole::Variant(c.sent));
  }
}

TEST_F(TooltipClaTest, ToolsAccumulateAndOnlyATitleSetsTheIcon) {
  Create();
  Call("AddControl", {form, ole::String(u"uno"), ole::String(u""), std::int16_t{3}});
  user::TooltipView v = View();
  EXPECT_EQ(v.tools, 1u);
  EXPECT_EQ(v.title, "");
  EXPECT_EQ(v.icon, 0) << "an empty title sets no icon";
  Call("AddControl", {form, ole::String(u"dos"), ole::String(u"Título")});
  v = View();
  EXPECT_EQ(v.tools, 2u);
  EXPECT_EQ(v.text, "dos");
  EXPECT_EQ(v.title, ole::ToAnsi(u"Título"));
  EXPECT_EQ(v.icon, 1) << "information by default";

  EXPECT_EQ(CallError("AddControl", {ole::ObjectPtr{}, ole::String(u"x")}), ole::err::ObjectNotSet);
  EXPECT_EQ(CallError("AddControl", {ole::ObjectPtr(ole::StdFont::Create()), ole::String(u"x")}), ole::err::MemberNotSupported);
}

TEST_F(TooltipClaTest, FontIsMadeFromTheFontObjectAndReplacesThePreviousOne) {
  Create();
  ole::PutPropertyRef(tip, "Font", nullptr);
  EXPECT_EQ(View().font, 0u) << "Nothing changes nothing";

  auto font = ole::StdFont::Create();
  font->SetName(u"Arial");
  font->SetSize(ole::CCur(8.5));
  font->SetWeight(700);
  font->SetItalic(ole::VbTrue);
  ole::PutPropertyRef(tip, "Font", font);
  const gdi::HFONT first = View().font;
  ASSERT_NE(first, 0u);
  gdi::LOGFONT lf;
  ASSERT_GT(gdi::GetObject(first, sizeof lf, &lf), 0);
  const gdi::HDC dc = user::GetDC(Balloon());
  const int dpi = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY);
  user::ReleaseDC(Balloon(), dc);
  // A negative height asks for character height instead of cell height. Adding 36, half of 72,
  // rounds to the nearest pixel: at 96 dpi, (768 + 36) / 72 gives 11, so -11.
  EXPECT_EQ(lf.lfHeight, -((8 * dpi + 36) / 72)) << "8.5 points round to 8";
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_STREQ(lf.lfFaceName, "Arial");

  // Even the same font object yields a new handle, so a handle read earlier must not be kept
  // across a put.
  ole::PutPropertyRef(tip, "Font", font);
  EXPECT_NE(View().font, first);
  EXPECT_EQ(gdi::GetObjectType(first), 0u) << "the previous font is deleted";
}

TEST_F(TooltipClaTest, DestroyReleasesWindowAndFontAndASecondOneDoesNothing) {
  Create();
  // Kept aside because the hwnd property reads 0 after Destroy.
  const user::HWND balloon = Balloon();
  auto font = ole::StdFont::Create();
  ole::PutPropertyRef(tip, "Font", font);
  user::TooltipView v;
  ASSERT_TRUE(user::InspectTooltip(balloon, &v));
  const gdi::HFONT made = v.font;
  Call("Destroy");
  EXPECT_FALSE(user::IsWindow(balloon));
  EXPECT_EQ(gdi::GetObjectType(made), 0u);
  EXPECT_EQ(Balloon(), 0u);

  // Another balloon made meanwhile is not reached by the second Destroy.
  auto other = ole::CreateObject("Marvessa.TooltipCla");
  ole::Variant parent(static_cast<std::int32_t>(form->hWnd()));
  ole::Invoke(other, "Create", ole::Kind::Method, {ole::ByRef(parent)});
  Call("Destroy");
  EXPECT_TRUE(user::IsWindow(static_cast<user::HWND>(ole::CLng(ole::GetProperty(other, "hwnd")))));
  // The object still answers by name once its window is gone; this method returns an empty
  // variant.
  EXPECT_EQ(ole::Invoke(tip, "llamada", ole::Kind::Method), ole::Variant());
}

TEST_F(TooltipClaTest, ASecondCreateKeepsTheFirstWindowAndDeletesTheFontItForgets) {
  const gdi::HGDIOBJ mark = gdi::CreateSolidBrush(0);
  gdi::DeleteObject(mark);
  auto font = ole::StdFont::Create();
  ole::PutPropertyRef(tip, "Font", font);  // before any window: given to none
  Create();
  const user::HWND first = Balloon();
  ole::PutPropertyRef(tip, "Font", font);
  user::TooltipView v;
  ASSERT_TRUE(user::InspectTooltip(first, &v));
  const gdi::HFONT firstFont = v.font;

  Create();
  EXPECT_NE(Balloon(), first);
  EXPECT_TRUE(user::IsWindow(first)) << "the first window is forgotten, not destroyed";
  EXPECT_EQ(gdi::GetObjectType(firstFont), 0u);
  ole::PutPropertyRef(tip, "Font", font);
  std::int32_t fonts = 0;
  const gdi::HGDIOBJ probe = gdi::CreateSolidBrush(0);
  for (gdi::HGDIOBJ h = mark + 1; h < probe; ++h) fonts += gdi::GetObjectType(h) == gdi::OBJ_FONT ? 1 : 0;
  gdi::DeleteObject(probe);
  EXPECT_EQ(fonts, 1) << "only the font of the window in use is left";
  user::DestroyWindow(first);
}

TEST_F(TooltipClaTest, AnObjectGoingAwayDestroysItsWindowAndDeletesItsFont) {
  Create();
  ole::PutPropertyRef(tip, "Font", ole::StdFont::Create());
  const user::HWND balloon = Balloon();
  const gdi::HFONT made = View().font;
  ASSERT_NE(made, 0u);
  tip.reset();
  EXPECT_FALSE(user::IsWindow(balloon));
  EXPECT_EQ(gdi::GetObjectType(made), 0u);
}

}  // namespace
}  // namespace auxwin_test
