#pragma once
// Small memory device contexts with known pixels, for the drawing tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi::testing {

// A memory device context holding its own bitmap; colour unless mono.
struct MemDC {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ previous = 0;
  std::int32_t width = 0, height = 0;

  MemDC(std::int32_t w, std::int32_t h, COLORREF fill = RGB(255, 255, 255), bool mono = false) : width(w), height(h) {
    dc = CreateCompatibleDC(0);
    bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateBitmap(w, h, 1, 32, nullptr);
    previous = SelectObject(dc, bitmap);
    Fill(fill);
  }
  ~MemDC() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  MemDC(const MemDC&) = delete;
  MemDC& operator=(const MemDC&) = delete;

  void Fill(COLORREF color) {
    for (std::int32_t y = 0; y < height; ++y)
      for (std::int32_t x = 0; x < width; ++x) SetPixel(dc, x, y, color);
  }
  COLORREF At(std::int32_t x, std::int32_t y) const { return GetPixel(dc, x, y); }

  // Rows of characters, one per pixel, through a legend of colours.
  std::vector<std::string> Picture(char (*legend)(COLORREF)) const {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < height; ++y) {
      std::string row;
      for (std::int32_t x = 0; x < width; ++x) row += legend(At(x, y));
      rows.push_back(row);
    }
    return rows;
  }
  // Paints rows of characters: '#' black, '.' white, other letters by `legend`.
  void Paint(const std::vector<std::string>& rows, COLORREF (*legend)(char)) {
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (std::size_t x = 0; x < rows[y].size(); ++x)
        SetPixel(dc, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), legend(rows[y][x]));
  }
};

// '#' black, '.' white, 'r' red, 'g' green, 'b' blue, '?' anything else.
inline char BasicLegend(COLORREF c) {
  switch (c) {
    case RGB(0, 0, 0): return '#';
    case RGB(255, 255, 255): return '.';
    case RGB(255, 0, 0): return 'r';
    case RGB(0, 255, 0): return 'g';
    case RGB(0, 0, 255): return 'b';
    default: return '?';
  }
}
inline COLORREF BasicColor(char c) {
  switch (c) {
    case '#': return RGB(0, 0, 0);
    case 'r': return RGB(255, 0, 0);
    case 'g': return RGB(0, 255, 0);
    case 'b': return RGB(0, 0, 255);
    default: return RGB(255, 255, 255);
  }
}

}  // namespace gdi::testing
