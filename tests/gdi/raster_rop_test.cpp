// Ternary raster operations on one-pixel fixtures: every named code over
// source, destination and brush pattern pixels, and the general formula
// against each code's truth table.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/surface.h"

namespace gdi {
namespace {

using testing::MemDC;

constexpr COLORREF kSource = RGB(0xF0, 0x0F, 0xAA);
constexpr COLORREF kDest = RGB(0xCC, 0x33, 0x55);
constexpr COLORREF kPattern = RGB(0x96, 0x69, 0x0F);

struct RopCase {
  const char* name;
  std::uint32_t rop;
  std::uint32_t (*expected)(std::uint32_t p, std::uint32_t s, std::uint32_t d);
};

const RopCase kCases[] = {
    {"SRCCOPY", SRCCOPY, [](std::uint32_t, std::uint32_t s, std::uint32_t) { return s; }},
    {"SRCPAINT", SRCPAINT, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s | d; }},
    {"SRCAND", SRCAND, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](std::uint32_t, std::uint32_t s, std::uint32_t) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](std::uint32_t p, std::uint32_t s, std::uint32_t) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](std::uint32_t p, std::uint32_t, std::uint32_t) { return p; }},
    {"PATPAINT", PATPAINT, [](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](std::uint32_t p, std::uint32_t, std::uint32_t d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](std::uint32_t, std::uint32_t, std::uint32_t d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0u; }},
    {"WHITENESS", WHITENESS, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
    // Codes without a name: D and not P (0x0A), P xor S xor D (0x96), S or not D (0xDD).
    {"0x0A", 0x000A0329, [](std::uint32_t p, std::uint32_t, std::uint32_t d) { return ~p & d; }},
    {"0x96", 0x00960169, [](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return p ^ s ^ d; }},
    {"0xDD", 0x00DD0228, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s | ~d; }},
};

TEST(RasterRop, NamedCodesOnPixels) {
  MemDC source(1, 1, kSource);
  for (const RopCase& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const bool stretch : {false, true}) {
      MemDC dest(1, 1, kDest);
      const HBRUSH brush = CreateSolidBrush(kPattern);
      SelectObject(dest.dc, brush);
      if (stretch) {
        ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, 1, 1, c.rop));
      } else {
        ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
      }
      const std::uint32_t want =
          c.expected(PixelFromColor(kPattern), PixelFromColor(kSource), PixelFromColor(kDest)) & 0xFFFFFF;
      EXPECT_EQ(dest.At(0, 0), ColorFromPixel(want));
      SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
      DeleteObject(brush);
    }
  }
}

// Every code, through a row wide enough to take the row kernels' paths,
// against its truth table bit by bit.
TEST(RasterRop, AllCodesFollowTheirTruthTable) {
  const std::uint32_t p = 0xF0F0F0, s = 0xCCCCCC, d = 0xAAAAAA;  // every (P, S, D) combination per nibble
  for (unsigned code = 0; code < 256; ++code) {
    std::uint32_t dest[3] = {d, d, d};
    const std::uint32_t source[3] = {s, s, s};
    detail::RopRow(static_cast<std::uint8_t>(code), dest, source, p, 3);
    // Bit i of each byte is minterm (P, S, D) = bits of i, so the byte is the code.
    EXPECT_EQ(dest[2], code | (code << 8) | (code << 16)) << "code " << code;
  }
}

// A block of rows: the vector body and its tail, every row reached through
// its own stride, the source read upwards, nothing outside the block touched;
// runs of black and white in the source (which leave the destination as it is
// for some codes) mixed with other pixels.
TEST(RasterRop, BlocksOfRowsFollowTheirStrides) {
  constexpr std::int32_t kRows = 3, kDestStride = 23, kSourceStride = 21;
  std::vector<std::uint32_t> source(kSourceStride * kRows);
  for (std::size_t i = 0; i < source.size(); ++i) {
    source[i] = i % 13 < 5 ? 0u : (i % 17 < 6 ? 0xFFFFFFu : static_cast<std::uint32_t>(i * 0x0A0B0Cu) & 0xFFFFFFu);
  }
  const std::uint32_t* lastRow = source.data() + (kRows - 1) * kSourceStride;
  // Widths of eight-, four- and one-pixel steps in every mix.
  for (const std::int32_t count : {21, 19, 16, 13, 9, 8, 7, 3}) {
    for (const unsigned code : {0xCCu, 0xEEu, 0x88u, 0x66u, 0x33u, 0xF0u, 0x55u, 0xB8u}) {
      std::vector<std::uint32_t> dest(kDestStride * kRows);
      for (std::size_t i = 0; i < dest.size(); ++i) dest[i] = static_cast<std::uint32_t>(i * 0x010203u) & 0xFFFFFFu;
      const std::vector<std::uint32_t> before = dest;
      detail::RopRows(static_cast<std::uint8_t>(code), dest.data(), kDestStride, lastRow, -kSourceStride, 0x123456u,
                      count, kRows);
      for (std::int32_t r = 0; r < kRows; ++r) {
        for (std::int32_t i = 0; i < kDestStride; ++i) {
          const std::size_t at = static_cast<std::size_t>(r * kDestStride + i);
          const std::uint32_t want =
              i < count ? detail::ApplyRop(static_cast<std::uint8_t>(code), 0x123456u,
                                           lastRow[-r * kSourceStride + i], before[at])
                        : before[at];
          EXPECT_EQ(dest[at], want) << "width " << count << " code " << code << " row " << r << " pixel " << i;
        }
      }
    }
  }
}

// Source pixels that leave the destination as it is (black for OR and XOR,
// white for AND) leave it so, in blocks of unit size and in large ones
// alike, whatever the mix of such pixels in a step.
TEST(RasterRop, NeutralSourcePixelsLeaveTheDestinationWhole) {
  struct Case {
    unsigned code;
    std::uint32_t neutral;
  };
  for (const Case c : {Case{0xEE, 0u}, Case{0x88, 0xFFFFFFu}, Case{0x66, 0u}}) {
    for (const auto& [count, rows] : {std::pair{8, 3}, {13, 15}, {31, 31}, {300, 2}, {9, 70}}) {
      const std::int32_t stride = count + 5;
      std::vector<std::uint32_t> source(static_cast<std::size_t>(stride * rows)), dest(source.size());
      std::uint32_t seed = 5;
      for (std::size_t i = 0; i < source.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        source[i] = seed % 3 == 0 ? (seed >> 8) & 0xFFFFFFu : c.neutral;
        dest[i] = (seed ^ 0xA5A5A5u) & 0xFFFFFFu;
      }
      const std::vector<std::uint32_t> before = dest;
      detail::RopRows(static_cast<std::uint8_t>(c.code), dest.data(), stride, source.data(), stride, 0, count, rows);
      for (std::size_t i = 0; i < dest.size(); ++i) {
        const bool inBlock = static_cast<std::int32_t>(i % static_cast<std::size_t>(stride)) < count;
        const std::uint32_t want =
            inBlock ? detail::ApplyRop(static_cast<std::uint8_t>(c.code), 0, source[i], before[i]) : before[i];
        ASSERT_EQ(dest[i], want) << "code " << c.code << " width " << count << " rows " << rows << " at " << i;
      }
    }
  }
}

TEST(RasterRop, PatBltUsesTheBrushAndRefusesSourceCodes) {
  MemDC dest(3, 1, kDest);
  const HBRUSH brush = CreateSolidBrush(kPattern);
  SelectObject(dest.dc, brush);
  EXPECT_TRUE(PatBlt(dest.dc, 1, 0, 5, 1, PATINVERT));
  EXPECT_EQ(dest.At(0, 0), kDest);
  EXPECT_EQ(dest.At(1, 0), ColorFromPixel(PixelFromColor(kPattern) ^ PixelFromColor(kDest)));
  EXPECT_FALSE(PatBlt(dest.dc, 0, 0, 1, 1, SRCCOPY));
  // BitBlt with a code that takes no source needs no source DC.
  EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, 0, 0, 0, BLACKNESS));
  EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 0));
  SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

}  // namespace
}  // namespace gdi
