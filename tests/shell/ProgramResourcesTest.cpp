/*
 * Checks the program's built-in resources without starting it, by loading them by name through the
 * platform calls and comparing sizes, pixels, texts and ids. The fixture registers the resources
 * before each of its tests and clears them afterwards, so that none carry over. Two tests stand
 * outside it: one feeds the XPM parser picture tables of its own, the other reads the help file
 * from the data directory and so needs the built data in place.
 */
#include "shell/ProgramResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "codes/JohabLiteral.h"
#include "platform/Files.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "shell/Accelerators.h"
#include "shell/XpmPicture.h"

namespace {

class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProgramResources(); }
    void TearDown() override { ClearResources(); }
};

TEST_F(ProgramResourcesTest, ThirteenToolBarPicturesOf20By20In16Colours) {
    const std::set<Pixel> palette = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // Equal pictures fall together in the set, so a size of 13 at the end means that no two names
    // share one.
    std::set<std::vector<Pixel>> distinct;
    for (const char* name :
         {"NEWFILE", "OPENFILE", "FILESAVE", "FILESAVEAS", "SRCCODEBMP", "DSTCODEBMP", "HAN",
          "HAN2", "ENG", "ENG2", "HAN2BEOL", "HAN3BEOL", "EYEABOUT"}) {
        const HBITMAP b = LoadBitmap(0, name);
        ASSERT_NE(b, 0u) << name;
        const Surface* s = GetBitmapSurface(b);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->Width(), 20) << name;
        EXPECT_EQ(s->Height(), 20) << name;
        for (const Pixel p : s->Pixels()) {
            EXPECT_TRUE(palette.count(p)) << name << " " << std::hex << p;
        }
        // The pixels are copied out because the surface belongs to the bitmap deleted next.
        distinct.insert(std::vector<Pixel>(s->Pixels().begin(), s->Pixels().end()));
        DeleteObject(b);
    }
    EXPECT_EQ(distinct.size(), 13u);
}

TEST_F(ProgramResourcesTest, IconCursorAndTemplates) {
    const HICON icon = LoadIcon(0, "HanIcon");
    ASSERT_NE(icon, 0u);
    ASSERT_NE(GetIconPicture(icon), nullptr);
    EXPECT_EQ(GetIconPicture(icon)->Width(), 32);

    const HCURSOR pen = LoadCursor(0, "PenCursor");
    const CursorResource* c = GetCursorPicture(pen);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->width, 32);
    EXPECT_EQ(c->height, 32);
    EXPECT_EQ(c->hotX, 3);
    EXPECT_EQ(c->hotY, 3);
    // The pen's tip is its hot spot: drawn, black, nothing above or left of it.
    EXPECT_EQ(c->mask[3 * 32 + 3], 1);
    // Both planes are stored row by row, so the hot spot (3, 3) is element 3 * 32 + 3 = 99.
    EXPECT_EQ(c->black[3 * 32 + 3], 1);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (y < 3 || x < 3) {
                EXPECT_EQ(c->mask[static_cast<std::size_t>(y * 32 + x)], 0) << x << "," << y;
            }
        }
    }

    const DialogTemplate* about = FindDialogResource("AboutBox");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "MDI Hangul Editor");
    EXPECT_EQ(about->x, 19);
    EXPECT_EQ(about->y, 30);
    EXPECT_EQ(about->cx, 188);
    EXPECT_EQ(about->cy, 134);
    ASSERT_EQ(about->controls.size(), 3u);
    EXPECT_EQ(about->controls[0].text, "HanIcon");
    EXPECT_EQ(about->controls[1].id, 1);
    EXPECT_EQ(about->controls[1].x, 77);
    EXPECT_EQ(about->controls[2].cx, 0);

    const HMENU menu = LoadMenu(0, "HanMenu");
    const MenuInfo info = GetMenuInfo(menu);
    ASSERT_EQ(info.items.size(), 1u);
    EXPECT_EQ(info.items[0].text, "&File");
    const MenuInfo file = GetMenuInfo(info.items[0].popup);
    ASSERT_EQ(file.items.size(), 1u);
    EXPECT_EQ(file.items[0].id, 24331u);
    // No window owns this menu, so the test has to destroy it itself.
    DestroyMenu(menu);
}

TEST_F(ProgramResourcesTest, AcceleratorTable) {
    const HACCEL table = LoadAccelerators(0, "MFileAcc");
    ASSERT_NE(table, 0u);
    const auto entries = GetAcceleratorEntries(table);
    struct Expected {
        BYTE modifiers;
        int vk;
        WORD command;
    };
    // The order counts as well as the content, since the entries are compared by index.
    const Expected expected[] = {
        {FCONTROL, VK_DELETE, 24320},
        {FCONTROL, VK_INSERT, 24321},
        {FSHIFT, VK_INSERT, 24322},
        {FSHIFT, VK_F5, 206},
        {FSHIFT, VK_F7, 207},
        {FSHIFT, VK_F6, 208},
        {FSHIFT, VK_DELETE, 209},
        {0, VK_F1, 700},
        {0, VK_F2, 24331},
        {0, VK_F3, 24332},
        {0, VK_F4, 24333},
        {0, VK_F9, 603},
        {FCONTROL, VK_F12, 24340},
    };
    ASSERT_EQ(entries.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        // FVIRTKEY must be set in each entry; without it the key would be taken as a character
        // code and not as a virtual key.
        EXPECT_EQ(entries[i].fVirt, FVIRTKEY | expected[i].modifiers) << i;
        EXPECT_EQ(entries[i].key, expected[i].vk) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].command) << i;
    }
    // F8 is the editor window's own key.
    for (const ACCEL& a : entries) {
        EXPECT_NE(a.key, VK_F8);
    }
    DestroyAcceleratorTable(table);
}

TEST(XpmPicture, ParsesAndRefusesWhatIsNoPicture) {
    // The header gives width 3, height 2, 3 colours and 1 character per pixel; the colour lines
    // follow, then the rows.
    const char* const good[] = {"3 2 3 1", "a c #FF0000", ". c None", "b c #0000FF", "a.b", "bba"};
    const auto p = ParseXpm(good);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    // Row by row, "a.b" gives red, white, blue and "bba" gives blue, blue, red. A transparent
    // pixel still gets a colour, white, and is marked by the 1 in the second list.
    EXPECT_EQ(p->pixels,
              (std::vector<Pixel>{0xFF0000, kWhitePixel, 0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000}));
    EXPECT_EQ(p->transparent, (std::vector<BYTE>{0, 1, 0, 0, 0, 0}));
    // Each table breaks one rule of the parser: a row of 2 characters for width 3, an "x" with no
    // colour line, 2 characters per pixel, 1 row where 2 are announced, and a colour given by name
    // and not in hex.
    const char* const shortRow[] = {"3 1 1 1", "a c #000000", "aa"};
    const char* const unknown[] = {"2 1 1 1", "a c #000000", "ax"};
    const char* const twoChars[] = {"2 1 1 2", "aa c #000000", "aaaa"};
    const char* const missingRows[] = {"2 2 1 1", "a c #000000", "aa"};
    const char* const badColour[] = {"1 1 1 1", "a c red", "a"};
    EXPECT_FALSE(ParseXpm(shortRow));
    EXPECT_FALSE(ParseXpm(unknown));
    EXPECT_FALSE(ParseXpm(twoChars));
    EXPECT_FALSE(ParseXpm(missingRows));
    EXPECT_FALSE(ParseXpm(badColour));
    EXPECT_FALSE(ParseXpm({}));
}

// The help text is built beside the font files, in Johab, and found by its bare name.
TEST(HelpText, InstalledInJohab) {
    const std::string path = GetDataDirectory() + "/Dalm.HLP";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The title is turned into Johab at compile time, so it can be compared byte for byte with the
    // start of the file.
    constexpr auto title = Johab("달모에 한글 편집기");
    EXPECT_EQ(text.compare(0, title.size(), title.view()), 0);
    // Symbols are the editor's own special characters, which it can draw.
    constexpr auto circled = Johab("숫자 1 2 3 ... 0");
    EXPECT_NE(text.find(circled.view()), std::string::npos);
    EXPECT_NE(text.find("\xD4\xB2"), std::string::npos); // the special character of key 1
    // Lines must end in a newline alone, without a carriage return.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

} // namespace
