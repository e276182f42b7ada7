#pragma once
// Drawing: device contexts, bitmaps, pens, brushes and the drawing calls.
//
// Device contexts come from GetDC/BeginPaint (drawing into a window's client
// surface, clipped to the client area or to the update region) or from
// CreateCompatibleDC (a memory context drawing into the bitmap selected in it).
//
// Monochrome bitmaps: CreateBitmap(w, h, 1, 1, bits) takes rows padded to a
// multiple of 16 bits (2 bytes), most significant bit leftmost; a row of W
// bytes with W even is thus taken as is. In a monochrome bitmap 1 is white
// and 0 black as far as drawing calls go; the program treats 1 as ink.
//
// BitBlt from a monochrome source onto a colour destination: with SRCCOPY a
// 0 bit becomes the destination's text colour and a 1 bit its background
// colour; with NOTSRCCOPY a 1 bit becomes the text colour and a 0 bit the
// background colour (so ink 1 comes out black on white by default). Other raster
// operations work bitwise on the colours so converted. Colour onto
// monochrome: a source pixel equal to the source's background colour gives 1,
// any other 0. Nothing is ever read or written outside a bitmap or surface.
#include "platform/Surface.h"
#include "platform/Types.h"

#include <cstdint>
#include <span>
#include <vector>

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// System colours (GetSysColor, GetSysColorBrush).
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;

// The cell of the built-in system font that TextOut draws with.
inline constexpr int kSystemFontWidth = 8;
inline constexpr int kSystemFontHeight = 16;

struct PAINTSTRUCT {
    HDC hdc = 0;
    BOOL fErase = FALSE; // the background still needs erasing
    RECT rcPaint{};      // bounding box of the region being painted
};

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0; // bytes per row: 2-byte aligned for monochrome, 4 per pixel for colour
    BYTE bmPlanes = 1;
    BYTE bmBitsPixel = 1;
    void* bmBits = nullptr;
};

// Window contexts.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Memory and information contexts. CreateDC/CreateIC accept "DISPLAY".
HDC CreateCompatibleDC(HDC hdc);
HDC CreateDC(const char* driver, const char* device, const char* output, const void* init);
HDC CreateIC(const char* driver, const char* device, const char* output, const void* init);
BOOL DeleteDC(HDC hdc);

// Bitmaps. planes * bitsPerPixel == 1 makes a monochrome bitmap; anything
// else a colour one whose bits (if given) are 32-bit 0x00RRGGBB pixels.
// 0 for sizes below 1 or above 32767, or colour bitmaps above 8192 x 8192 pixels.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Same format as the context: colour for window contexts and for memory
// contexts holding a colour bitmap, monochrome otherwise.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Copies up to count bytes of a monochrome bitmap's rows (CreateBitmap layout).
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
// For bitmaps: fills a BITMAP record (bmBits stays nullptr); returns the bytes written.
int GetObject(HGDIOBJ object, int size, void* out);
// Tests and the host: one pixel of a monochrome bitmap (0/1, 0 outside).
int GetMonoBitmapBit(HBITMAP bitmap, int x, int y);
// Tests and the host: the surface of a colour bitmap (nullptr otherwise).
const Surface* GetBitmapSurface(HBITMAP bitmap);

// Pens and brushes.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int object);
HBRUSH GetSysColorBrush(int index);
COLORREF GetSysColor(int index);
// Selects a pen, brush, bitmap (memory contexts only) or font; returns the
// previous object of that kind, 0 on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Stock objects and objects selected into a context are not deleted (FALSE).
BOOL DeleteObject(HGDIOBJ object);

// Attributes.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// Drawing. Rectangle outlines with the pen and fills with the brush, right
// and bottom exclusive; LineTo does not draw its end point.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC hdc, int x, int y); // previous position, MAKELONG(x, y)
BOOL LineTo(HDC hdc, int x, int y);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// The fixed 8x16 system font; bytes outside printable ASCII draw as a box.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
// The clip box of a context in its own coordinates.
int GetClipBox(HDC hdc, RECT* rect);

// Tests: number of live device contexts and GDI objects (leak checks).
int LiveDeviceContexts();
int LiveGdiObjects();
