// The keys of today's desktop editors, pressed on the document as a user
// presses them (the host sends the key down, then its character): Ctrl+S
// saves and types nothing, Ctrl+Q then a key types its control byte, the
// classic keys bring the description's typing back, and the description's
// own keys keep working beside them.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "FrameOnScreen.h"
#include "platform/Memory.h"
#include "platform/Menu.h"
#include "shell/ShellCommands.h"

namespace {

class DesktopKeysTest : public FrameOnScreenTest {
protected:
    THangulEditor& Doc() { return *frame->ActiveEditor(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* view = host->surfaceOf(Doc().HWindow);
        ASSERT_NE(view, nullptr);
        QTest::keyClick(view, key, modifiers);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Text() {
        std::vector<std::string> lines;
        const TEditBuffer& b = *Doc().buffer;
        for (int n = 0; n < b.lineCount; ++n) {
            lines.emplace_back(static_cast<const char*>(GlobalLock(b.lines[n])));
            GlobalUnlock(b.lines[n]);
        }
        return lines;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(DesktopKeysTest, CtrlKeysAreCommandsAndTypeNothing) {
    Write(Path("a.txt"), "one\r\ntwo\r\n\x1a");
    StartShown({"a.txt"});
    Press(Qt::Key_Space, Qt::ShiftModifier); // English input
    Press(Qt::Key_X);
    ASSERT_EQ(Text(), (Lines{"xone", "two"}));
    // Ctrl+S writes the named file at once.
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Doc().buffer->modified, 0);
    EXPECT_EQ(Read(Path("a.txt")), "xone\r\ntwo\r\n\x1a");
    // Ctrl+A marks every line; Ctrl+C copies; Ctrl+End goes to the end of
    // the last line; Ctrl+V pastes there; Ctrl+Home goes back to the start.
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Doc().buffer->blockOn, 1);
    EXPECT_EQ(Doc().buffer->blockLast, 1);
    Press(Qt::Key_C, Qt::ControlModifier);
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Doc().buffer->curLine, 1);
    EXPECT_EQ(Doc().buffer->curCol, 3);
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Doc().buffer->curLine, 0);
    EXPECT_EQ(Doc().buffer->curCol, 0);
    // Ctrl with another letter does nothing at all.
    Press(Qt::Key_B, Qt::ControlModifier);
    Press(Qt::Key_G, Qt::ControlModifier);
    const Lines text = Text();
    // The copy went in at the cursor's line, as pasted lines do.
    EXPECT_EQ(text, (Lines{"xone", "xone", "two", "two"}));
    for (const std::string& line : text) {
        for (const char c : line) {
            EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << "a control byte in " << line;
        }
    }
    // Ctrl+N opens a new document, Ctrl+W closes it (no changes: nothing asked).
    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Documents().size(), 2u);
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(DesktopKeysTest, CtrlQTypesTheNextKeysControlByte) {
    Write(Path("q.txt"), "q\r\n\x1a");
    StartShown({"q.txt"});
    Press(Qt::Key_Q, Qt::ControlModifier);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Text(), (Lines{"\x13q"}));
    EXPECT_EQ(Read(Path("q.txt")), "q\r\n\x1a") << "Ctrl+S after Ctrl+Q saved";
    // Only the next key: Ctrl+S saves again.
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Read(Path("q.txt")), "\x13q\r\n\x1a");
}

TEST_F(DesktopKeysTest, TheClassicKeysTypeControlBytesAndAreKept) {
    Write(Path("c.txt"), "c\r\n\x1a");
    StartShown({"c.txt"});
    Command(CM_CLASSICKEYS);
    EXPECT_EQ(GetMenuState(frame->menuHandle, CM_CLASSICKEYS, MF_BYCOMMAND) & MF_CHECKED,
              MF_CHECKED);
    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Text(), (Lines{"\x13\x01"
                             "c"}));
    EXPECT_EQ(Doc().buffer->modified, 1);
    // The description's keys: F4 saves, Ctrl+Ins copies, Shift+Ins pastes.
    Press(Qt::Key_F4);
    EXPECT_EQ(Read(Path("c.txt")), "\x13\x01"
                                   "c\r\n\x1a");
    // Kept for the next run.
    Stop();
    StartShown({"c.txt"});
    EXPECT_TRUE(frame->classicKeys);
    Press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Text(), (Lines{"\x02\x13\x01"
                             "c"}));
    Command(CM_CLASSICKEYS);
    EXPECT_FALSE(frame->classicKeys);
}

TEST_F(DesktopKeysTest, TheDescriptionsKeysStillWork) {
    Write(Path("d.txt"), "d\r\n\x1a");
    StartShown({"d.txt"});
    // Shift+Down marks the line, Ctrl+Ins copies, Shift+Ins pastes it.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Insert, Qt::ControlModifier);
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Text(), (Lines{"d", "d"}));
    Press(Qt::Key_F4);
    EXPECT_EQ(Read(Path("d.txt")), "d\r\nd\r\n\x1a");
    // Ctrl+Z still undoes.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), (Lines{"d"}));
}

// On the special-character keyboard (F9) Ctrl and a consonant key types a
// circled jamo, as the description has it, also where that key is a
// desktop command (Ctrl+S is ㉡); off it again, Ctrl+S saves.
TEST_F(DesktopKeysTest, TheSpecialKeyboardKeepsItsCtrlKeys) {
    Write(Path("s.txt"), "s\r\n");
    StartShown({"s.txt"});
    Press(Qt::Key_F9);
    ASSERT_EQ(Doc().buffer->specialMode, 1);
    Press(Qt::Key_R, Qt::ControlModifier);
    Press(Qt::Key_Q, Qt::ControlModifier); // ㉥, no quoting here
    Press(Qt::Key_S, Qt::ControlModifier);
    const std::string line = Text()[0];
    ASSERT_EQ(line.size(), 7u) << "three circled jamo before the s";
    EXPECT_GE(static_cast<unsigned char>(line[0]), 0x80u);
    EXPECT_GE(static_cast<unsigned char>(line[2]), 0x80u);
    EXPECT_EQ(Read(Path("s.txt")), "s\r\n") << "Ctrl+S saved on the special keyboard";
    Press(Qt::Key_F9);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Doc().buffer->modified, 0);
}

TEST_F(DesktopKeysTest, ZoomKeys) {
    StartShown({});
    ASSERT_EQ(host->zoom(), 1);
    Press(Qt::Key_Equal, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->zoom(), 2);
    Press(Qt::Key_Plus, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->zoom(), 3);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->zoom(), 2);
    Press(Qt::Key_0, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->zoom(), 1);
    // The document took no byte from them.
    EXPECT_EQ(Text(), (Lines{""}));
}

} // namespace
