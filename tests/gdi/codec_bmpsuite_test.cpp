// The BMP suite: good files match reference pixels, questionable and bad
// files decode or fail cleanly.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "codec_fixtures.h"

namespace {

using gdi::codec::DecodeBmp;
using gdi::codec::Image;

// PLAN_TESTDATA is not defined here, so the build has to supply the test data folder. The code
// below expects subfolders g, q, b and ref under this path.
const std::filesystem::path kSuite = std::filesystem::path(PLAN_TESTDATA) / "bmpsuite";

// Returns stems without the .bmp extension, so a caller can join the same name to a picture or to
// its reference. Opening the folder through the error_code overload turns a missing folder into an
// empty list instead of an exception, and an empty list generates no tests.
std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kSuite / folder, ec)) {
    if (entry.path().extension() == ".bmp") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no defined order; sorting keeps the order of the generated tests the
  // same on each machine.
  std::sort(names.begin(), names.end());
  return names;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "q/pal8os2-hs"
// becomes "q_pal8os2_hs". Names must also stay unique: two files that differ only in punctuation
// would clash.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    // The cast matters because std::isalnum is undefined for negative values, which a signed char
    // may hold.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A binary PPM with one byte per channel, as 0x00RRGGBB. Pictures of 1 and 4
// bits per pixel are stored with the maximum 1 or 15: channels reduced to
// value * maximum / 255, rounded down.
struct Ppm {
  int width = 0;
  int height = 0;
  int max = 255;
  std::vector<std::uint32_t> pixels;
};

// Parses the text header with stream extraction, then takes the raw bytes from the same stream. An
// unsupported header records a failure and yields an empty Ppm, so the test carries on to the size
// comparison instead of crashing.
Ppm ReadPpm(const std::filesystem::path& path) {
  const codec_test::Buffer bytes = codec_test::ReadAll(path);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string magic;
  int max = 0;
  Ppm ppm;
  in >> magic >> ppm.width >> ppm.height >> ppm.max;
  max = ppm.max;
  // Exactly one whitespace byte separates the maximum from the pixel data. Skipping more could
  // swallow pixels whose value happens to be a whitespace code.
  in.get();
  if (magic != "P6" || max < 1 || max > 255) {
    ADD_FAILURE() << path << " is not a binary PPM with one byte per channel";
    return {};
  }
  ppm.pixels.resize(static_cast<std::size_t>(ppm.width) * static_cast<std::size_t>(ppm.height));
  for (auto& p : ppm.pixels) {
    const auto r = static_cast<std::uint32_t>(in.get());
    const auto g = static_cast<std::uint32_t>(in.get());
    const auto b = static_cast<std::uint32_t>(in.get());
    p = (r << 16) | (g << 8) | b;
  }
  // One check after the loop is enough: a get() past the end sets the stream's fail state, which
  // then stays set. Reading exactly the last byte does not set it.
  if (!in) ADD_FAILURE() << path << " is truncated";
  return ppm;
}

// The largest channel difference once a is reduced to the reference's maximum.
int ChannelDifference(std::uint32_t a, std::uint32_t b, int max) {
  int worst = 0;
  // The shifts cover blue, green and red; bits 24 to 31 are left out, so alpha never counts as a
  // difference.
  for (int shift : {0, 8, 16}) {
    // Only a is scaled, since b is already on the reference's scale. With max 15, 0x88 gives 136 *
    // 15 / 255 = 8; with max 1, only 255 gives 1; with max 255 the value is unchanged.
    const int ca = static_cast<int>((a >> shift) & 0xFF) * max / 255;
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    worst = std::max(worst, std::abs(ca - cb));
  }
  return worst;
}

// Compares colours (alpha dropped) and reports the first mismatch.
void ExpectMatches(const Image& image, const Ppm& ref, int tolerance) {
  // These assertions return from this helper only, not from the calling test. The size check must
  // come before the loop, which indexes both vectors with the same i.
  ASSERT_EQ(image.width, ref.width);
  ASSERT_EQ(image.height, ref.height);
  ASSERT_EQ(image.pixels.size(), ref.pixels.size());
  for (std::size_t i = 0; i < ref.pixels.size(); ++i) {
    if (ChannelDifference(image.pixels[i], ref.pixels[i], ref.max) > tolerance) {
      // Turns the index back into coordinates: with width 127, i = 130 is pixel (3, 1). FAIL
      // returns at once, so a wrong picture gives one message rather than thousands.
      FAIL() << "pixel (" << i % static_cast<std::size_t>(ref.width) << ", "
             << i / static_cast<std::size_t>(ref.width) << ") is " << std::hex
             << (image.pixels[i] & 0xFFFFFF) << ", expected " << ref.pixels[i];
    }
  }
}

class GoodFile : public testing::TestWithParam<std::string> {};

// Picture and reference share a stem and differ in folder and extension. The tolerance of 7 for
// 16-bit pictures covers a full 5-bit channel, 31, becoming 248 when shifted and 255 when scaled;
// other depths must match exactly.
TEST_P(GoodFile, MatchesReferencePixels) {
  const Image image =
      codec_test::ExpectImage(DecodeBmp(codec_test::ReadAll(kSuite / "g" / (GetParam() + ".bmp"))));
  const Ppm ref = ReadPpm(kSuite / "ref" / (GetParam() + ".ppm"));
  // 5- and 6-bit channels may be widened to 8 bits differently.
  ExpectMatches(image, ref, image.bitsPerPixel == 16 ? 7 : 0);
}

// The list comes from the disk, so a picture added to g is tested without a code change, but it
// needs a .ppm of the same stem in ref.
INSTANTIATE_TEST_SUITE_P(Bmpsuite, GoodFile, testing::ValuesIn(ListFolder("g")), TestName);

// What each questionable and bad file must give: a picture or a refusal.
// Files not listed must only fail cleanly or decode to a sane size.
const std::map<std::string, bool>& ExpectedToDecode() {
  // True means an image is required, false means an error is required. Keys are folder, slash and
  // stem, exactly as OtherFiles builds them; an entry with no such file is never looked up and
  // checks nothing.
  static const std::map<std::string, bool> table = {
      // Questionable files that are sound enough to show.
      {"q/pal1p1", true},         {"q/pal2", true},           {"q/pal2color", true},
      {"q/pal4rlecut", true},     {"q/pal4rletrns", true},    {"q/pal8offs", true},
      {"q/pal8os2-hs", true},     {"q/pal8os2-sz", true},     {"q/pal8os2sp", true},
      {"q/pal8os2v2", true},      {"q/pal8os2v2-16", true},   {"q/pal8os2v2-40sz", true},
      {"q/pal8os2v2-sz", true},   {"q/pal8oversizepal", true}, {"q/pal8rlecut", true},
      {"q/pal8rletrns", true},    {"q/rgb16-231", true},      {"q/rgb16-3103", true},
      {"q/rgb16faketrns", true},  {"q/rgb24largepal", true},  {"q/rgb24lprof", true},
      {"q/rgb24prof", true},      {"q/rgb24prof2", true},     {"q/rgb32-111110", true},
      {"q/rgb32-7187", true},     {"q/rgb32-xbgr", true},     {"q/rgb32fakealpha", true},
      {"q/rgb32h52", true},       {"q/rgba16-1924", true},    {"q/rgba16-4444", true},
      {"q/rgba16-5551", true},    {"q/rgba32-1", true},       {"q/rgba32-1010102", true},
      {"q/rgba32-2", true},       {"q/rgba32-61754", true},   {"q/rgba32-81284", true},
      {"q/rgba32abf", true},      {"q/rgba32h56", true},
      // Encodings left out on purpose.
      {"q/pal1huffmsb", false},   {"q/rgb24jpeg", false},     {"q/rgb24png", false},
      {"q/rgb24rle24", false},    {"q/rgba64", false},
      // Bad headers are refused; damaged data that stays in bounds is shown.
      {"b/badbitcount", false},   {"b/badheadersize", false}, {"b/badplanes", false},
      {"b/badwidth", false},      {"b/reallybig", false},     {"b/rletopdown", false},
      {"b/shortfile", false},     {"b/badbitssize", true},    {"b/baddens1", true},
      {"b/baddens2", true},       {"b/badfilesize", true},    {"b/badpalettesize", true},
      {"b/pal8badindex", true},   {"b/rgb16-880", true},
  };
  return table;
}

class OtherFile : public testing::TestWithParam<std::string> {};

// Applies two layers of checks: general ones that hold for both outcomes, then the table's verdict
// if the file has one.
TEST_P(OtherFile, DecodesOrFailsCleanly) {
  const codec_test::Buffer bytes = codec_test::ReadAll(kSuite / (GetParam() + ".bmp"));
  const auto decoded = DecodeBmp(bytes);
  if (const auto* image = std::get_if<Image>(&decoded)) {
    // The upper bound of 4096 catches a damaged header whose dimensions were believed, and the
    // pixel count must agree with the reported size.
    EXPECT_GT(image->width, 0);
    EXPECT_GT(image->height, 0);
    EXPECT_LE(image->width, 4096);
    EXPECT_LE(image->height, 4096);
    EXPECT_EQ(image->pixels.size(),
              static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
  } else {
    EXPECT_FALSE(codec_test::ErrorOf(decoded).empty());
  }
  // find() and end() come from separate calls, which is valid only because the function returns a
  // reference to one static map.
  const auto expected = ExpectedToDecode().find(GetParam());
  if (expected != ExpectedToDecode().end()) {
    EXPECT_EQ(std::holds_alternative<Image>(decoded), expected->second)
        << codec_test::ErrorOf(decoded);
  }
}

// Keeps the folder in each name, so equal stems in q and b stay distinct and the name can be
// joined directly to kSuite and looked up in ExpectedToDecode.
std::vector<std::string> OtherFiles() {
  std::vector<std::string> all;
  for (const std::string folder : {"q", "b"}) {
    for (const auto& name : ListFolder(folder)) all.push_back(folder + "/" + name);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Bmpsuite, OtherFile, testing::ValuesIn(OtherFiles()), TestName);

// Variants of the good pictures stored in unusual ways must show the same
// colours, within what their channel widths can hold.
TEST(BmpsuiteVariants, ShowTheSamePicture) {
  // Here file includes its folder while ref is a bare stem in the ref folder. The tolerance is per
  // channel, in units of the reference's maximum.
  struct Case {
    const char* file;
    const char* ref;
    int tolerance;
  };
  const Case cases[] = {
      {"q/pal8os2v2", "pal8", 0},       {"q/pal8os2v2-16", "pal8", 0},
      {"q/pal8offs", "pal8", 0},        {"q/pal8oversizepal", "pal8", 0},
      {"q/pal8os2sp", "pal8os2", 0},    {"q/rgb24largepal", "rgb24", 0},
      {"q/rgb32fakealpha", "rgb32", 0}, {"q/rgb32-xbgr", "rgb32", 0},
      {"q/rgb32h52", "rgb32", 0},       {"q/rgb32-111110", "rgb32", 1},
      {"q/rgb32-7187", "rgb32", 1},     {"q/rgb16faketrns", "rgb16", 1},
      {"b/badpalettesize", "pal8", 0},
  };
  for (const Case& c : cases) {
    // The loop goes on after a mismatch, since ExpectMatches returns only from itself; the trace
    // tells which file a failure belongs to.
    SCOPED_TRACE(c.file);
    const Image image =
        codec_test::ExpectImage(DecodeBmp(codec_test::ReadAll(kSuite / (std::string(c.file) + ".bmp"))));
    ExpectMatches(image, ReadPpm(kSuite / "ref" / (std::string(c.ref) + ".ppm")), c.tolerance);
  }
}

TEST(BmpsuiteAlpha, AlphaMasksGiveAlpha) {
  for (const char* name : {"q/rgba32-1", "q/rgba32abf", "q/rgba32h56", "q/rgba16-4444"}) {
    SCOPED_TRACE(name);
    const Image image =
        codec_test::ExpectImage(DecodeBmp(codec_test::ReadAll(kSuite / (std::string(name) + ".bmp"))));
    EXPECT_TRUE(image.hasAlpha);
    // Comparing with the first pixel's alpha catches a decoder that sets hasAlpha but fills in one
    // constant value. An empty image counts as not varying, and the lambda never touches pixels[0]
    // then.
    const bool varies = std::any_of(image.pixels.begin(), image.pixels.end(), [&](std::uint32_t p) {
      return (p >> 24) != (image.pixels[0] >> 24);
    });
    EXPECT_TRUE(varies) << "alpha is constant";
  }
  const Image opaque =
      codec_test::ExpectImage(DecodeBmp(codec_test::ReadAll(kSuite / "q/rgb32fakealpha.bmp")));
  EXPECT_FALSE(opaque.hasAlpha);
  // Opaque pictures carry 0 in the top byte, not 0xFF, so hasAlpha must be consulted before that
  // byte is read as alpha.
  EXPECT_TRUE(std::all_of(opaque.pixels.begin(), opaque.pixels.end(),
                          [](std::uint32_t p) { return (p >> 24) == 0; }));
}

}  // namespace
