#include "platform/gdi/objects.h"

#include <array>
#include <limits>
#include <unordered_map>

namespace gdi::detail {
namespace {

constexpr HGDIOBJ kStockBase = 0x100;
constexpr int kDefaultBitmapIndex = 32;
constexpr HGDIOBJ kFirstHandle = 0x1000;

// Objects held in statics are released after the thread's own table is
// gone (thread-locals end first): from then on every handle is stale.
// Plain thread-locals, so that reaching the table takes no guard.
thread_local bool tableGone = false;
struct Table;
thread_local Table* current = nullptr;

// The handles looked up last, by their low bits: a drawing call looks up
// the same few device contexts and pictures over and over, and a map's
// lookup divides. Handles are never reused, so an entry stays right until
// its handle is removed.
constexpr std::size_t kRecent = 256;
struct Recent {
  HGDIOBJ handle = 0;
  Object* object = nullptr;
};

struct Table {
  std::unordered_map<HGDIOBJ, Object> objects;
  HGDIOBJ next = kFirstHandle;
  std::array<Recent, kRecent> recent{};

  Table() {
    auto brush = [&](int index, COLORREF color, bool hollow = false) {
      objects.emplace(kStockBase + static_cast<HGDIOBJ>(index), BrushObject{hollow, color});
    };
    auto pen = [&](int index, int style, COLORREF color) {
      objects.emplace(kStockBase + static_cast<HGDIOBJ>(index), PenObject{style, 1, color});
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, RGB(192, 192, 192));
    brush(GRAY_BRUSH, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, RGB(64, 64, 64));
    brush(BLACK_BRUSH, RGB(0, 0, 0));
    brush(NULL_BRUSH, 0, true);
    pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    pen(NULL_PEN, PS_NULL, 0);
    for (int index : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
      objects.emplace(kStockBase + static_cast<HGDIOBJ>(index), FontObject{});
    }
    objects.emplace(kStockBase + kDefaultBitmapIndex, BitmapObject{MakeBitmap(1, 1, true, 0), 0});
  }
  ~Table() {
    current = nullptr;
    tableGone = true;
  }
};

Table* MakeTable() {
  if (tableGone) return nullptr;
  thread_local Table t;
  current = &t;
  return current;
}

Table* table() { return current ? current : MakeTable(); }

}  // namespace

HGDIOBJ StockHandle(int index) {
  if (index < 0 || index >= kDefaultBitmapIndex) return 0;
  const HGDIOBJ handle = kStockBase + static_cast<HGDIOBJ>(index);
  return FindObject(handle) != nullptr ? handle : 0;
}

HBITMAP DefaultBitmapHandle() { return kStockBase + kDefaultBitmapIndex; }

// Tests the range 0x100 to 0x120 only, so unfilled slots count as stock too.
bool IsStock(HGDIOBJ handle) { return handle >= kStockBase && handle <= kStockBase + kDefaultBitmapIndex; }

HGDIOBJ AddObject(Object object) {
  Table* t = table();
  if (!t || t->next == std::numeric_limits<HGDIOBJ>::max()) return 0;
  const HGDIOBJ handle = t->next++;
  t->objects.emplace(handle, std::move(object));
  return handle;
}

Object* FindObject(HGDIOBJ handle) {
  Table* t = table();
  if (!t) return nullptr;
  Recent& recent = t->recent[handle % kRecent];
  if (recent.handle == handle && handle != 0) return recent.object;
  auto it = t->objects.find(handle);
  if (it == t->objects.end()) return nullptr;
  recent = Recent{handle, &it->second};
  return &it->second;
}

void RemoveObject(HGDIOBJ handle) {
  Table* t = table();
  if (!t || IsStock(handle)) return;
  Recent& recent = t->recent[handle % kRecent];
  if (recent.handle == handle) recent = Recent{};
  t->objects.erase(handle);
}

}  // namespace gdi::detail
