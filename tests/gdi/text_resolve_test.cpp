// Font resolution: which face a description gets, the height rule, and the
// caches behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/text/text_engine.h"

namespace gdi::text {
namespace {

// Builds font descriptions, resolves each to a font, and checks the face file, metrics, measured
// widths and cache counts that come back. Describe fills in the fields these tests vary and
// ResolveFont turns the result into a FontRef. The cache tests compare the addresses behind those
// references, so two equal pointers mean one shared font. The last test needs a process of its
// own, because it must set fontconfig's configuration before any font is loaded.
LOGFONT Describe(const char* face, std::int32_t height, std::int32_t weight = 0, bool italic = false,
                 std::uint8_t quality = DEFAULT_QUALITY) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfQuality = quality;
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return lf;
}

// The file patterns begin with a slash and end with a dot, which pins the whole base name and
// leaves the extension open: "/LiberationSans-Bold." does not match LiberationSans-BoldItalic.ttf.
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

TEST(TextResolve, FaceNamesMapToInstalledFaces) {
  struct Case {
    const char* face;
    std::int32_t weight;
    bool italic;
    std::vector<const char*> files;  // the face file is one of these
  };
  const Case cases[] = {
      // Metric-compatible with the face asked for.
      {"Arial", 0, false, {"/LiberationSans-Regular."}},
      {"ARIAL", 400, false, {"/LiberationSans-Regular."}},
      {"Arial", 700, false, {"/LiberationSans-Bold."}},
      {"Arial", 0, true, {"/LiberationSans-Italic."}},
      {"Arial", 800, true, {"/LiberationSans-BoldItalic."}},
      {"", 0, false, {"/LiberationSans-Regular."}},
      {"", 800, false, {"/LiberationSans-Bold."}},
      // A condensed heavy display face: condensed bold whatever weight is asked.
      {"Haettenschweiler", 500, false, {"/LiberationSansNarrow-Bold.", "/DejaVuSansCondensed-Bold."}},
      {"Haettenschweiler", 700, false, {"/LiberationSansNarrow-Bold.", "/DejaVuSansCondensed-Bold."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
    const FontRef font = ResolveFont(Describe(c.face, 16, c.weight, c.italic));
    const FaceInfo info = GetFaceInfo(*font);
    bool found = false;
    for (const char* f : c.files) found = found || Contains(info.file, f);
    EXPECT_TRUE(found) << info.file;
    EXPECT_EQ(info.italic, c.italic);
    // The metrics name the face that was found, not the one asked for.
    EXPECT_EQ(GetMetrics(*font).faceName, info.family);
    // The weight is reported as requested, with 0 read as 400. Haettenschweiler at 500 therefore
    // reports 500 although its file is a bold one.
    EXPECT_EQ(GetMetrics(*font).weight, c.weight == 0 ? 400 : c.weight);
    EXPECT_EQ(GetMetrics(*font).italic, c.italic);
  }
}

TEST(TextResolve, UnknownOrMalformedNamesStillGetAFace) {
  char unterminated[32];
  std::memset(unterminated, 'x', sizeof unterminated);
  const std::string names[] = {"No Such Face At All", "\xff\xfe\x80 broken utf-8", std::string(unterminated, 32)};
  for (const std::string& name : names) {
    LOGFONT lf = Describe("", -12);
    // Copies raw bytes so that the 32-character name can fill the array with no terminator.
    // Shorter names still end properly, because strncpy in Describe padded the empty name with
    // zeros.
    std::memcpy(lf.lfFaceName, name.data(), std::min(name.size(), sizeof lf.lfFaceName));
    const FontRef font = ResolveFont(lf);
    EXPECT_FALSE(GetFaceInfo(*font).file.empty()) << name;
    EXPECT_GT(MeasureText(*font, u"12").cx, 0) << name;
  }
}

// A height of 16 gives a cell of 16, ascent plus descent. A height of -16 gives a character height
// of 16, with the internal leading added on top to make the cell.
TEST(TextResolve, PositiveHeightIsTheCellNegativeTheCharacter) {
  for (std::int32_t h : {1, 8, 13, 16, 33, 100}) {
    SCOPED_TRACE(h);
    const FontMetrics cell = GetMetrics(*ResolveFont(Describe("Arial", h)));
    EXPECT_EQ(cell.height, h);
    EXPECT_EQ(cell.ascent + cell.descent, h);
    EXPECT_GE(cell.internalLeading, 0);

    const FontMetrics character = GetMetrics(*ResolveFont(Describe("Arial", -h)));
    EXPECT_EQ(character.height - character.internalLeading, h);
    EXPECT_EQ(character.ascent + character.descent, character.height);
    // At a height of 1 the leading may round away to nothing, so a strictly taller cell is
    // expected only from 8 up.
    if (h >= 8) {
      EXPECT_GT(character.height, h);
    }

    // The character height of a cell, asked for as such, gives that cell back.
    const std::int32_t em = cell.height - cell.internalLeading;
    // Both conversions round to whole pixels, hence the tolerance of one. If a 16-pixel cell had a
    // leading of 2, asking for -14 might give back 15, 16 or 17.
    const FontMetrics again = GetMetrics(*ResolveFont(Describe("Arial", -em)));
    EXPECT_NEAR(again.height, h, 1);
  }
  EXPECT_EQ(GetMetrics(*ResolveFont(Describe("", 0))).height, kDefaultCellHeight);
}

TEST(TextResolve, ExtremeHeightsAreBounded) {
  // INT32_MIN has no positive counterpart in 32 bits, so a plain negation of the height would
  // overflow on it.
  for (std::int32_t h : {INT32_MIN, -100000, 100000, INT32_MAX}) {
    const FontMetrics m = GetMetrics(*ResolveFont(Describe("Arial", h)));
    EXPECT_GT(m.height, 0) << h;
    EXPECT_LE(m.height, 2 * kMaxCellHeight) << h;
  }
}

TEST(TextResolve, BoldAndWideFacesMeasureWider) {
  const SIZE regular = MeasureText(*ResolveFont(Describe("Arial", 20)), u"0123456789");
  const SIZE bold = MeasureText(*ResolveFont(Describe("Arial", 20, 700)), u"0123456789");
  const SIZE narrow = MeasureText(*ResolveFont(Describe("Haettenschweiler", 20, 700)), u"0123456789");
  EXPECT_EQ(regular.cy, 20);
  EXPECT_GT(regular.cx, 0);
  // Equal widths are allowed here, since a family may give its digits the same advance in regular
  // and bold. The narrow face is compared with bold at the same weight, so there the face alone
  // makes the difference.
  EXPECT_GE(bold.cx, regular.cx);
  EXPECT_LT(narrow.cx, bold.cx);
}

TEST(TextResolve, SameDescriptionSharesOneFont) {
  const LOGFONT lf = Describe("", 8, 800, false, DRAFT_QUALITY);
  const FontRef a = ResolveFont(lf);
  const FontRef b = ResolveFont(lf);
  EXPECT_EQ(a.get(), b.get());
  // Other sizes of the same face reuse the loaded file.
  const std::size_t faces = GetCacheStats().faces;
  const FontRef c = ResolveFont(Describe("", 9, 800, false, DRAFT_QUALITY));
  // The first font is still held by a, so its address cannot have been reused for the new one.
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(GetFaceInfo(*a).file, GetFaceInfo(*c).file);
  EXPECT_EQ(GetCacheStats().faces, faces);
}

// A thread that resolves one description over and over must not go on
// returning its font once another thread has pushed it out of the cache:
// both then get the one font the cache holds for it.
TEST(TextResolve, AFontEvictedByAnotherThreadIsResolvedAgain) {
  const LOGFONT lf = Describe("", 11, 800, false, DRAFT_QUALITY);
  // Holding this reference through the whole test keeps the old font alive, so a different address
  // at the end proves that a new font was made.
  const FontRef before = ResolveFont(lf);
  std::thread([] {
    // Resolves ten more distinct heights than the cache can hold. They start at 101, clear of the
    // 11 under test.
    for (std::int32_t h = 1; h <= static_cast<std::int32_t>(kMaxCachedFonts) + 10; ++h) {
      ResolveFont(Describe("", 100 + h, 0, false, DRAFT_QUALITY));
    }
  }).join();
  FontRef elsewhere;
  // The other thread must resolve first and be joined, so that the cache already holds the
  // replacement when this thread asks again.
  std::thread([&] { elsewhere = ResolveFont(lf); }).join();
  const FontRef after = ResolveFont(lf);
  EXPECT_EQ(after.get(), elsewhere.get());
  EXPECT_NE(after.get(), before.get());
  EXPECT_EQ(GetMetrics(*after).height, GetMetrics(*before).height);
}

TEST(TextResolve, CachesStayBoundedUnderManySizesAndNames) {
  std::vector<std::uint32_t> pixels(64 * 64, 0xFFFFFF);
  const SurfaceView surface{pixels.data(), 64, 64, 64};
  for (std::int32_t h = 1; h <= 700; ++h) {
    // Even heights ask for a cell and odd ones for a character, and every third is draft quality:
    // 3 becomes -3 in draft, 4 stays 4 in default quality.
    const FontRef font = ResolveFont(Describe("Arial", h % 2 == 0 ? h : -h, 0, false,
                                              h % 3 == 0 ? DRAFT_QUALITY : DEFAULT_QUALITY));
    // The offset grows with the size, so large glyphs still cross the small surface: at 700 the
    // text starts at -175, -175.
    DrawText(*font, u"80", surface, -h / 4, -h / 4, DrawOptions{});
  }
  // Each name is a new description, twice as many as the lookup cache may keep.
  for (int i = 0; i < 2 * static_cast<int>(kMaxCachedLookups); ++i) {
    ResolveFont(Describe(("Unknown Face " + std::to_string(i)).c_str(), 12));
  }
  const CacheStats stats = GetCacheStats();
  EXPECT_LE(stats.fonts, kMaxCachedFonts);
  EXPECT_LE(stats.lookups, kMaxCachedLookups);
  EXPECT_LE(stats.glyphBytes, kMaxGlyphBytes);
  // Without this, an empty glyph cache would satisfy the byte limit.
  EXPECT_GT(stats.glyphs, 0u);
}

// With no fonts installed at all, fonts still resolve; they measure nothing
// and draw nothing, and say why once.
void ResolveAndDrawWithoutFonts() {
  const std::string config = testing::TempDir() + "/no-fonts.conf";
  if (FILE* f = std::fopen(config.c_str(), "w")) {
    std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
    std::fclose(f);
  }
  // Must come before the first ResolveFont, since fontconfig reads this variable when it loads its
  // configuration.
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  std::vector<std::uint32_t> pixels(32 * 32, 0xFFFFFF);
  const SurfaceView surface{pixels.data(), 32, 32, 32};
  for (const char* face : {"Arial", "", "Haettenschweiler"}) {
    const FontRef font = ResolveFont(Describe(face, 12));
    // Runs in the death test's child process, so each kind of failure is told to the parent by its
    // own exit code.
    if (!GetFaceInfo(*font).file.empty() || GetMetrics(*font).height != 12) std::exit(2);
    if (MeasureText(*font, u"12").cx != 0) std::exit(3);
    // Opaque with a black background, so even a filled cell without glyphs would show on the white
    // surface.
    DrawText(*font, u"12", surface, 0, 0, DrawOptions{0, true, 0});
  }
  for (std::uint32_t p : pixels) {
    if (p != 0xFFFFFF) std::exit(4);
  }
  std::exit(0);
}

TEST(TextResolveDeathTest, NoInstalledFontsDrawsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, before any font is loaded
  // Both must hold: exit code 0, and the message somewhere in the child's stderr.
  EXPECT_EXIT(ResolveAndDrawWithoutFonts(), testing::ExitedWithCode(0), "no usable font face");
}

}  // namespace
}  // namespace gdi::text
