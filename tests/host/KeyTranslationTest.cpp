/*
 * Checks the two steps that turn a Qt key event into keyboard messages: VirtualKeyOf picks the key
 * code from the key and its modifiers, and CharMessagesOf picks the characters from key,
 * modifiers, text and repeat count. Both are driven by tables, and the loops use EXPECT with a
 * label, so one wrong row is named and the rows after it still run. No window or application is
 * created.
 */
#include <gtest/gtest.h>

#include "host/qt/KeyTranslation.h"
#include "platform/Keyboard.h"

using qthost::CharMessage;
using qthost::CharMessagesOf;
using qthost::VirtualKeyOf;

namespace {

// A virtualKey of 0 means the Qt key has no code to report.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int virtualKey;
};

// Qt names a key by what it types, while a virtual key stays with the physical key. So
// Key_Semicolon and the shifted Key_Colon both give 0xBA, and Key_Backtab, Qt's name for
// Shift+Tab, gives VK_TAB. The keypad modifier matters as well: Key_5 with it is VK_NUMPAD5, not
// '5'.
const KeyCase kKeyCases[] = {
    {Qt::Key_A, Qt::NoModifier, 'A'},
    {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
    {Qt::Key_0, Qt::NoModifier, '0'},
    {Qt::Key_Exclam, Qt::ShiftModifier, '1'}, // shifted digit keeps its key
    {Qt::Key_F1, Qt::NoModifier, VK_F1},
    {Qt::Key_F8, Qt::NoModifier, VK_F8},
    {Qt::Key_F12, Qt::ControlModifier, VK_F12},
    {Qt::Key_Return, Qt::NoModifier, VK_RETURN},
    {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
    {Qt::Key_Backspace, Qt::NoModifier, VK_BACK},
    {Qt::Key_Tab, Qt::NoModifier, VK_TAB},
    {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
    {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
    {Qt::Key_Space, Qt::ShiftModifier, VK_SPACE},
    {Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR},
    {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
    {Qt::Key_Home, Qt::NoModifier, VK_HOME},
    {Qt::Key_End, Qt::NoModifier, VK_END},
    {Qt::Key_Left, Qt::ShiftModifier, VK_LEFT},
    {Qt::Key_Up, Qt::NoModifier, VK_UP},
    {Qt::Key_Right, Qt::NoModifier, VK_RIGHT},
    {Qt::Key_Down, Qt::ShiftModifier, VK_DOWN},
    {Qt::Key_Insert, Qt::ShiftModifier, VK_INSERT},
    {Qt::Key_Delete, Qt::ControlModifier, VK_DELETE},
    {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
    {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
    {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD5},
    {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
    {Qt::Key_Semicolon, Qt::NoModifier, 0xBA},
    {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},
    {Qt::Key_BracketLeft, Qt::NoModifier, 0xDB},
    {Qt::Key_Apostrophe, Qt::NoModifier, 0xDE},
    {Qt::Key_unknown, Qt::NoModifier, 0},
    {Qt::Key_Meta, Qt::NoModifier, 0},
};

TEST(KeyTranslation, VirtualKeysOfQtKeys) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(VirtualKeyOf(c.qtKey, c.modifiers), c.virtualKey)
            << "Qt key 0x" << std::hex << c.qtKey;
    }
}

// count is the number of repeats folded into one Qt event, and it comes back as the second value
// of the expected message. An empty expected list means the press yields no character.
struct CharCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int count;
    std::vector<CharMessage> expected;
};

TEST(KeyTranslation, CharactersOfKeyPresses) {
    // With Control the letter's place in the alphabet counts, not the text: A gives 1, and Z gives
    // 26 even with empty text. Repeats stay one message, so "ccc" with count 3 is {'c', 3} and not
    // three messages. Delete yields nothing although its text is "\x7f". Text beyond ASCII falls
    // back to the Latin letter of the key, in upper case under Shift, and a key with no letter
    // yields nothing.
    const CharCase cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 1, {{'a', 1}}},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", 1, {{'A', 1}}},
        {"digit", Qt::Key_7, Qt::NoModifier, "7", 1, {{'7', 1}}},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", 1, {{13, 1}}},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 1, {{8, 1}}},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", 1, {{9, 1}}},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 1, {{27, 1}}},
        {"folded repeats", Qt::Key_B, Qt::NoModifier, "b", 4, {{'b', 4}}},
        {"folded text", Qt::Key_C, Qt::NoModifier, "ccc", 3, {{'c', 3}}},
        {"arrow has no character", Qt::Key_Left, Qt::NoModifier, "", 1, {}},
        {"delete has no character", Qt::Key_Delete, Qt::NoModifier, "\x7f", 1, {}},
        {"function key", Qt::Key_F9, Qt::NoModifier, "", 1, {}},
        {"control letter", Qt::Key_A, Qt::ControlModifier, "a", 1, {{1, 1}}},
        {"control letter without text", Qt::Key_Z, Qt::ControlModifier, "", 1, {{26, 1}}},
        {"control digit", Qt::Key_1, Qt::ControlModifier, "1", 1, {}},
        {"alt letter is a menu key", Qt::Key_F, Qt::AltModifier, "f", 1, {}},
        // A Korean layout or input method composed text: the Latin key counts.
        {"composed hangul", Qt::Key_R, Qt::NoModifier, QString::fromUtf8("ㄱ"), 1, {{'r', 1}}},
        {"composed hangul shifted",
         Qt::Key_R,
         Qt::ShiftModifier,
         QString::fromUtf8("ㄲ"),
         1,
         {{'R', 1}}},
        {"composed text of no letter key",
         Qt::Key_unknown,
         Qt::NoModifier,
         QString::fromUtf8("한"),
         1,
         {}},
        {"accented letter of a national layout",
         Qt::Key_E,
         Qt::NoModifier,
         QString::fromUtf8("é"),
         1,
         {{'e', 1}}},
    };
    for (const CharCase& c : cases) {
        EXPECT_EQ(CharMessagesOf(c.qtKey, c.modifiers, c.text, c.count), c.expected) << c.name;
    }
}

} // namespace
