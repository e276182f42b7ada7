/*
 * Builds the fixtures for the editor tests: a frame that opens editor windows and records what
 * they report, helpers that read or replace a document directly in its buffer, and scripted
 * answers for the code dialog. Answers are queued before the action that opens the dialog and run
 * once it is up. SetLines bypasses loading, so it must itself bring cursor, current line, metrics
 * and undo history into agreement.
 */
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "codes/JohabUnicode.h"
#include "editor/EditorCommands.h"
#include "engine/Caret.h"
#include "engine/Scroll.h"

TestFrame::TestFrame() : TMDIFrame("Frame", "") {
    fonts.latinGlyphs.fill(0xFF);
    fonts.hangulGlyphs.fill(0xFF);
    fonts.specialGlyphs.fill(0xFF);
    // The space stays blank so that it can be told from inked characters; its 16 rows start at
    // byte 16 * 32 = 512.
    for (int r = 0; r < 16; ++r) {
        fonts.latinGlyphs[static_cast<std::size_t>(16 * ' ' + r)] = 0;
    }
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 800;
    Attr.H = 600;
    MapMessage(WM_UPDATESTATUS, &TestFrame::WMUpdateStatus);
    MapMessage(WM_LAYOUTCHANGED, &TestFrame::WMLayoutChanged);
}

// EXPECT is used because a fatal assertion cannot return from a function with a result; the
// pointer comes back even if creation failed.
THangulEditor* TestFrame::Open(const char* name, const char* title) {
    auto* editor = MakeWindow<THangulEditor>(this, title, name, converter);
    EXPECT_TRUE(editor->Create());
    return editor;
}

int TestFrame::Reports(WPARAM what) const {
    return static_cast<int>(std::count(statusReports.begin(), statusReports.end(), what));
}

void TestFrame::WMUpdateStatus(TMessage& msg) {
    statusReports.push_back(msg.WParam);
}

void TestFrame::WMLayoutChanged(TMessage& msg) {
    layoutChanges.emplace_back(msg.WParam, msg.LParam);
}

// A missing line and an empty one both give an empty string.
std::string LineOf(const THangulEditor& editor, int n) {
    const BYTE* text = LineText(*editor.buffer, n);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), LineLength(text));
}

std::vector<std::string> LinesOf(const THangulEditor& editor) {
    std::vector<std::string> out;
    for (int n = 0; n < editor.buffer->lineCount; ++n) {
        out.push_back(LineOf(editor, n));
    }
    return out;
}

// The modified flag is left as it is; callers set it themselves.
void SetLines(THangulEditor& editor, const std::vector<std::string>& lines) {
    TEditBuffer& b = *editor.buffer;
    FreeLinesFrom(b, 0);
    // A document has at least one line, even for an empty list.
    const int count = std::clamp(static_cast<int>(lines.size()), 1, MaxLines);
    for (int n = 0; n < count; ++n) {
        b.lines[static_cast<std::size_t>(n)] = NewLineBlock();
        BYTE* text = LineText(b, n);
        if (n < static_cast<int>(lines.size())) {
            // Longer lines are cut to leave room for the closing zero.
            const std::size_t length =
                std::min<std::size_t>(lines[static_cast<std::size_t>(n)].size(), LineBlockSize - 1);
            std::memcpy(text, lines[static_cast<std::size_t>(n)].data(), length);
            text[length] = 0;
        }
    }
    b.lineCount = static_cast<int16>(count);
    b.curLine = b.curCol = b.caretCol = b.caretRow = b.topLine = b.leftCol = 0;
    MakeLineCurrent(b, 0);
    // Needs curText, which the call before it sets.
    b.curLen = LineLength(b.curText);
    UpdateMetrics(b, editor.HWindow);
    PlaceCaret(b, editor.HWindow);
    InvalidateRect(editor.HWindow, nullptr, TRUE);
    UpdateWindow(editor.HWindow);
    editor.history.Start(b); // as the window's setup does after a load
}

void QueueCodeChoice(ScriptedModalService& modal, int code) {
    modal.QueueDialogAction([code](TDialog& d) {
        // Runs later, inside the dialog, so the code is captured by value.
        const int control = code == 0 ? 115 : CodeDialogControl(code);
        DeliverMouse(GetDlgItem(d.HWindow, control), WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
        return IDOK;
    });
}

void QueueCodeCancel(ScriptedModalService& modal) {
    modal.QueueDialogAnswer(IDCANCEL);
}

std::string J(std::string_view utf8) {
    const std::vector<BYTE> johab = Utf8ToJohab(utf8);
    return std::string(johab.begin(), johab.end());
}
