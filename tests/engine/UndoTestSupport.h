#pragma once
// The fixture of the undo tests: a test window whose commands are bracketed
// by the history as the editor window brackets them, and the whole state the
// history promises to bring back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "engine/Undo.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace undo_test {

// The document's text with its cursor, view and block marks.
struct State {
    std::vector<std::string> lines;
    int16 curLine, curCol, caretCol, caretRow, topLine, leftCol;
    int16 blockFirst, blockLast, blockOn, vScrollMax;

    bool operator==(const State&) const = default;
};

inline State StateOf(const TestWindow& window) {
    const TEditBuffer& b = window.Buffer();
    return {window.Lines(), b.curLine,    b.curCol,    b.caretCol, b.caretRow,  b.topLine,
            b.leftCol,      b.blockFirst, b.blockLast, b.blockOn,  b.vScrollMax};
}

inline std::ostream& operator<<(std::ostream& out, const State& s) {
    out << s.lines.size() << " lines, cursor " << s.curLine << ":" << s.curCol << " caret "
        << s.caretRow << ":" << s.caretCol << " view " << s.topLine << ":" << s.leftCol << " block "
        << s.blockFirst << "-" << s.blockLast << (s.blockOn ? " on" : " off") << " vmax "
        << s.vScrollMax;
    for (std::size_t i = 0; i < s.lines.size() && i < 6; ++i) {
        out << "\n  [" << s.lines[i] << "]";
    }
    return out;
}

class Undoable : public ::testing::Test {
public:
    void SetUp() override {
        scope.emplace(modal);
        window = TestWindow::Open();
        history.Start(B());
    }
    void TearDown() override {
        ClearAllocFailures();
        window.reset();
        scope.reset();
    }
    TEditBuffer& B() { return window->Buffer(); }
    HWND W() const { return window->HWindow; }

    // A new document of these lines, as loading gives it, the cursor on
    // column of line.
    void Load(const std::vector<std::string>& lines, int line = 0, int column = 0,
              int caretRow = 0) {
        window->SetLines(lines);
        navigation_test::GoTo(*window, line, column, caretRow);
        B().modified = 0;
        history.Start(B());
    }

    template <class Command>
    void Do(UndoKind kind, Command command) {
        history.Begin(B());
        command();
        history.Commit(B(), kind);
    }
    void Char(int ch, UINT modifiers = 0, int repeat = 1) {
        Do(UndoKindOfChar(B(), static_cast<uint16>(ch)),
           [&] { window->Char(ch, modifiers, repeat); });
    }
    void Type(std::string_view text) {
        for (const char c : text) {
            Do(UndoKindOfChar(B(), static_cast<uint16>(static_cast<unsigned char>(c))),
               [&] { window->Type(std::string(1, c)); });
        }
    }
    void Key(int vk, UINT modifiers = 0) {
        Do(vk == VK_DELETE ? UndoKind::Erasing : UndoKind::Other,
           [&] { window->Key(vk, modifiers); });
    }
    // A block or clipboard command of the engine.
    void Command(void (*command)(TEditBuffer&, HWND)) {
        Do(UndoKind::Other, [&] { command(B(), W()); });
    }
    int Undo() { return history.Undo(B(), W()); }
    int Redo() { return history.Redo(B(), W()); }
    State Now() const { return StateOf(*window); }

    ScriptedModalService modal;
    std::optional<ScopedModalService> scope;
    std::unique_ptr<TestWindow> window;
    TUndoHistory history;
};

} // namespace undo_test
