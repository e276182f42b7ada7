// The settings kept across runs: written whole, read back, and a damaged
// store gives only its good lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "shell/Settings.h"

namespace {

// Checks that settings survive a save and a load, and that unusable lines in the store do not
// spoil the rest. One object writes the store and a second reads it, so values must pass through
// the file. Each test has its own scratch folder.
class SettingsTest : public ::testing::Test {
protected:
    TempFolder scratch{"settings"};
    std::filesystem::path folder = scratch.Root();
    std::string store = (folder / "dalmoe" / "settings").string();
};

TEST_F(SettingsTest, KeptAcrossRuns) {
    TSettings settings(store);
    settings.Set("classic-keys", "1");
    settings.Set("open-folder", "/home/user/문서");
    settings.Set("bad\nname", "x");
    // The store holds one setting a line, so a value with a line break is not kept and reads back
    // empty.
    settings.Set("open-code", "line\nend");
    ASSERT_TRUE(settings.Save());
    TSettings again(store);
    again.Load();
    EXPECT_EQ(again.Number("classic-keys", 0), 1);
    EXPECT_EQ(again.Get("open-folder"), "/home/user/문서");
    EXPECT_EQ(again.Get("open-code"), "");
    EXPECT_EQ(again.Number("missing", 7), 7);
}

TEST_F(SettingsTest, ADamagedStoreGivesItsGoodLines) {
    std::filesystem::create_directories(folder / "dalmoe");
    // The last line has no line break and must still count.
    std::ofstream(store, std::ios::binary) << "no equals sign\n=empty name\nnumber=12x\n"
                                           << std::string("ctrl=a\x01z\n", 9) << "good=yes";
    TSettings settings(store);
    settings.Load();
    EXPECT_EQ(settings.Get("good"), "yes");
    EXPECT_EQ(settings.Get("ctrl"), "");
    // Trailing letters make the whole value no number: 12x gives the fallback -1, not 12.
    EXPECT_EQ(settings.Number("number", -1), -1);
    EXPECT_FALSE(TSettings("").Save());
}

} // namespace
