// The recent list: order, duplicates, limit, and a store that cannot be trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempFolder.h"
#include "codes/JohabLiteral.h"
#include "shell/RecentFiles.h"

namespace {

using Paths = std::vector<std::string>;

// Checks the list of recent paths and the text made from it. The fixture gives each test a store
// path below its own scratch folder, and no file stands there until a test writes one. Tests
// either fill a list through Add and look at its order, or put raw bytes in the store and see what
// Load accepts. Saved content is compared byte for byte, so the store's format is fixed here too.
// The last tests need no fixture: they check the store's path from the environment and the Johab
// labels.
class RecentFilesTest : public ::testing::Test {
protected:
    // The order of these three members matters: root is taken from folder, and store is built from
    // root.
    TempFolder folder{"recent"};
    std::filesystem::path root = folder.Root();
    std::string store = (root / "dalmoe" / "recent").string();

    void Write(const std::string& bytes) const {
        std::filesystem::create_directories(root / "dalmoe");
        std::ofstream(store, std::ios::binary) << bytes;
    }
    std::string Read() const {
        std::ifstream in(store, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(RecentFilesTest, NewestFirstAndEachOnce) {
    TRecentFiles recent(store);
    recent.Add("/a");
    recent.Add("/b");
    recent.Add("/c");
    // Adding a path again moves it to the front instead of listing it twice: c, b, a becomes a, c,
    // b.
    recent.Add("/a");
    EXPECT_EQ(recent.Paths(), (Paths{"/a", "/c", "/b"}));
}

TEST_F(RecentFilesTest, TheOldestGoBeyondTheLimit) {
    TRecentFiles recent(store);
    for (std::size_t i = 0; i < RecentFilesLimit + 3; ++i) {
        recent.Add("/f" + std::to_string(i));
    }
    ASSERT_EQ(recent.Paths().size(), RecentFilesLimit);
    EXPECT_EQ(recent.Paths().front(), "/f" + std::to_string(RecentFilesLimit + 2));
    // Three paths too many were added, so /f0, /f1 and /f2 have dropped out and /f3 is the oldest
    // left.
    EXPECT_EQ(recent.Paths().back(), "/f3");
}

TEST_F(RecentFilesTest, OnlyPlausiblePathsAreKept) {
    TRecentFiles recent(store);
    // The explicit length 4 keeps the zero byte inside the string; without it the text would end
    // at "/a", a plausible path. The last entry is one byte over the limit, counting its slash.
    for (const std::string& bad :
         {std::string("relative.txt"), std::string(""), std::string("/"), std::string("/a\nb"),
          std::string("/a\rb"), std::string("/a\0b", 4), "/" + std::string(RecentPathLimit, 'x')}) {
        recent.Add(bad);
    }
    EXPECT_TRUE(recent.Paths().empty());
    recent.Add("/" + std::string(RecentPathLimit - 1, 'x'));
    EXPECT_EQ(recent.Paths().size(), 1u);
}

TEST_F(RecentFilesTest, KeptAcrossRunsInItsStore) {
    {
        TRecentFiles recent(store);
        recent.Add("/home/u/메모.txt");
        recent.Add("/home/u/b.txt");
        EXPECT_TRUE(recent.Save());
    }
    // One path a line, newest first, so that reading from the top restores the order.
    EXPECT_EQ(Read(), "/home/u/b.txt\n/home/u/메모.txt\n");
    EXPECT_FALSE(std::filesystem::exists(store + ".new"));
    TRecentFiles again(store);
    again.Load();
    EXPECT_EQ(again.Paths(), (Paths{"/home/u/b.txt", "/home/u/메모.txt"}));
}

TEST_F(RecentFilesTest, AMissingStoreGivesNone) {
    TRecentFiles recent(store);
    // Load replaces what the list holds, even when there is nothing to read; this entry has to
    // vanish.
    recent.Add("/x");
    recent.Load();
    EXPECT_TRUE(recent.Paths().empty());
}

TEST_F(RecentFilesTest, ABadStoreYieldsOnlyItsPlausiblePaths) {
    std::string bytes = "/good/one\n"
                        "relative/path\n"
                        "\n"
                        "/good/one\n"
                        "/with\x01control\n"
                        "/tab\there\n" +
                        std::string("/nul\0inside\n", 12) + "/" +
                        std::string(RecentPathLimit, 'y') + "\n" + "\xff\xfe garbage\n" +
                        "/good/two";
    for (int i = 0; i < 20; ++i) {
        bytes += "\n/more/" + std::to_string(i);
    }
    Write(bytes);
    TRecentFiles recent(store);
    recent.Load();
    ASSERT_EQ(recent.Paths().size(), RecentFilesLimit);
    EXPECT_EQ(recent.Paths()[0], "/good/one");
    // Second place shows that neither the repeated line nor the rejected ones between took up a
    // slot.
    EXPECT_EQ(recent.Paths()[1], "/good/two");
    EXPECT_EQ(recent.Paths()[2], "/more/0");
}

TEST_F(RecentFilesTest, AHugeStoreIsReadOnlyInPart) {
    // One endless line: cut by the read limit, so no path at all.
    Write("/" + std::string(RecentStoreLimit * 2, 'z'));
    TRecentFiles recent(store);
    recent.Load();
    EXPECT_TRUE(recent.Paths().empty());
}

TEST_F(RecentFilesTest, AStoreThatIsADirectoryGivesNoneAndSaveFails) {
    std::filesystem::create_directories(store);
    TRecentFiles recent(store);
    recent.Load();
    EXPECT_TRUE(recent.Paths().empty());
    recent.Add("/a");
    EXPECT_FALSE(recent.Save());
    EXPECT_FALSE(TRecentFiles("").Save());
}

TEST(RecentStorePathTest, FromTheEnvironment) {
    // The value is copied, as a later setenv may invalidate the pointer from getenv. An unset
    // variable stays distinct from an empty one.
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
    };
    const auto config = keep("XDG_CONFIG_HOME");
    const auto home = keep("HOME");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(RecentStorePath(), "/cfg/dalmoe/recent");
    // A relative configuration folder is ignored, as the desktop's rules say.
    ::setenv("XDG_CONFIG_HOME", "cfg", 1);
    EXPECT_EQ(RecentStorePath(), "/home/u/.config/dalmoe/recent");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RecentStorePath(), "/home/u/.config/dalmoe/recent");
    ::unsetenv("HOME");
    // With neither variable there is no path, and a list with an empty store path reports failure
    // from Save.
    EXPECT_EQ(RecentStorePath(), "");
    restore("XDG_CONFIG_HOME", config);
    restore("HOME", home);
}

std::string Bytes(const std::vector<BYTE>& v) {
    return std::string(v.begin(), v.end());
}

TEST(RecentFileLabelTest, NumberAndNameInJohab) {
    EXPECT_EQ(Bytes(RecentFileLabel(1, "/home/u/notes.txt", 40)), "1 notes.txt");
    EXPECT_EQ(Bytes(RecentFileLabel(2, "/d/한글.txt", 40)),
              "2 " + std::string(JohabIn<16>("한글").view()) + ".txt");
}

// One mark stands for each whole character, not each byte: four bytes of emoji, three of Thai and
// two single bytes give four marks.
TEST(RecentFileLabelTest, WhatHasNoJohabFormBecomesAQuestionMark) {
    // An emoji, a Thai letter and a malformed byte; a control byte too.
    EXPECT_EQ(Bytes(RecentFileLabel(3, "/d/a\xF0\x9F\x98\x80\xE0\xB8\x81\xFF\x01z", 40)),
              "3 a???\?z");
}

TEST(RecentFileLabelTest, CutAtAWholeCharacter) {
    const std::vector<BYTE> label = RecentFileLabel(1, "/d/가나다", 7);
    // "1 " and two syllables fit in 6 bytes; half of the third may not.
    EXPECT_EQ(Bytes(label), "1 " + std::string(JohabIn<16>("가나").view()));
}

} // namespace
