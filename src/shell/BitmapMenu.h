#pragma once
// The menu bar drawn by the program: every label of the menu table rendered
// once into a monochrome bitmap with the shared fonts, and the bar assembled
// from bitmap items.
#include <span>

#include "glyphs/FontSet.h"
#include "platform/Types.h"
#include "shell/MenuTable.h"

class TBitmapMenu {
public:
    explicit TBitmapMenu(TFontSet& fontSet);
    // Deletes every bitmap it rendered.
    ~TBitmapMenu();
    TBitmapMenu(const TBitmapMenu&) = delete;
    TBitmapMenu& operator=(const TBitmapMenu&) = delete;

    // Builds the menu bar (popup WindowListPopup is the window-list popup)
    // and returns it.
    HMENU Build();
    // A new monochrome bitmap, 8 pixels per byte wide and 16 high, holding
    // the label as the strip renderer draws it; 0 when it cannot be made.
    HBITMAP RenderLabel(std::span<const BYTE> label);

    TFontSet& fontSet;
    HMENU menuHandle = 0;

    // This object's copy of the table, whose bitmap fields it fills.
    const MenuTableType& Table() const { return table_; }
    HBITMAP HelpBitmap() const { return helpBitmap_; }

private:
    HBITMAP Render(MenuEntry& entry);

    MenuTableType table_ = MenuTable;
    HBITMAP helpBitmap_ = 0;
};
