#pragma once
// A frame for editor windows under test: it hands them a font set whose
// glyphs are all ink, keeps the layout for new windows, and records the
// messages the windows send it. Files live in a temporary folder of their own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codes/TCodeConverter.h"
#include "editor/EditorFrame.h"
#include "editor/THangulEditor.h"
#include "platform/Platform.h"

#include "TempFolder.h"

class TestFrame : public TMDIFrame, public TEditorFrame {
public:
    TestFrame();
    TFontSet& FrameFontSet() override { return fonts; }
    int16& FrameDefaultLayout2() override { return defaultLayout2; }

    // A new editor window on name (nullptr: a new document), read in readCode.
    THangulEditor* Open(const char* name = nullptr, const char* title = "#1");

    // The WM_UPDATESTATUS wParams, and how many carried `what`.
    std::vector<WPARAM> statusReports;
    int Reports(WPARAM what) const;
    // WM_LAYOUTCHANGED as (wParam, lParam).
    std::vector<std::pair<WPARAM, LPARAM>> layoutChanges;

    TFontSet fonts;
    int16 defaultLayout2 = 1;
    TCodeConverter converter;

private:
    void WMUpdateStatus(TMessage& msg);
    void WMLayoutChanged(TMessage& msg);
};

// The lines of an editor's document as byte strings.
std::string LineOf(const THangulEditor& editor, int n);
std::vector<std::string> LinesOf(const THangulEditor& editor);
// Replaces the document with these lines (as a load does), cursor at 0, 0.
void SetLines(THangulEditor& editor, const std::vector<std::string>& lines);

// A code dialog answer: click the square of code (1-9; 0 = no conversion) and OK.
void QueueCodeChoice(ScriptedModalService& modal, int code);
// A code dialog answer: Cancel.
void QueueCodeCancel(ScriptedModalService& modal);

// Johab bytes of a UTF-8 literal as a string.
std::string J(std::string_view utf8);

#include <gtest/gtest.h>

// A frame, a scripted modal service and a folder for every test.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frame.Create()); }
    void TearDown() override { SetFocus(0); }

    // A new window holding these lines as if loaded (unmodified, its undo
    // history starting there), focused, typing Hangul.
    THangulEditor* OpenLines(const std::vector<std::string>& lines) {
        THangulEditor* e = frame.Open();
        SetLines(*e, lines);
        e->buffer->modified = 0;
        e->buffer->hangulMode = 1;
        e->history.Start(*e->buffer);
        SetFocus(e->HWindow);
        return e;
    }

    ScriptedModalService modal;
    ScopedModalService scope{modal};
    TempFolder folder;
    TestFrame frame;
};
