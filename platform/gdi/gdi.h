#pragma once
// The drawing services under their Windows names: device contexts, bitmaps,
// pens, brushes and fonts, copies with raster operations, stretching,
// parallelogram copies, blending and the drawing primitives. Each is a thin
// entry point over the handle table and the raster kernels.
//
// Handles are per thread and never reused. A stale handle makes a call fail
// harmlessly (0, false or CLR_INVALID). Deleting an object that is still
// selected into a device context succeeds at once: the handle goes stale, and
// the device context keeps using the object until it selects another or is
// deleted. Deleting a handle twice, or a stock object, does nothing.
#include <cstdint>

#include "platform/gdi/types.h"

namespace gdi {

// Device contexts and bitmaps.
HDC CreateCompatibleDC(HDC dc);  // 0: compatible with the screen
bool DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, std::int32_t width, std::int32_t height);
HBITMAP CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bitsPerPixel,
                     const void* bits);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
HGDIOBJ GetCurrentObject(HDC dc, unsigned type);
unsigned GetObjectType(HGDIOBJ object);
// BITMAP for a bitmap (bmBits is always null), LOGFONT for a font, LOGPEN
// for a pen. With a null buffer returns the size needed; 0 on failure or
// when size is too small.
int GetObject(HGDIOBJ object, int size, void* buffer);
int GetDeviceCaps(HDC dc, int index);

// Attributes.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Copies. BitBlt takes sizes of 0 or more; StretchBlt mirrors along an axis
// whose size is negative (see blit.cpp for the exact rules).
bool BitBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC source,
            std::int32_t sourceX, std::int32_t sourceY, std::uint32_t rop);
bool StretchBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC source,
                std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                std::uint32_t rop);
bool PatBlt(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t rop);
// points: where the source's upper-left, upper-right and lower-left corners land.
bool PlgBlt(HDC dest, const POINT points[3], HDC source, std::int32_t sourceX, std::int32_t sourceY,
            std::int32_t width, std::int32_t height, HBITMAP mask, std::int32_t maskX, std::int32_t maskY);
bool AlphaBlend(HDC dest, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC source,
                std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                BLENDFUNCTION blend);

// Pens, brushes, fonts.
HPEN CreatePen(int style, std::int32_t width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT& description);
inline HFONT CreateFontIndirectA(const LOGFONT* description) {
  return description ? CreateFontIndirect(*description) : 0;
}

// Primitives.
COLORREF SetPixel(HDC dc, std::int32_t x, std::int32_t y, COLORREF color);
COLORREF GetPixel(HDC dc, std::int32_t x, std::int32_t y);
bool MoveToEx(HDC dc, std::int32_t x, std::int32_t y, POINT* previous);
bool LineTo(HDC dc, std::int32_t x, std::int32_t y);
bool Rectangle(HDC dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
bool Ellipse(HDC dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
bool Arc(HDC dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t startX,
         std::int32_t startY, std::int32_t endX, std::int32_t endY);
int FillRect(HDC dc, const RECT& rect, HBRUSH brush);
bool ExtFloodFill(HDC dc, std::int32_t x, std::int32_t y, COLORREF color, unsigned type);

// Picture files: a BMP file as a 32-bit DIB section of its own size and
// colours (LR_LOADFROMFILE, no instance, sizes 0); 0 on failure. The name
// is in the ANSI code page.
HANDLE LoadImageA(HANDLE instance, const char* name, unsigned type, std::int32_t width, std::int32_t height,
                  unsigned flags);

// Text in the device context's font, text colour, background colour and
// mode; the text is in the ANSI code page, `length` bytes of it.
bool TextOutA(HDC dc, std::int32_t x, std::int32_t y, const char* text, std::int32_t length);
bool GetTextExtentPoint32A(HDC dc, const char* text, std::int32_t length, SIZE* size);

// Rectangles (user32 in Windows; plain geometry here).
bool IntersectRect(RECT* result, const RECT* a, const RECT* b);
bool IsRectEmpty(const RECT* rect);

}  // namespace gdi
