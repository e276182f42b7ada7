#pragma once
// Which keyboard layout a document types with, and what a typed character
// means under it.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// The Hangul/English toggle that Shift+Space gives.
inline constexpr uint16 ToggleKey = 0x100;

// The key code of a typed character: the toggle for Shift+Space, a code 0x80
// to 0xFF on the special-character keyboard, the layout's table entry in
// Hangul mode for 0x21..0x7E, else the character itself.
uint16 MapKey(const TEditBuffer& buffer, uint16 character);

// Puts the step and the two key tables of the layout layout2 names in place.
void SelectLayout(TEditBuffer& buffer);

// Switches to the other layout. A syllable in composition stays and goes on
// under the other layout's step.
void ToggleLayout(TEditBuffer& buffer);
