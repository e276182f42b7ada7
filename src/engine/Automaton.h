#pragma once
// The two layouts' automata: one step per jamo key (codes 0x202 and more).
// A step returns 0 when the key went into imeCur (or was ignored) and 1 when
// a syllable was committed into imeDone; imeCur and imeState then already
// hold the syllable the same key began.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// 2-beolsik: the last consonant of a syllable moves on when a vowel follows.
int Step2Beolsik(TEditBuffer& buffer, uint16 key);

// 3-beolsik: initial, vowel and final keys are apart; a final stays put.
int Step3Beolsik(TEditBuffer& buffer, uint16 key);

// The key history of the syllable in composition (per key: the state after
// it, its jamo code, the syllable after it). Append adds one entry after a
// step that kept composing; Restart makes the key that began a new syllable
// the only entry. Neither ever writes past the eight entries.
void AppendImeHistory(TEditBuffer& buffer, uint16 key);
void RestartImeHistory(TEditBuffer& buffer, uint16 key);
