// Numbered pages for a text too long for one picture.
#include <gtest/gtest.h>

#include "Pages.h"

namespace {

TEST(Pages, FiftyThousandLinesAPicture) {
    EXPECT_EQ(LinesPerPage(), 50000u);
    EXPECT_EQ(PageCount(0), 1u);
    EXPECT_EQ(PageCount(1), 1u);
    EXPECT_EQ(PageCount(50000), 1u);
    EXPECT_EQ(PageCount(50001), 2u);
    EXPECT_EQ(PageCount(150000), 3u);
}

TEST(Pages, TheNumberGoesBeforeTheExtension) {
    struct Case {
        const char* path;
        std::size_t page;
        std::size_t pages;
        const char* name;
    };
    const Case cases[] = {
        {"out.png", 1, 3, "out-001.png"},
        {"out.png", 12, 12, "out-012.png"},
        {"out.png", 7, 1234, "out-0007.png"},
        {"dir.v2/out", 2, 2, "dir.v2/out-002"},   // a dot in a folder is no extension
        {"dir/.hidden", 1, 2, "dir/.hidden-001"}, // nor a leading one
        {"a.b.png", 3, 3, "a.b-003.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PagePath(c.path, c.page, c.pages), c.name) << c.path;
    }
}

} // namespace
