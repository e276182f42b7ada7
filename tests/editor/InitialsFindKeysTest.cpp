// Finding by initial consonants from the editor's keys: F4 in the find
// question switches the option and the question shows it; ㅎㄱ typed with
// the 2-beolsik keys then finds 한국 and 학교, not 한 국, and F7 replaces
// what it found as one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/THangulEditor.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"

namespace {

using Lines = std::vector<std::string>;

class InitialsFindKeys : public EditorTest {
protected:
    // The question answered as the host delivers keys: F4 first when asked,
    // then each letter as its keydown and character, then Enter.
    void Answer(std::string keys, bool pressF4) {
        modal.QueueDialogAction([keys, pressF4](TDialog& d) {
            if (pressF4) {
                DeliverKeyDown(d.HWindow, VK_F4, 0);
            }
            for (const char k : keys) {
                DeliverKeyDown(d.HWindow, k - 'a' + 'A', 0);
                DeliverChar(d.HWindow, static_cast<unsigned char>(k), 0, 1);
            }
            DeliverChar(d.HWindow, 13, 0, 1);
            return IDOK;
        });
    }
};

TEST_F(InitialsFindKeys, F4InTheQuestionFindsByInitials) {
    THangulEditor* e = OpenLines({J("그 한 국 말"), J("우리 한국"), J("학교")});
    Answer("gr", true); // ㅎ ㄱ
    DeliverKeyDown(e->HWindow, VK_F5, 0);
    EXPECT_TRUE(e->findOptions.initials);
    EXPECT_EQ(e->buffer->curLine, 1);
    EXPECT_EQ(e->buffer->curCol, 5);
    DeliverKeyDown(e->HWindow, VK_F6, 0);
    EXPECT_EQ(e->buffer->curLine, 2);
    EXPECT_EQ(e->buffer->curCol, 0);
    DeliverKeyDown(e->HWindow, VK_F6, 0);
    EXPECT_EQ(e->buffer->curLine, 1); // around the end, never 한 국
    // F4 again switches it off: the typed consonants find nothing.
    Answer("gr", true);
    DeliverKeyDown(e->HWindow, VK_F5, 0);
    EXPECT_FALSE(e->findOptions.initials);
    EXPECT_EQ(e->buffer->curLine, 1);
    ASSERT_FALSE(modal.messageBoxes.empty());
    EXPECT_EQ(modal.messageBoxes.back().text, "Not found.");
}

TEST_F(InitialsFindKeys, TheQuestionShowsTheOption) {
    THangulEditor* e = OpenLines({"x"});
    modal.QueueDialogAction([&](TDialog& d) {
        UpdateWindow(d.HWindow);
        const Surface* before = GetWindowSurface(d.HWindow);
        const std::vector<Pixel> off(before->Pixels().begin(), before->Pixels().end());
        DeliverKeyDown(d.HWindow, VK_F4, 0);
        UpdateWindow(d.HWindow);
        const Surface* after = GetWindowSurface(d.HWindow);
        // "씀" where "안 씀" stood: the last cells of the option line go blank.
        EXPECT_NE(off, std::vector<Pixel>(after->Pixels().begin(), after->Pixels().end()));
        return IDCANCEL;
    });
    DeliverKeyDown(e->HWindow, VK_F5, 0);
    EXPECT_FALSE(e->findOptions.initials); // cancelled: the option is not kept
}

TEST_F(InitialsFindKeys, F7ReplacesWhatTheInitialsFound) {
    THangulEditor* e = OpenLines({J("한국과 학교"), J("한 국")});
    Answer("gr", true);
    Answer("", false); // replaced by nothing
    modal.QueueMessageBoxAnswer(IDYES);
    DeliverKeyDown(e->HWindow, VK_F7, 0);
    EXPECT_EQ(LinesOf(*e), (Lines{J("과 "), J("한 국")}));
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LinesOf(*e), (Lines{J("한국과 학교"), J("한 국")}));
}

} // namespace
