// The edit popup offers undo, redo, find and replace beside the block and
// clipboard commands, and choosing them reaches the active document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "editor/EditorCommands.h"
#include "platform/Memory.h"
#include "shell/MenuTable.h"

namespace {

std::string FirstLine(const THangulEditor& e) {
    const char* text = static_cast<const char*>(GlobalLock(e.buffer->lines[0]));
    std::string line = text != nullptr ? text : "";
    GlobalUnlock(e.buffer->lines[0]);
    return line;
}

TEST(EditMenuTest, ThePopupHoldsTheUndoAndFindCommands) {
    std::vector<WORD> ids;
    for (const MenuEntry& entry : MenuTable[1]) {
        ids.push_back(entry.id);
    }
    for (const UINT command : {CM_UNDO, CM_REDO, CM_FIND, CM_FINDNEXT, CM_REPLACE, CM_CUT}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), command), ids.end()) << command;
    }
}

using EditMenuFrameTest = FrameTest;

TEST_F(EditMenuFrameTest, UndoAndRedoFromTheMenuReachTheActiveDocument) {
    Start();
    Command(CM_NEWWINDOW);
    THangulEditor* doc = frame->ActiveEditor();
    ASSERT_NE(doc, nullptr);
    doc->buffer->hangulMode = 0;
    for (const char c : std::string("abc")) {
        DeliverChar(doc->HWindow, static_cast<unsigned char>(c), 0, 1);
    }
    ASSERT_EQ(FirstLine(*doc), "abc");
    Command(CM_UNDO);
    EXPECT_EQ(FirstLine(*doc), "");
    Command(CM_REDO);
    EXPECT_EQ(FirstLine(*doc), "abc");
    // F6 with nothing searched yet asks for the text: Escape asks no more.
    modal.QueueDialogAnswer(IDCANCEL);
    Command(CM_FINDNEXT);
    EXPECT_EQ(modal.dialogs.size(), 1u);
}

} // namespace
