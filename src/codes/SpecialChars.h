#pragma once
// The symbols of the special-character keyboard. With it on, the key whose
// character is c types special glyph c (0xD4, 0x80 + c), so this table is laid
// out by keys: digits give circled numbers and their shifted keys the
// parenthesised ones; the left-hand letter block q w e / a s d / z x c draws
// boxes (thin, and thick with Shift) with r and f the straight lines; the
// right-hand block u i o / j k l / m , . holds arrows in the directions the
// keys lie around k; Ctrl with a consonant's 2-beolsik key gives that
// consonant circled. Every symbol is one of the KS C 5601 symbol rows.
//
// Index = glyph number; 0, 126 and 127 are 0, meaning no symbol. The UTF-8
// conversion and the clipboard translate special characters through it, and
// the font builder renders SPECIAL.FNT from it.
#include <array>

// clang-format off
inline constexpr std::array<char32_t, 128> SpecialCharUnicode = {
    // 0x00: none; Ctrl+A .. Ctrl+G
    0, U'㉤', U'※', U'㉩', U'㉧', U'㉢', U'㉣', U'㉭',
    // 0x08: Backspace, Tab, Ctrl+J, Ctrl+K, Ctrl+L, Enter, Ctrl+N, Ctrl+O
    U'§', U'≤', U'≥', U'≒', U'ℓ', U'㎜', U'㎝', U'㎞',
    // 0x10: Ctrl+P .. Ctrl+W
    U'㎡', U'㉥', U'㉠', U'㉡', U'㉦', U'㎏', U'㉬', U'㉨',
    // 0x18: Ctrl+X, Ctrl+Y, Ctrl+Z, Escape, Ctrl+\ Ctrl+] Ctrl+^ Ctrl+_
    U'㉫', U'㏄', U'㉪', U'℃', U'∵', U'≡', U'∫', U'∠',
    // 0x20: space ! " # $ % & '
    U'·', U'⑴', U'″', U'⑶', U'⑷', U'⑸', U'⑺', U'′',
    // 0x28: ( ) * + , - . /
    U'⑼', U'⑽', U'⑻', U'±', U'↓', U'÷', U'↘', U'√',
    // 0x30: 0 .. 7
    U'⑩', U'①', U'②', U'③', U'④', U'⑤', U'⑥', U'⑦',
    // 0x38: 8 9 : ; < = > ?
    U'⑧', U'⑨', U'∴', U'∞', U'▼', U'≠', U'☞', U'∑',
    // 0x40: @ A .. G
    U'⑵', U'┣', U'◆', U'┛', U'┫', U'┓', U'┃', U'■',
    // 0x48: H .. O
    U'⊙', U'▲', U'◀', U'↕', U'▶', U'☜', U'♥', U'⇔',
    // 0x50: P .. W
    U'♠', U'┏', U'━', U'╋', U'●', U'⇒', U'▽', U'┳',
    // 0x58: X Y Z [ \ ] ^ _
    U'┻', U'★', U'┗', U'「', U'￦', U'」', U'⑹', U'×',
    // 0x60: ` a .. g
    U'°', U'├', U'◇', U'┘', U'┤', U'┐', U'│', U'□',
    // 0x68: h .. o
    U'◎', U'↑', U'←', U'↔', U'→', U'↙', U'♡', U'↗',
    // 0x70: p .. w
    U'♤', U'┌', U'─', U'┼', U'○', U'↖', U'△', U'┬',
    // 0x78: x y z { | } and the two glyphs no key reaches
    U'┴', U'☆', U'└', U'『', U'∥', U'』', 0, 0,
};
// clang-format on
