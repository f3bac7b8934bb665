#pragma once
// Installed faces: which file fontconfig picks for a face name, weight and
// slant (through a small substitution table for the faces the controls name),
// and the FreeType face loaded once per file. All calls need EngineMutex().
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi::text {

// One loaded face; lives as long as the process, so fonts may point at it.
struct FaceEntry {
  FT_Face face = nullptr;
  std::uint32_t id = 0;  // small and unique: part of the glyph cache key
  std::string file;
  std::int32_t index = 0;
  std::string family;
  std::int32_t weight = 400;  // 100 to 900 scale
  bool italic = false;

  // Design metrics in font units.
  std::int32_t unitsPerEm = 2048;
  std::int32_t cellAscent = 0;   // the face's ascent for the text cell
  std::int32_t cellDescent = 0;  // positive, below the baseline
  std::int32_t averageWidth = 0;
  std::int32_t maxAdvance = 0;
  std::int32_t underlinePosition = 0;  // centre of the line, negative below the baseline
  std::int32_t underlineThickness = 0;
  std::int32_t strikeoutPosition = 0;  // top of the line above the baseline
  std::int32_t strikeoutThickness = 0;

  // The size FreeType currently has set on the face, in 1/64 pixel.
  std::int64_t activeSize = -1;
};

// The face for a name, weight (1 to 1000) and slant; cached. An empty name
// means the default family. Returns null only when no face at all can be
// loaded.
FaceEntry* LookupFace(std::string_view name, std::int32_t weight, bool italic);

std::size_t CachedLookupCount();
std::size_t LoadedFaceCount();

}  // namespace gdi::text
