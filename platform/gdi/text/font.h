#pragma once
// The resolved font record behind FontRef: a face, the size it is drawn at,
// the rendering mode and the cell metrics, all fixed at resolution.
#include <cstdint>

#include "platform/gdi/text/face_catalog.h"
#include "platform/gdi/text/text_engine.h"

namespace gdi::text {

// A horizontal band relative to the top of the text cell.
struct Band {
  std::int32_t top = 0;
  std::int32_t height = 0;
};

struct Font {
  FaceEntry* face = nullptr;  // null: no face could be loaded; draws nothing
  std::int64_t size = 0;      // em size in 1/64 pixel
  bool monochrome = false;
  bool underline = false;
  bool strikeout = false;
  FontMetrics metrics;
  Band underlineBand;
  Band strikeoutBand;
};

}  // namespace gdi::text
