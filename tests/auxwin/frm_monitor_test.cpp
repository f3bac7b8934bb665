// The monitor form: its design state, loaded on first use with the halftone
// stretch mode, and loaded afresh with that state after every unload.
#include "auxwin/frm_monitor.h"

#include "platform/gdi/gdi.h"
#include "platform/ole/invoke.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"
#include "tests/auxwin/auxwin_fixture.h"

namespace auxwin_test {
namespace {

using FrmMonitorTest = AuxWinTest;

// Runs the same checks twice. The first pass ends by changing a caption, a visibility and a
// position and then unloading, so the second pass succeeds only if loading restores the design
// values instead of keeping the old ones.
TEST_F(FrmMonitorTest, LoadsWithItsDesignAndAfreshAfterEachUnload) {
  auto& slot = marvessa::oFrmMonitor();
  EXPECT_FALSE(slot.Loaded());
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    // Using the slot is what loads the form, so the reference is taken anew in each pass, after
    // the unload that ended the previous one.
    marvessa::FrmMonitor& f = *slot;
    EXPECT_FALSE(f.Visible()) << "loading does not show";
    EXPECT_EQ(gdi::GetStretchBltMode(f.hDC()), gdi::HALFTONE);
    user::RECT r;
    user::GetWindowRect(f.hWnd(), &r);
    EXPECT_EQ(r, (user::RECT{0, 0, 1024, 768})) << "the whole screen";
    EXPECT_EQ(f.ScaleMode(), forms::vbPixels);
    EXPECT_EQ(f.BorderStyle(), 0);
    EXPECT_EQ((std::array{f.PicImagenTitulo.Left(), f.PicImagenTitulo.Top(), f.PicImagenTitulo.Width(),
                          f.PicImagenTitulo.Height()}),
              (std::array{15.0f, 10.0f, 109.0f, 43.0f}));
    EXPECT_EQ(f.PicImagenTitulo.BackColor(), 0xFFFFFF);
    // Both labels share this design; they differ in colour, white against grey.
    for (const forms::Label* l : {&f.LbEspectaculo, &f.LbSombra}) {
      EXPECT_EQ(l->Caption(), u"Label1");
      EXPECT_FALSE(l->Visible());
      EXPECT_EQ(l->FontName(), u"Haettenschweiler");
      EXPECT_EQ(l->FontSize(), 15.75f);
      EXPECT_TRUE(l->FontBold());
      EXPECT_EQ(l->Alignment(), 2);
      EXPECT_EQ(l->BackStyle(), 0);
    }
    EXPECT_EQ(f.LbEspectaculo.ForeColor(), 0xFFFFFF);
    EXPECT_EQ(f.LbSombra.ForeColor(), 0x808080);
    EXPECT_EQ(f.LbSombra.Top(), 3.0f);

    // A title set by name, then the form closed.
    const ole::Variant lb = ole::GetProperty(slot.get(), "LbEspectaculo");
    // Sets the properties by name through the object's dispatch interface. The next pass expects
    // "Label1", a hidden label and a picture top of 10 again, not 200.
    ole::Invoke(lb, "Caption", ole::Kind::Put, {ole::String(u"Función")});
    ole::Invoke(lb, "Visible", ole::Kind::Put, {ole::VbTrue});
    ole::Invoke(ole::GetProperty(slot.get(), "PicImagenTitulo"), "Top", ole::Kind::Put, {200.0f});
    f.Unload();
    // Unloading empties the slot, so the next use has to load again.
    EXPECT_FALSE(slot.Loaded());
  }
}

}  // namespace
}  // namespace auxwin_test
