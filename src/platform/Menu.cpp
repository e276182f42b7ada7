/*
 * Keeps each menu as a list of items in a shared table keyed by handle, and carries out the menu
 * calls as edits to that table. A popup item holds only the handle of another entry, so a menu
 * tree is walked by repeated lookups. Edits that name an item find it through Locate, then finish
 * with Changed, which raises the generation and notifies the host. Attaching a menu to a window
 * just stores its handle in the window's record.
 */
#include "platform/Menu.h"

#include "platform/Host.h"
#include "platform/Window.h"
#include "platform/detail/Handles.h"
#include "platform/detail/PlatformState.h"
#include "platform/detail/WindowRecord.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// The flags that describe an item and stay with it. Bits that steer a single call are masked off:
// MF_BYPOSITION | MF_CHECKED (0x0408) is stored as 0x0008.
constexpr UINT kStoredFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_POPUP |
                              MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP;

platform_detail::MenuState& S() {
    return platform_detail::State().menus;
}

MenuInfo* Find(HMENU menu) {
    auto it = S().menus.find(menu);
    return it == S().menus.end() ? nullptr : &it->second;
}

// The generation goes up before the host is told, so a host that reads MenuGeneration inside
// MenuChanged already sees the new value.
void Changed() {
    ++S().generation;
    platform_detail::NotifyMenusChanged();
}

MenuItemInfo MakeItem(UINT flags, UINT id, const char* text, HBITMAP bitmap) {
    MenuItemInfo item;
    item.flags = flags & kStoredFlags;
    // A separator keeps its flags only; its id stays 0 whatever the caller passed.
    if ((flags & MF_SEPARATOR) != 0) {
        return item;
    }
    if ((flags & MF_POPUP) != 0) {
        item.popup = static_cast<HMENU>(id);
    } else {
        item.id = id;
    }
    if ((flags & MF_BITMAP) != 0) {
        item.bitmap = bitmap;
    } else if (text != nullptr) {
        item.text = text;
    }
    return item;
}

// The item named by command (searching popups) or by position.
MenuItemInfo* Locate(HMENU menu, UINT id, UINT flags, MenuInfo** owner = nullptr,
                     std::size_t* index = nullptr, int depth = 0) {
    MenuInfo* m = Find(menu);
    // Limits the search to the menu and 16 levels of popups below it, so a popup that contains
    // itself cannot recurse forever.
    if (m == nullptr || depth > 16) {
        return nullptr;
    }
    // A position counts within this one menu; popups are searched only by command.
    if ((flags & MF_BYPOSITION) != 0) {
        if (id >= m->items.size()) {
            return nullptr;
        }
        if (owner != nullptr) {
            *owner = m;
        }
        if (index != nullptr) {
            *index = id;
        }
        return &m->items[id];
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItemInfo& item = m->items[i];
        // A popup item is searched but never matched itself, since its id field is unused. The
        // search goes depth first in item order, so with duplicate commands the first one found
        // wins.
        if ((item.flags & MF_POPUP) != 0) {
            if (MenuItemInfo* inner = Locate(item.popup, id, flags, owner, index, depth + 1)) {
                return inner;
            }
        } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            // By command the item may sit in a popup, so the caller needs the menu that holds it
            // as well as the index to edit the right list.
            if (owner != nullptr) {
                *owner = m;
            }
            if (index != nullptr) {
                *index = i;
            }
            return &item;
        }
    }
    return nullptr;
}

BOOL Append(HMENU menu, UINT flags, UINT id, const char* text, HBITMAP bitmap) {
    MenuInfo* m = Find(menu);
    if (m == nullptr) {
        return FALSE;
    }
    m->items.push_back(MakeItem(flags, id, text, bitmap));
    Changed();
    return TRUE;
}

// Inserts before the item that position names. With items A and B, position 1 and MF_BYPOSITION
// give A, new, B; position 5 names nothing, so the item is appended. An invalid menu takes the
// same path and fails in Append.
BOOL Insert(HMENU menu, UINT position, UINT flags, UINT id, const char* text, HBITMAP bitmap) {
    MenuInfo* owner = nullptr;
    std::size_t index = 0;
    if (Locate(menu, position, flags, &owner, &index) == nullptr) {
        return Append(menu, flags, id, text, bitmap);
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index),
                        MakeItem(flags, id, text, bitmap));
    Changed();
    return TRUE;
}

// Replaces the whole item in place, so a check mark or grey state that is not in flags is lost.
BOOL Modify(HMENU menu, UINT position, UINT flags, UINT id, const char* text, HBITMAP bitmap) {
    MenuItemInfo* item = Locate(menu, position, flags);
    if (item == nullptr) {
        return FALSE;
    }
    *item = MakeItem(flags, id, text, bitmap);
    Changed();
    return TRUE;
}

void Destroy(HMENU menu, int depth) {
    MenuInfo* m = Find(menu);
    if (m == nullptr || depth > 16) {
        return;
    }
    // Erasing the menu frees its items, so they are copied first. The menu also leaves the table
    // before its popups are visited, so a popup that leads back to it finds nothing and stops.
    const auto items = m->items;
    S().menus.erase(menu);
    platform_detail::ReleaseHandle(menu);
    for (const MenuItemInfo& item : items) {
        if ((item.flags & MF_POPUP) != 0) {
            Destroy(item.popup, depth + 1);
        }
    }
}

// Does not call Changed, as a new menu is not yet part of a window or another menu.
HMENU Make(bool popup) {
    const HMENU h = platform_detail::AllocateHandle();
    if (h == 0) {
        return 0;
    }
    MenuInfo m;
    m.popup = popup;
    S().menus.emplace(h, std::move(m));
    return h;
}

} // namespace

namespace platform_detail {

// Tells the host about every window with a menu, whether or not it uses the changed one, since
// nothing records which menu bar a popup belongs to.
void NotifyMenusChanged() {
    for (HWND h : AllWindows()) {
        if (WindowRecord* r = FindWindowRecord(h); r != nullptr && r->menu != 0) {
            GetHost().MenuChanged(h);
        }
    }
}

} // namespace platform_detail

HMENU CreateMenu() {
    return Make(false);
}

HMENU CreatePopupMenu() {
    return Make(true);
}

BOOL DestroyMenu(HMENU menu) {
    if (Find(menu) == nullptr) {
        return FALSE;
    }
    Destroy(menu, 0);
    Changed();
    return TRUE;
}

// MF_BITMAP is cleared because MakeItem would otherwise ignore the text; the bitmap overload sets
// it for the opposite reason.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) {
    return Append(menu, flags & ~MF_BITMAP, id, text, 0);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, HBITMAP bitmap) {
    return Append(menu, flags | MF_BITMAP, id, nullptr, bitmap);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id) {
    return Append(menu, flags, id, nullptr, 0);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
    return Insert(menu, position, flags & ~MF_BITMAP, id, text, 0);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap) {
    return Insert(menu, position, flags | MF_BITMAP, id, nullptr, bitmap);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    MenuInfo* owner = nullptr;
    std::size_t index = 0;
    MenuItemInfo* item = Locate(menu, position, flags, &owner, &index);
    if (item == nullptr) {
        return FALSE;
    }
    // The popup handle is read before the erase, which leaves item dangling.
    const HMENU popup = (item->flags & MF_POPUP) != 0 ? item->popup : 0;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup != 0) {
        Destroy(popup, 0);
    }
    Changed();
    return TRUE;
}

// Unlike DeleteMenu, leaves a popup in the table: its handle stays valid and can be attached again
// or destroyed by the caller.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    MenuInfo* owner = nullptr;
    std::size_t index = 0;
    if (Locate(menu, position, flags, &owner, &index) == nullptr) {
        return FALSE;
    }
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    Changed();
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
    return Modify(menu, position, flags & ~MF_BITMAP, id, text, 0);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap) {
    return Modify(menu, position, flags | MF_BITMAP, id, nullptr, bitmap);
}

namespace {

// Splits the combined flags into an action, a way to find the item and the new item's flags.
// MF_INSERT is 0 and cannot be tested, so inserting is what remains when no other action bit is
// set. If several are set, append wins, then delete, remove and change.
BOOL Change(HMENU menu, UINT command, const char* text, HBITMAP bitmap, UINT id, UINT flags) {
    const UINT by = flags & MF_BYPOSITION;
    const UINT itemFlags = flags & ~(MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE | MF_BYPOSITION);
    if ((flags & MF_APPEND) != 0) {
        return Append(menu, itemFlags, id, text, bitmap);
    }
    if ((flags & MF_DELETE) != 0) {
        return DeleteMenu(menu, command, by);
    }
    if ((flags & MF_REMOVE) != 0) {
        return RemoveMenu(menu, command, by);
    }
    if ((flags & MF_CHANGE) != 0) {
        return Modify(menu, command, itemFlags | by, id, text, bitmap);
    }
    return Insert(menu, command, itemFlags | by, id, text, bitmap);
}

} // namespace

BOOL ChangeMenu(HMENU menu, UINT command, const char* text, UINT id, UINT flags) {
    return Change(menu, command, text, 0, id, flags & ~MF_BITMAP);
}

BOOL ChangeMenu(HMENU menu, UINT command, HBITMAP bitmap, UINT id, UINT flags) {
    return Change(menu, command, nullptr, bitmap, id, flags | MF_BITMAP);
}

// The same flags select the item and give its new state, so a call without MF_CHECKED unchecks it.
// The result is 8 if it was checked and 0 if not.
int CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuItemInfo* item = Locate(menu, id, flags);
    if (item == nullptr) {
        return -1;
    }
    const int previous = static_cast<int>(item->flags & MF_CHECKED);
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    Changed();
    return previous;
}

// MF_ENABLED is 0, so passing neither MF_GRAYED nor MF_DISABLED clears both bits. A greyed item
// that gets enabled returns 1.
int EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuItemInfo* item = Locate(menu, id, flags);
    if (item == nullptr) {
        return -1;
    }
    const int previous = static_cast<int>(item->flags & (MF_GRAYED | MF_DISABLED));
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    Changed();
    return previous;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    const MenuItemInfo* item = Locate(menu, id, flags);
    return item == nullptr ? static_cast<UINT>(-1) : item->flags;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuInfo* m = Find(menu);
    // The sign is tested before the cast, which would turn a negative position into a huge index.
    if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
        return 0;
    }
    const MenuItemInfo& item = m->items[static_cast<std::size_t>(position)];
    return (item.flags & MF_POPUP) != 0 ? item.popup : 0;
}

int GetMenuItemCount(HMENU menu) {
    const MenuInfo* m = Find(menu);
    return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    const MenuInfo* m = Find(menu);
    if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
        return static_cast<UINT>(-1);
    }
    const MenuItemInfo& item = m->items[static_cast<std::size_t>(position)];
    if ((item.flags & MF_POPUP) != 0) {
        return static_cast<UINT>(-1);
    }
    return item.id;
}

// Without a buffer, returns the full text length, not counting the terminator. Otherwise the text
// is cut to fit: "Open" with size 3 stores "Op" and returns 2.
int GetMenuString(HMENU menu, UINT id, char* buffer, int size, UINT flags) {
    const MenuItemInfo* item = Locate(menu, id, flags);
    if (item == nullptr) {
        return 0;
    }
    if (buffer == nullptr || size <= 0) {
        return static_cast<int>(item->text.size());
    }
    const std::size_t n = std::min(item->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, item->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

BOOL IsMenu(HMENU menu) {
    return Find(menu) != nullptr ? TRUE : FALSE;
}

// Menu 0 detaches the current menu. The old menu is not destroyed and remains the caller's to
// free. The window object's Attr.Menu is kept equal to the record.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(hwnd);
    if (r == nullptr || (menu != 0 && Find(menu) == nullptr)) {
        return FALSE;
    }
    r->menu = menu;
    if (r->object != nullptr) {
        r->object->Attr.Menu = menu;
    }
    GetHost().MenuChanged(hwnd);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    const platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->menu;
}

// Notifies the host for this window alone and leaves the generation as it is.
BOOL DrawMenuBar(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    GetHost().MenuChanged(hwnd);
    return TRUE;
}

MenuInfo GetMenuInfo(HMENU menu) {
    const MenuInfo* m = Find(menu);
    return m == nullptr ? MenuInfo{} : *m;
}

unsigned long MenuGeneration() {
    return S().generation;
}
