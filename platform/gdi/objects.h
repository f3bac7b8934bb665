#pragma once
// The drawing objects that handles name, and the per-thread table that maps
// handle values to them. Internal to the drawing layer.
#include <cstdint>
#include <memory>
#include <variant>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/text/text_engine.h"
#include "platform/gdi/types.h"

namespace gdi::detail {

struct PenObject {
  int style = PS_SOLID;
  std::int32_t width = 1;
  COLORREF color = 0;
};

struct BrushObject {
  bool hollow = false;
  COLORREF color = 0;
};

// A font keeps its description. A device context holds a copy of the font
// selected into it, as it does of its pen and brush, and the text layer
// resolves that copy to a face on first use: selecting and deleting a font
// for every short run then shares no ownership between the two. The font in
// the handle table is never resolved.
struct FontObject {
  LOGFONT description{};
  text::FontRef resolved;
  std::uint64_t generation = 0;  // the font cache's, read before resolving
};

// A bitmap handle owns its pixels jointly with the device context it is
// selected into, so deleting either first frees nothing the other still uses.
struct BitmapObject {
  std::shared_ptr<Bitmap> bitmap;
  HDC selectedIn = 0;  // the memory device context holding it, 0 when none
};

struct DeviceContext {
  bool isTarget = false;  // draws onto part of another bitmap (a window)

  // The surface drawn on: the selected bitmap, or the target's bitmap.
  std::shared_ptr<Bitmap> bitmap;
  HBITMAP bitmapHandle = 0;  // memory device contexts only
  POINT origin{};            // device (0, 0) in the bitmap
  RECT targetClip{};         // in bitmap pixels, target device contexts only
  bool suppressed = false;   // drawing discarded (window update lock)

  HPEN penHandle = 0;
  PenObject pen{};
  HBRUSH brushHandle = 0;
  BrushObject brush{};
  HFONT fontHandle = 0;
  FontObject font;
  // The last resolved font this context let go of. Text drawn in a font
  // made, selected, used and deselected for each short run then takes the
  // resolution back from here: a move, with no lookup and no reference
  // counted.
  FontObject fontBefore;

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backColor = RGB(255, 255, 255);
  int backMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  POINT position{};
};

using Object = std::variant<DeviceContext, BitmapObject, FontObject, PenObject, BrushObject>;

// Stock objects have fixed handle values, the same on every thread; they
// are never deleted.
HGDIOBJ StockHandle(int index);
HBITMAP DefaultBitmapHandle();  // the 1 x 1 monochrome bitmap of a new memory DC
bool IsStock(HGDIOBJ handle);

// A new handle for the object; 0 when the values of this run are used up.
HGDIOBJ AddObject(Object object);
// The object a handle names on this thread, null for a stale or foreign
// handle. Pointers stay valid until that handle is removed.
Object* FindObject(HGDIOBJ handle);
void RemoveObject(HGDIOBJ handle);

template <typename T>
T* Find(HGDIOBJ handle) {
  Object* object = FindObject(handle);
  return object ? std::get_if<T>(object) : nullptr;
}
inline DeviceContext* FindDC(HDC dc) { return Find<DeviceContext>(dc); }

}  // namespace gdi::detail
