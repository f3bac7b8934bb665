// Pictures from and to files, with "\" as a folder separator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/forms.h"
#include "platform/gdi/codec/image.h"
#include "platform/gdi/gdi.h"
#include "support/error_of.h"

namespace forms_test {
namespace {

namespace fs = std::filesystem;

// Writes image files into a temporary folder, then loads and saves them as pictures through paths
// whose slashes were turned into backslashes. Results are checked by the picture's size and by
// single pixels read through a memory device context. Bad input must raise an error that tells a
// missing file from an unreadable one.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / "forms_pictures";
    fs::create_directories(dir);
  }
  // The path as control code writes it.
  std::string Backslashed(const std::string& name) const {
    std::string text = (dir / name).string();
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
    return text;
  }
  fs::path dir;
};

gdi::COLORREF PixelOf(const ole::StdPicture& picture, std::int32_t x, std::int32_t y) {
  const gdi::HDC dc = gdi::CreateCompatibleDC(0);
  // The old bitmap is kept and selected back before the context is deleted, so the picture's own
  // bitmap is not left selected in it.
  const gdi::HGDIOBJ old = gdi::SelectObject(dc, static_cast<gdi::HBITMAP>(picture.Handle()));
  const gdi::COLORREF c = gdi::GetPixel(dc, x, y);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  return c;
}

TEST_F(PictureTest, BitmapLoadsWithItsSizeAndSavesBackAsBmp) {
  gdi::codec::Image image;
  image.width = 3;
  image.height = 2;
  // Rows follow one another, so (2, 1) is index 1 * 3 + 2 = 5, 0x123456. Its three different bytes
  // would show up swapped channels.
  image.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x123456};
  ASSERT_TRUE(gdi::codec::WriteBmpFile(dir / "in.bmp", image));

  const ole::ObjectPtr loaded = forms::LoadPicture(Backslashed("in.bmp"));
  const auto& picture = dynamic_cast<const ole::StdPicture&>(*loaded);
  EXPECT_EQ(picture.Type(), ole::StdPicture::kBitmap);
  EXPECT_EQ(forms::PicturePixels(picture), (gdi::SIZE{3, 2}));
  EXPECT_EQ(PixelOf(picture, 0, 0), gdi::RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(picture, 2, 1), gdi::RGB(0x12, 0x34, 0x56));

  forms::SavePicture(loaded, Backslashed("out.bmp"));
  // Loaded by the plain path, which proves that the backslashed one saved into the same folder.
  const ole::ObjectPtr again = forms::LoadPicture((dir / "out.bmp").string());
  EXPECT_EQ(PixelOf(dynamic_cast<const ole::StdPicture&>(*again), 2, 1), gdi::RGB(0x12, 0x34, 0x56));
}

TEST_F(PictureTest, MissingAndUnreadableFilesRaiseTheirErrors) {
  // The unnamed stream closes at the end of this statement, so the text is in the file before it
  // is loaded.
  std::ofstream(dir / "junk.bmp") << "not a picture at all";
  const struct {
    std::string path;
    std::int32_t error;
  } cases[] = {{Backslashed("none.bmp"), ole::err::FileNotFound}, {Backslashed("junk.bmp"), ole::err::InvalidPicture}};
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(c.path); }), c.error) << c.path;
  EXPECT_EQ(dynamic_cast<const ole::StdPicture&>(*forms::LoadPicture("")).Handle(), 0) << "no file: no picture";
}

}  // namespace
}  // namespace forms_test
