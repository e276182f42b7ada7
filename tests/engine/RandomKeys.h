#pragma once
// The random keystroke machinery of the engine's randomized tests: a seeded
// source of keys through a test window and the weighted kinds of input a
// session presses; the document's invariants are DocumentIsSound.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "engine/ByteKind.h"
#include "engine/EditBuffer.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ScrollBar.h"

#include "DocumentIsSound.h"

namespace random_keys {
using test_support::DocumentIsSound;

class Keystrokes {
public:
    explicit Keystrokes(unsigned seed) : random_(seed), window_(TestWindow::Open()) {}

    TestWindow& Window() { return *window_; }
    TEditBuffer& B() { return window_->Buffer(); }
    // Gives 0 to n - 1, so Below(5) is 0 to 4. n must be at least 1, as the distribution needs a
    // range that is not reversed.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // Covers 0x21 to 0x7E: 94 values, without the space and 0x7F.
    char PrintableKey() { return static_cast<char>(0x21 + Below(0x7F - 0x21)); }
    // A key of the letter rows, where the Hangul layouts keep their jamo.
    char LetterKey() { return static_cast<char>((Below(2) ? 'a' : 'A') + Below(26)); }
    std::mt19937& Random() { return random_; }

private:
    std::mt19937 random_;
    std::unique_ptr<TestWindow> window_;
};

// A weight counts relative to the sum of its table: the letter row's 40 out of 102 in KeyKinds is
// about two steps in five.
struct KeyKind {
    const char* name;
    int weight;
    std::function<void(Keystrokes&)> press;
};

// One row per kind of input; a new kind of key is one more row.
inline const std::vector<KeyKind>& KeyKinds() {
    // The resize row has to stay last, because TinyWindowKinds overwrites the back of its copy. A
    // row added behind it would be lost there, and full-size resizes would get into the tiny
    // sessions.
    static const std::vector<KeyKind> kinds = {
        {"letter", 40, [](Keystrokes& k) { k.Window().Type(std::string(1, k.LetterKey())); }},
        {"printable", 12, [](Keystrokes& k) { k.Window().Type(std::string(1, k.PrintableKey())); }},
        {"word", 4,
         [](Keystrokes& k) {
             std::string word;
             // The length, 10 to 49 letters, is drawn once before the first letter; long runs like
             // this help a line grow towards its limit.
             for (int i = 0, n = 10 + k.Below(40); i < n; ++i) {
                 word += k.LetterKey();
             }
             k.Window().Type(word);
         }},
        {"space", 8, [](Keystrokes& k) { k.Window().Char(' '); }},
        {"repeated", 3, [](Keystrokes& k) { k.Window().Char(k.LetterKey(), 0, 2 + k.Below(6)); }},
        {"enter", 6, [](Keystrokes& k) { k.Window().Char(13); }},
        {"backspace", 8, [](Keystrokes& k) { k.Window().Char(8, 0, 1 + k.Below(3)); }},
        {"tab", 3, [](Keystrokes& k) { k.Window().Char(9); }},
        {"escape", 1, [](Keystrokes& k) { k.Window().Char(27); }},
        {"control", 1, [](Keystrokes& k) { k.Window().Char(k.Below(0x20)); }},
        {"high byte", 1, [](Keystrokes& k) { k.Window().Char(0x80 + k.Below(0x80)); }},
        {"shift+space", 2, [](Keystrokes& k) { k.Window().Char(' ', KEY_SHIFT); }},
        {"layout (F8)", 2, [](Keystrokes& k) { k.Window().Key(VK_F8); }},
        // As the Ins key and the special-keyboard command (F9) do.
        {"insert mode", 2,
         [](Keystrokes& k) { k.B().insertMode = static_cast<int16>(k.B().insertMode == 0); }},
        {"special keyboard", 1,
         [](Keystrokes& k) { k.B().specialMode = static_cast<int16>(k.B().specialMode == 0); }},
        {"click", 3, [](Keystrokes& k) { k.Window().Click(k.Below(90), k.Below(22)); }},
        {"vertical scroll", 2,
         [](Keystrokes& k) {
             // Codes 0 to 4 are line up, line down, page up, page down and thumb position; the
             // last argument is the thumb's position.
             k.Window().Scroll(SB_VERT, static_cast<WPARAM>(k.Below(5)), k.Below(60));
         }},
        {"horizontal scroll", 2,
         [](Keystrokes& k) {
             k.Window().Scroll(SB_HORZ, static_cast<WPARAM>(k.Below(5)), k.Below(80));
         }},
        {"resize", 1, [](Keystrokes& k) { k.Window().Resize(k.Below(1300), k.Below(500)); }},
    };
    return kinds;
}

// A client area of one row or none (0 to 60 pixels high) and 1 to 10 columns.
inline void ShrinkWindow(Keystrokes& k) {
    // The width comes to 8 to 87 pixels, which at 8 pixels a column is 1 to 10 whole columns with
    // up to 7 pixels over.
    k.Window().Resize(8 * (1 + k.Below(10)) + k.Below(8), k.Below(61));
}

// What sessions in tiny windows press besides: the navigation keys, whose
// steps by page and by document are measured in window rows, and resizes
// among tiny windows.
inline const std::vector<KeyKind>& TinyWindowKinds() {
    static const std::vector<KeyKind> kinds = [] {
        std::vector<KeyKind> all = KeyKinds();
        // Takes the place of the ordinary resize, which could make the window large again and end
        // the tiny session in all but name.
        all.back() = {"tiny resize", 2, ShrinkWindow};
        all.push_back({"navigation key", 30, [](Keystrokes& k) {
                           constexpr std::array<int, 10> keys{
                               VK_PRIOR, VK_NEXT,  VK_END,  VK_HOME,   VK_LEFT,
                               VK_UP,    VK_RIGHT, VK_DOWN, VK_INSERT, VK_DELETE};
                           constexpr std::array<UINT, 4> modifiers{0, KEY_SHIFT, KEY_CONTROL,
                                                                   KEY_SHIFT | KEY_CONTROL};
                           k.Window().Key(keys[static_cast<std::size_t>(k.Below(10))],
                                          modifiers[static_cast<std::size_t>(k.Below(4))]);
                       }});
        return all;
    }();
    return kinds;
}

// Draws a number below the sum of the weights and walks the rows, taking off each weight passed.
// With weights 40, 12 and 4 first, 53 becomes 13, then 1, and lands on the third row. The weights
// must add up to at least 1, and the result refers into kinds, which has to outlive it.
inline const KeyKind& PickKind(Keystrokes& keys, const std::vector<KeyKind>& kinds) {
    int total = 0;
    for (const KeyKind& kind : kinds) {
        total += kind.weight;
    }
    int pick = keys.Below(total);
    for (const KeyKind& kind : kinds) {
        if (pick < kind.weight) {
            return kind;
        }
        pick -= kind.weight;
    }
    return kinds.back();
}

} // namespace random_keys
