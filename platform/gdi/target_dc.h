#pragma once
// What the windowing layer, the picture loader and the text output need from
// the drawing layer beyond the Windows calls: device contexts that draw onto
// part of another bitmap (a window on the screen bitmap), direct access to a
// device context's pixels, and bitmaps made from decoded pixels.
#include <cstdint>

#include "platform/gdi/surface.h"
#include "platform/gdi/text/text_engine.h"
#include "platform/gdi/types.h"

namespace gdi {

// A device context whose device point (0, 0) is `origin` in the target
// bitmap, and whose drawing stays inside `clipInTarget` (bitmap pixels). The
// device context shares the bitmap's pixels: deleting the bitmap handle
// leaves them alive until the device context is deleted. 0 when the bitmap
// handle is stale.
HDC CreateTargetDC(HBITMAP target, POINT origin, const RECT& clipInTarget);
bool SetTargetGeometry(HDC dc, POINT origin, const RECT& clipInTarget);
// While suppressed, drawing into the device context is discarded; reading
// from it (as a copy's source, GetPixel) still works.
bool SetTargetSuppressed(HDC dc, bool suppressed);

// The pixels a device context draws on, where its device (0, 0) lies in
// them, and the rectangle of them it may write (empty while suppressed).
// False for a stale handle.
bool GetDCSurface(HDC dc, SurfaceView& surface, POINT& origin, RECT& clip);

// The font selected into a device context, resolved through the text engine
// on first use after it was selected (the device context keeps the result
// until another font is selected; the pointer is valid until then).
// `resolve` is the engine's resolver, passed in so that the drawing layer
// needs no text code. Null for a stale handle.
const text::Font* GetDCFont(HDC dc, text::FontRef (*resolve)(const LOGFONT&));

// A 32-bit colour bitmap holding a copy of width x height top-down
// 0x00RRGGBB pixels (the high byte is ignored). 0 when the size is above the
// bitmap cap or not positive.
HBITMAP CreateDIBSectionFromPixels(std::int32_t width, std::int32_t height, const std::uint32_t* topDownPixels);

// The size GetDeviceCaps reports for the screen; the windowing layer sets it.
void SetScreenSize(std::int32_t width, std::int32_t height);
SIZE GetScreenSize();

}  // namespace gdi
