/*
 * Keeps the program's resources in maps under lower-case names and makes platform objects from
 * them on request. Registering fills the maps, so it must come before loading by name. Bitmaps,
 * menus and accelerator tables are built anew on each load, while cursors and icons get one handle
 * per name or system id, which later loads return again. Those handles refer to the registered
 * pictures themselves, so the map entries must outlive them.
 */
#include "platform/Resources.h"

#include "platform/Host.h"
#include "platform/Menu.h"
#include "platform/detail/GdiObjects.h"
#include "platform/detail/Handles.h"
#include "platform/detail/PlatformState.h"

#include <algorithm>
#include <cctype>

namespace {

// Lowers each byte, so "Arrow" and "ARROW" reach the same entry. The unsigned char parameter
// matters: tolower is undefined for negative values other than EOF.
std::string Key(std::string_view name) {
    std::string k(name);
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

using platform_detail::BitmapResource;
using platform_detail::CursorObject;

platform_detail::ResourceState& R() {
    return platform_detail::State().resources;
}

// Builds the menu depth first: a submenu is complete before it is appended to its parent. The top
// call passes popup false and depth 0, and nested calls always make popups.
HMENU BuildMenu(const std::vector<MenuTemplateItem>& items, bool popup, int depth) {
    const HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    // The depth limit ends the recursion: a menu at depth 17 is created and returned, but stays
    // empty.
    if (menu == 0 || depth > 16) {
        return menu;
    }
    for (const MenuTemplateItem& item : items) {
        if ((item.flags & MF_POPUP) != 0) {
            const HMENU sub = BuildMenu(item.items, true, depth + 1);
            // For a popup item the submenu's handle takes the place of the id, so the template's
            // own id is not used.
            AppendMenu(menu, item.flags, static_cast<UINT>(sub), item.text.c_str());
        } else if ((item.flags & MF_SEPARATOR) != 0) {
            AppendMenu(menu, MF_SEPARATOR, 0);
        } else {
            AppendMenu(menu, item.flags, item.id, item.text.c_str());
        }
    }
    return menu;
}

} // namespace

void RegisterMonoBitmapResource(const std::string& name, int width, int height,
                                std::span<const BYTE> bits) {
    BitmapResource b;
    b.mono = true;
    b.bits = platform_detail::MonoBits(width, height);
    // Copies no more than both sides hold: surplus bytes are dropped, and missing ones leave the
    // bitmap's initial bits.
    std::copy_n(bits.begin(), std::min(bits.size(), b.bits.bits.size()), b.bits.bits.begin());
    R().bitmaps[Key(name)] = std::move(b);
}

void RegisterBitmapResource(const std::string& name, int width, int height,
                            std::span<const Pixel> pixels) {
    BitmapResource b;
    b.mono = false;
    // The surface starts black, so pixels missing from a short span stay black; surplus ones are
    // ignored.
    b.pixels = Surface(width, height, kBlackPixel);
    auto out = b.pixels.Pixels();
    std::copy_n(pixels.begin(), std::min(pixels.size(), out.size()), out.begin());
    R().bitmaps[Key(name)] = std::move(b);
}

HBITMAP LoadBitmap(HINSTANCE instance, const char* name) {
    (void)instance;
    if (name == nullptr) {
        return 0;
    }
    auto it = R().bitmaps.find(Key(name));
    if (it == R().bitmaps.end()) {
        return 0;
    }
    return it->second.mono ? platform_detail::MakeMonoBitmap(it->second.bits)
                           : platform_detail::MakeColorBitmap(it->second.pixels);
}

void RegisterCursorResource(const std::string& name, CursorResource cursor) {
    // Negative sizes count as 0, and the product is taken in size_t rather than int. The default
    // 32 x 32 gives 1024 entries.
    const std::size_t n = static_cast<std::size_t>(std::max(cursor.width, 0)) *
                          static_cast<std::size_t>(std::max(cursor.height, 0));
    // Both planes get exactly one entry per pixel, so a reader can index them by width and height.
    // Entries added to mask are not drawn, those added to black are white.
    cursor.mask.resize(n, 0);
    cursor.black.resize(n, 0);
    // Registering a name again assigns into the existing entry, so a handle already loaded shows
    // the new picture.
    R().cursors[Key(name)] = std::move(cursor);
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
    (void)instance;
    if (name == nullptr) {
        return 0;
    }
    const std::string k = Key(name);
    auto it = R().cursors.find(k);
    if (it == R().cursors.end()) {
        return 0;
    }
    // Repeated loads return the same handle, so callers can compare cursors by handle.
    if (auto h = R().cursorByName.find(k); h != R().cursorByName.end()) {
        return h->second;
    }
    const HCURSOR h = platform_detail::AllocateHandle();
    if (h == 0) {
        return 0;
    }
    // A system id of 0 marks a resource cursor; the picture is pointed to, not copied.
    R().cursorHandles[h] = CursorObject{0, &it->second};
    R().cursorByName[k] = h;
    return h;
}

HCURSOR LoadCursor(HINSTANCE instance, SystemCursor cursor) {
    (void)instance;
    const WORD id = static_cast<WORD>(cursor);
    if (auto h = R().cursorById.find(id); h != R().cursorById.end()) {
        return h->second;
    }
    const HCURSOR h = platform_detail::AllocateHandle();
    if (h == 0) {
        return 0;
    }
    // The reverse of a resource cursor: an id and no picture, so the host chooses how to draw it.
    R().cursorHandles[h] = CursorObject{id, nullptr};
    R().cursorById[id] = h;
    return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = R().current;
    // The host hears only of real changes; setting the current cursor again costs no call.
    if (previous != cursor) {
        R().current = cursor;
        GetHost().CursorChanged(cursor);
    }
    return previous;
}

HCURSOR GetCursor() {
    return R().current;
}

WORD GetSystemCursorId(HCURSOR cursor) {
    auto it = R().cursorHandles.find(cursor);
    // 0 also comes back for a handle that is not known here.
    return it == R().cursorHandles.end() ? 0 : it->second.systemId;
}

const CursorResource* GetCursorPicture(HCURSOR cursor) {
    auto it = R().cursorHandles.find(cursor);
    return it == R().cursorHandles.end() ? nullptr : it->second.picture;
}

void RegisterIconResource(const std::string& name, int width, int height,
                          std::span<const Pixel> pixels) {
    // Pixels missing from a short span stay white here, where a bitmap's stay black.
    Surface s(width, height, kWhitePixel);
    auto out = s.Pixels();
    std::copy_n(pixels.begin(), std::min(pixels.size(), out.size()), out.begin());
    R().icons[Key(name)] = std::move(s);
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    (void)instance;
    if (name == nullptr) {
        return 0;
    }
    const std::string k = Key(name);
    auto it = R().icons.find(k);
    if (it == R().icons.end()) {
        return 0;
    }
    // The cache is asked only after the resource itself was found, as in LoadCursor.
    if (auto h = R().iconByName.find(k); h != R().iconByName.end()) {
        return h->second;
    }
    const HICON h = platform_detail::AllocateHandle();
    if (h == 0) {
        return 0;
    }
    R().iconHandles[h] = &it->second;
    R().iconByName[k] = h;
    return h;
}

HICON LoadIcon(HINSTANCE instance, SystemIcon icon) {
    (void)instance;
    const WORD id = static_cast<WORD>(icon);
    if (auto h = R().iconById.find(id); h != R().iconById.end()) {
        return h->second;
    }
    const HICON h = platform_detail::AllocateHandle();
    if (h == 0) {
        return 0;
    }
    // The null picture keeps the handle known while GetIconPicture reports that it has none.
    R().iconHandles[h] = nullptr;
    R().iconById[id] = h;
    return h;
}

const Surface* GetIconPicture(HICON icon) {
    auto it = R().iconHandles.find(icon);
    return it == R().iconHandles.end() ? nullptr : it->second;
}

void RegisterDialogResource(const std::string& name, DialogTemplate dialog) {
    R().dialogs[Key(name)] = std::move(dialog);
}

const DialogTemplate* FindDialogResource(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    auto it = R().dialogs.find(Key(name));
    // The pointer leads into the registry, not to a copy: ClearResources invalidates it, and
    // registering the name again changes what it shows.
    return it == R().dialogs.end() ? nullptr : &it->second;
}

void RegisterMenuResource(const std::string& name, std::vector<MenuTemplateItem> items) {
    R().menus[Key(name)] = std::move(items);
}

HMENU LoadMenu(HINSTANCE instance, const char* name) {
    (void)instance;
    if (name == nullptr) {
        return 0;
    }
    auto it = R().menus.find(Key(name));
    if (it == R().menus.end()) {
        return 0;
    }
    return BuildMenu(it->second, false, 0);
}

void RegisterAcceleratorResource(const std::string& name, std::span<const ACCEL> entries) {
    // The entries are copied, so the caller's array need not outlive the call.
    R().accelerators[Key(name)] = std::vector<ACCEL>(entries.begin(), entries.end());
}

HACCEL LoadAccelerators(HINSTANCE instance, const char* name) {
    (void)instance;
    if (name == nullptr) {
        return 0;
    }
    auto it = R().accelerators.find(Key(name));
    if (it == R().accelerators.end()) {
        return 0;
    }
    return CreateAcceleratorTable(it->second);
}

// Cursors and icons can still be loaded by name afterwards; the other kinds must be registered
// again.
void ClearResources() {
    platform_detail::ResourceState& r = R();
    r.bitmaps.clear();
    r.dialogs.clear();
    r.menus.clear();
    r.accelerators.clear();
    // Cursor and icon handles keep pointing at their pictures, so those stay.
}
