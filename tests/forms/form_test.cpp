// Forms: library forms loaded on access and again after unloading, modal
// shows, keys with KeyPreview, members by name; pointer capture and click
// order; run-time errors in handlers contained.
#include "platform/gdi/gdi.h"
#include "platform/ole/convert.h"
#include "platform/ole/invoke.h"
#include "platform/user/tooltip.h"
#include "support/error_of.h"
#include "tests/forms/forms_fixture.h"

namespace forms_test {
namespace {

// A library form as the auxiliary windows declare theirs.
class MonitorForm : public forms::Form {
 public:
  MonitorForm() {
    SetScaleMode(forms::vbPixels);
    SetBorderStyle(0);
    SetWindowState(forms::vbMaximized);
    SetKeyPreview(true);
    Add(title, "PicImagenTitulo");
    title.SetScaleMode(forms::vbPixels);
    title.Move(15, 10, 109, 43);
    title.Add(caption, "LbEspectaculo");
    caption.SetCaption(u"Label1");
    caption.SetVisible(false);
    OnLoad = [this] { ++loads; };
    OnClick = [this] { Unload(); };
    OnKeyPress = [this](std::int16_t&) { Unload(); };
  }
  forms::PictureBox title;
  forms::Label caption;
  int loads = 0;
};

using FormTest = FormsTest;

TEST_F(FormTest, LibraryFormLoadsOnAccessAndReloadsWithDesignSettings) {
  forms::FormSlot<MonitorForm> monitor;
  EXPECT_FALSE(monitor.Loaded());
  // The arrow loads the form when needed; Loaded only asks, so it can be tested without causing a
  // load.
  monitor->caption.SetCaption(u"Title");
  EXPECT_EQ(monitor->loads, 1);
  EXPECT_FALSE(monitor->Visible()) << "loading does not show";
  monitor->Unload();
  EXPECT_FALSE(monitor.Loaded());
  // The arrow has built another form here, so the caption set above is lost and the counter starts
  // again from 0.
  EXPECT_EQ(monitor->caption.Caption(), u"Label1");
  EXPECT_EQ(monitor->loads, 1) << "a fresh form, loaded once";
}

TEST_F(FormTest, ModalShowCoversTheScreenAndReturnsWhenUnloaded) {
  forms::FormSlot<MonitorForm> monitor;
  bool shownDuring = false;
  int step = 0;
  // The modal loop calls this when it has no input left. True means that something was done and
  // the loop goes on; false tells it the host is ending. The step check gives a way out if the
  // click did not unload the form, and step would then be 2 instead of 1.
  user::SetIdleSource([&] {
    if (step++ > 0) return false;
    shownDuring = monitor->Visible();
    const gdi::SIZE screen = user::GetScreenSize();
    gdi::RECT r;
    user::GetWindowRect(monitor->hWnd(), &r);
    EXPECT_EQ(r, (gdi::RECT{0, 0, screen.cx, screen.cy}));
    Click(300, 300);  // on the form, outside the title
    return true;
  });
  monitor->Show(1, form);
  EXPECT_TRUE(shownDuring);
  EXPECT_EQ(step, 1) << "Show returned once the click unloaded the form";
  EXPECT_FALSE(monitor.Loaded());
}

TEST_F(FormTest, ModalLoopEndsWhenTheHostEnds) {
  forms::FormSlot<MonitorForm> monitor;
  // The first call already says the host is ending, so Show returns with the form still loaded,
  // and the test has to unload it itself.
  user::SetIdleSource([] { return false; });
  monitor->Show(1, nullptr);
  EXPECT_TRUE(monitor.Loaded());
  monitor->Unload();
}

TEST_F(FormTest, KeyPreviewGivesEveryKeyToTheFormFirst) {
  forms::FormSlot<MonitorForm> monitor;
  monitor->Show();
  std::vector<std::string> seen;
  // The handler from the constructor would unload the form at the first key.
  monitor->OnKeyPress = nullptr;
  // The key code is passed by reference, and setting it to 0 stops the key before the focused
  // control gets it. So A (65) reaches both the form and the box, while Q (81) reaches the form
  // alone.
  monitor->OnKeyDown = [&](std::int16_t& code, std::int16_t&) {
    seen.push_back("form " + std::to_string(code));
    if (code == 'Q') code = 0;  // swallowed
  };
  monitor->title.OnKeyDown = [&](std::int16_t& code, std::int16_t&) { seen.push_back("box " + std::to_string(code)); };
  monitor->title.SetFocus();
  user::InjectKey('A', true);
  user::InjectKey('Q', true);
  user::ProcessPending();
  EXPECT_EQ(seen, (std::vector<std::string>{"form 65", "box 65", "form 81"}));
  monitor->Unload();
}

TEST_F(FormTest, MembersByNameReachTheFormsControls) {
  forms::FormSlot<MonitorForm> monitor;
  const ole::ObjectPtr face = monitor.get();
  const ole::Variant box = ole::GetProperty(face, "PicImagenTitulo");
  EXPECT_EQ(ole::Invoke(box, "ScaleWidth", ole::Kind::Get), ole::Variant(109.0f));
  EXPECT_EQ(ole::Invoke(box, "hdc", ole::Kind::Get), ole::Variant(static_cast<std::int32_t>(monitor->title.hDC())));
  const ole::Variant label = ole::GetProperty(face, "LbEspectaculo");
  ole::Invoke(label, "Caption", ole::Kind::Put, {ole::String(u"Hola")});
  EXPECT_EQ(monitor->caption.Caption(), u"Hola");
  EXPECT_EQ(ole::Invoke(ole::CObj(label), ole::DispId{0}, ole::Kind::Get), ole::Variant(ole::String(u"Hola")))
      << "Caption is the label's default member";
  EXPECT_EQ(ole::GetProperty(face, "hDC"), ole::Variant(static_cast<std::int32_t>(monitor->hDC())));

  // The host's own form offers Imagen.
  ole::PutPropertyRef(form, "Imagen", face);
  EXPECT_EQ(form->Imagen, face);
  EXPECT_EQ(forms::AsForm(face).get(), monitor.get().get());
  EXPECT_EQ(ErrorOf([] { forms::AsForm(std::make_shared<ole::StdPicture>()); }), ole::err::TypeMismatch);
}

TEST_F(FormTest, HdcDrawingOnAFormSurvivesRefreshAndRepaint) {
  gdi::SetPixel(form->hDC(), 300, 200, 0x0000FF);
  form->Refresh();
  EXPECT_EQ(Pixel(300, 200), 0x0000FFu);
  // A null rectangle means the whole window and the 1 asks for its background to be erased, so the
  // pixel must come back from what the form keeps of its drawing.
  user::InvalidateRect(form->hWnd(), nullptr, 1);
  EXPECT_EQ(Pixel(300, 200), 0x0000FFu);
}

// Puts a 50 by 50 box at (100, 100) and records its pointer events in the order they arrive.
// Positions are written relative to the box, so a press at screen point (110, 120) is recorded as
// 10,20. The text reads event, button, shift state, then position.
class PointerTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form->Add(box, "Box");
    box.SetScaleMode(forms::vbPixels);
    box.Move(100, 100, 50, 50);
    // Builds a handler for one event name. The name is captured as a pointer, which is fine for
    // the string literals passed here.
    const auto record = [this](const char* what) {
      return [this, what](std::int16_t& b, std::int16_t& s, float& x, float& y) {
        events.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                         std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
      };
    };
    box.OnMouseDown = record("down");
    box.OnMouseUp = record("up");
    box.OnClick = [this] { events.push_back("click"); };
    box.OnDblClick = [this] { events.push_back("dblclick"); };
    user::ProcessPending();
  }
  forms::PictureBox box;
  std::vector<std::string> events;
};

TEST_F(PointerTest, PressCapturesUntilReleaseAndOnlyAReleaseInsideClicks) {
  Click(110, 120);
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 0 10,20", "up 1 0 10,20", "click"}));
  events.clear();
  MoveTo(110, 120);
  Press(110, 120, user::MouseButton::Right);
  MoveTo(300, 250);
  // The point is outside the box, which ends at 150. The box still gets the release because the
  // press captured the pointer, at (300 - 100, 250 - 100), that is 200,150. The right button is
  // reported as 2.
  Release(300, 250, user::MouseButton::Right);
  EXPECT_EQ(events, (std::vector<std::string>{"down 2 0 10,20", "up 2 0 200,150"}))
      << "the release outside reaches the pressed box, with no click";
  EXPECT_EQ(user::GetCapture(), 0u);
}

TEST_F(PointerTest, DoubleClickArrivesAsPressReleaseDoubleClickRelease) {
  MoveTo(110, 110);
  Press(110, 110);
  Release(110, 110);
  // The double click takes the place of a second press, so neither another "down" nor another
  // "click" is recorded, only "dblclick" and the release after it.
  user::InjectDoubleClick(user::MouseButton::Left, gdi::POINT{110, 110});
  user::ProcessPending();
  Release(110, 110);
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 0 10,10", "up 1 0 10,10", "click", "dblclick", "up 1 0 10,10"}));
}

TEST_F(PointerTest, RunTimeErrorInAHandlerIsContainedAndReported) {
  box.OnClick = [] { throw ole::RuntimeError(ole::err::DivisionByZero); };
  Click(110, 110);
  ASSERT_EQ(contained.size(), 1u);
  EXPECT_EQ(contained[0].hwnd, box.hWnd());
  EXPECT_EQ(contained[0].number, ole::err::DivisionByZero);
  events.clear();
  Click(110, 110);
  EXPECT_EQ(events.size(), 2u) << "the next events still come";
}

TEST_F(PointerTest, MousePointerShowsOverTheControl) {
  box.SetMousePointer(forms::vbHourglass);
  MoveTo(120, 120);
  EXPECT_EQ(user::DescribeCursor(user::GetCursor()).standardId, user::IDC_WAIT);
  MoveTo(300, 250);
  EXPECT_EQ(user::DescribeCursor(user::GetCursor()).standardId, user::IDC_ARROW);
}

TEST_F(PointerTest, APointerChangeShowsAtOnceUnderThePointerAndUnderTheCapture) {
  const auto shown = [] { return user::DescribeCursor(user::GetCursor()); };
  MoveTo(120, 120);
  box.SetMousePointer(forms::vbHourglass);
  EXPECT_EQ(shown().standardId, user::IDC_WAIT) << "under the pointer, with no move";

  // Dragging out of the box keeps the capture there: the box's pointer shows.
  Press(120, 120);
  MoveTo(300, 250);
  box.SetMousePointer(forms::vbSizePointer);
  EXPECT_EQ(shown().standardId, user::IDC_SIZEALL);
  const std::vector<std::uint32_t> pixels(4, 0), mask(4, 0xFFFFFF);
  const auto first = forms::CursorPicture(2, 2, pixels.data(), mask.data(), 0, 0);
  const auto second = forms::CursorPicture(2, 2, pixels.data(), mask.data(), 1, 1);
  box.SetMouseIcon(first);
  box.SetMousePointer(forms::vbCustom);
  EXPECT_EQ(user::GetCursor(), static_cast<user::HCURSOR>(first->Handle()));
  box.SetMouseIcon(second);
  EXPECT_EQ(user::GetCursor(), static_cast<user::HCURSOR>(second->Handle()));
  box.SetMousePointer(forms::vbDefault);
  EXPECT_EQ(shown().standardId, user::IDC_ARROW) << "the default leaves it to the class";
  Release(300, 250);

  // Neither under the pointer nor holding the capture: nothing changes yet.
  box.SetMousePointer(forms::vbCrosshair);
  EXPECT_EQ(shown().standardId, user::IDC_ARROW);
  forms::Screen::SetMousePointer(forms::vbHourglass);
  EXPECT_EQ(shown().standardId, user::IDC_WAIT) << "the screen's pointer shows over every window";
  forms::Screen::SetMousePointer(forms::vbDefault);
  EXPECT_EQ(shown().standardId, user::IDC_ARROW);
}

TEST_F(PointerTest, ToolTipTextShowsWhenThePointerRests) {
  box.SetToolTipText(u" Acercar ");
  MoveTo(120, 120);
  MoveTo(121, 120);
  // The tip needs the pointer to rest, and the virtual clock supplies that second without a real
  // wait.
  user::Advance(1000);
  user::TooltipView view;
  bool found = false;
  // The tip is a top-level window, so the search walks the children of the desktop until one
  // proves to be a tooltip.
  for (user::HWND w = user::GetWindow(user::GetDesktopWindow(), user::GW_CHILD); w && !found;
       w = user::GetWindow(w, user::GW_HWNDNEXT)) {
    found = user::InspectTooltip(w, &view);
  }
  ASSERT_TRUE(found);
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.text, " Acercar ");
}

}  // namespace
}  // namespace forms_test
