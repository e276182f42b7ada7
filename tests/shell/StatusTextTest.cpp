/*
 * Checks FormatStatusText against whole strings, setting only buffer fields and opening no window.
 * Lines count from 1, so curLine 11 shows as 0012, while the column is leftCol plus caretCol
 * counted from 0: 100 + 40 shows as 140.
 */
#include "shell/StatusText.h"

#include <gtest/gtest.h>

#include "engine/EditBuffer.h"
#include "glyphs/FontSet.h"

namespace {

TEST(StatusText, TheTwoExamplesAndTheFlags) {
    TFontSet fonts;
    TEditBuffer b(fonts);
    b.insertMode = 1;
    b.curLine = 0;
    b.leftCol = 0;
    b.caretCol = 0;
    EXPECT_EQ(FormatStatusText(b), ">>  0001 : 000   ");
    EXPECT_EQ(FormatStatusText(b).size(), 17u);

    b.insertMode = 0;
    b.curLine = 11;
    b.caretCol = 5;
    b.modified = 1;
    EXPECT_EQ(FormatStatusText(b), "^^  0012 : 005  *");

    b.specialMode = 1; // special mode shows before unsaved changes
    EXPECT_EQ(FormatStatusText(b), "^^  0012 : 005  @");

    b.specialMode = 0;
    b.curLine = 4998;
    b.leftCol = 100;
    b.caretCol = 40;
    EXPECT_EQ(FormatStatusText(b), "^^  4999 : 140  *");
}

} // namespace
