#pragma once
// Bitmaps whose pixels are made only once something other than a solid fill
// draws on them or reads more than one colour from them. Every window keeps
// its pixels this way: a form under a control that covers it, or a hidden
// work surface that is only ever cleared, then holds a colour and a few
// rectangles instead of megabytes. What reads them sees the same pixels
// either way.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/bitmap.h"

namespace gdi {

// A colour bitmap all `pixel`, its pixels not made yet. Null for a negative
// size or one above the caps.
std::shared_ptr<Bitmap> MakeDeferredBitmap(std::int32_t width, std::int32_t height, std::uint32_t pixel);

// Keeps a solid fill of `area` (bitmap pixels; what lies outside the bitmap
// is cut off) instead of drawing it, while the bitmap's pixels are not made.
// False when the caller must draw it: the pixels are made, or too many
// rectangles are kept already.
bool DeferFill(Bitmap& bitmap, const RECT& area, std::uint32_t pixel);

// The pixels for reading only. While the bitmap is one colour not yet made,
// that is a single row read for every row (a stride of 0), and nothing is
// made. The view lasts until the bitmap is next drawn on or resized.
SurfaceView ReadDeferredView(Bitmap& bitmap);
// Made pixels, the usual case, are viewed inline: a view handed back from
// another file comes through memory, and the copy that reads it waits.
inline SurfaceView ReadView(Bitmap& bitmap) { return bitmap.deferred ? ReadDeferredView(bitmap) : bitmap.view(); }

// A new size that keeps the top-left pixels and gives the new area `fresh`.
// A size above the caps leaves the bitmap as it is.
void ResizeKeepingTopLeft(Bitmap& bitmap, std::int32_t width, std::int32_t height, std::uint32_t fresh);

// Copies `area` (inside the bitmap) to `to`, whose rows lie `toStride`
// pixels apart, without making the pixels.
void CopyPixels(const Bitmap& bitmap, const RECT& area, std::uint32_t* to, std::ptrdiff_t toStride);

}  // namespace gdi
