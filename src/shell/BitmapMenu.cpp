/*
 * Renders menu labels into bitmaps and assembles the menu bar from them. Build walks this object's
 * own copy of the table and Render stores each bitmap in its entry, which is how the destructor
 * later finds what to delete. The help item sits outside the table, so its bitmap is kept and
 * freed separately.
 */
#include "shell/BitmapMenu.h"

#include "glyphs/DrawStrip.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"

TBitmapMenu::TBitmapMenu(TFontSet& fonts) : fontSet(fonts) {}

TBitmapMenu::~TBitmapMenu() {
    for (MenuPopup& popup : table_) {
        for (MenuEntry& entry : popup) {
            if (entry.bitmap != 0) {
                DeleteObject(entry.bitmap);
                entry.bitmap = 0;
            }
        }
    }
    if (helpBitmap_ != 0) {
        DeleteObject(helpBitmap_);
    }
}

HBITMAP TBitmapMenu::Render(MenuEntry& entry) {
    // A label rendered twice (Build called again) must not leak the first.
    if (entry.bitmap != 0) {
        DeleteObject(entry.bitmap);
    }
    entry.bitmap = RenderLabel(entry.label.bytes());
    return entry.bitmap;
}

HMENU TBitmapMenu::Build() {
    menuHandle = CreateMenu();
    for (MenuPopup& popup : table_) {
        const HMENU items = CreatePopupMenu();
        // Slot 0 holds the popup's title, so the items start at 1. An id of 0 ends a popup that
        // does not fill its row.
        for (int j = 1; j < MenuEntriesPerPopup; ++j) {
            MenuEntry& entry = popup[static_cast<std::size_t>(j)];
            if (entry.id == 0) {
                break;
            }
            if (entry.id == MenuSeparator) {
                AppendMenu(items, MF_SEPARATOR, 0);
                continue;
            }
            const HBITMAP bitmap = Render(entry);
            AppendMenu(items, MF_BITMAP | entry.extraFlags, entry.id, bitmap);
        }
        // The title is added to the bar only once its popup has been filled.
        const HBITMAP title = Render(popup[0]);
        AppendMenu(menuHandle, MF_POPUP | MF_BITMAP, static_cast<UINT>(items), title);
    }
    if (helpBitmap_ != 0) {
        DeleteObject(helpBitmap_);
    }
    helpBitmap_ = RenderLabel(HelpItem.label.bytes());
    AppendMenu(menuHandle, MF_BITMAP, HelpItem.id, helpBitmap_);
    return menuHandle;
}

HBITMAP TBitmapMenu::RenderLabel(std::span<const BYTE> label) {
    // Labels longer than MaxStripCells are cut, which also keeps the copy below within its buffer.
    // The bitmap is one cell wide per byte.
    const int n = static_cast<int>(std::min<std::size_t>(label.size(), MaxStripCells));
    const HBITMAP bitmap = CreateBitmap(CellWidth * n, StripHeight, 1, 1, nullptr);
    if (bitmap == 0) {
        return 0;
    }
    const HDC info = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    const HDC memory = CreateCompatibleDC(info);
    DeleteDC(info);
    if (memory == 0) {
        // Without a memory context the bitmap is still returned, but with no label drawn, and the
        // caller owns it as usual.
        return bitmap;
    }
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    // The strip renderer stops at a zero byte; the label has none inside.
    std::array<BYTE, MaxStripCells + 1> text{};
    // The buffer is zero-filled and one byte longer than the longest label, so the text always
    // ends in a zero.
    std::copy_n(label.begin(), n, text.begin());
    DrawStrip(fontSet, memory, 0, 0, text.data(), n);
    // The bitmap must be deselected before the context goes, so that it is free for use in a menu.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return bitmap;
}
