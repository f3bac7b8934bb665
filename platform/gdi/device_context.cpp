// Device contexts: creation, selection of objects, attributes, target
// device contexts for windows, and direct pixel access for the glue layers.
#include <cstring>
#include <new>
#include <optional>

#include "platform/gdi/canvas.h"
#include "platform/gdi/deferred_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/target_dc.h"

namespace gdi {
using namespace detail;

namespace {

// Each thread has its own size, so SetScreenSize changes what GetDeviceCaps reports on the calling
// thread only.
thread_local SIZE screenSize{1024, 768};

// Empty once the thread's stock objects have gone, at its end.
std::optional<DeviceContext> NewDeviceContext() {
  DeviceContext dc;
  dc.bitmapHandle = DefaultBitmapHandle();
  dc.penHandle = StockHandle(BLACK_PEN);
  dc.brushHandle = StockHandle(WHITE_BRUSH);
  dc.fontHandle = StockHandle(SYSTEM_FONT);
  const auto* bitmap = Find<BitmapObject>(dc.bitmapHandle);
  const auto* pen = Find<PenObject>(dc.penHandle);
  const auto* brush = Find<BrushObject>(dc.brushHandle);
  const auto* font = Find<FontObject>(dc.fontHandle);
  if (!bitmap || !pen || !brush || !font) return std::nullopt;
  // The bitmap is shared, while pen, brush and font are copied, so drawing needs no handle lookup
  // and goes on working after those objects are deleted.
  dc.bitmap = bitmap->bitmap;
  dc.pen = *pen;
  dc.brush = *brush;
  dc.font = *font;
  return dc;
}

// Lets go of the bitmap a memory device context holds.
void ReleaseBitmap(DeviceContext& dc) {
  // Stock bitmaps carry no selection mark, because several device contexts may hold one at once.
  // The lookup finds nothing when the bitmap was deleted while selected.
  if (auto* held = Find<BitmapObject>(dc.bitmapHandle); held && !IsStock(dc.bitmapHandle)) held->selectedIn = 0;
  dc.bitmap.reset();
  dc.bitmapHandle = 0;
}

}  // namespace

namespace detail {

namespace {
// Where device (0, 0) lies and what may be read and written: the device
// context and the bitmap's size, not its pixels.
void PlaceCanvas(const DeviceContext& dc, const Bitmap& bitmap, Canvas& canvas) {
  canvas.monochrome = bitmap.monochrome;
  canvas.origin = dc.origin;
  const RECT whole{0, 0, bitmap.width, bitmap.height};
  // Both from one local: reading the bounds back from the canvas just after
  // writing them would wait on the stores.
  const RECT bounds = dc.isTarget ? Intersect(whole, dc.targetClip) : whole;
  canvas.bounds = bounds;
  // Suppression empties only the clip. The bounds stay, so the pixels can still be read while
  // nothing may be written.
  canvas.clip = dc.suppressed ? RECT{} : bounds;
}

bool OpenCanvas(const DeviceContext& dc, Canvas& canvas, bool toRead) {
  if (!dc.bitmap) return false;
  try {
    // A reader may get a single row with stride 0 standing for the whole bitmap, so a canvas
    // opened with toRead must not be written through.
    canvas.surface = toRead ? ReadView(*dc.bitmap) : dc.bitmap->view();
  } catch (const std::bad_alloc&) {
    return false;  // deferred pixels that could not be made
  }
  PlaceCanvas(dc, *dc.bitmap, canvas);
  return true;
}
}  // namespace

bool MakeCanvas(const DeviceContext& dc, Canvas& canvas) { return OpenCanvas(dc, canvas, false); }
bool MakeSourceCanvas(const DeviceContext& dc, Canvas& canvas) { return OpenCanvas(dc, canvas, true); }

// Returns false when the caller has to draw the fill itself; true means that nothing is left to
// draw.
bool DeferSolidFill(const DeviceContext& dc, const RECT& rect, COLORREF color) {
  if (!dc.bitmap || !dc.bitmap->deferred || dc.bitmap->monochrome) return false;
  Canvas placed;
  PlaceCanvas(dc, *dc.bitmap, placed);
  // The origin is added in 64 bits, so extreme coordinates cannot overflow before they are
  // clamped. With origin (100, 30), {-10, 0, 50, 20} becomes {90, 30, 150, 50} and is then cut to
  // the clip. A suppressed target gives an empty area, which DeferFill accepts without keeping
  // anything.
  const RECT area = Intersect(ClampedRect(std::int64_t{rect.left} + placed.origin.x,
                                          std::int64_t{rect.top} + placed.origin.y,
                                          std::int64_t{rect.right} + placed.origin.x,
                                          std::int64_t{rect.bottom} + placed.origin.y),
                              placed.clip);
  return DeferFill(*dc.bitmap, area, PixelFromColor(color & 0xFFFFFFu));
}

}  // namespace detail

HDC CreateCompatibleDC(HDC dc) {
  // The given handle is only checked for being alive; none of its attributes or objects carry over
  // to the new device context.
  if (dc != 0 && !FindDC(dc)) return 0;
  std::optional<DeviceContext> made = NewDeviceContext();
  return made ? AddObject(std::move(*made)) : 0;
}

bool DeleteDC(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return false;
  // Must come before the removal: otherwise the bitmap would stay marked as selected in a dead
  // handle, and SelectObject would refuse it everywhere else.
  ReleaseBitmap(*dc);
  RemoveObject(handle);
  return true;
}

HBITMAP CreateCompatibleBitmap(HDC handle, std::int32_t width, std::int32_t height) {
  bool monochrome = false;
  if (handle != 0) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    // The kind follows the bitmap selected at this moment, not the device context itself. Handle 0
    // gives a colour bitmap.
    monochrome = dc->bitmap && dc->bitmap->monochrome;
  }
  auto bitmap = MakeBitmap(width, height, monochrome);
  return bitmap ? AddObject(BitmapObject{std::move(bitmap), 0}) : 0;
}

HBITMAP CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bitsPerPixel,
                     const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return 0;
  const bool monochrome = bitsPerPixel == 1;
  auto bitmap = MakeBitmap(width, height, monochrome);
  if (!bitmap) return 0;
  if (bits && width > 0 && height > 0) {
    const auto* bytes = static_cast<const std::uint8_t*>(bits);
    for (std::int32_t y = 0; y < height; ++y) {
      std::uint32_t* row = bitmap->pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
      if (monochrome) {
        // Rows of bits, most significant first, padded to 16 bits.
        const std::int32_t rowBytes = (width + 15) / 16 * 2;
        // For width 17 a row takes (17 + 15) / 16 * 2 = 4 bytes. Pixel x = 9 is read from byte 1,
        // shifted right by 6. A set bit becomes white, a clear one black.
        const std::uint8_t* in = bytes + static_cast<std::ptrdiff_t>(y) * rowBytes;
        for (std::int32_t x = 0; x < width; ++x) row[x] = (in[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0u;
      } else {
        std::memcpy(row, bytes + static_cast<std::ptrdiff_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
        // The top byte is cleared because pixels are compared as whole values, for example by
        // ExtFloodFill.
        for (std::int32_t x = 0; x < width; ++x) row[x] &= 0xFFFFFFu;
      }
    }
  }
  return AddObject(BitmapObject{std::move(bitmap), 0});
}

HBITMAP CreateDIBSectionFromPixels(std::int32_t width, std::int32_t height, const std::uint32_t* topDownPixels) {
  if (width <= 0 || height <= 0 || !topDownPixels) return 0;
  auto bitmap = MakeUnsetBitmap(width, height);
  if (!bitmap) return 0;
  bitmap->dibSection = true;
  // Writes every pixel of the new bitmap, so the caller must supply width * height values, rows
  // packed without padding.
  for (std::size_t i = 0; i < bitmap->pixels.size(); ++i) bitmap->pixels[i] = topDownPixels[i] & 0xFFFFFFu;
  return AddObject(BitmapObject{std::move(bitmap), 0});
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = FindDC(handle);
  Object* found = FindObject(object);
  if (!dc || !found) return 0;
  if (auto* bitmap = std::get_if<BitmapObject>(found)) {
    // A target's bitmap is fixed by CreateTargetDC and cannot be swapped; pens, brushes and fonts
    // can.
    if (dc->isTarget) return 0;
    // A bitmap that is not stock may be selected in one memory device context at a time;
    // selectedIn names the holder.
    if (!IsStock(object) && bitmap->selectedIn != 0 && bitmap->selectedIn != handle) return 0;
    const HGDIOBJ previous = dc->bitmapHandle;
    if (previous == object) return previous;
    // Clears the mark on the old bitmap before the new one is recorded, since ReleaseBitmap works
    // from dc->bitmapHandle.
    ReleaseBitmap(*dc);
    dc->bitmapHandle = object;
    dc->bitmap = bitmap->bitmap;
    if (!IsStock(object)) bitmap->selectedIn = handle;
    return previous;
  }
  if (auto* pen = std::get_if<PenObject>(found)) {
    const HGDIOBJ previous = dc->penHandle;
    dc->penHandle = object;
    dc->pen = *pen;
    return previous;
  }
  if (auto* brush = std::get_if<BrushObject>(found)) {
    const HGDIOBJ previous = dc->brushHandle;
    dc->brushHandle = object;
    dc->brush = *brush;
    return previous;
  }
  if (auto* font = std::get_if<FontObject>(found)) {
    const HGDIOBJ previous = dc->fontHandle;
    dc->fontHandle = object;
    // Keeps the last font that was really resolved, for GetDCFont to take back. Selecting A,
    // drawing, restoring an old font that is never drawn with and selecting A again leaves A in
    // this slot, so it need not be resolved anew.
    if (dc->font.resolved) dc->fontBefore = std::move(dc->font);
    dc->font = *font;
    return previous;
  }
  return 0;
}

bool DeleteObject(HGDIOBJ object) {
  Object* found = FindObject(object);
  // Device contexts must go through DeleteDC, which also releases their bitmap. A bitmap still
  // selected somewhere is not refused here: the device context has its own share of it.
  if (!found || std::holds_alternative<DeviceContext>(*found)) return false;
  RemoveObject(object);
  return true;
}

HGDIOBJ GetStockObject(int index) { return StockHandle(index); }

HGDIOBJ GetCurrentObject(HDC handle, unsigned type) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  switch (type) {
    // This is 0 for a target, which keeps no bitmap handle.
    case OBJ_BITMAP: return dc->bitmapHandle;
    case OBJ_PEN: return dc->penHandle;
    case OBJ_BRUSH: return dc->brushHandle;
    case OBJ_FONT: return dc->fontHandle;
    default: return 0;
  }
}

unsigned GetObjectType(HGDIOBJ object) {
  const Object* found = FindObject(object);
  if (!found) return 0;
  if (const auto* dc = std::get_if<DeviceContext>(found)) return dc->isTarget ? OBJ_DC : OBJ_MEMDC;
  if (std::holds_alternative<BitmapObject>(*found)) return OBJ_BITMAP;
  if (std::holds_alternative<PenObject>(*found)) return OBJ_PEN;
  if (std::holds_alternative<BrushObject>(*found)) return OBJ_BRUSH;
  // Whatever matched no test above is reported as a font, so a new kind of object needs its own
  // test before this line.
  return OBJ_FONT;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  const Object* found = FindObject(object);
  if (!found) return 0;
  // A null buffer asks for the size needed. A buffer that is too small gets nothing, not a
  // truncated record, and the result is 0.
  auto fill = [&](const auto& record) -> int {
    const int needed = static_cast<int>(sizeof(record));
    if (!buffer) return needed;
    if (size < needed) return 0;
    std::memcpy(buffer, &record, sizeof(record));
    return needed;
  };
  if (const auto* held = std::get_if<BitmapObject>(found)) {
    const Bitmap& b = *held->bitmap;
    BITMAP record;
    record.bmWidth = b.width;
    record.bmHeight = b.height;
    record.bmPlanes = 1;
    record.bmBitsPixel = b.monochrome ? 1 : 32;
    // Monochrome rows are padded to 16 bits, as CreateBitmap reads them: width 17 gives 4 bytes,
    // against 68 in colour.
    record.bmWidthBytes = b.monochrome ? (b.width + 15) / 16 * 2 : b.width * 4;
    return fill(record);
  }
  if (const auto* font = std::get_if<FontObject>(found)) return fill(font->description);
  if (const auto* pen = std::get_if<PenObject>(found)) {
    LOGPEN record;
    record.lopnStyle = static_cast<std::uint32_t>(pen->style);
    record.lopnWidth = POINT{pen->width, 0};
    record.lopnColor = pen->color;
    return fill(record);
  }
  // Brushes and device contexts have no record here and end up at this 0.
  return 0;
}

int GetDeviceCaps(HDC handle, int index) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return screenSize.cx;
    case VERTRES: return screenSize.cy;
    case BITSPIXEL: return dc->bitmap && dc->bitmap->monochrome ? 1 : 32;
    case PLANES: return 1;
    default: return 0;
  }
}

void SetScreenSize(std::int32_t width, std::int32_t height) { screenSize = SIZE{width, height}; }
SIZE GetScreenSize() { return screenSize; }

// Attributes: each setter returns the previous value, or the failure value
// for a stale handle.
COLORREF SetTextColor(HDC handle, COLORREF color) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  const COLORREF previous = dc->textColor;
  dc->textColor = color & 0xFFFFFFu;
  return previous;
}
COLORREF GetTextColor(HDC handle) {
  const DeviceContext* dc = FindDC(handle);
  return dc ? dc->textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC handle, COLORREF color) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  const COLORREF previous = dc->backColor;
  dc->backColor = color & 0xFFFFFFu;
  return previous;
}
COLORREF GetBkColor(HDC handle) {
  const DeviceContext* dc = FindDC(handle);
  return dc ? dc->backColor : CLR_INVALID;
}
int SetBkMode(HDC handle, int mode) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->backMode;
  dc->backMode = mode;
  return previous;
}
int GetBkMode(HDC handle) {
  const DeviceContext* dc = FindDC(handle);
  return dc ? dc->backMode : 0;
}
int SetStretchBltMode(HDC handle, int mode) {
  DeviceContext* dc = FindDC(handle);
  // The range test relies on the stretch modes being consecutive constants.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  const int previous = dc->stretchMode;
  dc->stretchMode = mode;
  return previous;
}
int GetStretchBltMode(HDC handle) {
  const DeviceContext* dc = FindDC(handle);
  return dc ? dc->stretchMode : 0;
}

HPEN CreatePen(int style, std::int32_t width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
  // Widths below 1 are stored as 1, which is also what GetObject then reports.
  return AddObject(PenObject{style, width < 1 ? 1 : width, color & 0xFFFFFFu});
}

HBRUSH CreateSolidBrush(COLORREF color) { return AddObject(BrushObject{false, color & 0xFFFFFFu}); }

HFONT CreateFontIndirect(const LOGFONT& description) {
  FontObject font;
  font.description = description;
  // The caller's name may fill the whole array, so its last byte is overwritten to guarantee a
  // terminator.
  font.description.lfFaceName[sizeof(font.description.lfFaceName) - 1] = '\0';
  return AddObject(std::move(font));
}

// Target device contexts.
HDC CreateTargetDC(HBITMAP target, POINT origin, const RECT& clipInTarget) {
  const auto* bitmap = Find<BitmapObject>(target);
  if (!bitmap) return 0;
  std::optional<DeviceContext> made = NewDeviceContext();
  if (!made) return 0;
  DeviceContext& dc = *made;
  dc.isTarget = true;
  // Shares the bitmap without setting selectedIn, so several targets can draw on one bitmap while
  // a memory device context has it selected. It also outlives the deletion of its handle.
  dc.bitmap = bitmap->bitmap;
  // With the real handle kept here, ReleaseBitmap in DeleteDC would clear a mark that belongs to
  // another device context.
  dc.bitmapHandle = 0;
  dc.origin = origin;
  dc.targetClip = clipInTarget;
  return AddObject(std::move(dc));
}

bool SetTargetGeometry(HDC handle, POINT origin, const RECT& clipInTarget) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !dc->isTarget) return false;
  // Origin and clip are in bitmap pixels and are stored unchecked; PlaceCanvas cuts the clip to
  // the bitmap whenever a canvas is opened, so a change applies from the next one.
  dc->origin = origin;
  dc->targetClip = clipInTarget;
  return true;
}

bool SetTargetSuppressed(HDC handle, bool suppressed) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !dc->isTarget) return false;
  dc->suppressed = suppressed;
  return true;
}

bool GetDCSurface(HDC handle, SurfaceView& surface, POINT& origin, RECT& clip) {
  const DeviceContext* dc = FindDC(handle);
  Canvas canvas;
  // Opens the canvas for writing, so a bitmap still held as fills gets real pixels. The outputs
  // are left untouched on failure, and clip is empty for a suppressed target.
  if (!dc || !MakeCanvas(*dc, canvas)) return false;
  surface = canvas.surface;
  origin = canvas.origin;
  clip = canvas.clip;
  return true;
}

const text::Font* GetDCFont(HDC handle, text::FontRef (*resolve)(const LOGFONT&)) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !resolve) return nullptr;
  FontObject& font = dc->font;
  // A font already resolved is kept for as long as it stays selected, without looking at the
  // generation again.
  if (font.resolved) return font.resolved.get();
  const std::uint64_t generation = text::FontCacheGeneration();
  FontObject& before = dc->fontBefore;
  // The previous font is reused only if the font cache has not moved on since and the descriptions
  // match byte for byte. Stray bytes after the face name can cause a mismatch, which costs one
  // more resolve and nothing else.
  if (before.resolved && before.generation == generation &&
      std::memcmp(&before.description, &font.description, sizeof font.description) == 0) {
    font.resolved = std::move(before.resolved);
  } else {
    font.resolved = resolve(font.description);
  }
  // Uses the generation read before resolving, so if the cache changes meanwhile the font counts
  // as outdated for later reuse. A null result is not remembered: the next call tries again.
  font.generation = generation;
  return font.resolved.get();
}

}  // namespace gdi
