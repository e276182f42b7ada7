#pragma once
// Menus: a model of items (strings, bitmaps, separators, popups) with check
// and grey state. The host shows a top-level window's menu as its menu bar,
// each bitmap at its natural size, and sends the chosen item's command
// through the routing (DeliverMenuCommand in Host.h). A monochrome item
// bitmap shows its 0 bits black and its 1 bits white, as drawing made them.
#include "platform/Types.h"

#include <string>
#include <vector>

inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_USECHECKBITMAPS = 0x0200;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_UNHILITE = 0x0000;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;
inline constexpr UINT MF_END = 0x0080;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its popups (not the bitmaps of its items).
BOOL DestroyMenu(HMENU menu);
// id is the command, or the popup's HMENU with MF_POPUP. With MF_BITMAP use
// the HBITMAP overload; text is copied.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text);
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, HBITMAP bitmap);
BOOL AppendMenu(HMENU menu, UINT flags, UINT id); // separators
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap);
// The older all-in-one call: MF_APPEND appends (command ignored), MF_INSERT
// inserts before command, MF_CHANGE replaces command, MF_DELETE deletes it.
BOOL ChangeMenu(HMENU menu, UINT command, const char* text, UINT id, UINT flags);
BOOL ChangeMenu(HMENU menu, UINT command, HBITMAP bitmap, UINT id, UINT flags);
// By command (searching popups too) unless MF_BYPOSITION. Both return the
// previous state (MF_CHECKED / MF_UNCHECKED, MF_ENABLED / MF_GRAYED /
// MF_DISABLED), or -1 when there is no such item.
int CheckMenuItem(HMENU menu, UINT id, UINT flags);
int EnableMenuItem(HMENU menu, UINT id, UINT flags);
// The item's flags, (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The command of the item at position; -1 for a popup or no item (as
// (UINT)-1), 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT id, char* buffer, int size, UINT flags);
BOOL IsMenu(HMENU menu);

BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// Tells the host to show the menu again (check and grey changes do it too).
BOOL DrawMenuBar(HWND hwnd);

// The model, for the host and tests.
struct MenuItemInfo {
    UINT flags = 0;  // MF_* of the item: MF_POPUP, MF_BITMAP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
    UINT id = 0;     // command (0 for separators and popups)
    HMENU popup = 0; // with MF_POPUP
    HBITMAP bitmap = 0; // with MF_BITMAP
    std::string text;   // Johab bytes, for string items
};

struct MenuInfo {
    bool popup = false; // made by CreatePopupMenu
    std::vector<MenuItemInfo> items;
};

// A copy of the menu's model; an empty model for an invalid handle.
MenuInfo GetMenuInfo(HMENU menu);
// Bumped at every change of any menu, so the host can tell when to rebuild.
unsigned long MenuGeneration();
