/*
 * Measures and draws short texts from a table of bit rows, one byte per row. Both public functions
 * look up each character, narrow it to the columns it uses and advance by the same rule, so a
 * caller can measure first and place the drawing from the result. A change to the spacing has to
 * be made in both.
 */
#include "unitmap/design/glyphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace marvessa::design {
namespace {

constexpr int kRows = 7;
constexpr int kCols = 5;
using Glyph = std::array<std::uint8_t, kRows>;  // bit 4 is the leftmost column

// '0' to '9', then ':'.
constexpr std::array<Glyph, 11> kGlyphs = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00},
}};

// An empty result marks a character outside the font; callers skip it without adding a gap.
std::optional<Glyph> Find(char c) {
  if (c >= '0' && c <= '9') return kGlyphs[static_cast<std::size_t>(c - '0')];
  if (c == ':') return kGlyphs[10];
  return std::nullopt;
}

bool Lit(const Glyph& glyph, int row, int col) {
  return ((glyph[static_cast<std::size_t>(row)] >> (kCols - 1 - col)) & 1u) != 0;
}

// First and one-past-last column the glyph uses.
std::pair<int, int> UsedColumns(const Glyph& glyph) {
  // Starts with an inverted range, so a glyph without lit pixels ends as {0, 0}, of width 0. The
  // '1' lights columns 1 to 3 and gives {1, 4}; the colon gives {2, 3}.
  int first = kCols;
  int last = 0;
  for (int col = 0; col < kCols; ++col)
    for (int row = 0; row < kRows; ++row)
      if (Lit(glyph, row, col)) {
        first = std::min(first, col);
        last = std::max(last, col + 1);
      }
  return first < last ? std::pair{first, last} : std::pair{0, 0};
}

}  // namespace

int GlyphTextWidth(std::string_view text, int scale) {
  int width = 0;
  for (char c : text) {
    const auto glyph = Find(c);
    if (!glyph) continue;
    const auto [first, last] = UsedColumns(*glyph);
    // The gap stays one pixel at every scale. "1:1" at scale 2 measures 6 + 1 + 2 + 1 + 6 = 16.
    if (width > 0) width += 1;
    width += (last - first) * scale;
  }
  return width;
}

void DrawGlyphText(Image& image, int x, int y, std::string_view text, int scale, Rgb colour) {
  bool firstGlyph = true;
  for (char c : text) {
    const auto glyph = Find(c);
    if (!glyph) continue;
    if (!firstGlyph) x += 1;
    firstGlyph = false;
    const auto [first, last] = UsedColumns(*glyph);
    // Subtracting first below moves the glyph's leftmost used column onto x, so the unused columns
    // leave no hole.
    for (int row = 0; row < kRows; ++row)
      for (int col = first; col < last; ++col)
        if (Lit(*glyph, row, col)) FillRect(image, x + (col - first) * scale, y + row * scale, scale, scale, colour);
    x += (last - first) * scale;
  }
}

}  // namespace marvessa::design
