#include "host/qt/KeyTranslation.h"

#include <algorithm>
#include <array>

#include "platform/Keyboard.h"

namespace qthost {
namespace {

// The punctuation keys of a US keyboard, with their customary virtual keys.
constexpr WORD kVkOem1 = 0xBA; // ; :
constexpr WORD kVkOemPlus = 0xBB;
constexpr WORD kVkOemComma = 0xBC;
constexpr WORD kVkOemMinus = 0xBD;
constexpr WORD kVkOemPeriod = 0xBE;
constexpr WORD kVkOem2 = 0xBF; // / ?
constexpr WORD kVkOem3 = 0xC0; // ` ~
constexpr WORD kVkOem4 = 0xDB; // [ {
constexpr WORD kVkOem5 = 0xDC; // \ |
constexpr WORD kVkOem6 = 0xDD; // ] }
constexpr WORD kVkOem7 = 0xDE; // ' "

struct KeyPair {
    int qtKey;
    WORD virtualKey;
};

// Keys whose virtual key is not their ASCII letter or digit. Shifted
// punctuation shares the virtual key of its unshifted key.
constexpr std::array kKeyTable = {
    KeyPair{Qt::Key_Backspace, VK_BACK},    KeyPair{Qt::Key_Tab, VK_TAB},
    KeyPair{Qt::Key_Backtab, VK_TAB},       KeyPair{Qt::Key_Return, VK_RETURN},
    KeyPair{Qt::Key_Enter, VK_RETURN},      KeyPair{Qt::Key_Shift, VK_SHIFT},
    KeyPair{Qt::Key_Control, VK_CONTROL},   KeyPair{Qt::Key_Alt, VK_MENU},
    KeyPair{Qt::Key_Pause, VK_PAUSE},       KeyPair{Qt::Key_CapsLock, VK_CAPITAL},
    KeyPair{Qt::Key_Escape, VK_ESCAPE},     KeyPair{Qt::Key_Space, VK_SPACE},
    KeyPair{Qt::Key_PageUp, VK_PRIOR},      KeyPair{Qt::Key_PageDown, VK_NEXT},
    KeyPair{Qt::Key_End, VK_END},           KeyPair{Qt::Key_Home, VK_HOME},
    KeyPair{Qt::Key_Left, VK_LEFT},         KeyPair{Qt::Key_Up, VK_UP},
    KeyPair{Qt::Key_Right, VK_RIGHT},       KeyPair{Qt::Key_Down, VK_DOWN},
    KeyPair{Qt::Key_Insert, VK_INSERT},     KeyPair{Qt::Key_Delete, VK_DELETE},
    KeyPair{Qt::Key_NumLock, VK_NUMLOCK},   KeyPair{Qt::Key_ScrollLock, VK_SCROLL},
    KeyPair{Qt::Key_Semicolon, kVkOem1},    KeyPair{Qt::Key_Colon, kVkOem1},
    KeyPair{Qt::Key_Equal, kVkOemPlus},     KeyPair{Qt::Key_Plus, kVkOemPlus},
    KeyPair{Qt::Key_Comma, kVkOemComma},    KeyPair{Qt::Key_Less, kVkOemComma},
    KeyPair{Qt::Key_Minus, kVkOemMinus},    KeyPair{Qt::Key_Underscore, kVkOemMinus},
    KeyPair{Qt::Key_Period, kVkOemPeriod},  KeyPair{Qt::Key_Greater, kVkOemPeriod},
    KeyPair{Qt::Key_Slash, kVkOem2},        KeyPair{Qt::Key_Question, kVkOem2},
    KeyPair{Qt::Key_QuoteLeft, kVkOem3},    KeyPair{Qt::Key_AsciiTilde, kVkOem3},
    KeyPair{Qt::Key_BracketLeft, kVkOem4},  KeyPair{Qt::Key_BraceLeft, kVkOem4},
    KeyPair{Qt::Key_Backslash, kVkOem5},    KeyPair{Qt::Key_Bar, kVkOem5},
    KeyPair{Qt::Key_BracketRight, kVkOem6}, KeyPair{Qt::Key_BraceRight, kVkOem6},
    KeyPair{Qt::Key_Apostrophe, kVkOem7},   KeyPair{Qt::Key_QuoteDbl, kVkOem7},
};

// Shifted digits on a US keyboard, so Shift+1 still reports the key '1'.
constexpr std::array kShiftedDigits = {
    KeyPair{Qt::Key_ParenRight, '0'},  KeyPair{Qt::Key_Exclam, '1'},
    KeyPair{Qt::Key_At, '2'},          KeyPair{Qt::Key_NumberSign, '3'},
    KeyPair{Qt::Key_Dollar, '4'},      KeyPair{Qt::Key_Percent, '5'},
    KeyPair{Qt::Key_AsciiCircum, '6'}, KeyPair{Qt::Key_Ampersand, '7'},
    KeyPair{Qt::Key_Asterisk, '8'},    KeyPair{Qt::Key_ParenLeft, '9'},
};

// Keypad keys by the digit or operator Qt reports with the keypad modifier.
constexpr std::array kKeypad = {
    KeyPair{Qt::Key_0, VK_NUMPAD0},         KeyPair{Qt::Key_1, VK_NUMPAD0 + 1},
    KeyPair{Qt::Key_2, VK_NUMPAD0 + 2},     KeyPair{Qt::Key_3, VK_NUMPAD0 + 3},
    KeyPair{Qt::Key_4, VK_NUMPAD0 + 4},     KeyPair{Qt::Key_5, VK_NUMPAD0 + 5},
    KeyPair{Qt::Key_6, VK_NUMPAD0 + 6},     KeyPair{Qt::Key_7, VK_NUMPAD0 + 7},
    KeyPair{Qt::Key_8, VK_NUMPAD0 + 8},     KeyPair{Qt::Key_9, VK_NUMPAD0 + 9},
    KeyPair{Qt::Key_Asterisk, VK_MULTIPLY}, KeyPair{Qt::Key_Plus, VK_ADD},
    KeyPair{Qt::Key_Minus, VK_SUBTRACT},    KeyPair{Qt::Key_Period, VK_DECIMAL},
    KeyPair{Qt::Key_Slash, VK_DIVIDE},
};

template <std::size_t N>
WORD Lookup(const std::array<KeyPair, N>& table, int qtKey) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [qtKey](const KeyPair& p) { return p.qtKey == qtKey; });
    return it == table.end() ? WORD{0} : it->virtualKey;
}

} // namespace

WORD VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const WORD vk = Lookup(kKeypad, qtKey); vk != 0) {
            return vk;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<WORD>('A' + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<WORD>('0' + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return static_cast<WORD>(VK_F1 + (qtKey - Qt::Key_F1));
    }
    if (qtKey == Qt::Key_Hangul_Hanja) {
        return VK_HANJA; // the Korean keyboard's Hanja key
    }
    if (const WORD vk = Lookup(kKeyTable, qtKey); vk != 0) {
        return vk;
    }
    return Lookup(kShiftedDigits, qtKey);
}

std::vector<CharMessage> CharMessagesOf(int qtKey, Qt::KeyboardModifiers modifiers,
                                        const QString& text, int count) {
    std::vector<CharMessage> out;
    // Keys that make no character on the program's platform, whatever text
    // the desktop attaches to them.
    if (qtKey == Qt::Key_Delete || qtKey == Qt::Key_Insert) {
        return out;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        return out; // Alt combinations are menu keys, never text.
    }
    std::vector<BYTE> bytes;
    bool composed = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0 || u >= 0x7F) {
            composed = true;
            break;
        }
        bytes.push_back(static_cast<BYTE>(u));
    }
    if (composed) {
        bytes.clear();
        // A letter key typed on a national layout or through an input method:
        // its Latin letter, as the program's own automata expect.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z && !modifiers.testFlag(Qt::ControlModifier)) {
            const char base = modifiers.testFlag(Qt::ShiftModifier) ? 'A' : 'a';
            bytes.push_back(static_cast<BYTE>(base + (qtKey - Qt::Key_A)));
        }
    }
    // Control with a letter is the control character of that letter, as the
    // program's platform types it, whatever text the desktop attached; with
    // any other key only a control character the desktop made is typed.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
            bytes.assign(1, static_cast<BYTE>(1 + (qtKey - Qt::Key_A)));
        } else {
            std::erase_if(bytes, [](BYTE b) { return b >= 0x20; });
        }
    }
    if (bytes.empty()) {
        return out;
    }
    // A single character with a fold count repeats that often; folded text
    // holds each press, so equal neighbours merge into one repeat count.
    if (bytes.size() == 1) {
        out.push_back({bytes[0], static_cast<WORD>(std::clamp(count, 1, 0xFFFF))});
        return out;
    }
    for (const BYTE b : bytes) {
        if (!out.empty() && out.back().character == b && out.back().repeat < 0xFFFF) {
            ++out.back().repeat;
        } else {
            out.push_back({b, 1});
        }
    }
    return out;
}

} // namespace qthost
