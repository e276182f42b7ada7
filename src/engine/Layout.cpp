/*
 * Translates typed characters into key codes according to the buffer's modes, and switches the
 * buffer between the two layouts. SelectLayout sets the composition step and both table pointers
 * together; MapKey then picks one of those tables by the Shift state.
 */
#include "engine/Layout.h"

#include "codes/ControlChars.h"
#include "engine/Automaton.h"
#include "engine/KeyTables.h"
#include "platform/Keyboard.h"

namespace {

constexpr uint16 Space = 0x20;

// The special-character keyboard takes characters 1 to 0x80 and hands them on
// as 0x80 to 0xFF; character entry makes a special character of each.
constexpr uint16 SpecialKeyOffset = 0x7F;

} // namespace

uint16 MapKey(const TEditBuffer& buffer, uint16 character) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Tested first, so the toggle works in every mode.
    if (shift && character == Space) {
        return ToggleKey;
    }
    if (buffer.specialMode != 0 && character >= 1 && character <= 0x80) {
        // These three stay usable only in Hangul mode; otherwise they are shifted too, Space
        // becoming 0x9F just as 'A' (0x41) becomes 0xC0.
        const bool keepsItsFunction =
            character == Enter || character == Space || character == Backspace;
        if (buffer.hangulMode != 0 && keepsItsFunction) {
            return character;
        }
        return static_cast<uint16>(character + SpecialKeyOffset);
    }
    if (buffer.hangulMode != 0 && character >= FirstKeyChar && character <= LastKeyChar) {
        const KeyTable* table = shift ? buffer.keyTableShift : buffer.keyTable;
        // Without a table the character passes through unchanged.
        if (table != nullptr) {
            return (*table)[character - FirstKeyChar];
        }
    }
    return character;
}

void SelectLayout(TEditBuffer& buffer) {
    if (buffer.layout2 != 0) {
        buffer.imeStep = Step2Beolsik;
        buffer.keyTable = &KeyTable2;
        buffer.keyTableShift = &KeyTable2Shift;
    } else {
        buffer.imeStep = Step3Beolsik;
        buffer.keyTable = &KeyTable3;
        buffer.keyTableShift = &KeyTable3Shift;
    }
}

void ToggleLayout(TEditBuffer& buffer) {
    buffer.layout2 = buffer.layout2 != 0 ? 0 : 1;
    SelectLayout(buffer);
}
