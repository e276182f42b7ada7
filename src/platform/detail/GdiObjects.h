#pragma once
// GDI objects and device contexts as the drawing calls keep them. Not for
// program code.
#include "platform/Gdi.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform_detail {

// A monochrome bitmap: rows padded to 2 bytes, most significant bit leftmost.
struct MonoBits {
    int width = 0;
    int height = 0;
    int widthBytes = 0;
    std::vector<BYTE> bits;

    MonoBits() = default;
    MonoBits(int w, int h);
    int Get(int x, int y) const;
    void Set(int x, int y, int bit);
};

inline int MonoWidthBytes(int width) {
    return ((width + 15) / 16) * 2;
}

// A colour made 0 or 1 for a monochrome target: light colours are white (1).
int MonoBitOf(Pixel p);

enum class ObjKind { Bitmap, Pen, Brush, Font };

struct GdiObject {
    ObjKind kind = ObjKind::Bitmap;
    bool stock = false;
    bool deletePending = false;
    HDC selectedIn = 0; // bitmaps: the memory context holding it
    int selections = 0; // pens, brushes, fonts: contexts holding it
    // Bitmaps.
    bool mono = true;
    MonoBits monoBits;
    Surface color;
    // Pens and brushes.
    int style = PS_SOLID;
    bool null = false;
    Pixel pixel = kBlackPixel;
};

enum class DcKind { Window, Memory, Info };

struct DeviceContext {
    DcKind kind = DcKind::Info;
    HWND hwnd = 0;
    bool paint = false;
    std::vector<BYTE> mask; // paint contexts: the region being painted (none: its box)
    RECT maskBounds{};      // and its bounding box
    HBITMAP bitmap = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HGDIOBJ font = 0;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT pos{0, 0};
    RECT dirty{};
};

// Every GDI object and device context by handle, and the stock objects.
struct GdiState {
    std::unordered_map<HGDIOBJ, GdiObject> objects;
    std::unordered_map<HDC, DeviceContext> dcs;
    HGDIOBJ stock[17] = {};
    HBITMAP stockBitmap = 0;
    std::unordered_map<int, HBRUSH> sysBrushes;
};

GdiState& G();
GdiObject* Obj(HGDIOBJ h);
DeviceContext* Dc(HDC h);
// A new object with its own handle (0 when handles ran out).
HGDIOBJ NewObject(GdiObject o);
void FreeObject(HGDIOBJ h);
// A stock object by GetStockObject index (0 for none), made on first use.
HGDIOBJ Stock(int index);
// The 1 x 1 bitmap a memory context holds until another is selected.
HBITMAP StockBitmap();
// Drops one selection of an object, deleting it when a delete was pending.
void Deselect(HGDIOBJ h);
void SelectInto(HDC dc, HGDIOBJ h);

// For the caret and resources: the monochrome pixels of a bitmap (nullptr
// for a colour bitmap or an invalid handle).
const MonoBits* GetMonoBits(HBITMAP bitmap);
// A new bitmap object made from pixels (resources).
HBITMAP MakeMonoBitmap(const MonoBits& bits);
HBITMAP MakeColorBitmap(const Surface& pixels);

} // namespace platform_detail
