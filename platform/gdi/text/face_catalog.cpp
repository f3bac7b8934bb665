/*
 * Turns a requested font name, weight and italic flag into a loaded FreeType face. A request first
 * goes to a cache of earlier answers; on a miss fontconfig picks a font file, and FreeType opens
 * it unless that file and index are already loaded. The configuration, the library, the faces and
 * the cached answers live in one function-local static built on first use. Nothing here takes a
 * lock, so callers must hold the engine lock. Faces stay loaded until that static is destroyed,
 * which keeps the returned pointers valid until then.
 */
#include "platform/gdi/text/face_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>

#include FT_TRUETYPE_TABLES_H

#include "platform/gdi/text/lru_cache.h"
#include "platform/ole/string.h"
#include "platform/gdi/text/text_engine.h"

namespace gdi::text {
namespace {

// Faces the controls name that are not installed here, and the installed
// faces with the same metrics or the same character, in order of preference.
// A minimum weight keeps a display face heavy whatever weight is asked.
struct Substitute {
  std::string_view name;  // lower case
  std::array<std::string_view, 2> families;
  std::int32_t minimumWeight;
};
constexpr Substitute kSubstitutes[] = {
    {"", {kDefaultFamily, "DejaVu Sans"}, 0},
    {"arial", {"Liberation Sans", "Arimo"}, 0},
    {"ms sans serif", {"Liberation Sans", "DejaVu Sans"}, 0},
    {"times new roman", {"Liberation Serif", "Tinos"}, 0},
    {"courier new", {"Liberation Mono", "Cousine"}, 0},
    {"haettenschweiler", {"Liberation Sans Narrow", "DejaVu Sans Condensed"}, 700},
};

// Compares exactly, so the caller must pass a name that is already lower case.
const Substitute* FindSubstitute(std::string_view lowerName) {
  for (const Substitute& s : kSubstitutes) {
    if (s.name == lowerName) return &s;
  }
  return nullptr;
}

// fontconfig takes UTF-8; a name that is not is passed with '?' for the bad bytes.
std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
    // stray continuation byte.
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    bool ok = length != 0 && i + length <= s.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    }
    if (ok) {
      out.append(s.substr(i, length));
      i += length;
    } else {
      out.push_back('?');
      // Only one byte is skipped, so the bytes after a bad one are examined afresh: "Caf" followed
      // by a lone 0xE9 becomes "Caf?".
      ++i;
    }
  }
  return out;
}

struct LookupKey {
  std::string name;
  std::int32_t weight;
  bool italic;
  friend bool operator==(const LookupKey&, const LookupKey&) = default;
};
struct LookupKeyHash {
  std::size_t operator()(const LookupKey& k) const {
    // The shift leaves bit 0 free for the italic flag: weight 700 contributes 1400, or 1401 with
    // italic.
    return std::hash<std::string>{}(k.name) ^ (static_cast<std::size_t>(k.weight) << 1) ^
           static_cast<std::size_t>(k.italic);
  }
};

struct Catalog {
  FcConfig* config = nullptr;
  FT_Library library = nullptr;
  bool reportedFailure = false;
  // A face file is loaded once and kept: the set is bounded by what is installed.
  std::unordered_map<std::string, std::unique_ptr<FaceEntry>> faces;
  // Holds borrowed pointers into faces, or null for a request that found nothing. Dropping a
  // lookup does not unload its face.
  LruCache<LookupKey, FaceEntry*, LookupKeyHash> lookups{kMaxCachedLookups};

  Catalog() {
    config = FcInitLoadConfigAndFonts();
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  // The destructor releases raw handles, so a copy would release them twice.
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;
  ~Catalog() {
    // Faces go before the library, because FT_Done_FreeType also frees the faces still open and
    // their handles would then dangle.
    for (auto& [key, entry] : faces) FT_Done_Face(entry->face);
    if (library != nullptr) FT_Done_FreeType(library);
    if (config != nullptr) FcConfigDestroy(config);
  }
};

Catalog& TheCatalog() {
  static Catalog catalog;
  return catalog;
}

// All values are in font units. The face's general header values are set first, the OS/2 table
// overrides them where it has usable ones, and the last steps replace results that are not
// positive.
void ReadDesignMetrics(FaceEntry& entry) {
  FT_Face face = entry.face;
  entry.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  entry.cellAscent = face->ascender;
  // FreeType gives the descender as negative below the baseline; the cell descent is kept as a
  // positive distance.
  entry.cellDescent = -face->descender;
  entry.maxAdvance = face->max_advance_width;
  entry.averageWidth = face->max_advance_width / 2;
  entry.underlinePosition = face->underline_position;
  entry.underlineThickness = face->underline_thickness;
  entry.strikeoutPosition = entry.cellAscent / 3;
  entry.strikeoutThickness = face->underline_thickness;
  // The cell of a TrueType face is the Windows ascent and descent of its OS/2 table.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType sets version 0xFFFF when the font has no OS/2 table.
  if (os2 != nullptr && os2->version != 0xFFFF) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      entry.cellAscent = os2->usWinAscent;
      entry.cellDescent = os2->usWinDescent;
    }
    if (os2->xAvgCharWidth > 0) entry.averageWidth = os2->xAvgCharWidth;
    if (os2->yStrikeoutSize > 0) {
      entry.strikeoutPosition = os2->yStrikeoutPosition;
      entry.strikeoutThickness = os2->yStrikeoutSize;
    }
  }
  if (entry.cellAscent + entry.cellDescent <= 0) {
    // Splits the em four to one without losing a unit to rounding: 2048 gives 1638 and 410.
    entry.cellAscent = entry.unitsPerEm * 4 / 5;
    entry.cellDescent = entry.unitsPerEm - entry.cellAscent;
  }
  if (entry.underlineThickness <= 0) entry.underlineThickness = entry.unitsPerEm / 20;
  // Must follow the underline fallback, whose result it borrows.
  if (entry.strikeoutThickness <= 0) entry.strikeoutThickness = entry.underlineThickness;
}

// The FreeType face of a matched file, loaded on first use; null when it cannot be.
FaceEntry* LoadFace(Catalog& catalog, FcPattern* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return nullptr;
  int index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // The file string belongs to the pattern, which Match destroys after this call, so it is copied.
  const std::string path(reinterpret_cast<const char*>(file));
  // One collection file can hold several faces, so the index is part of the key.
  const std::string key = path + '\n' + std::to_string(index);
  if (auto it = catalog.faces.find(key); it != catalog.faces.end()) return it->second.get();

  FT_Face face = nullptr;
  if (FT_New_Face(catalog.library, path.c_str(), index, &face) != 0) return nullptr;
  // Asking fontconfig for a scalable font is a preference, not a filter, so a bitmap-only face can
  // still arrive here.
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto entry = std::make_unique<FaceEntry>();
  entry->face = face;
  // Ids start at 1 and stay unique because faces are never removed from the map.
  entry->id = static_cast<std::uint32_t>(catalog.faces.size() + 1);
  entry->file = path;
  entry->index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
    entry->family = reinterpret_cast<const char*>(family);
  } else if (face->family_name != nullptr) {
    entry->family = face->family_name;
  }
  int fcWeight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &fcWeight);
  // Converts fontconfig's scale to the 100 to 900 one used by callers: bold is 200 there and 700
  // here.
  entry->weight = FcWeightToOpenType(fcWeight);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  entry->italic = slant != FC_SLANT_ROMAN;
  ReadDesignMetrics(*entry);
  FaceEntry* raw = entry.get();
  // The map owns the entry through a pointer, so its address survives rehashing.
  catalog.faces.emplace(key, std::move(entry));
  return raw;
}

// Null when fontconfig or FreeType failed to start, nothing matched, or the matched file could not
// be loaded. Fontconfig returns the nearest font, so an uninstalled family normally still yields
// some face.
FaceEntry* Match(Catalog& catalog, const std::string& lowerName, std::string_view name,
                 std::int32_t weight, bool italic) {
  if (catalog.config == nullptr || catalog.library == nullptr) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  if (const Substitute* s = FindSubstitute(lowerName)) {
    for (std::string_view family : s->families) {
      const std::string f(family);
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
    }
    // With a minimum of 700, a request for 400 becomes 700 while 900 stays 900.
    weight = std::max(weight, s->minimumWeight);
  } else {
    const std::string f = ValidUtf8(name);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitution steps must run before FcFontMatch, which expects a pattern completed by the
  // configuration's rules and the defaults.
  FcConfigSubstitute(catalog.config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(catalog.config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  FaceEntry* entry = LoadFace(catalog, match);
  FcPatternDestroy(match);
  return entry;
}

}  // namespace

FaceEntry* LookupFace(std::string_view name, std::int32_t weight, bool italic) {
  Catalog& catalog = TheCatalog();
  LookupKey key{ole::AsciiLower(name), weight, italic};
  // Find's result tells whether the request is known; the stored face may itself be null, so a
  // failed search is not repeated while it stays cached.
  if (FaceEntry** found = catalog.lookups.Find(key)) return *found;
  FaceEntry* entry = Match(catalog, key.name, name, weight, italic);
  // A face that matched but cannot be loaded falls back to the default family.
  if (entry == nullptr && !key.name.empty()) entry = Match(catalog, std::string(), {}, weight, italic);
  if (entry == nullptr && !catalog.reportedFailure) {
    catalog.reportedFailure = true;
    std::fprintf(stderr, "text: no usable font face was found; text will not be drawn\n");
  }
  // The key is moved only here, after its name has served both searches.
  return catalog.lookups.Insert(std::move(key), entry);
}

std::size_t CachedLookupCount() { return TheCatalog().lookups.size(); }
std::size_t LoadedFaceCount() { return TheCatalog().faces.size(); }

}  // namespace gdi::text
