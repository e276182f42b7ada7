/*
 * Checks that menu labels turn into one-bit bitmaps and that the finished bar follows the menu
 * table. The fixture fills a font set with glyphs whose rows repeat the character code, so
 * expected pixels can be worked out from the label bytes. TBitmapMenu is built on those fonts;
 * RenderLabel draws a single label, while Build draws the labels and hangs them in popups.
 * Ownership differs: a bitmap from RenderLabel is deleted by its caller, but the bitmaps in the
 * bar outlive DestroyMenu and go only with the TBitmapMenu.
 */
#include "shell/BitmapMenu.h"

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"

namespace {

// Byte lengths as the menu was designed; a label of another length does not compile.
static_assert(MenuTable[0][1].label.size() == 13);
static_assert(MenuTable[5][0].label.size() == 13);
// One space, two Hangul syllables of two bytes each and one space: 1 + 4 + 1 = 6.
static_assert(MenuTable[1][0].label.size() == 6);
static_assert(HelpItem.label.size() == 11 && HelpItem.label[8] == 0x07);
// Ten bytes of text put the 0x07 at index 10, and the two bytes of "F2" bring the label to 13.
static_assert(MenuTable[0][1].label[10] == 0x07);

int Width(HBITMAP bitmap) {
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    return info.bmWidth;
}

int Height(HBITMAP bitmap) {
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    return info.bmHeight;
}

class BitmapMenuTest : public ::testing::Test {
protected:
    void SetUp() override { FillPatternFont(fonts); }
    TFontSet fonts;
};

// A cell is 8 pixels wide per byte and 16 high, so 13 bytes give 104, 6 give 48 and 11 give 88. A
// two-byte syllable takes two cells, which lets the width follow from the byte count alone.
TEST_F(BitmapMenuTest, LabelWidthsAreEightPixelsAByte) {
    TBitmapMenu menu(fonts);
    const struct {
        std::span<const BYTE> label;
        int width;
    } cases[] = {
        {MenuTable[0][1].label.bytes(), 104}, // "New File  " 0x07 "F2"
        {MenuTable[5][0].label.bytes(), 104}, // "  [<Window>] "
        {MenuTable[1][0].label.bytes(), 48},  // " 편집 "
        {HelpItem.label.bytes(), 88},
    };
    for (const auto& c : cases) {
        const HBITMAP b = menu.RenderLabel(c.label);
        ASSERT_NE(b, 0u);
        EXPECT_EQ(Width(b), c.width);
        EXPECT_EQ(Height(b), 16);
        DeleteObject(b);
    }
}

TEST_F(BitmapMenuTest, LabelShowsTheStripRenderersPixels) {
    TBitmapMenu menu(fonts);
    const BYTE text[] = {'A', ' ', 0x07};
    const HBITMAP b = menu.RenderLabel(text);
    ASSERT_NE(b, 0u);
    // Row r of a Latin glyph is its code: 'A' = 0x41 = .#.....# (ink is a 0 bit).
    for (int r = 0; r < 16; ++r) {
        for (int x = 0; x < 8; ++x) {
            // The leftmost pixel is bit 7, hence the shift by 7 - x. For 0x41 the ink falls at x =
            // 1 (bit 6) and x = 7 (bit 0).
            const bool ink = ((0x41 >> (7 - x)) & 1) != 0;
            EXPECT_EQ(GetMonoBitmapBit(b, x, r), ink ? 0 : 1) << x << "," << r;
            EXPECT_EQ(GetMonoBitmapBit(b, 8 + x, r), 1); // the space is blank
            // 0x07 is drawn as a glyph and not acted on as a control code: its three low bits put
            // ink at x = 5 to 7, which are bitmap columns 21 to 23.
            const bool bell = ((0x07 >> (7 - x)) & 1) != 0;
            EXPECT_EQ(GetMonoBitmapBit(b, 16 + x, r), bell ? 0 : 1);
        }
    }
    DeleteObject(b);
}

TEST_F(BitmapMenuTest, BuildAssemblesTheBar) {
    const int objects = LiveGdiObjects();
    {
        TBitmapMenu menu(fonts);
        const HMENU bar = menu.Build();
        ASSERT_EQ(bar, menu.menuHandle);
        const MenuInfo info = GetMenuInfo(bar);
        ASSERT_EQ(info.items.size(), 7u);
        for (int p = 0; p < MenuPopups; ++p) {
            const MenuItemInfo& title = info.items[static_cast<std::size_t>(p)];
            EXPECT_EQ(title.flags & (MF_POPUP | MF_BITMAP), MF_POPUP | MF_BITMAP);
            // Entry 0 of a table row is the popup's title; its items start at entry 1.
            EXPECT_EQ(title.bitmap, menu.Table()[static_cast<std::size_t>(p)][0].bitmap);
            EXPECT_EQ(
                Width(title.bitmap),
                8 * static_cast<int>(menu.Table()[static_cast<std::size_t>(p)][0].label.size()));
        }
        const MenuItemInfo& help = info.items[6];
        // The last place on the bar is a plain command, not a popup, so choosing it sends its id
        // directly.
        EXPECT_EQ(help.flags & MF_POPUP, 0u);
        EXPECT_NE(help.flags & MF_BITMAP, 0u);
        EXPECT_EQ(help.id, CM_STATUSBOX);
        EXPECT_EQ(Width(help.bitmap), 88);

        // Popup 2: three items and one separator, then the classic keys'
        // switch; its later entries are never read.
        const MenuInfo keyboard = GetMenuInfo(GetSubMenu(bar, 2));
        ASSERT_EQ(keyboard.items.size(), 6u);
        EXPECT_EQ(keyboard.items[0].id, CM_SPECIALCHARS);
        EXPECT_NE(keyboard.items[1].flags & MF_SEPARATOR, 0u);
        EXPECT_EQ(keyboard.items[2].id, CM_2BEOLSIK);
        EXPECT_EQ(keyboard.items[3].id, CM_3BEOLSIK);
        EXPECT_NE(keyboard.items[4].flags & MF_SEPARATOR, 0u);
        EXPECT_EQ(keyboard.items[5].id, CM_CLASSICKEYS);
        // Popup 4 uses all ten entries, the last one included.
        const MenuInfo fontsMenu = GetMenuInfo(GetSubMenu(bar, 4));
        ASSERT_EQ(fontsMenu.items.size(), 10u);
        EXPECT_EQ(fontsMenu.items[9].id, CM_FONT_HAN1);
        EXPECT_EQ(Width(fontsMenu.items[9].bitmap), 72);
        // Popup 3: the nine read codes, UTF-8 and CP949 after the seven, each
        // label as wide as the others.
        const MenuInfo codes = GetMenuInfo(GetSubMenu(bar, 3));
        ASSERT_EQ(codes.items.size(), 12u);
        for (std::size_t i = 0; i < 9; ++i) {
            // The ids must be consecutive, since the table position gives the code: index 8 is
            // CM_READCODE1 + 8, which has to equal CM_READCODECP949.
            EXPECT_EQ(codes.items[i].id, CM_READCODE1 + i);
            EXPECT_EQ(Width(codes.items[i].bitmap), 88) << i;
        }
        EXPECT_EQ(codes.items[8].id, CM_READCODECP949);
        EXPECT_NE(codes.items[9].flags & MF_SEPARATOR, 0u);
        EXPECT_EQ(codes.items[11].id, CM_DESTCODE);
        // Every item of every popup, in the table's order.
        for (int p = 0; p < MenuPopups; ++p) {
            const MenuInfo popup = GetMenuInfo(GetSubMenu(bar, p));
            std::size_t k = 0;
            for (int j = 1; j < MenuEntriesPerPopup; ++j) {
                const MenuEntry& e =
                    menu.Table()[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)];
                // An id of 0 ends a popup early. A popup that fills its whole row has no such
                // entry and ends with the loop bound instead.
                if (e.id == 0) {
                    break;
                }
                ASSERT_LT(k, popup.items.size());
                // Separators take a place in the menu too, so k moves on before the separator
                // test.
                const MenuItemInfo& item = popup.items[k++];
                if (e.id == MenuSeparator) {
                    EXPECT_NE(item.flags & MF_SEPARATOR, 0u);
                    continue;
                }
                EXPECT_EQ(item.id, e.id);
                EXPECT_EQ(item.bitmap, e.bitmap);
                EXPECT_NE(item.flags & MF_BITMAP, 0u);
                EXPECT_EQ(Width(item.bitmap), 8 * static_cast<int>(e.label.size()));
            }
            // Catches a popup holding more items than the table gives it.
            EXPECT_EQ(k, popup.items.size());
        }
        const MenuInfo window = GetMenuInfo(GetSubMenu(bar, WindowListPopup));
        EXPECT_EQ(window.items.back().id, CM_RESTORESTATE);
        DestroyMenu(bar);
        // The bar is already destroyed here, so a count above the starting one shows that the
        // bitmaps did not go with it.
        EXPECT_GT(LiveGdiObjects(), objects);
    }
    // The bitmaps go with the object.
    EXPECT_EQ(LiveGdiObjects(), objects);
}

} // namespace
