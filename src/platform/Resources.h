#pragma once
// Resources by name: the program registers its bitmaps, cursors, icons,
// dialog templates, menus and accelerator tables at start-up (names compare
// without regard to case, as resource names do), and the Load* calls make
// objects from them. Cursors and SetCursor live here too.
#include "platform/Keyboard.h"
#include "platform/Surface.h"
#include "platform/Types.h"

#include <span>
#include <string>
#include <vector>

// A monochrome bitmap: rows as CreateBitmap takes them (2-byte aligned).
void RegisterMonoBitmapResource(const std::string& name, int width, int height,
                                std::span<const BYTE> bits);
// A colour bitmap: width * height 0x00RRGGBB pixels, row by row.
void RegisterBitmapResource(const std::string& name, int width, int height,
                            std::span<const Pixel> pixels);
// A new bitmap from the resource, 0 when there is none of that name.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);

// Cursors: a picture of w x h where mask 1 = drawn and colour 1 = black.
struct CursorResource {
    int width = 32;
    int height = 32;
    int hotX = 0;
    int hotY = 0;
    std::vector<BYTE> mask;  // width * height, 1 = part of the cursor
    std::vector<BYTE> black; // width * height, 1 = black, 0 = white
};
void RegisterCursorResource(const std::string& name, CursorResource cursor);

enum SystemCursor : WORD {
    IDC_ARROW = 32512,
    IDC_IBEAM = 32513,
    IDC_WAIT = 32514,
    IDC_CROSS = 32515,
    IDC_UPARROW = 32516,
    IDC_SIZE = 32640,
    IDC_ICON = 32641,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
};
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, SystemCursor cursor);
// Shows the cursor (the host is told); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// For the host: the system cursor a handle stands for (0 for a resource cursor),
// and the picture of a resource cursor (nullptr for a system one).
WORD GetSystemCursorId(HCURSOR cursor);
const CursorResource* GetCursorPicture(HCURSOR cursor);

// Icons: a colour picture.
void RegisterIconResource(const std::string& name, int width, int height,
                          std::span<const Pixel> pixels);
enum SystemIcon : WORD {
    IDI_APPLICATION = 32512,
    IDI_HAND = 32513,
    IDI_QUESTION = 32514,
    IDI_EXCLAMATION = 32515,
    IDI_ASTERISK = 32516,
};
HICON LoadIcon(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, SystemIcon icon);
// For the host: the picture of a resource icon (nullptr otherwise).
const Surface* GetIconPicture(HICON icon);

// Dialog templates, in dialog units. With the 8 x 16 system font one
// dialog unit is 2 pixels both ways.
inline constexpr int kDialogUnitPixelsX = 2;
inline constexpr int kDialogUnitPixelsY = 2;

// Control styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_ICON = 0x0003;

struct DialogControl {
    int id = 0;
    std::string className; // "BUTTON", "STATIC", or a program class such as "ColorControl"
    std::string text;      // caption, or the icon's resource name for SS_ICON statics
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
};

struct DialogTemplate {
    std::string caption;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::vector<DialogControl> controls;
};
void RegisterDialogResource(const std::string& name, DialogTemplate dialog);
// nullptr when there is none of that name.
const DialogTemplate* FindDialogResource(const char* name);

// Menus: items with MF_POPUP carry their own items.
struct MenuTemplateItem {
    UINT flags = 0;
    UINT id = 0;
    std::string text;
    std::vector<MenuTemplateItem> items;
};
void RegisterMenuResource(const std::string& name, std::vector<MenuTemplateItem> items);
HMENU LoadMenu(HINSTANCE instance, const char* name);

// Accelerator tables.
void RegisterAcceleratorResource(const std::string& name, std::span<const ACCEL> entries);
// A new table from the resource, 0 when there is none of that name.
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);

// Tests: forget every registered resource.
void ClearResources();
