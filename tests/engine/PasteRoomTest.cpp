// Paste into a document too long to take another line: the command beeps and
// says so instead of doing nothing as if it had worked; one line shorter,
// it takes the one line there is room for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;
using navigation_test::NumberedLines;

struct RoomCase {
    int lineCount;
    int room; // lines the scratch space holds
};

class PasteRoom : public testing::TestWithParam<RoomCase> {
protected:
    void SetUp() override {
        window = TestWindow::Open(640, 400);
        window->SetLines(NumberedLines(GetParam().lineCount));
        GoTo(*window, 10, 1, 4);
        Mark(window->Buffer(), 2, 3);
    }

    std::unique_ptr<TestWindow> window;
    ScriptedModalService modal;
};

TEST_P(PasteRoom, AFullDocumentRefusesWithABeepAndAMessage) {
    const RoomCase c = GetParam();
    // Past the limit the difference turns negative, hence the clamp to 0. If the limits change,
    // this stops the test before the table's cases lose their meaning.
    ASSERT_EQ(std::max(0, ScratchLimit - ScratchStart(c.lineCount)), c.room);
    TEditBuffer& b = window->Buffer();
    SetClipboardTextFromDesktop("P0\r\nP1\r\n");
    // Counted after the clipboard is filled, so that only what the paste leaves behind can change
    // the number.
    const std::size_t blocks = GlobalBlocksInUse();
    {
        ScopedModalService scope(modal);
        PasteFromClipboard(b, window->HWindow);
    }
    EXPECT_TRUE(DocumentIsSound(b));
    EXPECT_EQ(GetClipboardText(), "P0\r\nP1\r\n");
    if (c.room == 0) {
        // The braces make a list of one element with value 0: exactly one beep, of type 0.
        EXPECT_EQ(modal.beeps, std::vector<UINT>{0});
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_EQ(modal.messageBoxes[0].text, PasteNoRoomText);
        EXPECT_EQ(modal.messageBoxes[0].style, MB_ICONEXCLAMATION);
        EXPECT_EQ(window->Lines(), NumberedLines(c.lineCount));
        EXPECT_EQ(GlobalBlocksInUse(), blocks);
        EXPECT_EQ(b.modified, 0);
        // The marked block stays as it was: no empty block is marked.
        EXPECT_EQ(b.blockOn, 1);
        EXPECT_EQ(b.blockFirst, 2);
        EXPECT_EQ(b.blockLast, 3);
        EXPECT_EQ(b.curLine, 10);
        EXPECT_EQ(b.curCol, 1);
    } else {
        EXPECT_TRUE(modal.beeps.empty());
        EXPECT_TRUE(modal.messageBoxes.empty());
        EXPECT_EQ(b.lineCount, c.lineCount + c.room);
        EXPECT_EQ(window->Line(10), "P0");
        EXPECT_EQ(b.blockFirst, 10);
        EXPECT_EQ(b.blockLast, 10 + c.room - 1);
        EXPECT_EQ(window->Line(b.curLine), "L10");
    }
}

// 4994 and 4995 lie on either side of the point where the room runs out. The length is also the
// test's name, so no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Lengths, PasteRoom,
                         testing::Values(RoomCase{4993, 1}, RoomCase{4994, 1}, RoomCase{4995, 0},
                                         RoomCase{4996, 0}, RoomCase{4999, 0}),
                         [](const auto& test) { return std::to_string(test.param.lineCount); });

// At 4999 lines the room is 0, as in the cases above, so a paste that looked at the room before
// asking whether there is anything to insert would beep here.
TEST(PasteRoomEmpty, AnEmptyClipboardOnAFullDocumentIsNoRefusal) {
    auto window = TestWindow::Open(640, 400);
    window->SetLines(NumberedLines(4999));
    GoTo(*window, 10, 0, 4);
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    SetClipboardTextFromDesktop("");
    PasteFromClipboard(window->Buffer(), window->HWindow);
    EXPECT_TRUE(modal.beeps.empty());
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(window->Lines(), NumberedLines(4999));
}

} // namespace
