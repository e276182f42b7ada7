#pragma once
// Desktop key events turned into what the program expects of its keyboard:
// a virtual key for WM_KEYDOWN and the character bytes for WM_CHAR.
#include <QString>
#include <Qt>
#include <vector>

#include "platform/Types.h"

namespace qthost {

// The virtual key of a Qt key code, 0 when the program has none for it.
WORD VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// One WM_CHAR: the character byte and how many times it repeats.
struct CharMessage {
    BYTE character = 0;
    WORD repeat = 1;
    friend bool operator==(const CharMessage&, const CharMessage&) = default;
};

// The WM_CHAR messages of one key press. Only ASCII is ever delivered: the
// program composes Hangul itself from Latin keys, so text an input method or
// a national layout composed is not typed as such; a letter key still gives its
// Latin letter. `count` is the number of presses Qt folded into the event.
std::vector<CharMessage> CharMessagesOf(int qtKey, Qt::KeyboardModifiers modifiers,
                                        const QString& text, int count);

} // namespace qthost
